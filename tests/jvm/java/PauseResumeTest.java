package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/** The activity paused and resumed. */
class PauseResumeTest extends GameTest {
    @Test
    void pauseStopsTheFramesAndResumeAsksForTheIconAdvertAgain() {
        reachHomePage();
        game.tap("LAYOUT_HOME_PAGE/Button_start");
        @VELMORA_JAVA_HOST_CLASS_NAME@.nativePause();
        game.play(3);
        // Paused, the world never changes: the room select does not come.
        assertFalse(GameProbe.isShown("LAYOUT_ROOM_SELECT/Panel_room/Image_spa"));
        int asked = count("hasIconAD");
        @VELMORA_JAVA_HOST_CLASS_NAME@.nativeResume();
        assertEquals(asked + 1, count("hasIconAD"));
        game.waitUntilShown("LAYOUT_ROOM_SELECT/Panel_room/Image_spa", 3);
    }
}
