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

// Watches for done() for up to WorkerPool::kAwake, giving the core to whoever else wants it in
// between; true once done() holds.
template <class Done> bool WatchFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + WorkerPool::kAwake;
    do {
        if (done())
            return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return done();
}

} // namespace

WorkerPool::WorkerPool(unsigned threads) : failures_(std::max(threads, 1u)) {
    for (unsigned index = 1; index < std::max(threads, 1u); ++index)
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

void WorkerPool::Run(const std::function<void(unsigned thread)>& job) {
    job_ = &job;
    running_.store(static_cast<unsigned>(workers_.size()), std::memory_order_relaxed);
    {
        const std::lock_guard lock(mutex_);
        generation_.fetch_add(1, std::memory_order_release);
    }
    started_.notify_all();
    std::exception_ptr own = FailureOf(job, 0);
    const auto ended = [this] { return running_.load(std::memory_order_acquire) == 0; };
    if (!WatchFor(ended)) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, ended);
    }
    job_ = nullptr;
    // Every worker is done with the job: its failures can be handed on.
    failures_[0] = std::move(own);
    const auto failed = std::find_if(failures_.begin(), failures_.end(),
                                     [](const std::exception_ptr& failure) { return failure; });
    std::exception_ptr failure = failed == failures_.end() ? nullptr : *failed;
    std::fill(failures_.begin(), failures_.end(), nullptr);
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerPool::Work(unsigned index) {
    std::size_t done = 0; // the last job this worker ran
    for (;;) {
        const auto called = [&] {
            return stopping_.load(std::memory_order_relaxed) ||
                   generation_.load(std::memory_order_acquire) != done;
        };
        if (!WatchFor(called)) {
            std::unique_lock lock(mutex_);
            started_.wait(lock, called);
        }
        if (stopping_)
            return;
        done = generation_.load(std::memory_order_acquire);
        failures_[index] = FailureOf(*job_, index);
        if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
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
