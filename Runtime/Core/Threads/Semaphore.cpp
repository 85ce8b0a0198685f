#include "Runtime/Core/Threads/Semaphore.h"

#include "Runtime/Core/Utilities/Log.h"

#include <cerrno>

namespace Orvex {

namespace {

void ReportSemaphoreFailure(const char* action, int32_t line) {
    ReportErrorFormat(line, "Failed to %s a semaphore (errno:%d)\n", action, errno);
}

} // namespace

Semaphore::Semaphore() {
    if (sem_init(&m_Semaphore, 0, 0) != 0)
        ReportSemaphoreFailure("open", 36);
}

Semaphore::~Semaphore() {
    if (sem_destroy(&m_Semaphore) != 0)
        ReportSemaphoreFailure("close", 46);
}

void Semaphore::Wait() {
    int result;
    // A signal handler interrupting the wait is not a failure of the semaphore.
    do
        result = sem_wait(&m_Semaphore);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ReportSemaphoreFailure("wait on", 56);
}

void Semaphore::Signal() {
    if (sem_post(&m_Semaphore) != 0)
        ReportSemaphoreFailure("post to", 66);
}

} // namespace Orvex
