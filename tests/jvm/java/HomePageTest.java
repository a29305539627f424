package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/** The game started from Java reaches its home page. */
class HomePageTest extends GameTest {
    @Test
    void reachesTheHomePageAndTellsTheHostItsScreen() {
        reachHomePage();
        screenshot("jvm_home_page");
        List<String> calls = @VELMORA_JAVA_HOST_CLASS_NAME@.calls;
        // The fitted design size, as the desktop host is told it too.
        assertTrue(calls.contains("setGameScreenSize 720,960"), calls.toString());
        // The home page asks whether to show its gift button.
        assertTrue(calls.contains("hasIconAD"), calls.toString());
    }
}
