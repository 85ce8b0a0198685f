// Runtime/Procedural/ProceduralObjectLock.h
#pragma once
// Destructors of procedural objects call into the queue, which may wait for its worker while the
// worker resolves objects under the object-ID map lock; they give the lock up around the call, and
// only when they run under it.
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

// Every level is given up: an unload deletes under two (its own and the deletion's).
class ObjectIDMapUnlockedScope {
public:
    ObjectIDMapUnlockedScope() : m_Depth(UnlockObjectIDMapMutexFully()) {}
    ~ObjectIDMapUnlockedScope() { RelockObjectIDMapMutex(m_Depth); }
    ObjectIDMapUnlockedScope(const ObjectIDMapUnlockedScope&) = delete;
    ObjectIDMapUnlockedScope& operator=(const ObjectIDMapUnlockedScope&) = delete;

private:
    int32_t m_Depth;
};

} // namespace Orvex
