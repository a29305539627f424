/*
 * Keeps a registry of parsed animation files and the armatures they define, and remembers which
 * atlases a file brought into the shared SpriteFrameCache. Registering parses the file first, then
 * loads its atlases, then publishes its armatures; removal works from the stored FileEntry.
 * Entries in files_ are looked up by the result of keyFor, while armatures_ is keyed by armature
 * name across all files.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"  // SpriteFrame.h needs it complete
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
std::unique_ptr<ArmatureDataManager>& instance() {
    static std::unique_ptr<ArmatureDataManager> manager;
    return manager;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    auto& m = instance();
    if (!m) m.reset(new ArmatureDataManager());
    return *m;
}

void ArmatureDataManager::destroyInstance() { instance().reset(); }

// Uses the resolved path so that different spellings of one file can share an entry; a name that
// does not resolve stands for itself.
std::string ArmatureDataManager::keyFor(const std::string& file) const {
    std::string full = FileUtils::shared().fullPathForFilename(file);
    return full.empty() ? file : full;
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& file) const {
    return files_.count(keyFor(file)) != 0;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    std::string key = keyFor(file);
    if (files_.count(key)) return true;
    std::string source;
    if (!FileUtils::shared().readFile(file, source)) {
        Log::error("armature: animation file not found: %s", file.c_str());
        return false;
    }
    AnimationFileData data;
    // Parsing comes before any atlas is touched, so a broken file leaves the frame cache and the
    // registry as they were.
    if (!parseAnimationFile(source, file, data)) return false;

    FileEntry entry;
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    for (const std::string& atlas : data.atlases) {
        std::string path = FileUtils::shared().pathBeside(file, atlas);
        // An atlas that is already loaded is not recorded as owned, so removing this file leaves
        // it in the cache.
        if (frames.isSpriteFramesWithFileLoaded(path)) continue;
        if (frames.addSpriteFramesWithFile(path))
            entry.ownedAtlases.push_back(path);
        else
            Log::error("armature: %s: atlas %s could not be loaded", file.c_str(), path.c_str());
    }
    for (auto& arm : data.armatures) {
        entry.armatures.push_back(arm->name);
        armatures_[arm->name] = arm;
    }
    files_[key] = std::move(entry);
    return true;
}

// Reads only the atlas names and adds nothing to files_, so addArmatureFileInfo still does its
// full work later.
void ArmatureDataManager::preloadArmatureFile(const std::string& file) {
    if (files_.count(keyFor(file))) return;
    std::string source;
    if (!FileUtils::shared().readFile(file, source)) return;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(source.data(), source.size());
    if (doc.HasParseError() || !doc.IsObject()) return;
    auto atlases = doc.FindMember("atlases");
    if (atlases == doc.MemberEnd() || !atlases->value.IsArray()) return;
    for (const auto& a : atlases->value.GetArray())
        if (a.IsString()) SpriteFrameCache::shared().preloadSpriteFramesWithFile(FileUtils::shared().pathBeside(file, a.GetString()));
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = files_.find(keyFor(file));
    if (it == files_.end()) return;
    for (const std::string& name : it->second.armatures) {
        auto a = armatures_.find(name);
        // Only if a later file has not replaced it.
        if (a != armatures_.end() && a->second->file == file) armatures_.erase(a);
    }
    for (const std::string& atlas : it->second.ownedAtlases) SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas);
    files_.erase(it);
}

// The caller shares ownership, so the data stays valid after its file is removed from the
// registry.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& [name, data] : armatures_) names.push_back(name);
    return names;
}

}  // namespace engine
