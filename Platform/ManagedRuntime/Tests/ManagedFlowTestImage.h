// Platform/ManagedRuntime/Tests/ManagedFlowTestImage.h
#pragma once
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {

class ManagedClass;
class ManagedMethod;

// A compiled-in image of scripts that raise, call each other, serve as delegate targets and run
// coroutines, for the tests of exceptions, script frames, delegates and coroutines.

struct TestFlowScript : ManagedObject {
    int32_t m_Id;
    uint32_t m_HeldHandle;

    void Fail();
    // Calls Fail directly, in a frame of its own as an invocation would push.
    void CallFail();
    void ThrowOutOfRange();
    void ThrowInteger();
    void ThrowNonASCII();
    void RaiseNull();
    int32_t Succeed() { return 3; }
    void Record(int32_t value);
    static void RecordStatic(int32_t value);
    void ConstructAndFail();
    // Yields the boxed numbers 0 to count - 1.
    ManagedCoroutine Count(int32_t count);
    // Takes the object of its held handle, frees the handle, yields null, then yields the object.
    ManagedCoroutine HoldAcrossYield();
    // Yields null, then raises an ArgumentException; or throws a native exception.
    ManagedCoroutine FailAfterYield();
    ManagedCoroutine ThrowAfterYield();
};

struct TestFlowClasses {
    ManagedClass* script;
    ManagedClass* failingConstruction;
    ManagedClass* callback;
    ManagedClass* otherCallback;
    const ManagedMethod* fail;
    const ManagedMethod* callFail;
    const ManagedMethod* record;
    const ManagedMethod* recordStatic;
    const ManagedMethod* count;
    const ManagedMethod* failAfterYield;
    const ManagedMethod* throwAfterYield;
};

// Registers the image on first use; main thread only.
const TestFlowClasses& GetTestFlowClasses();

// The values Record received, each as target id * 100 + value (id 0 for the static one).
std::vector<int32_t>& GetRecordedCalls();
// Set by the destructor of a local that coroutine bodies hold across their yields.
std::atomic<int32_t>& GetDestroyedBodyCount();

} // namespace Orvex
