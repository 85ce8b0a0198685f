// Assets/kit/Waits.cpp
#include "Assets/kit/Waits.h"

#include "OrvexEngine/Api/EngineClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace Game {

namespace {

// Makes the objects that game coroutines yield and runs the poll over a plain-function condition.
// The two wait classes are looked up once, on first use, and a missing class gives null.
Orvex::ManagedObject* NewEngineObject(Orvex::ManagedClass* klass) {
    return klass != nullptr ? Orvex::ManagedHeap::NewObject(klass) : nullptr;
}

} // namespace

Orvex::ManagedCoroutine Poll(PollCondition condition, int64_t timeoutMilliseconds) {
    const int64_t start = FrameTimeMilliseconds();
    while (!condition.test(condition.object)) {
        // Reached only when the condition has just failed, so a condition that holds at the
        // deadline still wins. A time-out of 0 ends at the first failed look.
        if (timeoutMilliseconds >= 0 && FrameTimeMilliseconds() - start >= timeoutMilliseconds)
            co_return;
        co_yield OrvexEngine::WaitForSeconds(kPollIntervalSeconds);
    }
}

Orvex::ManagedObject* WaitForEndOfFrame() {
    static Orvex::ManagedClass* const waitClass = OrvexEngine::FindEngineClass("WaitForEndOfFrame");
    return NewEngineObject(waitClass);
}

Orvex::ManagedObject* WaitForFixedUpdate() {
    static Orvex::ManagedClass* const waitClass = OrvexEngine::FindEngineClass("WaitForFixedUpdate");
    return NewEngineObject(waitClass);
}

} // namespace Game
