// Assets/net/Wave/ThreadEndHook.h
#pragma once

namespace Tovrel::Wave {

// Calls a function as a thread ends, for state that a thread keeps in plain thread-local data: a
// thread-local hook is made, and its call registered, by the first Arm on each thread, so that a
// thread that never arms it pays nothing.
class ThreadEndHook {
public:
    explicit ThreadEndHook(void (*atEnd)()) : m_AtEnd(atEnd) {}
    ~ThreadEndHook() { m_AtEnd(); }
    ThreadEndHook(const ThreadEndHook&) = delete;
    ThreadEndHook& operator=(const ThreadEndHook&) = delete;

    void Arm() { m_Armed = true; }

private:
    void (*m_AtEnd)();
    bool m_Armed = false;
};

} // namespace Tovrel::Wave
