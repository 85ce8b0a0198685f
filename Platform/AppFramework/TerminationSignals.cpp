#include "Platform/AppFramework/TerminationSignals.h"

#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/Log.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdint>

namespace Orvex {

namespace {

const int kSignals[] = {SIGINT, SIGTERM};

// Read by the handler, so lock-free; -1 while the signal is only held.
std::atomic<int> s_Event{-1};
// The first signal received, 0 for none.
std::atomic<int> s_Received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free state");

void RestoreDefault() {
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
}

void MarkEvent(int event) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(event, &one, sizeof(one));
}

// Async-signal-safe: a write to the eventfd (none while held), or for the second signal the
// default action.
void OnSignal(int signal) {
    if (s_Received.load() != 0) {
        RestoreDefault();
        raise(signal);
        return;
    }
    s_Received.store(signal);
    const int event = s_Event.load();
    if (event >= 0)
        MarkEvent(event);
}

void InstallHandlers() {
    struct sigaction action = {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    // Interrupted waits are retried by their callers (the run loop counts one as an empty turn).
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

void TerminationSignals::HoldUntilWatched() {
    s_Received.store(0);
    InstallHandlers();
}

void TerminationSignals::StopHolding() {
    RestoreDefault();
    if (const int held = s_Received.load())
        raise(held);
}

TerminationSignals::TerminationSignals(RunLoop& loop, std::function<void()> onSignal)
    : m_Loop(loop), m_OnSignal(std::move(onSignal)) {
    m_Event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_Event < 0 || !m_Loop.AddEventSource(m_Event, [this] { Consume(); })) {
        ReportError(0, "Termination signals cannot be watched; they end the process at once");
        StopHolding();
        return;
    }
    s_Event.store(m_Event);
    InstallHandlers();
    // A signal held since start-up; one arriving from here on marks the event itself.
    if (s_Received.load() != 0)
        MarkEvent(m_Event);
    m_Installed = true;
}

TerminationSignals::~TerminationSignals() {
    if (m_Installed)
        RestoreDefault();
    s_Event.store(-1);
    s_Received.store(0);
    if (m_Event >= 0) {
        m_Loop.RemoveEventSource(m_Event);
        close(m_Event);
    }
}

bool TerminationSignals::WasReceived() {
    return s_Received.load() != 0;
}

void TerminationSignals::Consume() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t bytes = read(m_Event, &count, sizeof(count));
    if (m_OnSignal)
        m_OnSignal();
}

} // namespace Orvex
