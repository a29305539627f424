#include "MXScene/MXSceneWorld.h"

#include "MXAssert.h"
#include "MXData/GameStringTbl.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXRuntimeInfo.h"
#include "MXScene/MXLayoutLogic.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLayoutTable.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXMenu/MXMenuPeers.h"
#include "MXScene/MXScreenApi.h"
#include "StateMachine/Fsm.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
constexpr int kRewardState = 4;  // the game flow machine's reward state: the back key rests
constexpr int kLeavePlayString = 30002;
constexpr int kQuitGameString = 30001;

template <class Api>
Api* ScreenApi(ELayoutId id) {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    return layout ? layout->logic_cast<Api>() : nullptr;
}
}  // namespace

MXSceneWorld* MXSceneWorld::create() { return createAutoreleased<MXSceneWorld>(); }

MXSceneWorld::MXSceneWorld() = default;

MXSceneWorld::~MXSceneWorld() { DropKeyListener(); }

bool MXSceneWorld::init() { return Scene::init(); }

void MXSceneWorld::TranslateCloseAll() {
    for (ELayoutId id : layouts_) translates_.emplace_back(id, HANDLE_CLOSE);
}

void MXSceneWorld::SetUiTouchble(ELayoutId id, bool enabled) {
    if (MXLayoutTable::IsNodeFile(id)) return;
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    // The root's own flag only: the engine checks every ancestor, and a control that was off on
    // its own (a locked tool, a spent button) must stay off when the screen comes back.
    if (layout && layout->ui()) layout->ui()->setOwnEnabled(enabled);
}

void MXSceneWorld::onEnter() {
    Scene::onEnter();
    float fade = MXSceneManager::SharedSceneManager().fade_duration();
    for (const LayoutRecord& record : translates_) {
        if (record.type() != HANDLE_OPEN) continue;
        ELayoutId id = record.id();
        if (!MXLayoutManager::SharedLayoutManager().AddLayout(id)) continue;  // logged by the manager
        if (id == LAYOUT_GAME_BACKGROUND) {
            // The background appears in the middle of the fade, when the screen is black.
            RefPtr<MXSceneWorld> self(this);
            runAction(Sequence::create(DelayTime::create(fade * 0.5f),
                                       CallFunc::create([self, id] { self->AttachLayout(id); })));
        } else {
            AttachLayout(id);
        }
    }
    DropKeyListener();
    key_listener_ = EventListenerKeyboard::create();
    key_listener_->onKeyPressed = [this](KeyCode key, Event*) { onKeyPressed(key); };
    key_listener_->onKeyReleased = [this](KeyCode key, Event*) { onKeyReleased(key); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(key_listener_.get(), this);
}

void MXSceneWorld::AttachLayout(ELayoutId id) {
    MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(id);
    Node* layer = game_layer();
    if (!layout || !layer) return;
    // A root already here (back from a pushed scene) stays, with its tweens; one on another
    // world moves over. Moving first keeps what the entry starts on the root alive.
    Node* root = layout->root();
    const bool returning = root && root->getParent() == layer;
    if (root && !returning) {
        RefPtr<Node> keep(root);
        if (root->getParent()) root->removeFromParentAndCleanup(true);
        layer->addChild(root, layout->zorder());
    }
    layout->logic()->Enter({}, returning);
}

void MXSceneWorld::onExit() {
    Scene::onExit();
    for (const LayoutRecord& record : translates_) {
        if (record.type() != HANDLE_CLOSE) continue;
        if (MXLayout* layout = MXLayoutManager::SharedLayoutManager().GetLayout(record.id())) layout->logic()->Exit();
    }
}

void MXSceneWorld::cleanup() {
    Scene::cleanup();
    // The fade has ended (the director cleans the replaced scene up): nothing waits any more.
    if (retired_) Dispose();
}

void MXSceneWorld::Retire() {
    retired_ = true;
    RefPtr<MXSceneWorld> self(this);
    float fade = MXSceneManager::SharedSceneManager().fade_duration();
    runAction(Sequence::create(DelayTime::create(fade), CallFunc::create([self] { self->Dispose(); })));
}

void MXSceneWorld::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    RefPtr<MXSceneWorld> keep(this);
    removeAllChildrenWithCleanup(true);
    MXSceneManager::SharedSceneManager().DropRetired(this);
}

void MXSceneWorld::DropKeyListener() {
    if (!key_listener_) return;
    if (Director* director = Director::peekInstance()) director->getEventDispatcher().removeEventListener(key_listener_.get());
    key_listener_.reset();
}

void MXSceneWorld::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    MXSceneManager& manager = MXSceneManager::SharedSceneManager();
    int screen = manager.screen();
    if (screen == SCREEN_NONE || screen == SCREEN_LOADING) return;
    // A key pressed again just after the one that left a mini game asks nothing; one on the
    // reward pop-up (modal: it takes every touch) closes it as a touch would, and no more.
    if (manager.MiniGameResultPending()) return;
    MXRewardPopupApi* reward = ScreenApi<MXRewardPopupApi>(LAYOUT_BUY_SUCCESS);
    if (reward && reward->CloseTopReward()) return;

    // A missing screen is asserted and only its own step is skipped.
    MXMessageBoxApi* msg = ScreenApi<MXMessageBoxApi>(LAYOUT_MESSAGE_BOX);
    if (MX_ASSERT_LOG(msg) && msg->IsShowMsg()) {
        msg->HandleDefaultBtn();
        return;
    }
    MXSnapshotApi* snapshot = ScreenApi<MXSnapshotApi>(LAYOUT_SNAPSHOT);
    if (MX_ASSERT_LOG(snapshot) && snapshot->IsShowSnapShot()) {
        snapshot->HideSnapshotWithAction();
        return;
    }

    switch (screen) {
        case SCREEN_ROOM_SELECT: {
            MXRoomSelectApi* room_select = ScreenApi<MXRoomSelectApi>(LAYOUT_ROOM_SELECT);
            if (!MX_ASSERT_LOG(room_select)) return;
            room_select->HandleBack();
            break;
        }
        case SCREEN_PLAY: {
            Fsm* game = MXRuntimeInfo::SharedRuntimeInfo().game_fsm();
            if (!MX_ASSERT_LOG(game)) return;
            if (game->current_state_id() == kRewardState || !MX_ASSERT_LOG(msg)) return;
            // Yes leaves as the menu's home button does, play buttons hidden; without the frame
            // (asserted) the switch alone.
            msg->ShowMsgWithYN(GameStringTbl::SharedGameStringTbl().str(kLeavePlayString), [] {
                MXMenuFrameApi* frame = ScreenApi<MXMenuFrameApi>(LAYOUT_MENU_FRAME);
                if (MX_ASSERT_LOG(frame)) frame->LeavePlayForHomePage();
                else MXSceneManager::SharedSceneManager().GoToHomePageScreen();
            }, {});
            break;
        }
        case SCREEN_HOME_PAGE:
            MXDataLevel::sharedInstance().ExitAD([] {
                MXMessageBoxApi* box = ScreenApi<MXMessageBoxApi>(LAYOUT_MESSAGE_BOX);
                if (!MX_ASSERT_LOG(box)) return;
                box->ShowMsgWithYN(GameStringTbl::SharedGameStringTbl().str(kQuitGameString),
                                   [] {
                                       Director::getInstance().end();
                                       MXDataLevel::ExitADComplte();
                                   },
                                   {});
            });
            break;
        default:
            break;
    }
}
