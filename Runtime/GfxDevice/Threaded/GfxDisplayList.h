// Runtime/GfxDevice/Threaded/GfxDisplayList.h
#pragma once
#include "Runtime/GfxDevice/ThreadSharedObject.h"

namespace Orvex {

// A recorded piece of device commands that can be performed again; held by both threads.
class GfxDisplayList : public ThreadSharedObject {
public:
    // Performs the list once, with the current values of the properties it was recorded with.
    virtual void Call() = 0;
};

} // namespace Orvex
