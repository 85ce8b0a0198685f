// Runtime/Core/Threads/Semaphore.h
#pragma once
#include <cstddef>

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
    // Takes a signal when one is available, never blocking; false when none is.
    bool TryWait();
    // False when the system could not create the semaphore; waits on it then fail at once.
    bool IsValid() const { return m_Valid; }

private:
    // The system semaphore lives in place; Semaphore.cpp checks that it fits.
    static constexpr size_t kStorageSize = 32;
    static constexpr size_t kStorageAlignment = 8;
    alignas(kStorageAlignment) unsigned char m_Storage[kStorageSize];
    bool m_Valid = true;
};

} // namespace Orvex
