/*
 * Turns the JSON text of an animation file into armatures ready to play, checking it on the way.
 * parseAnimationFile walks the armature list and hands the bones of an entry, then its movements,
 * to a Parser that fills one ArmatureData. Bones must come first, because tracks and events store
 * bone indices, which are final only after orderBones has sorted the list. The JSON helpers answer
 * a missing or mistyped member with a fallback that the callers use or check. Results gather in a
 * local object and reach the caller only on full success.
 */
#include "engine/armature/ArmatureData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"

namespace engine {

// A linear search that returns the first match, or −1. While bones are being read it also serves
// as the duplicate test, and an index found before orderBones runs may not hold afterwards.
int ArmatureData::boneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

const MovementData* ArmatureData::movement(const std::string& movementName) const {
    int i = movementIndex(movementName);
    return i < 0 ? nullptr : &movements[i];
}

int ArmatureData::movementIndex(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName) return static_cast<int>(i);
    return -1;
}

namespace {

using Value = rapidjson::Value;

// This reader and the ones below call FindMember, which needs v to be a JSON object, so callers
// test IsObject first. Whole numbers in the file are accepted here too.
float number(const Value& v, const char* key, float fallback) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

// Reads through a double, so 12.0 and 1e3 count as integers, and leaves values an int cannot hold
// to clampToInt.
int integer(const Value& v, const char* key, int fallback) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? clampToInt<int>(it->value.GetDouble(), fallback) : fallback;
}

bool boolean(const Value& v, const char* key, bool fallback) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : fallback;
}

