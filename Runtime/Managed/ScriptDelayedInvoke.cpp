// Runtime/Managed/ScriptDelayedInvoke.cpp
#include "Runtime/Managed/ScriptDelayedInvoke.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <cstring>

namespace Orvex {
namespace {

// Queues and cancels calls of script methods by name through the delayed-call manager. A queued
// entry pairs the component's instance ID with a private copy of the name. InvokeByName runs the
// entry, ReleaseName frees its copy, and HasName finds entries to cancel.
constexpr float kSmallestRepeatRate = 0.00001f;
constexpr int32_t kInvokeModeMask = DelayedCallManager::kRunFixedStep | DelayedCallManager::kRunAfterUpdate;

void InvokeByName(Object* object, void* userData) {
    static_cast<ScriptBehaviour*>(object)->CallMethodByName(static_cast<const char*>(userData));
}

void ReleaseName(void* userData) {
    ORVEX_FREE(kMemScriptManager, userData);
}

// Compares text, because the queued name is a copy whose pointer never equals the caller's.
int32_t HasName(void* userData, void* name) {
    return std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0 ? 1 : 0;
}

char* CopyMethodName(const char* name) {
    const size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(ORVEX_MALLOC(kMemScriptManager, size));
    std::memcpy(copy, name, size);
    return copy;
}

} // namespace

void InvokeDelayedByName(ScriptBehaviour& script, const char* methodName, float delay, float repeatRate) {
    // The negated comparison also refuses NaN, which is unequal to 0 yet not above the limit; a
    // rate of -1 is refused the same way.
    if (repeatRate != 0.0f && !(repeatRate > kSmallestRepeatRate))
        RaiseOrvexException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    // The copy lets the caller's string die before the call is due. It must come from
    // kMemScriptManager, the label ReleaseName frees with.
    calls->CallDelayed(&InvokeByName, PPtr<Object>(script.GetInstanceID()), delay, CopyMethodName(methodName),
                       repeatRate, &ReleaseName, kInvokeModeMask);
}

void CancelInvokeByName(ScriptBehaviour& script, const char* methodName) {
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallDelayed(PPtr<Object>(script.GetInstanceID()), &InvokeByName, &HasName,
                                 const_cast<char*>(methodName));
}

} // namespace Orvex
