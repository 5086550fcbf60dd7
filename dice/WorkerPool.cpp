#include "dice/WorkerPool.h"

#include <algorithm>

namespace dice {
namespace {

// Runs piece(index); what it throws is kept, not let out of a thread that nothing could catch it
// on.
std::exception_ptr FailureOf(const std::function<void(unsigned)>& piece, unsigned index) {
    try {
        piece(index);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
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

void WorkerPool::Run(const std::function<void(unsigned)>& piece) {
    {
        const std::lock_guard lock(mutex_);
        job_ = &piece;
        running_ = static_cast<unsigned>(workers_.size());
        ++generation_;
    }
    started_.notify_all();
    std::exception_ptr own = FailureOf(piece, 0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
    // Every worker is done with the job: its failures can be handed on.
    failures_[0] = std::move(own);
    const auto failed = std::find_if(failures_.begin(), failures_.end(),
                                     [](const std::exception_ptr& failure) { return failure; });
    std::exception_ptr failure = failed == failures_.end() ? nullptr : *failed;
    std::fill(failures_.begin(), failures_.end(), nullptr);
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void WorkerPool::Work(unsigned index) {
    std::size_t done = 0; // the last job this worker ran
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [&] { return stopping_ || generation_ != done; });
        if (stopping_)
            return;
        done = generation_;
        const auto* piece = job_;
        lock.unlock();
        std::exception_ptr failure = FailureOf(*piece, index);
        lock.lock();
        failures_[index] = std::move(failure);
        if (--running_ == 0)
            finished_.notify_one();
    }
}

WorkerPool& ProcessWorkerPool() {
    static WorkerPool pool(std::max(std::thread::hardware_concurrency(), 1u));
    return pool;
}

} // namespace dice
