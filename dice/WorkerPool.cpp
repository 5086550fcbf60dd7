#include "dice/WorkerPool.h"

#include "dice/UsableCores.h"

#include <algorithm>

namespace dice {
namespace {

// Runs job(thread); what it throws is kept, not let out of a thread that nothing could catch it
// on.
std::exception_ptr FailureOf(const std::function<void(unsigned)>& job, unsigned thread) {
    try {
        job(thread);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

// Watches for done() for up to WorkerPool::kAwake; true once done() holds. A worker watching for
// the next job gives the core to whoever else wants it in between. The caller, watching for the
// end of its job, keeps its core: it is the one the request waits for, and on a busy machine a
// yield hands the core to another program for a whole slice of the system's time.
template <class Done> bool WatchFor(Done done, bool keepTheCore) {
    const auto until = std::chrono::steady_clock::now() + WorkerPool::kAwake;
    do {
        if (done())
            return true;
        if (!keepTheCore)
            std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return done();
}

} // namespace

WorkerPool::WorkerPool(unsigned threads) : failures_(std::clamp(threads, 1u, kMostWorkers + 1)) {
    for (unsigned index = 1; index < failures_.size(); ++index)
        workers_.emplace_back([this, index] { Work(index); });
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

bool WorkerPool::Ended(std::uint64_t state) const {
    if (state % kJoined / kInside != 0)
        return false;
    if (state & kEveryWorker)
        return state % kEveryWorker / kJoined == workers_.size();
    return !(state & kOpen);
}

void WorkerPool::Run(const std::function<void(unsigned thread)>& job) {
    Start(job, true);
}

void WorkerPool::RunShared(const std::function<void(unsigned thread)>& job) {
    Start(job, false);
}

void WorkerPool::Start(const std::function<void(unsigned)>& job, bool everyWorker) {
    job_ = &job;
    const std::size_t generation = generation_.load(std::memory_order_relaxed) + 1;
    jobState_.store(Tag(generation) | kOpen | (everyWorker ? kEveryWorker : 0),
                    std::memory_order_relaxed);
    {
        const std::lock_guard lock(mutex_);
        generation_.store(generation, std::memory_order_release);
    }
    started_.notify_all();
    std::exception_ptr own = FailureOf(job, 0);
    // A shared job is closed once the caller's call is done: a worker joining later has nothing
    // left to do, and is not waited for.
    if (!everyWorker)
        jobState_.fetch_and(~kOpen, std::memory_order_acq_rel);
    const auto ended = [this] { return Ended(jobState_.load(std::memory_order_acquire)); };
    if (!WatchFor(ended, true)) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, ended);
    }
    job_ = nullptr;
    // Every call begun is done with the job: its failures can be handed on.
    failures_[0] = std::move(own);
    const auto failed = std::find_if(failures_.begin(), failures_.end(),
                                     [](const std::exception_ptr& failure) { return failure; });
    std::exception_ptr failure = failed == failures_.end() ? nullptr : *failed;
    std::fill(failures_.begin(), failures_.end(), nullptr);
    if (failure)
        std::rethrow_exception(failure);
}

bool WorkerPool::Join(std::size_t generation) {
    const std::uint64_t open = Tag(generation) | kOpen;
    std::uint64_t state = jobState_.load(std::memory_order_acquire);
    while ((state & ~(kOpen - 1)) == open) // the job's number and its being open
        if (jobState_.compare_exchange_weak(state, state + kJoined + kInside,
                                            std::memory_order_acq_rel))
            return true;
    return false;
}

void WorkerPool::Work(unsigned index) {
    std::size_t done = 0; // the last job this worker woke for
    for (;;) {
        const auto called = [&] {
            return stopping_.load(std::memory_order_relaxed) ||
                   generation_.load(std::memory_order_acquire) != done;
        };
        if (!WatchFor(called, false)) {
            std::unique_lock lock(mutex_);
            started_.wait(lock, called);
        }
        if (stopping_)
            return;
        done = generation_.load(std::memory_order_acquire);
        if (!Join(done))
            continue;
        failures_[index] = FailureOf(*job_, index);
        if (Ended(jobState_.fetch_sub(kInside, std::memory_order_acq_rel) - kInside)) {
            // The caller may be asleep, or just about to be: the lock orders the two.
            const std::lock_guard lock(mutex_);
            finished_.notify_one();
        }
    }
}

WorkerPool& ProcessWorkerPool() {
    static WorkerPool pool(UsableCores());
    return pool;
}

} // namespace dice
