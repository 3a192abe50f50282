#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace bw {

// Answers "how long did this process wait for the disk to make files durable?"
// (fsync, SQLite's commits): a slow or busy disk, not the game, is to blame for
// that part of a long frame. Counted from every thread.
class DiskWait {
public:
    // Times one wait from construction to destruction.
    class Scope {
    public:
        Scope() : _begin(std::chrono::steady_clock::now()) {}
        ~Scope() {
            Total().fetch_add((std::chrono::steady_clock::now() - _begin).count(), std::memory_order_relaxed);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::chrono::steady_clock::time_point _begin;
    };

    static double Seconds() {
        return std::chrono::duration<double>(
                   std::chrono::steady_clock::duration(Total().load(std::memory_order_relaxed)))
            .count();
    }

private:
    static std::atomic<std::chrono::steady_clock::rep>& Total() {
        static std::atomic<std::chrono::steady_clock::rep> total{0};
        return total;
    }
};

}  // namespace bw
