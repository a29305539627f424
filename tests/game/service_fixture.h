// A clean world for the game's services: the key-value store in the test's own folder, a fresh
// director, an empty host bridge, wall-clock offset 0, and the three services started as at
// launch. Restart() simulates quitting and launching again: the store is re-read from disk, so
// only flushed values survive.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MXData/MXDataLevel.h"
#include "MXData/MXSaveManage.h"
#include "MXSound/MXSoundManage.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefault.h"
#include "tests/test_folder.h"

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = folder_.path();
        engine::Clock::setOffset(0);
        engine::Director::resetInstance();
        engine::HostBridge::shared().clearMethods();
        engine::HostBridge::shared().clearNatives();
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath(dir_ + "/store.json");
        EndServices();
        StartServices();
    }

    void TearDown() override {
        EndServices();
        engine::Director::resetInstance();
        engine::HostBridge::shared().clearMethods();
        engine::HostBridge::shared().clearNatives();
        engine::UserDefault::destroy();
        engine::UserDefault::setStorePath("");
        engine::Clock::setOffset(0);
    }

    static void StartServices() {
        MXSaveManage::createInstance();
        MXSoundManage::createInstance();
        MXDataLevel::createInstance();
    }
    static void EndServices() {
        MXDataLevel::deleteInstance();
        MXSoundManage::deleteInstance();
        MXSaveManage::deleteInstance();
    }

    void Restart() {
        EndServices();
        engine::UserDefault::destroy();  // drops whatever was not flushed
        StartServices();
    }

    // One frame of the engine scheduler (runs what was queued for the main thread first).
    static void Frame(float dt) { engine::Director::getInstance().getScheduler().update(dt); }

    static engine::UserDefault& Store() { return engine::UserDefault::shared(); }
    const std::string& dir() const { return dir_; }

private:
    velmora_test::TestFolder folder_;
    std::string dir_;
};
