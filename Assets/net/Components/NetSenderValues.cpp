// Assets/net/Components/NetSenderValues.cpp
#include "Assets/net/Components/NetSenderValues.h"

#include "Assets/net/Components/LobbySenderScripts.h"
#include "Assets/net/Wave/IObjectBase.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Tovrel::Wave {

RecordHandle* RecordHandle::New(std::shared_ptr<IObjectBase> record) {
    auto* handle =
        static_cast<RecordHandle*>(Orvex::ManagedHeap::NewObject(Game::GetLobbySenderClasses().recordHandle));
    if (handle != nullptr)
        handle->m_Record = new std::shared_ptr<IObjectBase>(std::move(record));
    return handle;
}

void RecordHandle::Finalize() {
    delete m_Record;
    m_Record = nullptr;
}

DispatchFunctionHandle* DispatchFunctionHandle::New(DispatchFunction function) {
    auto* handle = static_cast<DispatchFunctionHandle*>(
        Orvex::ManagedHeap::NewObject(Game::GetLobbySenderClasses().dispatchFunction));
    if (handle != nullptr)
        handle->m_Function = new DispatchFunction(std::move(function));
    return handle;
}

void DispatchFunctionHandle::Finalize() {
    delete m_Function;
    m_Function = nullptr;
}

} // namespace Tovrel::Wave
