package @VELMORA_JAVA_HOST_PACKAGE@;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.concurrent.CountDownLatch;

/**
 * The host activity as the game's native library sees it: the static methods the game calls,
 * the native entry points the activity drives the game through and the three completions it
 * reports back with. On a phone this class is the activity; on the desktop JVM it stands in for
 * it, with demo adverts like the desktop program's "--ads demo": every flag answers yes and each
 * rewarded video, gift or exit advert completes a little later, from a thread of its own, as an
 * advertising SDK's callback would.
 *
 * <p>Every call the game makes is recorded in {@link #calls} ("name" or "name arg,arg").
 */
public final class @VELMORA_JAVA_HOST_CLASS_NAME@ {
    private @VELMORA_JAVA_HOST_CLASS_NAME@() {}

    // ---- What the stand-in offers (set before the game asks) --------------------------------

    /** Demo adverts on: every advert flag says yes. Off: no advert is ever ready. */
    public static volatile boolean demoAdverts = true;
    /** Whether a rewarded video is ready (with demo adverts); else only the interstitial is. */
    public static volatile boolean videoReady = true;
    /** How long a demo advert "plays" before its completion is reported. */
    public static volatile long advertMillis = 1500;
    /** When set, a finished demo advert also waits for this gate before it reports back. */
    public static volatile CountDownLatch advertGate;
    /** Where the game saves its photo before asking for it to be published. */
    public static volatile Path captureDir = Paths.get(System.getProperty("java.io.tmpdir"));
    /** The photo gallery: published photos are copied here under new names. */
    public static volatile Path galleryDir = Paths.get(System.getProperty("java.io.tmpdir"), "Velmora");

    // ---- What happened -----------------------------------------------------------------------

    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    public static volatile Path lastPublished;
    public static volatile Path lastShared;
    public static volatile boolean exitCompleted;
    private static final List<Thread> adverts = new ArrayList<>();

    /** Forgets what was recorded and restores the demo's answers (a finished game's leftovers). */
    public static void reset() {
        awaitAdverts();
        calls.clear();
        demoAdverts = true;
        videoReady = true;
        advertMillis = 1500;
        advertGate = null;
        lastPublished = null;
        lastShared = null;
        exitCompleted = false;
        completionThreads.clear();
    }

    /** Opens the gate (if any) and waits until every advert started so far has reported back. */
    public static void awaitAdverts() {
        CountDownLatch gate = advertGate;
        if (gate != null) gate.countDown();
        List<Thread> started;
        synchronized (adverts) {
            started = new ArrayList<>(adverts);
            adverts.clear();
        }
        for (Thread t : started) {
            try {
                t.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    /** The names of the threads completions were reported from, most recent last. */
    public static final List<String> completionThreads = Collections.synchronizedList(new ArrayList<>());

    private static void record(String call) {
        calls.add(call);
    }

    // Reports a completion later, from a thread of its own, as an advert SDK does.
    private static void completeLater(String what, Runnable completion) {
        Thread t = new Thread(() -> {
            try {
                Thread.sleep(advertMillis);
                CountDownLatch gate = advertGate;
                if (gate != null) gate.await();
            } catch (InterruptedException e) {
                return;
            }
            completionThreads.add(Thread.currentThread().getName());
            completion.run();
        }, "advert-" + what);
        synchronized (adverts) {
            adverts.add(t);
        }
        t.start();
    }

    // ---- The methods the game calls (on the thread that drives it) ----------------------------

    public static void flushCameraEnviroment(String path) {
        record("flushCameraEnviroment " + path);
        try {
            Files.createDirectories(galleryDir);
            for (int n = 1; n < 1000; ++n) {
                Path target = galleryDir.resolve("Velmora-" + n + ".png");
                if (Files.exists(target)) continue;
                Files.copy(Paths.get(path), target, StandardCopyOption.COPY_ATTRIBUTES);
                lastPublished = target;
                return;
            }
        } catch (IOException e) {
            System.err.println("host: the photo " + path + " was not published: " + e);
        }
    }

    public static String getCaptureImgPath() {
        record("getCaptureImgPath");
        try {
            Files.createDirectories(captureDir);
        } catch (IOException e) {
            return "";
        }
        return captureDir.toAbsolutePath().resolve("velmora_capture.png").toString();
    }

    public static void share() {
        record("share");
        lastShared = lastPublished;
    }

    public static void comment() { record("comment"); }
    public static void hideBannerAD() { record("hideBannerAD"); }
    public static void showPopAdBegin() { record("showPopAdBegin"); }
    public static void showPopAdEnd() { record("showPopAdEnd"); }
    public static boolean hasIconAD() { record("hasIconAD"); return demoAdverts; }
    public static void showIconAD(int x, int y, int w, int h) { record("showIconAD " + x + "," + y + "," + w + "," + h); }
    public static void hideIconAD() { record("hideIconAD"); }
    public static void iconAdClick() { record("iconAdClick"); }
    public static boolean isNativeWithPop() { record("isNativeWithPop"); return demoAdverts; }
    public static void hideNativeAd() { record("hideNativeAd"); }
    public static void setGameScreenSize(int width, int height) { record("setGameScreenSize " + width + "," + height); }
    public static boolean isShowAdTip() { record("isShowAdTip"); return demoAdverts; }
    public static boolean isShowRate() { record("isShowRate"); return true; }
    // The shop lists its video rows either way, like a store build whose adverts have not loaded.
    public static boolean isShowJiLi() { record("isShowJiLi"); return true; }
    public static boolean isIncludeAd() { record("isIncludeAd"); return true; }
    public static boolean hasAwardVideoAd() { record("hasAwardVideoAd"); return demoAdverts && videoReady; }
    public static boolean hasAwardINTERSTITIALAd() { record("hasAwardINTERSTITIALAd"); return demoAdverts; }

    public static void playVideoAD() {
        record("playVideoAD");
        if (demoAdverts) completeLater("video", @VELMORA_JAVA_HOST_CLASS_NAME@::watchVideoComplete);
    }

    public static void showGift() {
        record("showGift");
        if (demoAdverts) completeLater("gift", @VELMORA_JAVA_HOST_CLASS_NAME@::handleGiftComplete);
    }

    public static void exitAD() {
        record("exitAD");
        // Without adverts there is nothing to show before the game asks whether to leave.
        if (demoAdverts) completeLater("exit", @VELMORA_JAVA_HOST_CLASS_NAME@::gameExitComplete);
        else gameExitComplete();
    }

    public static void exitADComplete() {
        record("exitADComplete");
        exitCompleted = true;
    }

    // ---- The game's entry points (all on the thread that drives it, like a GL thread) --------

    /**
     * Starts the game on a surface of width x height pixels; headless: its own offscreen context
     * and no sound. Once per process: the game's tables load only once, so a second start
     * (even after nativeDestroy) answers false.
     */
    public static native boolean nativeCreate(int width, int height, String dataDir, String assetsDir, boolean headless);
    /** One frame of dt seconds; false once the game has ended. */
    public static native boolean nativeFrame(float dt);
    /** Touches in surface pixels, origin top left, by pointer id. */
    public static native void nativeTouchDown(int pointerId, float x, float y);
    public static native void nativeTouchMove(int pointerId, float x, float y);
    public static native void nativeTouchUp(int pointerId, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeDestroy();

    // ---- Completions (any thread) ------------------------------------------------------------

    public static native void watchVideoComplete();
    public static native void handleGiftComplete();
    public static native void gameExitComplete();
}
