package org.velmora.jvm;

/**
 * What a test reads of the running game, through the native library: widgets by the paths the
 * automation scripts use ("LAYOUT_HOME_PAGE/Button_start"), stored values, the two play machines
 * and the last drawn frame. Call it on the thread that drives the game.
 */
public final class GameProbe {
    private GameProbe() {}

    /** The centre of the node at path in surface pixels (origin top left); null when missing. */
    public static native float[] widgetCenter(String path);
    /** Design units (origin bottom left) to surface pixels; null before the game has a view. */
    public static native float[] designToFrame(float x, float y);
    /** "" when a tap can reach the node at path; otherwise why not. */
    public static native String whyNotTappable(String path);
    /** Shown: visible itself and in every ancestor. */
    public static native boolean isShown(String path);
    /** The stored value as text; "" for a key never stored. */
    public static native String storeValue(String key);
    /** The current state ids of the game flow and the item machine; -1 while one does not exist. */
    public static native int gameState();
    public static native int itemState();
    /** Saves the last drawn frame as a PNG. */
    public static native boolean screenshot(String path);
    /**
     * Calls a host method through the game's bridge: args as text (booleans "true"/"false",
     * integers in decimal). "missing" when the host lacks it, else "found " and the answer.
     */
    public static native String callHost(String name, String signature, String... args);
    /** "name signature" of every host method the game may call. */
    public static native String[] hostMethods();
    /** The native callbacks the game expects its host to call. */
    public static native String[] nativeCallbacks();
}
