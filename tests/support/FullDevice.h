#pragma once
// /dev/full, a device that is always full, for the tests of a log that runs out of room. It is one
// file for the whole machine, and the log locks what it opens: two tests logging there at once, of
// this run or of another run beside it, would meet each other's lock in place of the full device.
// So a test takes its turn for as long as it logs there, by a lock every run of these tests shares.
// POSIX only.

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

class FullDevice {
public:
    static constexpr const char* kPath = "/dev/full";

    FullDevice() {
        // /run/lock is the machine's folder for such locks; any user may make one there.
        const char* name = ::access("/run/lock", W_OK) == 0
                               ? "/run/lock/brimlo-rollsack-full-device.lock"
                               : "/tmp/brimlo-rollsack-full-device.lock";
        turn_ = ::open(name, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        int locked = -1;
        while (turn_ >= 0 && (locked = ::flock(turn_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0)
            ADD_FAILURE() << "no turn at " << kPath << " by the lock " << name;
    }
    ~FullDevice() {
        if (turn_ >= 0)
            ::close(turn_); // ends the turn
    }
    FullDevice(const FullDevice&) = delete;
    FullDevice& operator=(const FullDevice&) = delete;

private:
    int turn_ = -1;
};
