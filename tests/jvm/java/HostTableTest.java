package org.velmora.jvm;

import @VELMORA_JAVA_HOST@;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.Map;
import java.util.TreeMap;
import org.junit.jupiter.api.Test;

/** The Java host class against the game's one list of host methods and callbacks. */
class HostTableTest {
    static {
        System.loadLibrary("velmora_jni");
    }

    static String jniType(Class<?> c) {
        if (c == void.class) return "V";
        if (c == boolean.class) return "Z";
        if (c == int.class) return "I";
        if (c == float.class) return "F";
        if (c == String.class) return "Ljava/lang/String;";
        return "L" + c.getName().replace('.', '/') + ";";
    }

    static String signature(Method m) {
        StringBuilder s = new StringBuilder("(");
        for (Class<?> p : m.getParameterTypes()) s.append(jniType(p));
        return s.append(')').append(jniType(m.getReturnType())).toString();
    }

    /** The class's static methods that are not native: what the game may call. */
    static Map<String, String> hostMethods() {
        Map<String, String> found = new TreeMap<>();
        for (Method m : @VELMORA_JAVA_HOST_CLASS_NAME@.class.getDeclaredMethods()) {
            int mod = m.getModifiers();
            if (Modifier.isStatic(mod) && Modifier.isPublic(mod) && !Modifier.isNative(mod)) found.put(m.getName(), signature(m));
        }
        return found;
    }

    @Test
    void everyMethodTheGameCallsIsThereWithItsSignature() {
        Map<String, String> java = hostMethods();
        String[] table = GameProbe.hostMethods();
        assertEquals(24, table.length, "the game's host methods");
        for (String entry : table) {
            String[] parts = entry.split(" ");
            assertEquals(parts[1], java.get(parts[0]), "host method " + parts[0]);
        }
    }

    @Test
    void everyCallbackIsAStaticNativeWithoutArguments() throws NoSuchMethodException {
        for (String name : GameProbe.nativeCallbacks()) {
            Method m = @VELMORA_JAVA_HOST_CLASS_NAME@.class.getDeclaredMethod(name);
            assertTrue(Modifier.isNative(m.getModifiers()) && Modifier.isStatic(m.getModifiers()), name);
            assertEquals("()V", signature(m), name);
        }
    }
}
