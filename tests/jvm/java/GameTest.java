package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.nio.file.Path;
import java.nio.file.Paths;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.io.TempDir;

/**
 * A fresh game for the test, in a folder of its own (store, capture and gallery folders). A
 * process runs one game, so each such test class holds one test and runs in a JVM of its own.
 */
abstract class GameTest {
    static final String COINS = "GAME_COINS";
    static final Path ASSETS = Paths.get(System.getProperty("velmora.assets"));

    @TempDir Path work;
    GameRunner game;

    @BeforeEach
    void startGame() {
        @VELMORA_JAVA_HOST_CLASS_NAME@.reset();
        @VELMORA_JAVA_HOST_CLASS_NAME@.captureDir = work.resolve("capture");
        @VELMORA_JAVA_HOST_CLASS_NAME@.galleryDir = work.resolve("gallery");
        game = new GameRunner(ASSETS, work.resolve("data"));
    }

    @AfterEach
    void endGame() {
        @VELMORA_JAVA_HOST_CLASS_NAME@.awaitAdverts();
        game.close();
    }

    /** From launch to the home page, past the daily sign-in a first start shows. */
    void reachHomePage() {
        game.waitUntilShown("LAYOUT_SIGN/Panel_Game", 14);
        game.play(0.4);
        game.tap("LAYOUT_SIGN/Btn_Close");
        game.waitUntilHidden("LAYOUT_SIGN/Panel_Game", 2);
        game.waitUntilShown("LAYOUT_HOME_PAGE/Button_start", 2);
    }

    /** From the home page into the spa with the first princess, her tools on show. */
    void enterSpa() {
        game.tap("LAYOUT_HOME_PAGE/Button_start");
        game.waitUntilShown("LAYOUT_ROOM_SELECT/Panel_room/Image_spa", 3);
        game.play(1.2);
        game.tap("LAYOUT_ROOM_SELECT/Panel_room/Image_spa");
        game.waitUntilShown("LAYOUT_ROOM_SELECT/Panel_role/Image_role_1", 2);
        game.play(0.6);
        game.tap("LAYOUT_ROOM_SELECT/Panel_role/Image_role_1");
        game.waitUntilShown("LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo", 12);
        game.play(1.5);
    }

    /** The shop from the purse of the play world. */
    void openShop() {
        game.tap("LAYOUT_MENU_FRAME/Image_coin_bg");
        game.waitUntilShown("LAYOUT_SHOP/Panel_shop", 1);
        game.play(0.5);
    }

    static int count(String call) {
        synchronized (@VELMORA_JAVA_HOST_CLASS_NAME@.calls) {
            return (int) @VELMORA_JAVA_HOST_CLASS_NAME@.calls.stream().filter(call::equals).count();
        }
    }

    /** Adverts from now on finish at once but report back only at awaitAdverts(). */
    static void holdAdverts() {
        @VELMORA_JAVA_HOST_CLASS_NAME@.advertMillis = 0;
        @VELMORA_JAVA_HOST_CLASS_NAME@.advertGate = new java.util.concurrent.CountDownLatch(1);
    }

    /** The shop's video row and its pop-up's button, in the spa: the host is asked for an advert. */
    void askForRewardAdvert() {
        reachHomePage();
        enterSpa();
        openShop();
        game.tap("LAYOUT_SHOP/Image_stamp1");
        game.waitUntilShown("LAYOUT_REWARD_MESS/Panel_Game", 1);
        game.play(0.5);
        holdAdverts();
        game.tap("LAYOUT_REWARD_MESS/Img_Get");
        game.play(0.3);  // the button's own delay
    }

    /** Saves the last frame beside the test's files, for a person to look at. */
    void screenshot(String name) {
        Path dir = Paths.get(System.getProperty("velmora.shots", work.toString()));
        assertEquals(true, GameProbe.screenshot(dir.resolve(name + ".png").toString()), "screenshot " + name);
    }
}
