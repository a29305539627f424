/*
 * Holds the accelerometer switch and sampling interval in file-local variables shared by the
 * static accessors; a zero or negative interval is ignored and the earlier one stays.
 */
#include "engine/platform/Device.h"

namespace engine {

namespace {
bool accelerometer_on = false;
float accelerometer_interval = 1.0f / 60;
}  // namespace

void Device::setAccelerometerEnabled(bool enabled) { accelerometer_on = enabled; }
bool Device::isAccelerometerEnabled() { return accelerometer_on; }

void Device::setAccelerometerInterval(float seconds) {
    if (seconds > 0) accelerometer_interval = seconds;
}

float Device::getAccelerometerInterval() { return accelerometer_interval; }

}  // namespace engine
