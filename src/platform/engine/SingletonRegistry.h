#pragma once

#include <functional>

namespace bw {

// Answers "how do I get a fresh set of plain singletons?": every Singleton<T>
// records how to drop its instance here when it is first created. A game's App
// calls ResetAll when it ends, and tests that start engines without an App do, so
// each engine in a process gets freshly loaded tables.
class SingletonRegistry {
public:
    static void Add(std::function<void()> reset);
    // Drops every instance created so far; the next use creates a new one.
    static void ResetAll();
};

}  // namespace bw
