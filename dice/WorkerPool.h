#pragma once
// A few threads kept for the whole run, that share one job: the job is called once on each of
// them, with the thread's number. The caller runs its own call and returns when every call is
// done, so to it the job is one blocking call, and a failure on any thread reaches it as the
// call's own.
//
// A request runs one job after another, with a little of the caller's own work between them. So
// a worker that has finished a job stays awake a short while (kAwake), watching for the next, and
// the caller watches for the workers' end the same way: a job then starts and ends without a
// sleep or a wake-up, which cost more than many a job. Only after that while do they sleep.
//
// A job whose threads take its work piece by piece, as each is free, can be run shared: then the
// caller waits only for the workers that joined it while it ran its own call. On a busy machine
// a worker may wait for a core for a whole slice of the system's time; joining late, it finds
// nothing left to do, and the caller has not waited for it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dice {

class WorkerPool {
public:
    // threads counts the caller: a pool of 1 starts no thread and runs every job itself.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // How long a worker watches for the next job, and the caller for the workers' end, before
    // sleeping.
    static constexpr std::chrono::microseconds kAwake{200};

    unsigned Threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

    // Runs job(0) .. job(Threads() - 1) at once, a thread each, the caller running job(0), and
    // returns when all have ended. One job at a time, from one thread. Where calls throw, Run
    // waits for every call all the same, then rethrows the failure of the lowest thread that
    // threw.
    void Run(const std::function<void(unsigned thread)>& job);
    // Runs job(0) on the caller, and job(thread) on each worker that joins before job(0) has
    // returned; returns when every call begun has ended. For a job that shares its work out as
    // the threads ask for it, so that the calls made do all of it whichever threads join.
    // Failures as Run's.
    void RunShared(const std::function<void(unsigned thread)>& job);

private:
    // The current job's state in one word, so that a worker joins only the job it woke for:
    // the job's number (its low 32 bits), whether workers may still join, whether every
    // worker must, how many have joined and how many are inside it.
    static constexpr std::uint64_t kInside = 1;
    static constexpr std::uint64_t kJoined = std::uint64_t{1} << 16;
    static constexpr std::uint64_t kEveryWorker = std::uint64_t{1} << 30;
    static constexpr std::uint64_t kOpen = std::uint64_t{1} << 31;
    static constexpr unsigned kMostWorkers = (1u << 14) - 1;
    static std::uint64_t Tag(std::size_t generation) {
        return static_cast<std::uint64_t>(generation & 0xFFFF'FFFFu) << 32;
    }
    // Whether the job of state has ended for its caller: no call inside, and either every
    // worker has joined or none may join any more.
    bool Ended(std::uint64_t state) const;

    void Start(const std::function<void(unsigned)>& job, bool everyWorker);
    // Joins job number generation while it is the current one and open: false where it has
    // moved on since, or is a shared job its caller has finished.
    bool Join(std::size_t generation);
    void Work(unsigned index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    // Set before generation_ moves on, read after: the job.
    const std::function<void(unsigned)>* job_ = nullptr;
    std::vector<std::exception_ptr> failures_; // by thread, for the current job
    // The counters are changed under mutex_ where a sleeper waits for them, and read without it
    // while awake.
    std::atomic<std::size_t> generation_{0}; // counts the jobs, so a worker takes each once
    std::atomic<std::uint64_t> jobState_{0};
    std::atomic<bool> stopping_{false};
};

// The pool the program's requests share: one thread for each core the process may use.
WorkerPool& ProcessWorkerPool();

} // namespace dice
