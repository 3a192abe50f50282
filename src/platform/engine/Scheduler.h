#pragma once

#include <exception>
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
    // What the pass over all sequences reads each frame, kept side by side in
    // the order the sequences were started (so ids ascend and a handle is found
    // by binary search). A sequence not due costs one read of its slot.
    struct Slot {
        uint64_t id;
        Coroutine::Handle frame;
        // A copy of what the body waits for, so that the frame step need not
        // open the coroutine frame of a sequence that is not due.
        double waitUntil = 0;
        uint64_t waitSince = 0;
        WaitCondition::Kind waitKind = WaitCondition::Kind::None;
        bool running = false;
        bool stopped = false;
    };
    // The rest of a sequence, at the same index as its slot; read only when it
    // is resumed, stopped or named.
    struct Details {
        std::string name;
        const Component* ownerKey;
        Ref<Component> owner;
        uint64_t waitSequence = 0;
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
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Indices stay valid until the next Compact: sequences are only appended
    // in between. A reference to a slot does not survive a resume, which may
    // start sequences and so move the slots.
    size_t IndexOf(uint64_t id) const;
    void Resume(size_t index);
    void ReportError(size_t index, const std::exception_ptr& error) const;
    // The clock does not move within a frame step; read once per pass.
    struct Clock {
        uint64_t frame;
        double gameTime;
        double realTime;
    };
    bool TimeIsUp(const Slot& s, const Details& d, const Clock& now) const;
    // Frames live in far more memory than the slots; asking for the frame of a
    // sequence a few slots ahead lets its load overlap the resumes before it.
    static constexpr size_t kPrefetchAhead = 8;
    static constexpr int kPrefetchLines = 3;
    void PrefetchIfUp(size_t index, const Clock& now) const;
    bool IsDue(size_t index) const;
    void NoteWait(size_t index);
    void Retire(size_t index);
    void Cancel(DelayedCall& call);
    void WakeWaitersOf(uint64_t id);
    void Compact();
    void UnlistGoneSequences();
    void UnlistCancelledCalls();
    static bool IsGone(const Slot& s) { return s.stopped && !s.running && !s.frame; }

    const Time& _time;
    std::vector<Slot> _slots;
    std::vector<Details> _details;
    std::vector<std::unique_ptr<DelayedCall>> _calls;
    // Lookups that would otherwise walk every sequence: each destroyed component
    // asks whether it owns any.
    std::unordered_map<const Component*, int> _liveSequences;
    std::unordered_map<const Component*, int> _pendingCalls;
    // What each component owns, so that stopping one component's sequences or
    // calls (every destroyed component does) costs what it owns, not what all own.
    std::unordered_map<const Component*, std::vector<uint64_t>> _sequencesOf;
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
