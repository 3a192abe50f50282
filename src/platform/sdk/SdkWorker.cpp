/*
 * Runs posted jobs one at a time on a single thread: Post queues under the mutex and wakes Run,
 * which wakes Drain through _idle once the queue is empty and no job is in hand.
 */
#include "platform/sdk/SdkWorker.h"

namespace bw {

SdkWorker::SdkWorker() : _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void SdkWorker::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void SdkWorker::Drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
}

void SdkWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping with nothing left
        std::function<void()> job = std::move(_jobs.front());
        _jobs.pop_front();
        _running = true;
        // The job runs unlocked, so it can itself call Post without deadlock.
        lock.unlock();
        job();
        lock.lock();
        _running = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

}  // namespace bw
