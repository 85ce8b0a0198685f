#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

#include "Runtime/ObjectModel/PPtr.h"

namespace Orvex {

void AsyncOperation::Release() {
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void AsyncOperation::SetCompletionCallback(CompletionFunction completion, Object* owner, void* userData,
                                           ReleaseFunction cleanup) {
    m_CompletionFunction = completion;
    m_ReleaseFunction = cleanup;
    m_UserData = userData;
    m_TargetInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
}

void AsyncOperation::CancelCompletionCallback() {
    if (m_CompletionFunction != nullptr)
        RunCleanupAndClear();
}

void AsyncOperation::InvokeCompletionCallback() {
    if (m_CompletionFunction == nullptr)
        return;
    if (Object* target = PPtr<Object>::Resolve(m_TargetInstanceID))
        m_CompletionFunction(target, m_UserData);
    RunCleanupAndClear();
}

void AsyncOperation::RunCleanupAndClear() {
    if (m_ReleaseFunction != nullptr)
        m_ReleaseFunction(m_UserData);
    m_CompletionFunction = nullptr;
}

} // namespace Orvex
