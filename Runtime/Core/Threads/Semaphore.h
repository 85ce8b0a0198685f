// Runtime/Core/Threads/Semaphore.h
#pragma once
#include <semaphore.h>

namespace Orvex {

// A counting semaphore starting at 0: Signal wakes one waiter or counts up, Wait blocks until a
// signal is available. Platform failures are logged and otherwise ignored.
class Semaphore {
public:
    Semaphore();
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Signal();
    void Wait();

private:
    sem_t m_Semaphore;
};

} // namespace Orvex
