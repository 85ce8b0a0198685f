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
    // Whether a signal has come since the handlers were installed (or held); safe from any thread,
    // so that work blocking the loop can give up early.
    static bool WasReceived();

    // From the program's first lines until a watcher is made, a signal is held rather than acted on,
    // and the watcher makes its call at the loop's first turn: start-up is never cut short.
    static void HoldUntilWatched();
    // Where no loop will watch (the program ends another way): the defaults come back, and a signal
    // held meanwhile ends the process now, by that signal.
    static void StopHolding();

private:
    void Consume();

    RunLoop& m_Loop;
    std::function<void()> m_OnSignal;
    int m_Event = -1;
    bool m_Installed = false;
};

} // namespace Orvex
