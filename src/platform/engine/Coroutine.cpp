/*
 * Translates each co_await in a sequence into a WaitCondition stored in its promise, where the
 * scheduler can read what the sequence is waiting for. The Wait functions only describe a wait; it
 * begins when await_suspend runs, which stamps the frame and fixes the end time. Awaiting another
 * Coroutine starts it through the same scheduler and makes the outer one wait on its id.
 */
#include "platform/engine/Coroutine.h"

#include <stdexcept>

#include "platform/engine/Scheduler.h"

namespace bw {

namespace {
Scheduler& SchedulerOf(Coroutine::Handle h) {
    if (!h.promise().scheduler)
        throw std::logic_error("a sequence waited before it was started with StartCoroutine");
    return *h.promise().scheduler;
}
}  // namespace

void detail::WaitAwaiter::await_suspend(Coroutine::Handle h) {
    Scheduler& scheduler = SchedulerOf(h);
    WaitCondition& wait = h.promise().wait;
    wait = condition;
    wait.since = scheduler.FrameCount();
    // Until now the field held a duration; adding the clock makes it a moment. Wait::Seconds(0.5f)
    // at game time 12 ends at 12.5.
    if (wait.kind == WaitCondition::Kind::GameSeconds) wait.until += scheduler.GameTime();
    if (wait.kind == WaitCondition::Kind::RealSeconds) wait.until += scheduler.RealTime();
}

bool Coroutine::NestedAwaiter::await_suspend(Handle outer) {
    Scheduler& scheduler = SchedulerOf(outer);
    CoroutineHandle nestedHandle = scheduler.StartNested(outer.promise().id, std::move(*nested));
    // Returning false resumes the outer sequence immediately. Waiting on an already finished
    // sequence would hold it up for no reason.
    if (!scheduler.IsRunning(nestedHandle)) return false;
    WaitCondition& wait = outer.promise().wait;
    // Clears what the previous wait left behind, such as its predicate and whatever that captured.
    wait = WaitCondition{};
    wait.kind = WaitCondition::Kind::Sequence;
    wait.sequence = nestedHandle.id;
    wait.since = scheduler.FrameCount();
    return true;
}

detail::WaitAwaiter Wait::Seconds(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::GameSeconds;
    c.until = seconds;
    return {c};
}

detail::WaitAwaiter Wait::RealSeconds(float seconds) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::RealSeconds;
    c.until = seconds;
    return {c};
}

detail::WaitAwaiter Wait::Until(std::function<bool()> predicate) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Until;
    c.predicate = std::move(predicate);
    return {c};
}

detail::WaitAwaiter Wait::While(std::function<bool()> predicate) {
    // Waiting while something holds is waiting until it does not, so no separate kind is needed.
    return Until([p = std::move(predicate)] { return !p(); });
}

detail::WaitAwaiter Wait::For(CoroutineHandle sequence) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Sequence;
    c.sequence = sequence.id;
    return {c};
}

}  // namespace bw
