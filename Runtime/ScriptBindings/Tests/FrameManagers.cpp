/*
 * Swaps a fresh delayed-call manager and time manager into their context slots while the object
 * lives, and runs the end-of-frame work on request.
 */
#include "Runtime/ScriptBindings/Tests/FrameManagers.h"

#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

namespace {

template <class Manager>
Manager* ProduceManager() {
    return static_cast<Manager*>(Object::Produce(Manager::kClassID, 0, kMemManager, kCreateObjectDefault));
}

} // namespace

// Members are initialized in declaration order, so the earlier managers are read before the body
// overwrites the slots.
FrameManagers::FrameManagers()
    : m_PreviousDelayedCalls(GetManagerPtrFromContext(kDelayedCallManagerSlot)),
      m_PreviousTime(GetManagerPtrFromContext(kTimeManagerSlot)),
      m_DelayedCalls(ProduceManager<DelayedCallManager>()), m_Time(ProduceManager<TimeManager>()) {
    SetManagerInContext(kDelayedCallManagerSlot, m_DelayedCalls);
    SetManagerInContext(kTimeManagerSlot, m_Time);
}

// Each slot gets its earlier manager back before the temporary one is destroyed, so it never
// points at a freed object.
FrameManagers::~FrameManagers() {
    SetManagerInContext(kDelayedCallManagerSlot, m_PreviousDelayedCalls);
    DestroySingleObject(m_DelayedCalls);
    SetManagerInContext(kTimeManagerSlot, m_PreviousTime);
    DestroySingleObject(m_Time);
}

void FrameManagers::EndFrame() const {
    for (int32_t mode :
         {DelayedCallManager::kRunFixedStep, DelayedCallManager::kRunAfterUpdate, DelayedCallManager::kRunEndOfFrame})
        m_DelayedCalls->Update(mode);
    ManagedHeap::RunPendingFinalizers();
}

} // namespace Orvex
