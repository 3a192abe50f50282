#include "platform/engine/SingletonRegistry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace bw {

namespace {
std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::Add(std::function<void()> reset) {
    std::lock_guard<std::mutex> lock(RegistryLock());
    Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
    std::vector<std::function<void()>> resets;
    {
        std::lock_guard<std::mutex> lock(RegistryLock());
        resets.swap(Resets());
    }
    for (auto& reset : resets) reset();
}

}  // namespace bw
