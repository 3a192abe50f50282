/*
 * Keeps coroutine sequences and delayed calls in start order and runs each once its wait is over.
 * Start appends a slot with its details and hands it to Resume; after a run the sequence is either
 * retired or has its next wait copied into the slot by NoteWait. ResumeDue tests those copies and
 * then the delayed calls, while ResumeEndOfFrame takes the sequences queued for that moment. Ended
 * entries are only marked at first, and Compact removes them when no body is being resumed, so
 * indices hold until then. _slots and _details share their indices and must grow and shrink
 * together.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/os/Debug.h"

namespace bw {

Scheduler::Scheduler(const Time& time) : _time(time) {}

Scheduler::~Scheduler() {
    // The size is read again each round because destroying a frame runs the destructors of the
    // body's locals, which may append further slots.
    for (size_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].frame) std::exchange(_slots[i].frame, nullptr).destroy();
}

double Scheduler::GameTime() const { return _time.GameTime(); }
double Scheduler::RealTime() const { return _time.RealTime(); }
uint64_t Scheduler::FrameCount() const { return _time.FrameCount(); }

CoroutineHandle Scheduler::Start(Component& owner, Coroutine sequence, std::string name) {
    Coroutine::Handle frame = sequence.Release();
    if (!frame) return {};
    // Counting up before use means id 0 is not given out, and appending in id order keeps _slots
    // sorted for IndexOf.
    uint64_t id = ++_nextId;
    frame.promise().scheduler = this;
    frame.promise().id = id;
    _slots.push_back(Slot{.id = id, .frame = frame});
    _details.push_back(Details{.name = std::move(name), .ownerKey = &owner, .owner = &owner});
    _sequencesOf[&owner].push_back(id);
    ++_liveSequences[&owner];
    // The entry and the owner's counts are in place before the body first runs, since the body may
    // already stop itself, start others or ask what is running.
    Resume(_slots.size() - 1);
    return {id};
}

// The nested sequence takes over the outer one's owner and name, so stopping by owner and name
// reaches both. If the outer sequence or its owner is gone, nothing starts and the handle is
// empty.
CoroutineHandle Scheduler::StartNested(uint64_t outerId, Coroutine sequence) {
    size_t outer = IndexOf(outerId);
    Component* owner = outer == kNone ? nullptr : _details[outer].owner.Get();
    if (!owner) return {};
    return Start(*owner, std::move(sequence), _details[outer].name);
}

// With ids 3, 5 and 9 in the slots, 5 gives index 1; 6 lands on the slot of 9, fails the equality
// test and gives kNone.
size_t Scheduler::IndexOf(uint64_t id) const {
    auto it = std::lower_bound(_slots.begin(), _slots.end(), id,
                               [](const Slot& slot, uint64_t wanted) { return slot.id < wanted; });
    return it != _slots.end() && it->id == id ? static_cast<size_t>(it - _slots.begin()) : kNone;
}

// Frame and id are copied because the body may start sequences and move the slots. The index stays
// good, as Compact does nothing while _resuming is above zero; it is a count, not a flag, because
// a body can resume others through Start.
void Scheduler::Resume(size_t index) {
    Coroutine::Handle frame = _slots[index].frame;
    uint64_t id = _slots[index].id;
    _slots[index].running = true;
    ++_resuming;
    frame.resume();
    --_resuming;
    _slots[index].running = false;
    // The error is read before Retire destroys the promise. Waiters are not woken on this path:
    // the next ResumeDue finds the sequence no longer running and resumes them.
    if (auto error = frame.promise().error) {
        ReportError(index, error);
        Retire(index);
        return;
    }
    // Both answers are taken before Retire, which destroys the frame. Waking comes after it, so
    // that IsRunning already says no for this id when a waiter goes on.
    bool finished = frame.done();
    bool stopped = _slots[index].stopped;
    if (finished || stopped) Retire(index);
    if (finished) WakeWaitersOf(id);
    if (!finished && !stopped) NoteWait(index);
}

void Scheduler::ReportError(size_t index, const std::exception_ptr& error) const {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const Details& d = _details[index];
        std::string where =
            d.owner ? d.owner->TypeName() + " on " + d.owner->gameObject().Path() : "a destroyed component";
        Debug::LogError("sequence " + (d.name.empty() ? std::string("(unnamed)") : d.name) + " of " + where +
                        " ended by an error: " + e.what());
    }
}

void Scheduler::NoteWait(size_t index) {
    Slot& s = _slots[index];
    const WaitCondition& w = s.frame.promise().wait;
    s.waitKind = w.kind;
    s.waitUntil = w.until;
    s.waitSince = w.since;
    _details[index].waitSequence = w.sequence;
    // Besides the copy in the slot, these two kinds are listed by id, because the event that wakes
    // them looks them up directly.
    if (w.kind == WaitCondition::Kind::Sequence) _waitersOf[w.sequence].push_back(s.id);
    if (w.kind == WaitCondition::Kind::EndOfFrame) _endOfFrame.push_back(s.id);
}

void Scheduler::WakeWaitersOf(uint64_t id) {
    // A sequence waiting on a nested one goes on in the same frame the nested
    // one ends, in the order the waiters were started.
    auto it = _waitersOf.find(id);
    if (it == _waitersOf.end()) return;
    // The list leaves the map before anything is resumed: a waiter may wait for another sequence
    // at once, and that insertion could invalidate the iterator.
    std::vector<uint64_t> waiters = std::move(it->second);
    _waitersOf.erase(it);
    std::sort(waiters.begin(), waiters.end());
    for (uint64_t waiter : waiters) {
        size_t i = IndexOf(waiter);
        if (i == kNone) continue;
        const Slot& w = _slots[i];
        // A waiter may have been stopped, or have moved on to another wait, since it was listed,
        // so its present wait must still name this id.
        if (!w.stopped && !w.running && w.frame && w.waitKind == WaitCondition::Kind::Sequence &&
            _details[i].waitSequence == id && _details[i].owner)
            Resume(i);
    }
}

// May run twice for one sequence. If a body stops itself, the first call marks it and lowers the
// owner's count but leaves the frame, which is still executing; Resume calls again after the body
// suspends, and that call skips the count and destroys the frame.
void Scheduler::Retire(size_t index) {
    Slot& s = _slots[index];
    if (!s.stopped) {
        s.stopped = true;
        auto it = _liveSequences.find(_details[index].ownerKey);
        if (it != _liveSequences.end() && --it->second <= 0) _liveSequences.erase(it);
    }
    if (s.running) return;  // destroyed once its body has suspended
    if (!s.frame) return;
    _retired = true;
    // Last: the body's locals are destroyed here and may start sequences,
    // which moves the slots.
    std::exchange(s.frame, nullptr).destroy();
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
    size_t i = IndexOf(handle.id);
    return i != kNone && !_slots[i].stopped;
}

size_t Scheduler::RunningCount(const Component& owner) const {
    auto it = _liveSequences.find(&owner);
    return it == _liveSequences.end() ? 0 : static_cast<size_t>(it->second);
}

void Scheduler::Stop(CoroutineHandle handle) {
    if (size_t i = IndexOf(handle.id); i != kNone) Retire(i);
}

// The list can still hold ended ids until Compact, so the live count decides first whether there
// is anything to stop.
void Scheduler::Stop(const Component& owner, std::string_view name) {
    if (!_liveSequences.contains(&owner)) return;
    auto it = _sequencesOf.find(&owner);
    if (it == _sequencesOf.end()) return;
    std::vector<uint64_t> owned = it->second;  // a stopped body's locals may start more
    for (uint64_t id : owned)
        if (size_t i = IndexOf(id); i != kNone && _details[i].name == name) Retire(i);
}

void Scheduler::StopAll(const Component& owner) {
    if (!_liveSequences.contains(&owner)) return;
    auto it = _sequencesOf.find(&owner);
    if (it == _sequencesOf.end()) return;
    std::vector<uint64_t> owned = it->second;
    for (uint64_t id : owned)
        if (size_t i = IndexOf(id); i != kNone) Retire(i);
}

// Tests time only and does not run an Until predicate, since PrefetchIfUp asks too; IsDue does
// that. A wait begun in frame 10 is not up before frame 11, however short. The 1e-9 absorbs
// rounding in the clock: a wait until 2.5 is over at 2.4999999995.
bool Scheduler::TimeIsUp(const Slot& s, const Details& d, const Clock& now) const {
    bool nextFrame = now.frame > s.waitSince;
    switch (s.waitKind) {
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::Frame:
        case WaitCondition::Kind::Until:
            return nextFrame;
        case WaitCondition::Kind::EndOfFrame:
            return false;
        case WaitCondition::Kind::GameSeconds:
            return nextFrame && now.gameTime + 1e-9 >= s.waitUntil;
        case WaitCondition::Kind::RealSeconds:
            return nextFrame && now.realTime + 1e-9 >= s.waitUntil;
        case WaitCondition::Kind::Sequence:
            return !IsRunning({d.waitSequence});
    }
    return false;
}

void Scheduler::PrefetchIfUp(size_t index, const Clock& now) const {
    // Resuming reads the first lines of the frame: the resume address, the
    // promise with its wait, and the awaiter.
    const Slot& s = _slots[index];
    if (s.stopped || !s.frame || !TimeIsUp(s, _details[index], now)) return;
    const auto* frame = static_cast<const char*>(s.frame.address());
    // Touches offsets 0, 64 and 128 of the frame. It is only a hint to the processor and changes
    // no state.
    for (int line = 0; line < kPrefetchLines; ++line) __builtin_prefetch(frame + line * 64);
}

bool Scheduler::IsDue(size_t index) const {
    const Slot& s = _slots[index];
    if (s.waitKind != WaitCondition::Kind::Until) return true;
    const WaitCondition& w = s.frame.promise().wait;
    return w.predicate && w.predicate();
}

void Scheduler::ResumeDue() {
    // Sequences started during this pass wait at least until the next frame, so
    // iterating over the ones present at its start is enough.
    // The pass reads only the slots: an owner's end stops its sequences at
    // once (the world calls StopAll for every component it destroys or
    // renews), so a sequence that is not stopped has a live owner.
    const Clock now{FrameCount(), GameTime(), RealTime()};
    size_t count = _slots.size();
    for (size_t i = 0; i < count; ++i) {
        // At slot 0 this looks at slot 8, so the first eight slots go without a prefetch.
        if (i + kPrefetchAhead < count) PrefetchIfUp(i + kPrefetchAhead, now);
        const Slot& s = _slots[i];
        if (s.stopped || s.running || !TimeIsUp(s, _details[i], now)) continue;
        bool due = false;
        try {
            due = IsDue(i);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("a sequence's wait condition failed: ") + e.what());
            Retire(i);
            continue;
        }
        if (due) Resume(i);
    }

    // Calls added by the functions run here lie beyond this count and wait for a later pass. The
    // reference to a call survives such growth because the vector holds pointers.
    size_t calls = _calls.size();
    for (size_t i = 0; i < calls; ++i) {
        DelayedCall& call = *_calls[i];
        if (call.cancelled) continue;
        if (!call.owner) {
            Cancel(call);
            continue;
        }
        // A call made in frame 5 with zero seconds runs in frame 6 at the earliest.
        if (FrameCount() <= call.createdFrame || GameTime() + 1e-9 < call.due) continue;
        // Cancelled before it runs, so that IsInvoking is already false inside the function and it
        // can queue itself again under the same name.
        Cancel(call);
        auto fn = std::move(call.call);
        Component& owner = *call.owner;
        owner.gameObject().world().Guard(owner, "Invoke", fn);
    }
    Compact();
}

void Scheduler::ResumeEndOfFrame() {
    std::vector<uint64_t> waiting;
    waiting.swap(_endOfFrame);                  // ones that wait again now wait for the next frame's end
    std::sort(waiting.begin(), waiting.end());  // in the order they were started
    for (uint64_t id : waiting) {
        size_t i = IndexOf(id);
        if (i == kNone) continue;
        const Slot& s = _slots[i];
        if (s.stopped || s.running || !s.frame || s.waitKind != WaitCondition::Kind::EndOfFrame) continue;
        if (!_details[i].owner) {
            Retire(i);
            continue;
        }
        Resume(i);
    }
    Compact();
}

// When a resume is under way _retired stays set, so a later pass does the work.
void Scheduler::Compact() {
    // Most frames retire nothing; a walk over every sequence then finds nothing.
    if (_resuming > 0 || !_retired) return;
    _retired = false;
    // The owners' lists first, while the entries can still be looked up.
    UnlistGoneSequences();
    UnlistCancelledCalls();
    size_t kept = 0;
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (IsGone(_slots[i])) {
            // Any waiters left here need no list, because TimeIsUp treats an id that is not found
            // as ended.
            _waitersOf.erase(_slots[i].id);
            continue;
        }
        if (kept != i) {
            _slots[kept] = _slots[i];
            _details[kept] = std::move(_details[i]);
        }
        ++kept;
    }
    _slots.resize(kept);
    _details.resize(kept);
    // Must follow UnlistCancelledCalls, since _callsOf holds plain pointers to the calls freed
    // here.
    std::erase_if(_calls, [](auto& c) { return c->cancelled; });
}

void Scheduler::UnlistGoneSequences() {
    std::unordered_set<const Component*> owners;
    for (size_t i = 0; i < _slots.size(); ++i)
        if (IsGone(_slots[i])) owners.insert(_details[i].ownerKey);
    auto gone = [&](uint64_t id) {
        size_t i = IndexOf(id);
        return i == kNone || IsGone(_slots[i]);
    };
    for (const Component* owner : owners) {
        auto it = _sequencesOf.find(owner);
        if (it == _sequencesOf.end()) continue;
        std::erase_if(it->second, gone);
        if (it->second.empty()) _sequencesOf.erase(it);
    }
}

void Scheduler::UnlistCancelledCalls() {
    std::unordered_set<const Component*> owners;
    for (auto& call : _calls)
        if (call->cancelled) owners.insert(call->ownerKey);
    for (const Component* owner : owners) {
        auto it = _callsOf.find(owner);
        if (it == _callsOf.end()) continue;
        std::erase_if(it->second, [](const DelayedCall* c) { return c->cancelled; });
        if (it->second.empty()) _callsOf.erase(it);
    }
}
void Scheduler::Invoke(Component& owner, std::string name, float seconds, std::function<void()> call) {
    auto c = std::make_unique<DelayedCall>();
    c->ownerKey = &owner;
    c->owner = &owner;
    c->name = std::move(name);
    // A negative delay counts as zero: at game time 12, both -1 and 0 give 12, and 2.5 gives 14.5.
    c->due = GameTime() + std::max(0.0f, seconds);
    c->createdFrame = FrameCount();
    c->call = std::move(call);
    ++_pendingCalls[&owner];
    _callsOf[&owner].push_back(c.get());
    _calls.push_back(std::move(c));
}

// Only marks the call and lowers the count once. Callers are walking _calls or _callsOf at this
// point, so the removal is left to Compact.
void Scheduler::Cancel(DelayedCall& call) {
    if (call.cancelled) return;
    call.cancelled = true;
    _retired = true;
    auto it = _pendingCalls.find(call.ownerKey);
    if (it != _pendingCalls.end() && --it->second <= 0) _pendingCalls.erase(it);
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    if (!_pendingCalls.contains(&owner)) return;
    if (auto it = _callsOf.find(&owner); it != _callsOf.end())
        for (DelayedCall* c : it->second)
            if (c->name == name) Cancel(*c);
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    if (!_pendingCalls.contains(&owner)) return;
    if (auto it = _callsOf.find(&owner); it != _callsOf.end())
        for (DelayedCall* c : it->second) Cancel(*c);
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    if (!_pendingCalls.contains(&owner)) return false;
    auto it = _callsOf.find(&owner);
    // Cancelled calls stay listed until Compact and must be passed over here.
    return it != _callsOf.end() && std::any_of(it->second.begin(), it->second.end(), [&](DelayedCall* c) {
               return !c->cancelled && c->name == name;
           });
}

}  // namespace bw
