// OrvexEngine/Api/ScriptBehaviour.h
#pragma once
// OrvexEngine.ScriptBehaviour for compiled game code: coroutines, delayed calls by name and print.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/BehaviourClasses.h"

namespace OrvexEngine {

// Lets compiled game code drive a script behaviour through a typed handle: it starts and stops
// coroutines, schedules method calls by name and prints. Each public member other than the
// construction helpers first sets up an EngineFrame, which carries the class name, the managed
// member name and the argument count, and then forwards to the runtime's ScriptBehaviourLayout.
// The frame is a local variable, so it lives until the forwarded call has returned. Instance
// members reach the layout through Members(), while print is static and needs no object. The
// registration at the end lists these members under their managed names and uses Pick to choose
// between overloads.
class ScriptBehaviour : public Behaviour {
public:
    using Layout = Orvex::ScriptBehaviourLayout;
    static constexpr const char* kClassName = "ScriptBehaviour";
    // The handle an invoker passes for a reference argument of this class.
    static ScriptBehaviour FromManagedReference(Orvex::ManagedObject* object) {
        // The cast is not tested at run time, so the object must already be a ScriptBehaviour or a
        // class built on it. A null reference stays null and gives a null handle.
        return ScriptBehaviour(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;
    // The pointer goes to EngineObjectLayout and from there to the ComponentLayout pointer handed
    // to Behaviour. Both casts are settled at compile time; null stays null.
    explicit ScriptBehaviour(Orvex::ScriptBehaviourLayout* layout)
        : Behaviour(static_cast<Orvex::ComponentLayout*>(static_cast<Orvex::EngineObjectLayout*>(layout))) {}

    // Null when the routine ended in its first step or could not start.
    Orvex::CoroutineLayout* StartCoroutine(IEnumerator routine) const {
        EngineFrame<"ScriptBehaviour", "StartCoroutine", 1> frame;
        return Members().StartCoroutine(routine.object);
    }
    // Takes the same routine as the overload above but forwards to a runtime entry of its own, and
    // the frame carries that separate name.
    Orvex::CoroutineLayout* StartCoroutine_Auto(IEnumerator routine) const {
        EngineFrame<"ScriptBehaviour", "StartCoroutine_Auto", 1> frame;
        return Members().StartCoroutine_Auto(routine.object);
    }
    Orvex::CoroutineLayout* StartCoroutine(String methodName) const {
        EngineFrame<"ScriptBehaviour", "StartCoroutine", 1> frame;
        // The cast turns the name into a ManagedString pointer before the layout's overloads are
        // considered, so a name is not taken for a routine object.
        return Members().StartCoroutine(static_cast<Orvex::ManagedString*>(methodName));
    }
    // The value is a managed reference, so a number or a struct has to be boxed by the caller
    // first.
    Orvex::CoroutineLayout* StartCoroutine(String methodName, Orvex::ManagedObject* value) const {
        EngineFrame<"ScriptBehaviour", "StartCoroutine", 2> frame;
        return Members().StartCoroutine(static_cast<Orvex::ManagedString*>(methodName), value);
    }
    // StartCoroutine can return null, and such a handle is passed on here without a test.
    void StopCoroutine(Orvex::CoroutineLayout* routine) const {
        EngineFrame<"ScriptBehaviour", "StopCoroutine", 1> frame;
        Members().StopCoroutine(routine);
    }
    // The coroutine this behaviour started from that routine.
    void StopCoroutine(IEnumerator routine) const {
        EngineFrame<"ScriptBehaviour", "StopCoroutine", 1> frame;
        Members().StopCoroutine(routine.object);
    }
    void StopCoroutine(String methodName) const {
        EngineFrame<"ScriptBehaviour", "StopCoroutine", 1> frame;
        Members().StopCoroutine(static_cast<Orvex::ManagedString*>(methodName));
    }
    void StopAllCoroutines() const {
        EngineFrame<"ScriptBehaviour", "StopAllCoroutines", 0> frame;
        Members().StopAllCoroutines();
    }
    void Invoke(String methodName, float time) const {
        EngineFrame<"ScriptBehaviour", "Invoke", 2> frame;
        Members().Invoke(methodName, time);
    }
    // Both numbers are floats, so swapping the delay and the repeat value still compiles; keep the
    // order time, then repeatRate.
    void InvokeRepeating(String methodName, float time, float repeatRate) const {
        EngineFrame<"ScriptBehaviour", "InvokeRepeating", 3> frame;
        Members().InvokeRepeating(methodName, time, repeatRate);
    }
    void CancelInvoke(String methodName) const {
        EngineFrame<"ScriptBehaviour", "CancelInvoke", 1> frame;
        Members().CancelInvoke(methodName);
    }
    // Named after the managed property, while the frame and the registration use its accessor
    // name, set_useGUILayout.
    void useGUILayout(bool value) const {
        EngineFrame<"ScriptBehaviour", "set_useGUILayout", 1> frame;
        Members().SetUseGUILayout(value);
    }
    static void print(Orvex::ManagedObject* message) {
        EngineFrame<"ScriptBehaviour", "print", 1> frame;
        Orvex::ScriptBehaviourLayout::print(message);
    }

private:
    Orvex::ScriptBehaviourLayout& Members() const { return MembersAs<Orvex::ScriptBehaviourLayout>(); }
};

} // namespace OrvexEngine

namespace OrvexEngine {
// Names the pointer type that the coroutine signatures below use. A specialization has to be
// declared before its first use, so this stays above the registration.
template <>
inline constexpr const char* kManagedName<Orvex::CoroutineLayout*> = "OrvexEngine.Coroutine";
} // namespace OrvexEngine

// Its constructor, like every engine base's, is Object's that sets nothing.
ORVEX_API_MEMBERS(
    ScriptBehaviour, Method<".ctor">(&ScriptBehaviour::Construct),
    Method<"StartCoroutine">(
        Pick<Orvex::CoroutineLayout*(IEnumerator) const>(&ScriptBehaviour::StartCoroutine)),
    Method<"StartCoroutine_Auto">(&ScriptBehaviour::StartCoroutine_Auto),
    Method<"StartCoroutine">(Pick<Orvex::CoroutineLayout*(String) const>(&ScriptBehaviour::StartCoroutine)),
    Method<"StartCoroutine">(
        Pick<Orvex::CoroutineLayout*(String, Orvex::ManagedObject*) const>(&ScriptBehaviour::StartCoroutine)),
    Method<"StopCoroutine">(Pick<void(Orvex::CoroutineLayout*) const>(&ScriptBehaviour::StopCoroutine)),
    Method<"StopCoroutine">(Pick<void(String) const>(&ScriptBehaviour::StopCoroutine)),
    Method<"StopCoroutine">(Pick<void(IEnumerator) const>(&ScriptBehaviour::StopCoroutine)),
    Setter<"set_useGUILayout">(&ScriptBehaviour::useGUILayout),
    Method<"StopAllCoroutines">(&ScriptBehaviour::StopAllCoroutines),
    Method<"Invoke">(&ScriptBehaviour::Invoke), Method<"InvokeRepeating">(&ScriptBehaviour::InvokeRepeating),
    Method<"CancelInvoke">(&ScriptBehaviour::CancelInvoke), Method<"print">(&ScriptBehaviour::print))
