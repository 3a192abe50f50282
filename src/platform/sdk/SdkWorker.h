#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace bw {

// One thread of an SDK's own that runs posted jobs in order. Destruction runs
// the jobs still queued, then joins.
class SdkWorker {
public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run.
    void Drain();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _running = false;  // a job is being run
    bool _stop = false;
    std::thread _thread;
};

}  // namespace bw
