// Tools/AssetHost/StopSignals.cpp
#include "Tools/AssetHost/StopSignals.h"

#include <csignal>

namespace Orvex {
namespace {

sigset_t Signals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

// Threads started later inherit this thread's mask.
void StopSignals::Block() {
    const sigset_t signals = Signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void StopSignals::Unblock() {
    const sigset_t signals = Signals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

// sigwait needs the signals blocked in the calling thread, so Block comes first; one that arrived
// since then is still pending and ends the wait at once.
void StopSignals::Wait() {
    const sigset_t signals = Signals();
    int received = 0;
    sigwait(&signals, &received);
}

} // namespace Orvex
