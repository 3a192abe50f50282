#include "platform/engine/SingletonRegistry.h"

#include <mutex>
#include <utility>
#include <vector>

namespace bw {

namespace {
// Both are never destroyed: an App kept in a static (fuzz targets, tools) ends
// during exit, after statics created later than it are already gone, and its
// ResetAll must still find the list.
std::mutex& RegistryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<std::function<void()>>& Resets() {
    static auto* resets = new std::vector<std::function<void()>>;
    return *resets;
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
