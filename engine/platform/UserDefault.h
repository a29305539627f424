// The key-value store for the player's progress: bool, int, float and string values by key.
//
// Values live in memory, and what is in memory is the truth: flush() writes the whole store
// durably (temp file, fsync, rename, fsync of the directory) so a crash or power cut leaves
// either the old or the new store, and says whether it did. A write that fails (full disk,
// read-only folder) keeps every value in memory, is logged, and is tried again at the next
// flush and by saveIfChanged() (at exit); write listeners hear of every write, written or not.
//
// Reading, straight from the file system (never through the asset search paths):
// - stale "<file>.tmp-*" files a killed write left are removed first;
// - one refused entry (an int outside 64 bits, a float that is not finite or too big for a
//   float, an unknown kind) drops or clamps that key alone, with a log line;
// - after a good read the store is copied to "<file>.backup" (same durable write) when the copy
//   differs; a main file that cannot be read is logged, moved aside as "<file>.corrupt"
//   (".corrupt.2", … : none is ever replaced) and the backup is read instead, and written back
//   as the main file; without a good backup the store starts from defaults;
// - a store over 1 MB is logged; its values over 64 KB (never the game's own) are dropped, the
//   file as it was kept aside as "<file>.large", so every later write stays small.
// Reads with a default never write. A value stored with another type reads as the default.
// Integers are 64-bit (time stamps after 2038); a 32-bit read of a larger one is clamped with a
// log line. A float that is not finite (NaN, infinity) is refused with a log line.
//
// Values that belong together (a payment and the record of what it paid for) are written inside
// a batch: while one is open, flush() only notes that a write is due, and closing the outermost
// batch writes once. So they reach the disk in one atomic write, or not at all:
//
//     { UserDefault::Batch batch;  purse.pay(price);  unlocks.record(icon); }   // one write here
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class UserDefault {
public:
    static UserDefault& shared();
    static void destroy();
    // Where the store lives; call before the first read (default: writable path + "UserDefault.json").
    // A relative path is made absolute once, here.
    static void setStorePath(const std::string& path);
    static std::string storePath();

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    int64_t getInteger64ForKey(const std::string& key, int64_t def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setInteger64ForKey(const std::string& key, int64_t value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteValueForKey(const std::string& key);
    // The stored value as text: "true"/"false", decimal, or the string itself; "" when absent.
    std::string valueAsText(const std::string& key) const;
    // Every key with its value as text (what valueAsText gives).
    std::map<std::string, std::string> allAsText() const;

    // Writes the store now, or, inside a batch, when the outermost batch closes (then true).
    // False (logged) when the store could not be written; the file then keeps its last state.
    bool flush();
    // True while the last write failed: the disk holds less than memory.
    bool unsaved() const { return unsaved_; }
    // Writes when memory differs from the last write that reached the disk (a failed write, or
    // values set without a flush): at exit. True when the disk is up to date.
    bool saveIfChanged();

    // Told after every write of the store file, on the thread that flushed (the main thread):
    // true when it reached the disk. A host that mirrors the store elsewhere syncs here.
    using WriteListener = std::function<void(bool written)>;
    int addWriteListener(WriteListener listener);
    void removeWriteListener(int id);

    // The sizes above which a store is logged and its big values dropped at load.
    static constexpr size_t kLargeStoreBytes = 1 << 20;
    static constexpr size_t kLargeValueBytes = 64 << 10;
    // Re-reads the file (drops unflushed changes, and a write a batch still owes).
    void reload();

    // Scoped batch of writes on the shared store; batches nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    void beginBatch() { ++batch_depth_; }
    // Closes one batch; the outermost one writes when a flush was asked for inside (its result).
    bool endBatch();
    bool inBatch() const { return batch_depth_ > 0; }

private:
    UserDefault();
    using Value = std::variant<bool, int64_t, float, std::string>;
    std::map<std::string, Value> values_;
    std::string path_;
    int batch_depth_ = 0;
    bool flush_owed_ = false;
    bool unsaved_ = false;
    bool changed_ = false;  // set since the last write that reached the disk
    int next_listener_ = 1;
    std::vector<std::pair<int, WriteListener>> listeners_;
    void set(const std::string& key, Value value);
    void load();
    bool write();
    std::string serialize() const;
    void keepBackup();
};

}  // namespace engine
