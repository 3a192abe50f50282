#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"

namespace bw {

class Component;
class Time;

// Runs timed sequences and delayed calls. Owned by the engine; components reach
// it through StartCoroutine and Invoke.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the body up to its first wait inside this call. Returns an empty
    // handle when the sequence ended without waiting.
    CoroutineHandle Start(Component& owner, Coroutine sequence, std::string name);
    void Stop(CoroutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(CoroutineHandle handle) const;
    size_t RunningCount(const Component& owner) const;

    void Invoke(Component& owner, std::string name, float seconds, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Frame step 4: sequences whose wait is over, then delayed calls that are due.
    void ResumeDue();
    // Frame step 5: sequences waiting for the end of the frame.
    void ResumeEndOfFrame();

    double GameTime() const;
    double RealTime() const;
    uint64_t FrameCount() const;

    // For `co_await Other()` inside a sequence: starts Other under the owner of
    // the sequence `outerId`.
    CoroutineHandle StartNested(uint64_t outerId, Coroutine sequence);

private:
    struct Sequence {
        uint64_t id;
        std::string name;
        const Component* ownerKey;
        Ref<Component> owner;
        Coroutine::Handle frame;
        // A copy of what the body waits for, so that the pass over all
        // sequences each frame reads nothing else for the ones not due.
        WaitCondition::Kind waitKind = WaitCondition::Kind::None;
        double waitUntil = 0;
        uint64_t waitSince = 0;
        uint64_t waitSequence = 0;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        const Component* ownerKey;
        Ref<Component> owner;
        std::string name;
        double due;
        uint64_t createdFrame;
        std::function<void()> call;
        bool cancelled = false;
    };

    Sequence* FindSequence(uint64_t id);
    const Sequence* FindSequence(uint64_t id) const;
    void Resume(Sequence& s);
    bool IsDue(const Sequence& s) const;
    bool TimeIsUp(const Sequence& s) const;
    void NoteWait(Sequence& s);
    void Retire(Sequence& s);
    void Cancel(DelayedCall& call);
    void WakeWaitersOf(uint64_t id);
    void Compact();
    template <class Items, class T, class Gone>
    static void Unlist(const Items& items, std::unordered_map<const Component*, std::vector<T*>>& index,
                       Gone gone);

    const Time& _time;
    std::deque<std::unique_ptr<Sequence>> _sequences;
    std::vector<std::unique_ptr<DelayedCall>> _calls;
    // Lookups that would otherwise walk every sequence: each destroyed component
    // asks whether it owns any.
    std::unordered_map<uint64_t, Sequence*> _byId;
    std::unordered_map<const Component*, int> _liveSequences;
    std::unordered_map<const Component*, int> _pendingCalls;
    // What each component owns, so that stopping one component's sequences or
    // calls (every destroyed component does) costs what it owns, not what all own.
    std::unordered_map<const Component*, std::vector<Sequence*>> _sequencesOf;
    std::unordered_map<const Component*, std::vector<DelayedCall*>> _callsOf;
    // Sequences by the nested sequence they wait for, and those waiting for
    // the end of this frame: what a finished sequence or the frame's end wakes,
    // without a walk over every sequence.
    std::unordered_map<uint64_t, std::vector<uint64_t>> _waitersOf;
    std::vector<uint64_t> _endOfFrame;
    uint64_t _nextId = 0;
    int _resuming = 0;
    bool _retired = false;  // something to compact away
};

}  // namespace bw
