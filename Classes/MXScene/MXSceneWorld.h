// MXSceneWorld: one world scene (loading, home page, room select or play) hosting its layouts on
// a single game layer.
//
// The manager fills a fresh world with open records between Begin() and End(); the old world
// gets close records for every layout it had. Entry (the start of the fade in, and again after a
// pushed scene such as a mini game is popped) attaches and enters each opened layout; exit (the
// end of the fade out, or a scene pushed over it) exits each closed one. The world owns the back
// key while it runs.
#pragma once

#include <cstdint>
#include <vector>

#include "MXData/MXDataEnums.h"
#include "engine/core/Events.h"
#include "engine/scene/Scene.h"

enum EHandleType : int32_t {
    HANDLE_OPEN = 0,
    HANDLE_CLOSE = 1,
};

class LayoutRecord {
public:
    LayoutRecord() = default;
    LayoutRecord(ELayoutId id, EHandleType type) : id_(id), type_(type) {}
    void set_id(ELayoutId id) { id_ = id; }
    ELayoutId id() const { return id_; }
    void set_type(EHandleType type) { type_ = type; }
    EHandleType type() const { return type_; }

private:
    ELayoutId id_ = LAYOUT_LOADING;
    EHandleType type_ = HANDLE_OPEN;
};

class MXSceneWorld : public engine::Scene {
public:
    static MXSceneWorld* create();
    MXSceneWorld();
    ~MXSceneWorld() override;
    bool init() override;
    const char* typeName() const override { return "MXSceneWorld"; }

    void AddLayout(ELayoutId id) { layouts_.push_back(id); }
    void AddTranslate(const LayoutRecord& record) { translates_.push_back(record); }
    void ClearLayouts() { layouts_.clear(); }
    void ClearTranslate() { translates_.clear(); }
    // One close record for every opened id, in order.
    void TranslateCloseAll();
    const std::vector<ELayoutId>& layouts() const { return layouts_; }
    const std::vector<LayoutRecord>& translates() const { return translates_; }

    void set_game_layer_tag(int tag) { game_layer_tag_ = tag; }
    int game_layer_tag() const { return game_layer_tag_; }
    // The child with the game layer's tag (null before Begin() added it).
    engine::Node* game_layer() const { return getChildByTag(game_layer_tag_); }

    // Switches a layout's touches off or on through its root's own enabled flag; the widgets
    // under it keep their own (node-file layouts are left alone).
    void SetUiTouchble(ELayoutId id, bool enabled);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void onKeyPressed(engine::KeyCode key) {}
    void onKeyReleased(engine::KeyCode key);

    // The manager replaced this world: once the fade has ended (or the world is cleaned up) it
    // drops its children and the manager's reference.
    void Retire();
    bool retired() const { return retired_; }
    engine::EventListenerKeyboard* key_listener() const { return key_listener_.get(); }

private:
    // Enters the layout's logic and puts its root on the game layer.
    void AttachLayout(ELayoutId id);
    void DropKeyListener();
    void Dispose();

    std::vector<LayoutRecord> translates_;
    std::vector<ELayoutId> layouts_;
    int game_layer_tag_ = 1;
    engine::RefPtr<engine::EventListenerKeyboard> key_listener_;
    bool retired_ = false;
    bool disposed_ = false;
};
