// The registry of skeletal-animation files.
//
// addArmatureFileInfo parses an animation file (docs/formats.md, "Skeletal animations"),
// loads the atlases it names into the SpriteFrameCache and makes its armatures available to
// Armature::create by name. removeArmatureFileInfo forgets them again (armatures already made
// keep their data) and drops the atlases this registry loaded. A later file that defines an
// armature name again replaces the earlier definition.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();
    // Forgets every file (tear-down); the next getInstance() starts empty.
    static void destroyInstance();

    // False (logged) when the file is missing or broken; registering a file twice does nothing.
    bool addArmatureFileInfo(const std::string& file);
    // Starts decoding the pictures of the file's atlases on the picture decoder's worker
    // (SpriteFrameCache::preloadSpriteFramesWithFile), so registering it later only uploads
    // them. Says nothing about a missing or broken file: registering it will.
    void preloadArmatureFile(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    bool isArmatureFileLoaded(const std::string& file) const;

    // Null when no registered file defines it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    std::vector<std::string> getArmatureNames() const;

private:
    ArmatureDataManager() = default;
    struct FileEntry {
        std::vector<std::string> armatures;
        std::vector<std::string> ownedAtlases;  // atlases this file loaded (and unloads)
    };
    std::string keyFor(const std::string& file) const;

    std::unordered_map<std::string, FileEntry> files_;
    std::unordered_map<std::string, std::shared_ptr<const ArmatureData>> armatures_;
};

}  // namespace engine
