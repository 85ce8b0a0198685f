/*
 * Keeps a POSIX semaphore inside the object's own bytes and logs failed calls with the errno they
 * left. Both waits retry when a signal handler interrupts them.
 */
#include "Runtime/Core/Threads/Semaphore.h"

#include "Runtime/Core/Utilities/Log.h"

#include <semaphore.h>

#include <cerrno>
#include <new>

namespace Orvex {

namespace {

// Reads errno itself, so call it right after the failing call, before anything else can change the
// value.
void ReportSemaphoreFailure(const char* action, int32_t line) {
    ReportErrorFormat(line, "Failed to %s a semaphore (errno:%d)\n", action, errno);
}

sem_t* NativeSemaphore(unsigned char* storage) {
    return std::launder(reinterpret_cast<sem_t*>(storage));
}

} // namespace

Semaphore::Semaphore() {
    static_assert(sizeof(sem_t) <= kStorageSize && alignof(sem_t) <= kStorageAlignment,
                  "the system semaphore must fit the storage Semaphore.h reserves for it");
    // The first 0 keeps the semaphore private to this process; the second is the starting count.
    if (sem_init(new (m_Storage) sem_t, 0, 0) != 0) {
        m_Valid = false;
        ReportSemaphoreFailure("open", 36);
    }
}

Semaphore::~Semaphore() {
    // After a failed sem_init there is nothing to destroy.
    if (m_Valid && sem_destroy(NativeSemaphore(m_Storage)) != 0)
        ReportSemaphoreFailure("close", 46);
}

void Semaphore::Wait() {
    int result;
    // A signal handler interrupting the wait is not a failure of the semaphore.
    do
        result = sem_wait(NativeSemaphore(m_Storage));
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreFailure("wait on", 56);
}

bool Semaphore::TryWait() {
    int result;
    do
        result = sem_trywait(NativeSemaphore(m_Storage));
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    // EAGAIN means the count was zero, the ordinary false result, so it is not logged.
    if (errno != EAGAIN)
        ReportSemaphoreFailure("wait on", 56);
    return false;
}

void Semaphore::Signal() {
    if (sem_post(NativeSemaphore(m_Storage)) != 0)
        ReportSemaphoreFailure("post to", 66);
}

} // namespace Orvex
