// Assets/net/Components/NetSenderValues.cpp
#include "Assets/net/Components/NetSenderValues.h"

#include "Assets/net/Wave/IObjectBase.h"

namespace Tovrel::Wave {

RecordHandle* RecordHandle::New(std::shared_ptr<IObjectBase> record) {
    return Game::NewNativeBoxAs<RecordHandle>(std::move(record));
}

// The box holds its value through a shared pointer, so the function is moved into one; the request
// pair its closure captured lives as long.
DispatchFunctionHandle* DispatchFunctionHandle::New(DispatchFunction function) {
    return Game::NewNativeBoxAs<DispatchFunctionHandle>(std::make_shared<DispatchFunction>(std::move(function)));
}

} // namespace Tovrel::Wave
