// Runtime/Procedural/ProceduralObjectLock.h
#pragma once
// Destructors of procedural objects call into the queue, which may wait for its worker while the
// worker resolves objects under the object-ID map lock; they give the lock up around the call, and
// only when they run under it.
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

class ObjectIDMapUnlockedScope {
public:
    ObjectIDMapUnlockedScope() : m_WasHeld(IsObjectIDMapMutexHeldByCurrentThread()) {
        if (m_WasHeld)
            UnlockObjectIDMapMutex();
    }
    ~ObjectIDMapUnlockedScope() {
        if (m_WasHeld)
            LockObjectIDMapMutex();
    }
    ObjectIDMapUnlockedScope(const ObjectIDMapUnlockedScope&) = delete;
    ObjectIDMapUnlockedScope& operator=(const ObjectIDMapUnlockedScope&) = delete;

private:
    bool m_WasHeld;
};

} // namespace Orvex
