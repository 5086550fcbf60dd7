#pragma once
// A few threads kept for the whole run, that share the pieces of one job. The caller runs a piece
// itself and returns when every piece is done, so to it the job is one blocking call, and a
// piece's failure reaches it as the call's own.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace dice {

class WorkerPool {
public:
    // threads counts the caller: a pool of 1 starts no thread and runs every piece itself.
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

    // Runs piece(0) .. piece(Threads() - 1) at once, the caller taking piece 0, and returns when
    // all have ended. One job at a time, from one thread. When pieces throw, Run waits for every
    // piece all the same, then rethrows the failure of the lowest piece that threw.
    void Run(const std::function<void(unsigned)>& piece);

private:
    void Work(unsigned index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    const std::function<void(unsigned)>* job_ = nullptr;
    std::vector<std::exception_ptr> failures_; // by piece, for the current job
    std::size_t generation_ = 0;               // counts the jobs, so a worker takes each once
    unsigned running_ = 0;                     // the workers still on the current job
    bool stopping_ = false;
};

// The pool the program's requests share: one thread for each core.
WorkerPool& ProcessWorkerPool();

} // namespace dice
