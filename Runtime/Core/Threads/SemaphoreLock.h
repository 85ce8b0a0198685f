// Runtime/Core/Threads/SemaphoreLock.h
#pragma once
#include "Runtime/Core/Threads/Semaphore.h"

#include <atomic>
#include <cstdint>

namespace Orvex {

// A light non-recursive lock: one atomic add each way when uncontended, the semaphore only when
// another thread must wait. No owner check.
class SemaphoreLock {
public:
    void Lock() {
        if (m_Counter.fetch_add(1, std::memory_order_seq_cst) + 1 != 1)
            m_Semaphore.Wait();
    }
    void Unlock() {
        if (m_Counter.fetch_sub(1, std::memory_order_seq_cst) - 1 != 0)
            m_Semaphore.Signal();
    }

private:
    std::atomic<int32_t> m_Counter{0};
    Semaphore m_Semaphore;
};

} // namespace Orvex
