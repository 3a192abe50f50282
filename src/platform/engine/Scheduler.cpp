#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>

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
}

void Scheduler::WakeWaitersOf(uint64_t id) {
    // A sequence waiting on a nested one goes on in the same frame the nested one ends.
    std::vector<uint64_t> waiters;
    for (auto& s : _sequences)
        if (!s->stopped && !s->running && s->frame &&
            s->frame.promise().wait.kind == WaitCondition::Kind::Sequence &&
            s->frame.promise().wait.sequence == id)
            waiters.push_back(s->id);
    for (uint64_t waiter : waiters)
        if (Sequence* w = FindSequence(waiter); w && !w->stopped && !w->running && w->owner) Resume(*w);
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
    for (auto& s : _sequences)
        if (s->ownerKey == &owner && s->name == name) Retire(*s);
}

void Scheduler::StopAll(const Component& owner) {
    if (!_liveSequences.contains(&owner)) return;
    for (auto& s : _sequences)
        if (s->ownerKey == &owner) Retire(*s);
}

bool Scheduler::IsDue(const Sequence& s) const {
    const WaitCondition& w = s.frame.promise().wait;
    bool nextFrame = FrameCount() > w.since;
    switch (w.kind) {
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::Frame:
            return nextFrame;
        case WaitCondition::Kind::EndOfFrame:
            return false;
        case WaitCondition::Kind::GameSeconds:
            return nextFrame && GameTime() + 1e-9 >= w.until;
        case WaitCondition::Kind::RealSeconds:
            return nextFrame && RealTime() + 1e-9 >= w.until;
        case WaitCondition::Kind::Until:
            return nextFrame && w.predicate && w.predicate();
        case WaitCondition::Kind::Sequence:
            return !IsRunning({w.sequence});
    }
    return false;
}

void Scheduler::ResumeDue() {
    // Sequences started during this pass wait at least until the next frame, so
    // iterating over the ones present at its start is enough.
    size_t count = _sequences.size();
    for (size_t i = 0; i < count; ++i) {
        Sequence& s = *_sequences[i];
        if (s.stopped || s.running) continue;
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
    for (auto& s : _sequences)
        if (!s->stopped && s->frame && s->frame.promise().wait.kind == WaitCondition::Kind::EndOfFrame)
            waiting.push_back(s->id);
    for (uint64_t id : waiting) {
        Sequence* s = FindSequence(id);
        if (!s || s->stopped || s->running) continue;
        if (!s->owner) {
            Retire(*s);
            continue;
        }
        Resume(*s);
    }
    Compact();
}

void Scheduler::Compact() {
    if (_resuming > 0) return;
    std::erase_if(_sequences, [this](auto& s) {
        bool gone = s->stopped && !s->running && !s->frame;
        if (gone) _byId.erase(s->id);
        return gone;
    });
    std::erase_if(_calls, [](auto& c) { return c->cancelled; });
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
    _calls.push_back(std::move(c));
}

void Scheduler::Cancel(DelayedCall& call) {
    if (call.cancelled) return;
    call.cancelled = true;
    auto it = _pendingCalls.find(call.ownerKey);
    if (it != _pendingCalls.end() && --it->second <= 0) _pendingCalls.erase(it);
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    if (!_pendingCalls.contains(&owner)) return;
    for (auto& c : _calls)
        if (c->ownerKey == &owner && c->name == name) Cancel(*c);
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    if (!_pendingCalls.contains(&owner)) return;
    for (auto& c : _calls)
        if (c->ownerKey == &owner) Cancel(*c);
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    if (!_pendingCalls.contains(&owner)) return false;
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](auto& c) { return !c->cancelled && c->ownerKey == &owner && c->name == name; });
}

}  // namespace bw
