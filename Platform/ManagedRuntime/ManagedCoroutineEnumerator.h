// Platform/ManagedRuntime/ManagedCoroutineEnumerator.h
#pragma once
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"

namespace Orvex {

// The IEnumerator that a coroutine method answers: MoveNext runs the body to its next co_yield
// (true) or to its end (false, and every later call too); Current is the last value yielded, null
// before the first. The frame lives in collector memory that this object references, so what the
// body holds across a yield stays alive with it; the frame is destroyed when the body ends, throws
// or, still suspended, when this object is finalized.
struct ManagedCoroutineEnumerator : ManagedObject {
    void* m_Frame;
    ManagedObject* m_Current;
    // The script frame of the call that made the coroutine, the body's frame in each step.
    ManagedScriptFrame m_Origin;

    // An exception thrown by the body ends it and propagates to the caller.
    bool MoveNext();
    ManagedObject* GetCurrent() { return m_Current; }
    void Finalize();

private:
    void DestroyFrame();
};

} // namespace Orvex
