// Assets/net/Components/NetSenderValues.h
#pragma once
// The request and the dispatch function of a request pair as script values, which the lobby sender
// and its retry offer pass on: each collected object holds its native value until it is finalized.
#include "Assets/net/Wave/Dispatcher.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <memory>

namespace Tovrel::Wave {

class IObjectBase;

struct RecordHandle : Orvex::ManagedObject {
    std::shared_ptr<IObjectBase>* m_Record;

    static RecordHandle* New(std::shared_ptr<IObjectBase> record);
    // Null once finalized.
    IObjectBase* Get() const { return m_Record != nullptr ? m_Record->get() : nullptr; }
    void Finalize();
};

struct DispatchFunctionHandle : Orvex::ManagedObject {
    DispatchFunction* m_Function;

    static DispatchFunctionHandle* New(DispatchFunction function);
    void Finalize();
};

} // namespace Tovrel::Wave
