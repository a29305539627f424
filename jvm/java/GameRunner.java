package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Drives the game as an activity's GL thread would: creates it headless (an offscreen EGL
 * context of the surface's size), plays frames of a fixed time step and feeds touches in
 * surface pixels. One runner at a time; everything on the thread that made it.
 *
 * <pre>java -Djava.library.path=LIBDIR -cp CLASSES org.velmora.jvm.GameRunner ASSETS DATA SECONDS [PNG]</pre>
 * plays SECONDS of game time and saves the last frame as PNG.
 */
public final class GameRunner implements AutoCloseable {
    public static final float FRAME_SECONDS = 1f / 60;
    public static final int WIDTH = 384, HEIGHT = 512;
    // Touches from this runner; a second finger would take another id.
    private static final int FINGER = 0;

    static {
        System.loadLibrary("velmora_jni");
    }

    private boolean running;
    private double seconds;

    public GameRunner(Path assets, Path data) {
        this(WIDTH, HEIGHT, assets, data);
    }

    public GameRunner(int width, int height, Path assets, Path data) {
        running = @VELMORA_JAVA_HOST_CLASS_NAME@.nativeCreate(width, height, data.toString(), assets.toString(), true);
        if (!running) throw new IllegalStateException("the game did not start");
    }

    /** Game seconds played so far. */
    public double seconds() { return seconds; }

    /** Whether the game still runs (it ends its own loop when the player leaves). */
    public boolean running() { return running; }

    /** One frame; false once the game has ended. */
    public boolean frame() {
        if (running) {
            running = @VELMORA_JAVA_HOST_CLASS_NAME@.nativeFrame(FRAME_SECONDS);
            seconds += FRAME_SECONDS;
        }
        return running;
    }

    /** Plays s seconds of frames (at least one). */
    public void play(double s) {
        int n = Math.max(1, (int) Math.round(s / FRAME_SECONDS));
        for (int i = 0; i < n && frame(); ++i) {}
    }

    public void touchDown(float x, float y) { @VELMORA_JAVA_HOST_CLASS_NAME@.nativeTouchDown(FINGER, x, y); frame(); }
    public void touchMove(float x, float y) { @VELMORA_JAVA_HOST_CLASS_NAME@.nativeTouchMove(FINGER, x, y); frame(); }
    public void touchUp(float x, float y) { @VELMORA_JAVA_HOST_CLASS_NAME@.nativeTouchUp(FINGER, x, y); frame(); }

    public void backKey() { @VELMORA_JAVA_HOST_CLASS_NAME@.nativeBackKey(); frame(); }

    /** Waits (playing frames) until path is shown; fails after timeout seconds. */
    public void waitUntilShown(String path, double timeout) {
        double until = seconds + timeout;
        while (!GameProbe.isShown(path)) {
            if (seconds > until || !frame()) throw new AssertionError(path + " not shown within " + timeout + " s");
        }
    }

    /** Waits until path is hidden or gone; fails after timeout seconds. */
    public void waitUntilHidden(String path, double timeout) {
        double until = seconds + timeout;
        while (GameProbe.isShown(path)) {
            if (seconds > until || !frame()) throw new AssertionError(path + " still shown after " + timeout + " s");
        }
    }

    /** A tap on the centre of path, once a tap can reach it (waiting up to 10 s). */
    public void tap(String path) {
        double until = seconds + 10;
        String why;
        while (!(why = GameProbe.whyNotTappable(path)).isEmpty()) {
            if (seconds > until || !frame()) throw new AssertionError("cannot tap " + path + ": " + why);
        }
        float[] p = GameProbe.widgetCenter(path);
        touchDown(p[0], p[1]);
        touchUp(p[0], p[1]);
    }

    @Override
    public void close() {
        @VELMORA_JAVA_HOST_CLASS_NAME@.nativeDestroy();
        running = false;
    }

    public static void main(String[] args) {
        if (args.length < 3) {
            System.err.println("usage: GameRunner ASSETS DATA SECONDS [PNG]");
            System.exit(2);
        }
        try (GameRunner game = new GameRunner(Paths.get(args[0]), Paths.get(args[1]))) {
            game.play(Double.parseDouble(args[2]));
            if (args.length > 3 && !GameProbe.screenshot(args[3])) {
                System.err.println("no screenshot");
                System.exit(1);
            }
            System.out.println("played " + game.seconds() + " s, " + (game.running() ? "running" : "ended"));
        }
    }
}
