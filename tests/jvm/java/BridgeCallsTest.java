package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** Host calls through the JNI layer, without a game: lookups, arguments, answers, faults of the host. */
class BridgeCallsTest {
    static {
        System.loadLibrary("velmora_jni");
    }

    @TempDir Path work;

    @BeforeEach
    void freshHost() {
        @VELMORA_JAVA_HOST_CLASS_NAME@.reset();
        @VELMORA_JAVA_HOST_CLASS_NAME@.galleryDir = work.resolve("gallery");
    }

    @Test
    void callsFindTheMethodByNameAndSignatureAtEveryCall() {
        String[][] cases = {
            {"hasIconAD", "()Z", "found true"},
            {"hasIconAD", "()I", "missing"},  // same name, other signature: another method
            {"noSuchService", "()V", "missing"},
            {"hideIconAD", "()Z", "missing"},  // a void method asked for an answer
            {"comment", "()V", "found "},
        };
        for (String[] c : cases) assertEquals(c[2], GameProbe.callHost(c[0], c[1]), c[0] + c[1]);
        @VELMORA_JAVA_HOST_CLASS_NAME@.demoAdverts = false;
        assertEquals("found false", GameProbe.callHost("hasIconAD", "()Z"), "answered anew, not remembered");
        assertEquals("found ", GameProbe.callHost("showIconAD", "(IIII)V", "180", "-390", "120", "60"));
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.calls.contains("showIconAD 180,-390,120,60"), "ints arrive");
    }

    @Test
    void textCrossesBothWaysAsUtf8() throws Exception {
        // Beyond the BMP too, where JNI's own "modified UTF-8" would differ.
        Path odd = work.resolve("Fotos é 😀");
        @VELMORA_JAVA_HOST_CLASS_NAME@.captureDir = odd;
        String expected = odd.toAbsolutePath().resolve("velmora_capture.png").toString();
        assertEquals("found " + expected, GameProbe.callHost("getCaptureImgPath", "()Ljava/lang/String;"));
        Files.write(Path.of(expected), new byte[] {1, 2, 3});
        assertEquals("found ", GameProbe.callHost("flushCameraEnviroment", "(Ljava/lang/String;)V", expected));
        assertTrue(@VELMORA_JAVA_HOST_CLASS_NAME@.calls.contains("flushCameraEnviroment " + expected));
        assertTrue(Files.exists(@VELMORA_JAVA_HOST_CLASS_NAME@.lastPublished), "the host read the file by that name");
    }

    @Test
    void aHostMethodThatThrowsAnswersTheNeutralResult() {
        // The capture folder unset: the host's method throws a NullPointerException.
        @VELMORA_JAVA_HOST_CLASS_NAME@.captureDir = null;
        assertEquals("found ", GameProbe.callHost("getCaptureImgPath", "()Ljava/lang/String;"));
        // Later calls go on as before.
        assertEquals("found true", GameProbe.callHost("hasIconAD", "()Z"));
    }
}
