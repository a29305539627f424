// Device: the switches of the device's sensors the game may turn on and off.
//
// The accelerometer is off until someone needs it (a tool waiting for a shake). A host with a
// real sensor samples it only while the switch is on; the desktop host reads the switch to tell
// whether a quick left-right shake of the mouse counts as a shake of the device.
#pragma once

namespace engine {

class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    // Seconds between samples a host should keep to while the sensor is on.
    static void setAccelerometerInterval(float seconds);
    static float getAccelerometerInterval();
};

}  // namespace engine
