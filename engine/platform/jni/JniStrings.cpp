/*
 * Converts strings between the engine's UTF-8 and Java's UTF-16 by way of single code points. Each
 * direction decodes one code point, re-encodes it, and puts U+FFFD in place of malformed input, so
 * bad text never aborts a conversion. The JNI calls are each followed by clearException, because
 * most JNI functions must not be called while an exception is pending.
 */
#include "engine/platform/jni/JniStrings.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine::jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `s` at `at` (advanced); U+FFFD for a malformed sequence.
char32_t decodeUtf8(const std::string& s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at++);
    if (b0 < 0x80) return b0;
    int extra;
    char32_t cp;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return kReplacement;
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so it is decoded again on its own: the bytes E2 41
        // give U+FFFD and then "A".
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    // Indexed by the number of continuation bytes. It rejects overlong forms: C0 80 decodes to 0,
    // below the 0x80 a two-byte sequence must reach, and becomes U+FFFD.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void encodeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

bool clearException(JNIEnv* env, const char* what, bool report) {
    if (!env->ExceptionCheck()) return false;
    if (report) {
        Log::error("JNI: %s threw a Java exception", what);
        env->ExceptionDescribe();  // prints it and clears it
    }
    // Needed when nothing was reported; after ExceptionDescribe it has nothing left to clear.
    env->ExceptionClear();
    return true;
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
    std::vector<jchar> units;
    // An upper bound: no input byte yields more than one UTF-16 unit.
    units.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = decodeUtf8(utf8, at);
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose high ten bits give D83D
            // and low ten bits DE00.
            cp -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env, "NewString")) return nullptr;
    return s;
}

std::string fromJavaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const jsize n = env->GetStringLength(s);
    if (clearException(env, "GetStringLength")) return {};
    std::vector<jchar> units(static_cast<size_t>(n));
    env->GetStringRegion(s, 0, n, units.data());
    if (clearException(env, "GetStringRegion")) return {};
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // A pair counts only when a high surrogate is directly followed by a low one; the ++i
        // below then skips the second half.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        encodeUtf8(cp, out);
    }
    return out;
}

}  // namespace engine::jni
