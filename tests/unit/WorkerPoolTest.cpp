// The pool that shares a job's pieces among threads: every piece runs once per job, the call
// returns when all are done, and a piece that throws, on any thread, fails the call only once
// every piece has ended. A shared job does its work once, whichever workers join it. The program's
// pool has a thread for each core the process may use.

#include "dice/WorkerPool.h"

#include "dice/UsableCores.h"
#include "tests/support/Failure.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sched.h>
#endif

namespace {

// Runs jobs on a pool of threads, each piece counting its runs in a slot of its own.
struct CountingJob {
    explicit CountingJob(unsigned threads) : pool(threads), runs(threads) {}
    void Run() {
        pool.Run([this](unsigned piece) { ++runs.at(piece); });
    }
    dice::WorkerPool pool;
    std::vector<int> runs;
};

} // namespace

TEST(WorkerPool, EveryPieceRunsOncePerJob) {
    for (const unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        CountingJob job(threads);
        EXPECT_EQ(job.pool.Threads(), threads);
        for (int run = 0; run < 1000; ++run)
            job.Run();
        EXPECT_EQ(job.runs, std::vector<int>(threads, 1000));
    }
}

TEST(WorkerPool, APoolOfOneRunsThePieceOnTheCallingThread) {
    dice::WorkerPool pool(1);
    std::thread::id ranOn;
    pool.Run([&](unsigned) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WorkerPool, APieceThatThrowsFailsTheCallOnceEveryPieceHasEnded) {
    // The piece that throws, on the calling thread (0) or on a worker.
    for (const unsigned thrower : {0u, 1u, 3u}) {
        SCOPED_TRACE(thrower);
        dice::WorkerPool pool(4);
        std::atomic<int> ended = 0;
        const std::string failure = FailureOf([&] {
            pool.Run([&](unsigned piece) {
                if (piece == thrower)
                    throw std::runtime_error("piece " + std::to_string(piece));
                // The others outlast the failure, and still read the job they were given.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++ended;
            });
        });
        EXPECT_EQ(failure, "piece " + std::to_string(thrower));
        EXPECT_EQ(ended, 3);
        // The failure is handed on once: the pool goes on with the next job.
        std::atomic<int> next = 0;
        pool.Run([&](unsigned) { ++next; });
        EXPECT_EQ(next, 4);
    }
}

TEST(WorkerPool, OfSeveralFailuresTheLowestPieceIsHandedOn) {
    dice::WorkerPool pool(3);
    EXPECT_EQ(FailureOf([&] {
                  pool.Run([](unsigned piece) {
                      if (piece > 0)
                          throw std::runtime_error("piece " + std::to_string(piece));
                  });
              }),
              "piece 1");
}

// A shared job taking pieces as each thread is free, in turns with jobs every thread runs: each
// piece of a shared job is done once, whichever workers join, and every thread still runs each
// of the others once, a worker that woke late for a shared job included.
TEST(WorkerPool, ASharedJobDoesEachPieceOnceInTurnsWithJobsOfEveryThread) {
    for (const unsigned threads : {1u, 2u, 4u}) {
        SCOPED_TRACE(threads);
        CountingJob every(threads);
        std::vector<std::atomic<int>> done(64);
        for (int run = 1; run <= 2000; ++run) {
            std::atomic<std::size_t> next = 0;
            every.pool.RunShared([&](unsigned) {
                for (std::size_t piece; (piece = next++) < done.size();)
                    ++done[piece];
            });
            for (const std::atomic<int>& piece : done)
                ASSERT_EQ(piece, run);
            every.Run();
        }
        EXPECT_EQ(every.runs, std::vector<int>(threads, 2000));
    }
}

// The caller's own call, or a worker's that joined, fails the shared job, once every call
// begun has ended.
TEST(WorkerPool, ASharedJobFailsWithTheFailureOfACallThatJoined) {
    dice::WorkerPool pool(3);
    EXPECT_EQ(FailureOf([&] {
                  pool.RunShared([](unsigned thread) {
                      if (thread == 0)
                          throw std::runtime_error("the caller's");
                  });
              }),
              "the caller's");
    std::atomic<bool> joined = false;
    EXPECT_EQ(FailureOf([&] {
                  pool.RunShared([&](unsigned thread) {
                      if (thread == 0) { // stays until a worker has joined
                          while (!joined)
                              std::this_thread::yield();
                          return;
                      }
                      joined = true;
                      throw std::runtime_error("a worker's");
                  });
              }),
              "a worker's");
}

TEST(WorkerPool, EndsWhileIdle) {
    {
        // Made and ended with no job.
        const dice::WorkerPool neverUsed(4);
    }
    {
        CountingJob used(4);
        used.Run();
        // The workers wait for the next job when the pool goes.
    }
    SUCCEED();
}

#ifndef _WIN32
// A thread started by a process that taskset (or a container's CPU set) keeps to some cores
// inherits that affinity: restricted here to one core, or two where it has them, the thread
// counts only those.
TEST(UsableCores, AreTheCoresTheAffinityAllows) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    for (const int allowed : {1, 2}) {
        if (CPU_COUNT(&all) < allowed)
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; taken < allowed; ++cpu)
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        unsigned counted = 0;
        std::thread([&] {
            if (::sched_setaffinity(0, sizeof some, &some) == 0)
                counted = dice::UsableCores();
        }).join();
        EXPECT_EQ(counted, static_cast<unsigned>(allowed));
    }
    EXPECT_EQ(dice::UsableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
    EXPECT_EQ(dice::ProcessWorkerPool().Threads(), dice::UsableCores())
        << "the program's pool, a thread for each";
}
#endif
