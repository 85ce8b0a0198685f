// OrvexEngine/Api/OrvexEvent.h
#pragma once
// OrvexEngine.Events for compiled game code: the serializable events a component fires (without an
// argument, or with one of type T0), their listener actions, and the method look-up that binds
// stored calls. Persistent calls run before the listeners added here, each in the order of adding.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <type_traits>

namespace OrvexEngine {

template <>
inline constexpr const char* kManagedName<Orvex::MethodInfoLayout*> = "System.Reflection.MethodInfo";

namespace Events {

// OrvexEngine.Events.OrvexAction: no arguments, no result.
struct OrvexAction : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "Events.OrvexAction";
    void Invoke() const { InvokeEngineDelegate(this); }
};

// OrvexEngine.Events.OrvexAction<T0>, of the delegate class made for the type argument.
template <typename T0>
struct OrvexActionOf : Orvex::ManagedDelegate {
    void Invoke(T0 arg0) const { InvokeEngineDelegate(this, arg0); }
};

// The slot an event passes for its argument: a reference as itself, a value by its address.
template <typename T0>
void* EventArgumentSlot(T0& value) {
    if constexpr (requires { value.ToManagedObject(); })
        return value.ToManagedObject();
    else if constexpr (std::is_pointer_v<T0>)
        return value;
    else
        return &value;
}

class OrvexEventBase {
public:
    using Layout = Orvex::OrvexEventBaseLayout;
    static constexpr const char* kClassName = "Events.OrvexEventBase";

    explicit OrvexEventBase(Layout* layout) : m_Layout(layout) {}
    Orvex::ManagedObject* ToManagedObject() const { return m_Layout; }

    // The event's type name twice, a blank between.
    Orvex::ManagedString* ToString() const {
        EngineFrame<"Events.OrvexEventBase", "ToString", 0> frame;
        return Require().ToString();
    }
    // Null when no instance method of that name, declared below the root class, takes the types.
    static Orvex::MethodInfoLayout* GetValidMethodInfo(Orvex::ManagedObject* obj, String functionName,
                                                       Orvex::ManagedArray* argumentTypes) {
        EngineFrame<"Events.OrvexEventBase", "GetValidMethodInfo", 3> frame;
        return Layout::GetValidMethodInfo(obj, functionName, argumentTypes);
    }

protected:
    Layout& Require() const {
        Object::RequireReference(m_Layout);
        return *m_Layout;
    }

    Layout* m_Layout;
};

class OrvexEvent : public OrvexEventBase {
public:
    using Layout = Orvex::OrvexEventLayout;
    static constexpr const char* kClassName = "Events.OrvexEvent";

    explicit OrvexEvent(Layout* layout) : OrvexEventBase(layout) {}
    // A new event without listeners.
    static OrvexEvent New() {
        EngineFrame<"Events.OrvexEvent", ".ctor", 0> frame;
        auto* layout = static_cast<Layout*>(Orvex::ManagedHeap::NewObject(Orvex::GetOrvexEventClass()));
        layout->Construct();
        return OrvexEvent(layout);
    }

    // Any delegate of the class OrvexAction, such as a kit delegate declared over it.
    template <typename Action>
    requires std::is_base_of_v<Orvex::ManagedDelegate, Action>
    void AddListener(Action* call) const {
        EngineFrame<"Events.OrvexEvent", "AddListener", 1> frame;
        Members().AddListenerVoid(call);
    }
    // Every listener with the action's target and method; a null action raises.
    template <typename Action>
    requires std::is_base_of_v<Orvex::ManagedDelegate, Action>
    void RemoveListener(Action* call) const {
        EngineFrame<"Events.OrvexEvent", "RemoveListener", 1> frame;
        Members().RemoveListenerVoid(call);
    }
    void Invoke() const {
        EngineFrame<"Events.OrvexEvent", "Invoke", 0> frame;
        Members().InvokeVoid();
    }

private:
    Layout& Members() const { return static_cast<Layout&>(Require()); }
};

// OrvexEngine.Events.OrvexEvent<T0>, for an event of a class derived from the instance for T0.
template <typename T0>
class OrvexEventOf : public OrvexEventBase {
public:
    using Layout = Orvex::OrvexEventLayout;

    explicit OrvexEventOf(Layout* layout) : OrvexEventBase(layout) {}

    // Any delegate of the class OrvexAction<T0> made for T0, such as a kit delegate declared over it.
    template <typename Action>
    requires std::is_base_of_v<Orvex::ManagedDelegate, Action>
    void AddListener(Action* call) const {
        EngineFrame<"Events.OrvexEvent`1", "AddListener", 1> frame;
        Members().AddListenerOne(call);
    }
    template <typename Action>
    requires std::is_base_of_v<Orvex::ManagedDelegate, Action>
    void RemoveListener(Action* call) const {
        EngineFrame<"Events.OrvexEvent`1", "RemoveListener", 1> frame;
        Members().RemoveListenerOne(call);
    }
    // A value is boxed anew for each invocation.
    void Invoke(T0 arg0) const {
        EngineFrame<"Events.OrvexEvent`1", "Invoke", 1> frame;
        Members().InvokeOne(EventArgumentSlot(arg0));
    }

private:
    Layout& Members() const { return static_cast<Layout&>(Require()); }
};

// The generic definitions' own signatures, for the check that holds the façade to the assembly.
struct GenericParameterT0 {};
struct GenericOrvexAction {
    static constexpr const char* kClassName = "Events.OrvexAction`1";
};
struct GenericOrvexEvent {
    static constexpr const char* kClassName = "Events.OrvexEvent`1";
};

} // namespace Events

template <>
inline constexpr const char* kManagedName<Events::GenericParameterT0> = "T0";
template <>
inline constexpr const char* kManagedName<Events::OrvexAction*> = "OrvexEngine.Events.OrvexAction";
template <>
inline constexpr const char* kManagedName<Events::OrvexActionOf<Events::GenericParameterT0>*> =
    "OrvexEngine.Events.OrvexAction`1<T0>";

} // namespace OrvexEngine

ORVEX_API_MEMBERS_OF(EventsOrvexAction, Events::OrvexAction, Method<"Invoke">(&Events::OrvexAction::Invoke))
ORVEX_API_MEMBERS_OF(EventsGenericOrvexAction, Events::GenericOrvexAction,
                     DeclaredInstance<"Invoke", void(Events::GenericParameterT0) const>())
ORVEX_API_MEMBERS_OF(EventsOrvexEventBase, Events::OrvexEventBase,
                     Method<"ToString">(&Events::OrvexEventBase::ToString),
                     Method<"GetValidMethodInfo">(&Events::OrvexEventBase::GetValidMethodInfo))
ORVEX_API_MEMBERS_OF(EventsOrvexEvent, Events::OrvexEvent, DeclaredInstance<".ctor", void() const>(),
                     DeclaredInstance<"AddListener", void(Events::OrvexAction*) const>(),
                     DeclaredInstance<"RemoveListener", void(Events::OrvexAction*) const>(),
                     Method<"Invoke">(&Events::OrvexEvent::Invoke))
ORVEX_API_MEMBERS_OF(
    EventsGenericOrvexEvent, Events::GenericOrvexEvent,
    DeclaredInstance<"AddListener", void(Events::OrvexActionOf<Events::GenericParameterT0>*) const>(),
    DeclaredInstance<"RemoveListener", void(Events::OrvexActionOf<Events::GenericParameterT0>*) const>(),
    DeclaredInstance<"Invoke", void(Events::GenericParameterT0) const>())
