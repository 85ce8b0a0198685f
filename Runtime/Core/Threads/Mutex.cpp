/*
 * Keeps a recursive pthread mutex inside the object's own bytes: the constructor builds it there,
 * and the other members reach it through one cast helper.
 */
#include "Runtime/Core/Threads/Mutex.h"

#include <pthread.h>

#include <new>

namespace Orvex {

namespace {

// The storage is declared as bytes, so std::launder is needed to get a valid pointer to the mutex
// object created in it.
pthread_mutex_t* NativeMutex(unsigned char* storage) {
    return std::launder(reinterpret_cast<pthread_mutex_t*>(storage));
}

} // namespace

Mutex::Mutex() {
    static_assert(sizeof(pthread_mutex_t) <= kStorageSize && alignof(pthread_mutex_t) <= kStorageAlignment,
                  "the system mutex must fit the storage Mutex.h reserves for it");
    pthread_mutex_t* mutex = new (m_Storage) pthread_mutex_t;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

Mutex::~Mutex() {
    pthread_mutex_destroy(NativeMutex(m_Storage));
}

void Mutex::Lock() {
    pthread_mutex_lock(NativeMutex(m_Storage));
}

void Mutex::Unlock() {
    pthread_mutex_unlock(NativeMutex(m_Storage));
}

bool Mutex::TryLock() {
    return pthread_mutex_trylock(NativeMutex(m_Storage)) == 0;
}

// Probes by locking and unlocking again, so the answer can be out of date once returned.
bool Mutex::IsLocked() {
    if (!TryLock())
        return true;
    Unlock();
    return false;
}

} // namespace Orvex
