#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/engine/SingletonRegistry.h"

namespace bw {

// Answers "where is the one table manager / file helper?": a plain object created
// lazily on first use and kept until the game ends.
//     class FileManager : public Singleton<FileManager> { ... };
//     FileManager::Instance().ReadResourceText("Jsons/Bricks");
// Creation is guarded by a lock, so a first use from another thread also gets the
// one instance; later reads take no lock. A constructor that throws leaves the
// instance absent and the exception reaches the caller.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard<std::mutex> lock(Sync());
        if (T* existing = _instance.load(std::memory_order_relaxed)) return *existing;
        auto created = std::make_unique<T>();
        T* raw = created.release();
        _instance.store(raw, std::memory_order_release);
        SingletonRegistry::Add([] { Reset(); });
        return *raw;
    }
    static bool Exists() { return _instance.load(std::memory_order_acquire) != nullptr; }

    // For tests and tools only (see SingletonRegistry); never while others use it.
    static void Reset() {
        std::lock_guard<std::mutex> lock(Sync());
        delete _instance.exchange(nullptr, std::memory_order_acq_rel);
    }

protected:
    Singleton() = default;

private:
    static std::mutex& Sync() {
        // Created on first use of the class and never destroyed, so a Reset
        // during exit (see SingletonRegistry) still finds it.
        static auto* sync = new std::mutex;
        return *sync;
    }
    static inline std::atomic<T*> _instance{nullptr};
};

}  // namespace bw
