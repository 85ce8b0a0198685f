// Runtime/PlayerLoop/Tests/CoroutineTestImage.h
#pragma once
// An engine image with the coroutine wait classes and a ScriptBehaviour whose coroutine methods
// call the internal calls, and a script class of coroutine bodies that record each step.
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace Orvex {

struct ManagedString;
struct ScriptingClass;
struct ScriptingMethod;

struct TestEngineBehaviour : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;

    ManagedObject* StartCoroutine_Auto(ManagedObject* routine);
    ManagedObject* StartCoroutine(ManagedString* methodName, ManagedObject* value);
    void StopCoroutine(ManagedString* methodName);
    void StopCoroutineViaEnumerator_Auto(ManagedObject* routine);
    void StopCoroutine_Auto(ManagedObject* routine);
    void StopAllCoroutines();
};

// Each body records "<name> <step>" as a player-loop step.
struct TestCoroutineRunner : TestEngineBehaviour {
    ManagedCoroutine YieldNullThrice();
    ManagedCoroutine WaitNoSeconds();
    ManagedCoroutine WaitEndOfFrame();
    ManagedCoroutine WaitFixedUpdate();
    // Starts Inner and waits for it.
    ManagedCoroutine Outer();
    ManagedCoroutine Inner();
    // Records its argument in LastFooArgument.
    ManagedCoroutine Foo(float value);
    ManagedCoroutine Forever();
    ManagedCoroutine Again();
    ManagedCoroutine EndAtOnce();
    // Raises an argument exception in its second step.
    ManagedCoroutine FailAfterYield();
    // Yields the value once.
    ManagedCoroutine YieldValue(ManagedObject* value);
    // Stops all coroutines of its component as soon as the value's wait is over.
    ManagedCoroutine YieldThenStop(ManagedObject* value);
};

struct CoroutineTestClasses {
    ScriptingClass* runner;
    ScriptingClass* scriptBehaviour;
    ScriptingClass* waitForSeconds;
    ScriptingClass* coroutine;
    ScriptingClass* asyncOperation;
    ScriptingClass* www;
    ScriptingMethod* startCoroutineAuto;
    ScriptingMethod* startCoroutine;
    ScriptingMethod* stopCoroutine;
    ScriptingMethod* stopCoroutineViaEnumerator;
    ScriptingMethod* stopCoroutineAuto;
    ScriptingMethod* stopAllCoroutines;
    ScriptingMethod* releaseCoroutine;
};

const CoroutineTestClasses& GetCoroutineTestClasses();
float LastFooArgument();

} // namespace Orvex