std::string text(const Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// The pointer refers into the parsed document and is valid only while that document lives.
const Value* array(const Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// Absent members keep the value from t. With the default argument that is no offset and scale 1,
// so a key frame that omits them leaves the rest transform unchanged.
BoneTransform readTransform(const Value& v, BoneTransform t = {}) {
    t.x = number(v, "x", t.x);
    t.y = number(v, "y", t.y);
    t.rotation = number(v, "rotation", t.rotation);
    t.scaleX = number(v, "scaleX", t.scaleX);
    t.scaleY = number(v, "scaleY", t.scaleY);
    return t;
}

struct Parser {
    const std::string& path;

    // Collects the usable bones in file order, then lets orderBones sort and link them. A nameless
    // or repeated bone is dropped with a log line; only a parent cycle makes the result false, so
    // the list may be empty on true.
    bool bones(const Value& list, ArmatureData& arm) {
        for (const Value& b : list.GetArray()) {
            if (!b.IsObject() || text(b, "name").empty()) {
                Log::error("armature: %s: %s: a bone without a name is skipped", path.c_str(), arm.name.c_str());
                continue;
            }
            BoneData bone;
            bone.name = text(b, "name");
            bone.parent = text(b, "parent");
            bone.rest = readTransform(b);
            bone.z = integer(b, "z", 0);
            bone.display = integer(b, "display", 0);
            if (const Value* displays = array(b, "displays")) {
                for (const Value& d : displays->GetArray()) {
                    // An entry that is neither a string nor an object still adds an empty display,
                    // which keeps later displays at the indices the file uses.
                    DisplayData display;
                    if (d.IsString()) {
                        display.frame = d.GetString();
                    } else if (d.IsObject()) {
                        display.frame = text(d, "frame");
                        display.offset = readTransform(d);
                    }
                    bone.displays.push_back(display);
                }
            }
            if (arm.boneIndex(bone.name) >= 0) {
                Log::error("armature: %s: %s: bone \"%s\" appears twice; the second is skipped", path.c_str(),
                           arm.name.c_str(), bone.name.c_str());
                continue;
            }
            arm.bones.push_back(std::move(bone));
        }
        return orderBones(arm);
    }

    // Puts parents before children (so one pass computes every transform) and links them.
    bool orderBones(ArmatureData& arm) {
        std::vector<BoneData> ordered;
        std::vector<bool> placed(arm.bones.size(), false);
        // Unknown parents are cleared before sorting. Otherwise such a bone could never be placed
        // and would be reported as a cycle.
        for (BoneData& b : arm.bones) {
            if (!b.parent.empty() && arm.boneIndex(b.parent) < 0) {
                Log::error("armature: %s: %s: bone \"%s\" has an unknown parent \"%s\"; it becomes a root",
                           path.c_str(), arm.name.c_str(), b.name.c_str(), b.parent.c_str());
                b.parent.clear();
            }
        }
        bool progress = true;
        // Each pass places bones whose parent is already in ordered. With the file order hand,
        // arm, root, where hand hangs from arm and arm from root, three passes give root, arm,
        // hand and parent indices −1, 0, 1. A pass that places nothing ends the loop, and the
        // bones left over form or hang from a cycle.
        while (ordered.size() < arm.bones.size() && progress) {
            progress = false;
            for (size_t i = 0; i < arm.bones.size(); ++i) {
                if (placed[i]) continue;
                const BoneData& b = arm.bones[i];
                bool parentPlaced = b.parent.empty() || std::any_of(ordered.begin(), ordered.end(), [&](const BoneData& o) {
                                        return o.name == b.parent;
                                    });
                if (!parentPlaced) continue;
                ordered.push_back(b);
                placed[i] = true;
                progress = true;
            }
        }
        if (ordered.size() < arm.bones.size()) {
            Log::error("armature: %s: %s: bone parents form a cycle", path.c_str(), arm.name.c_str());
            return false;
        }
        arm.bones = std::move(ordered);
        for (BoneData& b : arm.bones) b.parentIndex = b.parent.empty() ? -1 : arm.boneIndex(b.parent);
        return true;
    }

    // Builds the movement apart from the armature and appends it at the very end, so an early
    // return leaves arm unchanged.
    void movement(const Value& m, ArmatureData& arm) {
        MovementData mov;
        mov.name = text(m, "name");
        if (mov.name.empty()) {
            Log::error("armature: %s: %s: a movement without a name is skipped", path.c_str(), arm.name.c_str());
            return;
        }
        mov.loop = boolean(m, "loop", false);
        mov.blend = std::max(0, integer(m, "blend", 0));
        int lastKey = 0;
        auto boneTracks = m.FindMember("bones");
        if (boneTracks != m.MemberEnd() && boneTracks->value.IsObject()) {
            for (auto& track : boneTracks->value.GetObject()) {
                int bone = arm.boneIndex(track.name.GetString());
                if (bone < 0 || !track.value.IsArray()) {
                    Log::error("armature: %s: %s/%s: no bone \"%s\" (track skipped)", path.c_str(), arm.name.c_str(),
                               mov.name.c_str(), track.name.GetString());
                    continue;
                }
                MovementBoneData data;
                data.bone = bone;
                for (const Value& k : track.value.GetArray()) {
                    if (!k.IsObject()) continue;
                    KeyFrame key;
                    key.frame = std::max(0, integer(k, "frame", 0));
                    key.delta = readTransform(k);
                    key.opacity = std::clamp(number(k, "opacity", 255), 0.0f, 255.0f);
                    key.display = integer(k, "display", kKeepDisplay);
                    key.tween = boolean(k, "tween", true);
                    data.frames.push_back(key);
                    lastKey = std::max(lastKey, key.frame);
                }
                // Keys may be listed in any order in the file; those on the same frame keep their
                // file order.
                std::stable_sort(data.frames.begin(), data.frames.end(),
                                 [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
                if (!data.frames.empty()) mov.bones.push_back(std::move(data));
            }
        }
        // Without a usable duration the movement ends just after its last key: keys at 0, 10 and
        // 20 give 21, so frame 20 is still included. The test against the int maximum keeps the +
        // 1 from overflowing.
        mov.duration = integer(m, "duration", lastKey < std::numeric_limits<int>::max() ? lastKey + 1 : lastKey);
        if (mov.duration < 1) {
            Log::error("armature: %s: %s/%s: duration %d is not positive; 1 is used", path.c_str(), arm.name.c_str(),
                       mov.name.c_str(), mov.duration);
            mov.duration = 1;
        }
        if (const Value* events = array(m, "events")) {
            for (const Value& e : events->GetArray()) {
                if (!e.IsObject() || text(e, "name").empty()) continue;
                FrameEventData evt;
                evt.name = text(e, "name");
                evt.frame = integer(e, "frame", 0);
                std::string bone = text(e, "bone");
                // An event that names no bone goes to index 0, which is a root after sorting; an
                // unknown name gives −1 and is rejected below.
                evt.bone = bone.empty() ? 0 : arm.boneIndex(bone);
                // Needs the final duration: with 21, frames 0 to 20 pass and 21 is skipped.
                if (evt.bone < 0 || evt.frame < 0 || evt.frame >= mov.duration) {
                    Log::error("armature: %s: %s/%s: event \"%s\" (bone \"%s\", frame %d) is skipped", path.c_str(),
                               arm.name.c_str(), mov.name.c_str(), evt.name.c_str(), bone.c_str(), evt.frame);
                    continue;
                }
                mov.events.push_back(std::move(evt));
            }
            std::stable_sort(mov.events.begin(), mov.events.end(),
                             [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
        }
        if (arm.movement(mov.name)) {
            Log::error("armature: %s: %s: movement \"%s\" appears twice; the second is skipped", path.c_str(),
                       arm.name.c_str(), mov.name.c_str());
            return;
        }
        arm.movements.push_back(std::move(mov));
    }
};

}  // namespace

bool parseAnimationFile(const std::string& source, const std::string& path, AnimationFileData& out) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(source.c_str(), source.size());  // deep nesting must not blow the stack
    if (doc.HasParseError()) {
        Log::error("armature: %s: not valid JSON (%s at offset %zu)", path.c_str(),
                   rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return false;
    }
    const Value* armatures = doc.IsObject() ? array(doc, "armatures") : nullptr;
    if (!armatures) {
        Log::error("armature: %s: no \"armatures\" list", path.c_str());
        return false;
    }
    Parser parser{path};
    AnimationFileData data;
    if (const Value* atlases = array(doc, "atlases"))
        for (const Value& a : atlases->GetArray())
            if (a.IsString()) data.atlases.push_back(a.GetString());
    for (const Value& a : armatures->GetArray()) {
        auto arm = std::make_shared<ArmatureData>();
        arm->file = path;
        // An entry that is not an object gets an empty name, which makes the next line skip a
        // lookup that needs an object.
        arm->name = a.IsObject() ? text(a, "name") : "";
        const Value* bones = arm->name.empty() ? nullptr : array(a, "bones");
        if (!bones || bones->Empty()) {
            Log::error("armature: %s: armature \"%s\" needs a name and bones", path.c_str(), arm->name.c_str());
            return false;
        }
        // The call succeeds even when every bone entry was skipped, so the emptiness test catches
        // that case.
        if (!parser.bones(*bones, *arm) || arm->bones.empty()) return false;
        if (const Value* movements = array(a, "movements"))
            for (const Value& m : movements->GetArray())
                if (m.IsObject()) parser.movement(m, *arm);
        data.armatures.push_back(std::move(arm));
    }
    out = std::move(data);
    return true;
}

}  // namespace engine
