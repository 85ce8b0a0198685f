// Runtime/UI/EventSystems/ObjectPool.cpp
#include "Runtime/UI/EventSystems/ObjectPool.h"

#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/String.h"

namespace OrvexEngine::UI {

// Logs the double release as an error and returns, leaving the pool's own early return to skip the
// push.
void ReportDoubleRelease() {
    Debug::LogError(String("Internal error. Trying to destroy object that is already released to pool."));
}

} // namespace OrvexEngine::UI
