#pragma once

#include <functional>

namespace bw {

// Answers "how do I get a fresh set of plain singletons?": every Singleton<T>
// records how to drop its instance here when it is first created. The game never
// calls ResetAll (its singletons live until it ends); tests and tools that start
// several engines in one process do, so each engine gets freshly loaded tables.
class SingletonRegistry {
public:
    static void Add(std::function<void()> reset);
    // Drops every instance created so far; the next use creates a new one.
    static void ResetAll();
};

}  // namespace bw
