#include "AppDelegate.h"

#include "GlobalSchedule.h"
#include "MXData/MXAniTbl.h"
#include "MXData/MXAttribution.h"
#include "MXData/MXConfigManager.h"
#include "MXData/MXDataLevel.h"
#include "MXData/MXStaticItemTbl.h"
#include "MXData/MXStaticMonsterTbl.h"
#include "MXData/MXStaticRoleTbl.h"
#include "MXData/MXStaticUITbl.h"
#include "MXData/MXUserInfo.h"
#include "MXScene/FitResolution.h"
#include "MXScene/MXMenu/GiftButtons.h"
#include "MXScene/MXLayoutManager.h"
#include "MXScene/MXLoading/MXLoadingScreen.h"
#include "MXScene/MXSceneManager.h"
#include "MXScene/MXScreenApi.h"
#include "MXSound/MXSoundManage.h"
#include "StateMachine/FsmScheduler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/GLProgram.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Sprite.h"

using namespace engine;

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    Log::debug("teardown: 1 stop music, end audio");
    // Music stops while the sound manager still exists; MX::appEnd below deletes it.
    MXSoundManage::sharedInstance().stopMusic();
    AudioEngine::end();
    Log::debug("teardown: 2 MX::appEnd");
    MX::appEnd();
    Log::debug("teardown: 3 FsmScheduler::Clear");
    FsmScheduler::SharedFsmScheduler().Clear();
    Log::debug("teardown: 4 GlobalSchedule::Dispose");
    // Disposing of the tick unschedules it through the Director's scheduler, so this has to come
    // before Director::resetInstance. The tick also calls the state machines and the host bridge,
    // both already cleared or deleted here; that holds only because the destructor runs straight
    // through and no frame can fall in between.
    GlobalSchedule::Dispose();
    // The screens go before the tables: the salon's widgets keep pointers to their item,
    // monster and role records, and a screen's Dispose may still read them.
    Log::debug("teardown: 5 layout manager, scene manager");
    MXLayoutManager::SharedLayoutManager().Clear();
    MXSceneManager::SharedSceneManager().Clear();
    Log::debug("teardown: 6 clear tables and user info");
    MXAniTbl::SharedAniTbl().Clear();
    MXStaticItemTbl::SharedStaticItemTbl().Clear();
    MXStaticMonsterTbl::SharedStaticMonsterTbl().Clear();
    MXStaticRoleTbl::SharedStaticRoleTbl().Clear();
    MXStaticUITbl::SharedStaticUITbl().Clear();
    MXUserInfo::SharedUserInfo().Clear();
    Log::debug("teardown: 7 destroy UI reader, armature data, UI actions");
    ArmatureDataManager::destroyInstance();
    Log::debug("teardown: 8 FitResolution::PurgeFitResolution");
    FitResolution::PurgeFitResolution();
    Log::debug("teardown: 9 widget readers");
    Log::debug("teardown: 10 engine caches");
    // The scenes go first: they hold the textures and frames the caches are asked to drop.
    Director::resetInstance();
    SpriteFrameCache::shared().removeUnusedSpriteFrames();
    SpriteFrameCache::destroy();
    TextureCache::shared().removeUnusedTextures();
    TextureCache::destroy();
    GLProgramCache::destroy();
    FileUtils::destroy();
    Log::debug("teardown: done");
}

void AppDelegate::initGLContextAttrs() { GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8}); }

bool AppDelegate::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    // A view that is already set is kept; the 384 x 512 one is created only when there is none.
    if (!director.getOpenGLView()) director.setOpenGLView(GLView::create("Velmora", Rect(0, 0, 384, 512), 1.0f));

    FitResolution::SharedFitResolution().InitResolutionInfo();
    FileUtils::shared().addSearchPath("ui/bg640x1136");

    Scene* splash = Scene::create();
    // Read after the view and the resolution set-up, since the white layer and the picture's
    // centre are both computed from it.
    Size design = director.getWinSize();

    // Each launch sets this flag again, whatever value was stored before, and flushes it at once.
    UserDefault::shared().setBoolForKey("sign_day", true);
    UserDefault::shared().flush();

    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), design.width, design.height);
    // A missing picture is not an error here: the splash is then plain white and the launch goes
    // on.
    if (Sprite* picture = Sprite::create("ui/libao/ShapImage.png")) {
        picture->setPosition(design.width * 0.5f, design.height * 0.5f);
        white->addChild(picture);
    }
    splash->addChild(white);
    director.runWithScene(splash);
    // The one-second wait is an action on the splash scene, so StartUp is called from the frame
    // loop after this function has returned, not during launch.
    splash->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([] { AppDelegate::StartUp(); })));
    // The loading screen's pictures and atlases decode in the background while the splash shows.
    MXLoadingScreen::PreloadAtLaunch();

    MXAttribution::Start();
    return true;
}

void AppDelegate::StartUp() {
    Log::debug("startup: search paths, frame interval, services, tables, tick, loading world");
    FileUtils& files = FileUtils::shared();
    files.addSearchPath("data");
    files.addSearchPath("ui/libao/csb");
    files.addSearchPath("ui");
    // Pictures the layouts and screens name as files, packed into the atlases they show beside.
    SpriteFrameCache::shared().loadPictureIndex("data/atlas_pictures.json");
    Director::getInstance().setAnimationInterval(0.016666668);
    MX::appStart();
    MXConfigManager::SharedConfigManager().LoadConfig();
    GlobalSchedule::Start(0, 0);
    MXSceneManager::SharedSceneManager().GoToLoadingScreen();
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    // A phone may end a game in the background without a word: what only memory holds (a write
    // that failed, a value set without a flush) gets its try now.
    UserDefault::shared().saveIfChanged();
    // Effects pause with the music, so a looping sound does not play on in the background.
    MXSoundManage::sharedInstance().pauseForBackground();
    NotificationCenter::shared().postNotification(kAppEnterBackgroundNotification);
    MXAttribution::Pause();
}

void AppDelegate::applicationScreenSizeChanged(int w, int h) {
    FitResolution::SharedFitResolution().OnFrameSizeChanged(Size(static_cast<float>(w), static_cast<float>(h)));
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    HideGiftButtons();  // only when the host has no icon advert; missing screens are skipped
    MXSoundManage::sharedInstance().resumeFromBackground();
    MXAttribution::Resume();
}
