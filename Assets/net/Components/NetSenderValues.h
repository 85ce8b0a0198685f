// Assets/net/Components/NetSenderValues.h
#pragma once
// The request and the dispatch function of a request pair as script values, which the lobby sender
// and its retry offer pass on: native boxes, each holding its native value until the collector
// finalizes it.
#include "Assets/kit/NativeBox.h"
#include "Assets/net/Wave/Dispatcher.h"

#include <memory>

namespace Tovrel::Wave {

class IObjectBase;

struct RecordHandle : Game::NativeBoxOf<IObjectBase> {
    static RecordHandle* New(std::shared_ptr<IObjectBase> record);
};

struct DispatchFunctionHandle : Game::NativeBoxOf<DispatchFunction> {
    static DispatchFunctionHandle* New(DispatchFunction function);
};

} // namespace Tovrel::Wave
