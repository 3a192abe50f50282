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
    for (auto& s : _sequences)
        if (s->frame) s->frame.destroy();
}

double Scheduler::GameTime() const { return _time.GameTime(); }
double Scheduler::RealTime() const { return _time.RealTime(); }
uint64_t Scheduler::FrameCount() const { return _time.FrameCount(); }

CoroutineHandle Scheduler::Start(Component& owner, Coroutine sequence, std::string name) {
    Coroutine::Handle frame = sequence.Release();
    if (!frame) return {};
    auto s = std::make_unique<Sequence>();
    s->id = ++_nextId;
    s->name = std::move(name);
    s->ownerKey = &owner;
    s->owner = &owner;
    s->frame = frame;
    frame.promise().scheduler = this;
    frame.promise().id = s->id;
    Sequence& ref = *s;
    _byId[ref.id] = &ref;
    _sequencesOf[&owner].push_back(&ref);
    ++_liveSequences[&owner];
    _sequences.push_back(std::move(s));
    Resume(ref);
    return {ref.id};
}

CoroutineHandle Scheduler::StartNested(uint64_t outerId, Coroutine sequence) {
    Sequence* outer = FindSequence(outerId);
    Component* owner = outer ? outer->owner.Get() : nullptr;
    if (!owner) return {};
    return Start(*owner, std::move(sequence), outer->name);
}

Scheduler::Sequence* Scheduler::FindSequence(uint64_t id) {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

const Scheduler::Sequence* Scheduler::FindSequence(uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

void Scheduler::Resume(Sequence& s) {
    s.running = true;
    ++_resuming;
    s.frame.resume();
    --_resuming;
    s.running = false;
    if (auto error = s.frame.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            std::string where = s.owner ? s.owner->TypeName() + " on " + s.owner->gameObject().Path()
                                        : "a destroyed component";
            Debug::LogError("sequence " + (s.name.empty() ? std::string("(unnamed)") : s.name) + " of " +
                            where + " ended by an error: " + e.what());
        }
        Retire(s);
        return;
    }
    bool finished = s.frame.done();
    if (finished || s.stopped) Retire(s);
    if (finished) WakeWaitersOf(s.id);
    if (!finished && !s.stopped) NoteWait(s);
}

void Scheduler::NoteWait(Sequence& s) {
    const WaitCondition& w = s.frame.promise().wait;
    s.waitKind = w.kind;
    s.waitUntil = w.until;
    s.waitSince = w.since;
    s.waitSequence = w.sequence;
    if (w.kind == WaitCondition::Kind::Sequence) _waitersOf[w.sequence].push_back(s.id);
    if (w.kind == WaitCondition::Kind::EndOfFrame) _endOfFrame.push_back(s.id);
}

void Scheduler::WakeWaitersOf(uint64_t id) {
    // A sequence waiting on a nested one goes on in the same frame the nested
    // one ends, in the order the waiters were started.
    auto it = _waitersOf.find(id);
    if (it == _waitersOf.end()) return;
    std::vector<uint64_t> waiters = std::move(it->second);
    _waitersOf.erase(it);
    std::sort(waiters.begin(), waiters.end());
    for (uint64_t waiter : waiters)
        if (Sequence* w = FindSequence(waiter); w && !w->stopped && !w->running && w->owner && w->frame &&
                                                w->waitKind == WaitCondition::Kind::Sequence &&
                                                w->waitSequence == id)
            Resume(*w);
}

void Scheduler::Retire(Sequence& s) {
    if (!s.stopped) {
        s.stopped = true;
        auto it = _liveSequences.find(s.ownerKey);
        if (it != _liveSequences.end() && --it->second <= 0) _liveSequences.erase(it);
    }
    if (s.running) return;  // destroyed once its body has suspended
    if (s.frame) {
        s.frame.destroy();
        s.frame = nullptr;
    }
    _retired = true;
}

bool Scheduler::IsRunning(CoroutineHandle handle) const {
    const Sequence* s = FindSequence(handle.id);
    return s && !s->stopped;
}

size_t Scheduler::RunningCount(const Component& owner) const {
    auto it = _liveSequences.find(&owner);
    return it == _liveSequences.end() ? 0 : static_cast<size_t>(it->second);
}

void Scheduler::Stop(CoroutineHandle handle) {
    if (Sequence* s = FindSequence(handle.id)) Retire(*s);
}

void Scheduler::Stop(const Component& owner, std::string_view name) {
    if (!_liveSequences.contains(&owner)) return;
    auto it = _sequencesOf.find(&owner);
    if (it == _sequencesOf.end()) return;
    std::vector<Sequence*> owned = it->second;  // Retire may resume nothing, but stay safe
    for (Sequence* s : owned)
        if (s->name == name) Retire(*s);
}

void Scheduler::StopAll(const Component& owner) {
    if (!_liveSequences.contains(&owner)) return;
    auto it = _sequencesOf.find(&owner);
    if (it == _sequencesOf.end()) return;
    std::vector<Sequence*> owned = it->second;
    for (Sequence* s : owned) Retire(*s);
}

bool Scheduler::TimeIsUp(const Sequence& s) const {
    bool nextFrame = FrameCount() > s.waitSince;
    switch (s.waitKind) {
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::Frame:
        case WaitCondition::Kind::Until:
            return nextFrame;
        case WaitCondition::Kind::EndOfFrame:
            return false;
        case WaitCondition::Kind::GameSeconds:
            return nextFrame && GameTime() + 1e-9 >= s.waitUntil;
        case WaitCondition::Kind::RealSeconds:
            return nextFrame && RealTime() + 1e-9 >= s.waitUntil;
        case WaitCondition::Kind::Sequence:
            return !IsRunning({s.waitSequence});
    }
    return false;
}

bool Scheduler::IsDue(const Sequence& s) const {
    if (!TimeIsUp(s)) return false;
    if (s.waitKind != WaitCondition::Kind::Until) return true;
    const WaitCondition& w = s.frame.promise().wait;
    return w.predicate && w.predicate();
}

void Scheduler::ResumeDue() {
    // Sequences started during this pass wait at least until the next frame, so
    // iterating over the ones present at its start is enough.
    size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i) {
        Sequence& s = *_sequences[i];
        if (s.stopped || s.running || !TimeIsUp(s)) continue;
        if (!s.owner) {
            Retire(s);
            continue;
        }
        bool due = false;
        try {
            due = IsDue(s);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("a sequence's wait condition failed: ") + e.what());
            Retire(s);
            continue;
        }
        if (due) Resume(s);
    }

    size_t calls = _calls.size();
    for (size_t i = 0; i < calls; ++i) {
        DelayedCall& call = *_calls[i];
        if (call.cancelled) continue;
        if (!call.owner) {
            Cancel(call);
            continue;
        }
        if (FrameCount() <= call.createdFrame || GameTime() + 1e-9 < call.due) continue;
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
        Sequence* s = FindSequence(id);
        if (!s || s->stopped || s->running || !s->frame || s->waitKind != WaitCondition::Kind::EndOfFrame)
            continue;
        if (!s->owner) {
            Retire(*s);
            continue;
        }
        Resume(*s);
    }
    Compact();
}

