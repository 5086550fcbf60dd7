#include "app/Signals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {
namespace {

// A signal handler may only write to a file descriptor; the loop reads the other end.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

void EndOnTerminationSignal(QApplication& application) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return; // the program still runs; it just cannot end gracefully on a signal
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application,
                     [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&handled, signal);
    }
    // A parent may have started the program with these blocked; a signal sent before now is
    // then delivered here, and ends the program as soon as its loop runs.
    ::pthread_sigmask(SIG_UNBLOCK, &handled, nullptr);
}

void FailWritesPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void FollowLocaleChanges(QApplication&) {}

void AskForColourScheme() {}

} // namespace app
