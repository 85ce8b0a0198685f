// Runtime/Core/Threads/Mutex.h
#pragma once
#include <cstddef>

namespace Orvex {

// The engine's lock: recursive, so code holding it may call back into code that takes it again.
// Every Lock needs its Unlock.
class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds the lock; the owning thread gets false.
    bool IsLocked();

private:
    // The system mutex lives in place, so a lock costs one call and no allocation, while the
    // system's types stay out of every file that takes a lock. Mutex.cpp checks that it fits.
    static constexpr size_t kStorageSize = 40;
    static constexpr size_t kStorageAlignment = 8;
    alignas(kStorageAlignment) unsigned char m_Storage[kStorageSize];
};

// Holds a Mutex for the lifetime of a scope.
class MutexLock {
public:
    explicit MutexLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~MutexLock() { m_Mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_Mutex;
};

} // namespace Orvex
