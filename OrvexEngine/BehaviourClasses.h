// OrvexEngine/BehaviourClasses.h
#pragma once
// OrvexEngine.ScriptBehaviour's members (delayed calls by name, coroutines, print, useGUILayout),
// the coroutine handle with its release, and the yield instructions a coroutine answers to say how
// long it waits. Scripts derive from the layouts; the script host reads the waits' fields and the
// handle's record.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Orvex {

class ManagedImage;
struct ManagedString;

// OrvexEngine.Coroutine: made only by the engine, m_Ptr is the engine's record of the run.
struct CoroutineLayout : NativePointerLayout {
    // The wrapper is going away: the native record loses its holder.
    void ReleaseCoroutine();
    void Finalize();
};

// OrvexEngine.ScriptBehaviour: the base of every script component.
struct ScriptBehaviourLayout : EngineObjectLayout {
    void Invoke(ManagedString* methodName, float time);
    void InvokeRepeating(ManagedString* methodName, float time, float repeatRate);
    void CancelInvoke(ManagedString* methodName);
    // Null when the routine ended in its first step or could not start.
    CoroutineLayout* StartCoroutine(ManagedObject* routine);
    CoroutineLayout* StartCoroutine_Auto(ManagedObject* routine);
    CoroutineLayout* StartCoroutine(ManagedString* methodName, ManagedObject* value);
    CoroutineLayout* StartCoroutine(ManagedString* methodName);
    void StopCoroutine(ManagedString* methodName);
    void StopCoroutine(ManagedObject* routine);
    void StopCoroutine(CoroutineLayout* routine);
    void StopCoroutineViaEnumerator_Auto(ManagedObject* routine);
    void StopCoroutine_Auto(CoroutineLayout* routine);
    void StopAllCoroutines();
    void SetUseGUILayout(bool value);
    // Debug.Log of the message.
    static void print(ManagedObject* message);
};

struct WaitForSecondsLayout : ManagedObject {
    float m_Seconds;
};

// After the object hierarchy: ScriptBehaviour's members, YieldInstruction with its waits,
// Coroutine and the AsyncOperation class (whose members come with the loading classes).
void DefineBehaviourClasses(ManagedImage& image);

} // namespace Orvex
