/*
 * Implements the last step of the reference count and the one-shot completion callbacks. The owner
 * is kept as an instance ID, so one destroyed in the meantime is skipped while the clean-up still
 * runs.
 */
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

void AsyncOperation::Release() {
    // fetch_sub returns the count before the subtraction, so 1 means this call dropped the last
    // reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCompletionCallback(CompletionFunction completion, Object* owner, void* userData,
                                           ReleaseFunction cleanup) {
    m_CompletionFunction = completion;
    m_ReleaseFunction = cleanup;
    m_UserData = userData;
    m_TargetInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
}

void AsyncOperation::AbandonCompletionCallback(int32_t code) {
    if (m_CompletionFunction != nullptr)
        RunCleanupAndClear(code);
}

void AsyncOperation::InvokeCompletionCallback() {
    if (m_CompletionFunction == nullptr)
        return;
    if (Object* target = PPtr<Object>::Resolve(m_TargetInstanceID))
        m_CompletionFunction(target, m_UserData);
    RunCleanupAndClear(kCompleted);
}

void AsyncOperation::RunCleanupAndClear(int32_t code) {
    if (m_ReleaseFunction != nullptr)
        m_ReleaseFunction(m_UserData, code);
    // Resetting this pointer alone disarms both callbacks, since both callers test it first.
    m_CompletionFunction = nullptr;
}

} // namespace Orvex