void Scheduler::Compact() {
    // Most frames retire nothing; a walk over every sequence then finds nothing.
    if (_resuming > 0 || !_retired) return;
    _retired = false;
    auto sequenceGone = [](const Sequence* s) { return s->stopped && !s->running && !s->frame; };
    auto callGone = [](const DelayedCall* c) { return c->cancelled; };
    // The owners' lists first, once per owner, while the entries still exist.
    Unlist(_sequences, _sequencesOf, sequenceGone);
    Unlist(_calls, _callsOf, callGone);
    std::erase_if(_sequences, [&](auto& s) {
        bool gone = sequenceGone(s.get());
        if (gone) {
            _byId.erase(s->id);
            _waitersOf.erase(s->id);
        }
        return gone;
    });
    std::erase_if(_calls, [&](auto& c) { return callGone(c.get()); });
}

template <class Items, class T, class Gone>
void Scheduler::Unlist(const Items& items, std::unordered_map<const Component*, std::vector<T*>>& index,
                       Gone gone) {
    std::unordered_set<const Component*> owners;
    for (auto& item : items)
        if (gone(item.get())) owners.insert(item->ownerKey);
    for (const Component* owner : owners) {
        auto it = index.find(owner);
        if (it == index.end()) continue;
        std::erase_if(it->second, gone);
        if (it->second.empty()) index.erase(it);
    }
}

void Scheduler::Invoke(Component& owner, std::string name, float seconds, std::function<void()> call) {
    auto c = std::make_unique<DelayedCall>();
    c->ownerKey = &owner;
    c->owner = &owner;
    c->name = std::move(name);
    c->due = GameTime() + std::max(0.0f, seconds);
    c->createdFrame = FrameCount();
    c->call = std::move(call);
    ++_pendingCalls[&owner];
    _callsOf[&owner].push_back(c.get());
    _calls.push_back(std::move(c));
}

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
    return it != _callsOf.end() && std::any_of(it->second.begin(), it->second.end(), [&](DelayedCall* c) {
               return !c->cancelled && c->name == name;
           });
}

}  // namespace bw
