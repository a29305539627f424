/*
 * Hands picture files to one worker thread and keeps the results until they are taken. A request
 * puts an unfinished entry into results_ and the path into queue_; run() decodes it with the lock
 * released and fills the entry, and take() waits for that and removes it. Having an entry in
 * results_ is what makes a picture wanted: clearing or evicting it is enough to drop the work. The
 * shared fields are guarded by mutex_, with wake_ signalling the worker and done_ signalling
 * whoever waits in take().
 */
#include "engine/render/PictureDecoder.h"

#include <algorithm>

namespace engine {

PictureDecoder& PictureDecoder::shared() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A decode in progress is not interrupted, so the destructor waits for it to finish.
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::request(const std::string& fullPath) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Synchronous: decoded on the main thread when it is loaded, not now.
        if (stop_ || synchronous_ || results_.count(fullPath)) return;
        // The entry goes in before the path is queued: a repeated request finds it and returns,
        // and the worker needs it to deliver its result.
        results_.emplace(fullPath, Result{});
        queue_.push_back(fullPath);
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

bool PictureDecoder::isRequested(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_.count(fullPath) != 0;
}

bool PictureDecoder::isDecoded(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = results_.find(fullPath);
    return it != results_.end() && it->second.done;
}

size_t PictureDecoder::decodedBytes(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = results_.find(fullPath);
    return it != results_.end() && it->second.done ? it->second.image.byteCount() : 0;
}

PictureDecoder::Taken PictureDecoder::take(const std::string& fullPath, Image& out, std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = results_.find(fullPath);
    if (it == results_.end()) return Taken::NotRequested;
    done_.wait(lock, [&] {
        // Looked up afresh on each wake, because the lock is released while waiting and the entry
        // may have been erased or the map rehashed.
        it = results_.find(fullPath);
        return it == results_.end() || it->second.done;
    });
    if (it == results_.end()) return Taken::NotRequested;  // cleared or forgotten meanwhile
    Result r = std::move(it->second);
    results_.erase(it);
    // A failed decode has an empty image and so takes off 0 bytes.
    waitingBytes_ -= r.image.byteCount();
    // The name must leave finished_ along with its result, or a later request for the same path
    // could be evicted through the stale name.
    if (auto f = std::find(finished_.begin(), finished_.end(), fullPath); f != finished_.end()) finished_.erase(f);
    lock.unlock();
    if (!r.ok) {
        error = std::move(r.error);
        return Taken::Failed;
    }
    out = std::move(r.image);
    return Taken::Decoded;
}

void PictureDecoder::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    results_.clear();
    finished_.clear();
    waitingBytes_ = 0;
    // Wakes a waiting take(), which then finds its entry gone and returns NotRequested.
    done_.notify_all();
}

size_t PictureDecoder::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_.size();
}

size_t PictureDecoder::waitingBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return waitingBytes_;
}

void PictureDecoder::setSynchronous(bool on) {
    // clear() locks mutex_ itself, so it must run before the lock below; std::mutex cannot be
    // locked twice by one thread.
    if (on) clear();
    std::lock_guard<std::mutex> lock(mutex_);
    synchronous_ = on;
}

bool PictureDecoder::isSynchronous() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return synchronous_;
}

void PictureDecoder::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::string path = std::move(queue_.front());
        queue_.pop_front();
        // Decoding runs unlocked, so the main thread can go on requesting, asking and taking
        // meanwhile.
        lock.unlock();
        Result r;
        r.ok = Image::decodeFile(path, r.image, r.error);
        if (r.ok) r.image.premultiplyAlpha();
        r.done = true;
        lock.lock();
        // Cleared while it was decoded: nobody wants it any more.
        if (auto it = results_.find(path); it != results_.end() && !it->second.done) {
            // The `done` test covers a path cleared and requested again during its decode: it is
            // then queued a second time, and the later result is dropped instead of being counted
            // twice.
            waitingBytes_ += r.image.byteCount();
            it->second = std::move(r);
            finished_.push_back(path);
            // Over the budget: the oldest waiting pictures go (never the one just finished).
            while (waitingBytes_ > kMaxWaitingBytes && finished_.size() > 1) {
                // Four 2048 x 1024 pictures of 8 MiB each fill the 32 MiB budget exactly; a fifth
                // pushes out the oldest.
                auto old = results_.find(finished_.front());
                finished_.pop_front();
                if (old == results_.end()) continue;
                waitingBytes_ -= old->second.image.byteCount();
                results_.erase(old);
            }
        }
        done_.notify_all();
    }
}

}  // namespace engine
