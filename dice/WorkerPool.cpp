#include "dice/WorkerPool.h"

#include <algorithm>

namespace dice {

WorkerPool::WorkerPool(unsigned threads) {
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
    piece(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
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
        (*piece)(index);
        lock.lock();
        if (--running_ == 0)
            finished_.notify_one();
    }
}

WorkerPool& ProcessWorkerPool() {
    static WorkerPool pool(std::max(std::thread::hardware_concurrency(), 1u));
    return pool;
}

} // namespace dice
