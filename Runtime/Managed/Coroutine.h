// Runtime/Managed/Coroutine.h
#pragma once
// A running script coroutine: the enumerator a script method answered, stepped by the engine
// whenever what it last yielded comes due, and kept by reference counts of its pending waits.
#include "Runtime/Managed/CoroutineList.h"

#include <cstdint>

namespace Orvex {

class AsyncOperation;
class Object;
class ScriptBehaviour;
struct ScriptingMethod;
struct ScriptingObject;

struct Coroutine {
    Coroutine() { listNode.coroutine = this; }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;

    // The enumerator lives in the handle only: engine memory holds no managed reference.
    ScriptingObject* GetEnumerator() const;
    bool IsInList() const { return listNode.IsInList(); }

    CoroutineListNode listNode;
    uint32_t enumeratorHandle = 0;
    // The method that made the enumerator; null when started from an enumerator.
    ScriptingMethod* method = nullptr;
    ScriptingMethod* moveNext = nullptr;
    ScriptingMethod* current = nullptr;
    // Null once stopped.
    ScriptBehaviour* owner = nullptr;
    // One per pending wait, one while running code steps it.
    int32_t refCount = 0;
    // A managed Coroutine object holds the record, which then outlives its end.
    bool heldByWrapper = false;
    bool done = false;
    // The one coroutine that waits for this one to end.
    Coroutine* waitingCoroutine = nullptr;
    Coroutine* waitingFor = nullptr;
    // Holds one reference on the operation until the record ends.
    AsyncOperation* asyncOperation = nullptr;
    // The operation's completion callback still holds a reference on this record.
    bool waitingForOperation = false;
};

// The first step runs inside the call; null when the enumerator cannot be stepped or the
// coroutine ended in that step.
Coroutine* CreateCoroutine(ScriptBehaviour& owner, ScriptingObject* enumerator, ScriptingMethod* method);
// A coroutine when the method's return type is IEnumerator, else null.
Coroutine* HandleCoroutineReturnValue(ScriptBehaviour& owner, ScriptingMethod* method,
                                      ScriptingObject* returned);
// A managed Coroutine object for the record; null for null.
ScriptingObject* WrapCoroutine(Coroutine* coroutine);
// The record a managed Coroutine object holds; null once it let go of it.
Coroutine* GetWrappedCoroutine(ScriptingObject* wrapper);

ScriptingObject* StartCoroutineFromEnumerator(ScriptBehaviour& owner, ScriptingObject* enumerator);
ScriptingObject* StartCoroutineByName(ScriptBehaviour& owner, const char* name, ScriptingObject* argument);

void StopCoroutineByName(ScriptBehaviour& owner, const char* name);
void StopCoroutineByEnumerator(ScriptBehaviour& owner, ScriptingObject* enumerator);
void StopCoroutineByRecord(ScriptBehaviour& owner, Coroutine* coroutine);
void StopAllCoroutines(ScriptBehaviour& owner);
// The managed wrapper lets go of the record.
void ReleaseCoroutine(Coroutine* coroutine);
// ReleaseCoroutine of the wrapper's record, which the wrapper then no longer holds.
void ReleaseWrappedCoroutine(ScriptingObject* wrapper);

// The callback of every wait; user data is the record. Refuses a record whose owner is not the object.
void ContinueCoroutine(Object* object, void* userData);
// The clean-up of every wait.
void ReleaseCoroutineReference(void* userData);

} // namespace Orvex
