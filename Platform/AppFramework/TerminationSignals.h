// Platform/AppFramework/TerminationSignals.h
#pragma once
#include <functional>

namespace Orvex {

class RunLoop;

// Turns SIGINT and SIGTERM into a call on the run loop, so that Ctrl-C or a polite kill ends the
// application the way closing its window does. The handler only marks an eventfd the loop watches;
// a second signal, while the first one's ending runs, ends the process at once by that signal.
// One at a time per process; the default dispositions come back when it goes.
class TerminationSignals {
public:
    TerminationSignals(RunLoop& loop, std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the eventfd or the handlers could not be had; signals then end the process as before.
    bool IsInstalled() const { return m_Installed; }
    // Whether a signal has come since the handlers were installed; safe from any thread, so that
    // work blocking the loop can give up early.
    static bool WasReceived();

private:
    void Consume();

    RunLoop& m_Loop;
    std::function<void()> m_OnSignal;
    int m_Event = -1;
    bool m_Installed = false;
};

} // namespace Orvex
