package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/** The interstitial gift the shop falls back on, completed through handleGiftComplete. */
class GiftRewardTest extends GameTest {
    @Test
    void handleGiftCompleteRunsTheGiftSlotOnce() throws InterruptedException {
        @VELMORA_JAVA_HOST_CLASS_NAME@.videoReady = false;  // only the interstitial gift
        askForRewardAdvert();
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.calls.contains("showGift"));
        @VELMORA_JAVA_HOST_CLASS_NAME@.awaitAdverts();
        assertEquals(List.of("advert-gift"), @VELMORA_JAVA_HOST_CLASS_NAME@.completionThreads);
        assertEquals("", GameProbe.storeValue(COINS));
        game.frame();
        assertEquals("5", GameProbe.storeValue(COINS));
        // A second completion, say a late duplicate from the advert SDK: the slot is empty now.
        Thread late = new Thread(@VELMORA_JAVA_HOST_CLASS_NAME@::handleGiftComplete, "late-gift");
        late.start();
        late.join();
        game.play(0.5);
        assertEquals("5", GameProbe.storeValue(COINS));
    }
}
