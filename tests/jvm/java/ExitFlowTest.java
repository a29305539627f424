package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/** The back key on the home page: the host's exit advert, the dialog, the end. */
class ExitFlowTest extends GameTest {
    @Test
    void theExitFlowEndsInGameExitComplete() {
        reachHomePage();
        holdAdverts();
        game.backKey();
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.calls.contains("exitAD"));
        // The dialog waits for the host's exit advert to finish.
        game.play(0.5);
        assertFalse(GameProbe.isShown("LAYOUT_MESSAGE_BOX/Button_yes"));
        @VELMORA_JAVA_HOST_CLASS_NAME@.awaitAdverts();
        assertEquals(List.of("advert-exit"), @VELMORA_JAVA_HOST_CLASS_NAME@.completionThreads);
        game.waitUntilShown("LAYOUT_MESSAGE_BOX/Button_yes", 2);
        game.play(1);
        assertFalse(@VELMORA_JAVA_HOST_CLASS_NAME@.exitCompleted);
        game.tap("LAYOUT_MESSAGE_BOX/Button_yes");
        game.play(0.5);
        assertFalse(game.running(), "the game ended its loop");
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.exitCompleted, "the host heard that the game is done");
    }
}
