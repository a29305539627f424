/*
 * Turns save ids and text keys into typed reads and writes on the engine's UserDefault store. The
 * id accessors look up their key and then go through the by-key accessors, so both routes get the
 * same treatment. Integers of int width pass through Clamped in both directions, while bools,
 * strings and 64-bit values go straight to the store. Each by-key setter ends with Flush.
 */
#include "MXData/MXSaveManage.h"

#include <algorithm>
#include <climits>

#include "MXAssert.h"
#include "MXData/MXServiceLife.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {

// Indexed by MX_SAVE_ID; 0 has no key.
const char* const kSaveKeys[SAVE_ID_COUNT] = {
    "",
    MXSaveKey::IS_SOUND_ON,
    "IS_FRIST_RUN",
    "WHICH_OF_HAIR",
    "WHICH_OF_EYE",
    "WHICH_OF_LINER",
    "WHICH_OF_SHADOW",
    "WHICH_OF_MASCARA",
    "WHICH_OF_LASH",
    "WHICH_OF_BLUSHER",
    "WHICH_OF_LIP1",
    "WHICH_OF_LIP2",
    "WHICH_OF_EARRING",
    "WHICH_OF_NECKLACE",
    "WHICH_OF_DRESS",
    "WHICH_OF_TIARA",
    "WHICH_OF_SHOES",
    "WHICH_OF_BAG",
    MXSaveKey::GAME_COINS,
};

struct IntRange {
    const char* key;
    int lo, hi;
};
// Both bounds are inclusive. A key without a row here is read and written unchanged, so a new
// limited integer needs only its own row.
const IntRange kIntRanges[] = {
    {MXSaveKey::GAME_COINS, 0, MXSaveDefault::GAME_COINS_MAX},
    {MXSaveKey::RECORD, 1, MXSaveDefault::RECORD_MAX},
    {MXSaveKey::MINI_GAME_COIN, 0, INT_MAX},
};

// The value kept inside the key's range; one log line when it was outside.
int Clamped(const std::string& key, int value, const char* what) {
    int lo, hi;
    // The lookup must come first: lo and hi stay unset when the key has no range, and the
    // short-circuit keeps them from being read.
    if (!MXSaveManage::IntRangeOfKey(key, lo, hi) || (value >= lo && value <= hi)) return value;
    // For the coin balance, 1200000 becomes 999999 and -5 becomes 0; for the room progress, 0
    // becomes 1.
    int kept = std::clamp(value, lo, hi);
    engine::Log::error("MXSaveManage: %s %d under \"%s\" is outside %d..%d; using %d", what, value, key.c_str(), lo, hi,
                       kept);
    return kept;
}

void Flush() { engine::UserDefault::shared().flush(); }

}  // namespace

// Handed by reference to MXServiceLife, which sets it on creation and nulls it on deletion.
MXSaveManage* MXSaveManage::_currInstance = nullptr;

void MXSaveManage::createInstance() { MXServiceLife<MXSaveManage>::Create(_currInstance); }
MXSaveManage& MXSaveManage::sharedInstance() { return MXServiceLife<MXSaveManage>::Shared(_currInstance, "MXSaveManage"); }
void MXSaveManage::deleteInstance() { MXServiceLife<MXSaveManage>::Delete(_currInstance); }

std::string MXSaveMapping::getSaveKey(int id) {
    if (!MX_ASSERT_LOG(id > SAVE_ID_RESERVED && id < SAVE_ID_COUNT)) return {};
    return kSaveKeys[id];
}

bool MXSaveManage::IntRangeOfKey(const std::string& key, int& lo, int& hi) {
    for (const auto& r : kIntRanges) {
        // Compares the text, not the pointers, because key is a std::string.
        if (key == r.key) {
            lo = r.lo;
            hi = r.hi;
            return true;
        }
    }
    return false;
}

int MXSaveManage::getIntSave(int id, int def) const {
    std::string key = MXSaveMapping::getSaveKey(id);
    return key.empty() ? def : getIntForKey(key, def);
}

bool MXSaveManage::getBoolSave(int id, bool def) const {
    std::string key = MXSaveMapping::getSaveKey(id);
    return key.empty() ? def : getBoolForKey(key, def);
}

void MXSaveManage::setIntSave(int id, int value) {
    std::string key = MXSaveMapping::getSaveKey(id);
    if (!key.empty()) setIntForKey(key, value);
}

void MXSaveManage::setBoolSave(int id, bool value) {
    std::string key = MXSaveMapping::getSaveKey(id);
    if (!key.empty()) setBoolForKey(key, value);
}

int MXSaveManage::getIntForKey(const std::string& key, int def) const {
    auto& store = engine::UserDefault::shared();
    // With nothing stored, the caller's default comes back as given, neither clamped nor logged.
    if (!store.hasKey(key)) return def;
    // The corrected value is not written back, so an out-of-range entry is logged again at each
    // read until a setter replaces it.
    return Clamped(key, store.getIntegerForKey(key, def), "stored value");
}

int64_t MXSaveManage::getInt64ForKey(const std::string& key, int64_t def) const {
    return engine::UserDefault::shared().getInteger64ForKey(key, def);
}

bool MXSaveManage::getBoolForKey(const std::string& key, bool def) const {
    return engine::UserDefault::shared().getBoolForKey(key, def);
}

std::string MXSaveManage::getStringForKey(const std::string& key, const std::string& def) const {
    return engine::UserDefault::shared().getStringForKey(key, def);
}

void MXSaveManage::setIntForKey(const std::string& key, int value) {
    // Clamping happens before the store sees the value, so setIntSave(18, -5) saves 0.
    engine::UserDefault::shared().setIntegerForKey(key, Clamped(key, value, "value"));
    Flush();
}

void MXSaveManage::setInt64ForKey(const std::string& key, int64_t value) {
    engine::UserDefault::shared().setInteger64ForKey(key, value);
    Flush();
}

void MXSaveManage::setBoolForKey(const std::string& key, bool value) {
    engine::UserDefault::shared().setBoolForKey(key, value);
    Flush();
}

void MXSaveManage::setStringForKey(const std::string& key, const std::string& value) {
    engine::UserDefault::shared().setStringForKey(key, value);
    Flush();
}
