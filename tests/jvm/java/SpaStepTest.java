package org.velmora.jvm;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;

/**
 * The spa's first step played by touches from Java: the same strokes the desktop's spa script
 * makes (generated from the room's geometry), sent through the activity's touch entry points.
 */
class SpaStepTest extends GameTest {
    // The playthrough all three spa scripts include, played here for princess Rose (role 1).
    static final Path SPA_SCRIPT = Paths.get(System.getProperty("velmora.scripts"), "parts", "spa_play.script");

    /** The script's lines from the first-step comment to the next step's, for Rose. */
    static List<String> firstStep() throws IOException {
        List<String> lines = new ArrayList<>();
        boolean in = false;
        for (String line : Files.readAllLines(SPA_SCRIPT, StandardCharsets.UTF_8)) {
            if (line.startsWith("# Step 0")) in = true;
            else if (line.startsWith("# Step 1")) break;
            else if (in && !line.isBlank() && !line.startsWith("#")) lines.add(line.replace("${role}", "1"));
        }
        return lines;
    }

    float[] pixel(String x, String y) {
        return GameProbe.designToFrame(Float.parseFloat(x), Float.parseFloat(y));
    }

    // Touches, waits and expectations of the script, each as the desktop's runner plays it.
    void play(String line) {
        String[] w = line.split(" ");
        switch (w[0]) {
            case "touch-down": { float[] p = pixel(w[1], w[2]); game.touchDown(p[0], p[1]); break; }
            case "touch-move": { float[] p = pixel(w[1], w[2]); game.touchMove(p[0], p[1]); break; }
            case "touch-up": { float[] p = pixel(w[1], w[2]); game.touchUp(p[0], p[1]); break; }
            case "tap-widget": game.tap(w[1]); break;
            case "wait": game.play(Double.parseDouble(w[1])); break;
            case "expect-visible": assertTrue(GameProbe.isShown(w[1]), line); break;
            case "expect-hidden": assertFalse(GameProbe.isShown(w[1]), line); break;
            case "expect-state":
                assertEquals(Integer.parseInt(w[2]), w[1].equals("game") ? GameProbe.gameState() : GameProbe.itemState(), line);
                break;
            case "screenshot": screenshot("jvm_" + w[1]); break;
            default: fail("the spa's first step has a command this test does not play: " + line);
        }
    }

    @Test
    void touchesFromJavaPlayTheSpasFirstStep() throws IOException {
        List<String> step = firstStep();
        assertTrue(step.size() > 20, "the first step's strokes from " + SPA_SCRIPT);
        reachHomePage();
        enterSpa();
        assertEquals(1, GameProbe.gameState(), "playing");
        assertFalse(GameProbe.isShown("LAYOUT_GAME_MENU/Panel_spa_items/Image_huasa/Image_pass"));
        // The step's own expectations check each tool as it is done (shampoo's foam up, then
        // rinsed by the shower); its last tap is on the Next arrow, which only a finished step lights.
        assertTrue(step.stream().anyMatch(l -> l.startsWith("expect-visible")), "the step checks its tools");
        for (String line : step) play(line);
        assertFalse(GameProbe.isShown("LAYOUT_GAME_CONTENT/Panel_spa/Image_role/Image_xiangbo7"), "no foam left");
        assertEquals(1, GameProbe.gameState(), "still playing the spa");
    }
}
