#pragma once
// Runs a check in a forked child, for what must not touch the test process: resource limits,
// giving up root, running out of memory. The child's exit code is the check's result.

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// POSIX only: Windows has no fork, and no root whose rights pass every check.

// The code the child ended with, or -1 when it did not end normally.
inline int RunInChild(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(check());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives up root for the ordinary user "nobody"; false when that fails.
inline bool DropRoot() {
    return ::getuid() != 0 || ::setuid(65534) == 0;
}
