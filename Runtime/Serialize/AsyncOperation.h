// Runtime/Serialize/AsyncOperation.h
#pragma once

namespace Orvex {

// A reference-counted background operation, such as a level load queued on the loading thread.
class AsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // Drops one reference; the last one deletes the operation.
    virtual void Release() = 0;

protected:
    virtual ~AsyncOperation() = default;
};

} // namespace Orvex
