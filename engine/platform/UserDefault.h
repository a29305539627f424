// The key-value store for the player's progress: bool, int, float and string values by key.
//
// Values live in memory; flush() writes the whole store durably (temp file, fsync, rename,
// fsync of the directory) so a crash or power cut leaves either the old or the new store, and
// says whether it did. The file is read straight from the file system (never through the asset
// search paths). A corrupt or unreadable store file is logged, moved aside as "<file>.corrupt"
// (".corrupt.2", ".corrupt.3" … when earlier copies exist: none is ever replaced), and the store
// starts from defaults. Reads with a default never write. A value stored with another type
// reads as the default. A float that is not finite (NaN, infinity) is refused with a log line.
//
// Values that belong together (a payment and the record of what it paid for) are written inside
// a batch: while one is open, flush() only notes that a write is due, and closing the outermost
// batch writes once. So they reach the disk in one atomic write, or not at all:
//
//     { UserDefault::Batch batch;  purse.pay(price);  unlocks.record(icon); }   // one write here
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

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
    float getFloatForKey(const std::string& key, float def = 0.f) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void deleteValueForKey(const std::string& key);
    // The stored value as text: "true"/"false", decimal, or the string itself; "" when absent.
    std::string valueAsText(const std::string& key) const;

    // Writes the store now, or, inside a batch, when the outermost batch closes (then true).
    // False (logged) when the store could not be written; the file then keeps its last state.
    bool flush();
    // Re-reads the file (drops unflushed changes, and a write a batch still owes).
    void reload();
    // Told after every write that reached the store file, so a host can carry it further (the
    // web page copies its file system into the browser's database). One listener; {} removes it.
    static void setWriteListener(std::function<void()> listener);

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
    using Value = std::variant<bool, int, float, std::string>;
    std::map<std::string, Value> values_;
    std::string path_;
    int batch_depth_ = 0;
    bool flush_owed_ = false;
    void load();
    bool write();
    static std::function<void()>& writeListener();
};

}  // namespace engine
