package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/** A rewarded video the shop asks for, completed by the Java side from a thread of its own. */
class VideoRewardTest extends GameTest {
    @Test
    void aWatchedVideoPaysItsCoinsOnTheMainThread() {
        askForRewardAdvert();
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.calls.contains("playVideoAD"));
        game.play(1);
        assertEquals("", GameProbe.storeValue(COINS), "nothing paid before the advert is over");
        // The runner's thread waits here: nothing of the game runs while the advert thread
        // calls watchVideoComplete.
        @VELMORA_JAVA_HOST_CLASS_NAME@.awaitAdverts();
        assertEquals(List.of("advert-video"), @VELMORA_JAVA_HOST_CLASS_NAME@.completionThreads);
        assertEquals("", GameProbe.storeValue(COINS), "nothing paid off the main thread");
        game.frame();
        assertEquals("5", GameProbe.storeValue(COINS), "paid in the next frame of the main thread");
        game.waitUntilShown("LAYOUT_BUY_SUCCESS/Panel_overlay", 3);
        game.play(0.6);
        screenshot("jvm_video_reward");
    }
}
