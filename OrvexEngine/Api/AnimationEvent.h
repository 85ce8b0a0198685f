// OrvexEngine/Api/AnimationEvent.h
#pragma once
// OrvexEngine.AnimationEvent for compiled game code: the event a handler of a clip's event
// receives (readable during the call only) or one a script builds.
#include "OrvexEngine/AnimationEventClass.h"
#include "OrvexEngine/Api/AnimationState.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

// Lets game code read the event a clip fires, or build one and fill in its values. The wrapper
// holds one pointer, and its accessors share a pattern: open an EngineFrame naming the managed
// member, reach the object through Members(), then forward the call. Members() checks the
// reference before using it, so the accessors need no null test of their own. A property is a pair
// of overloads with one name, the reader without arguments and the writer with one, which is why
// the table at the end has to spell out the type of each.
class AnimationEvent {
public:
    using Layout = Orvex::AnimationEventLayout;
    static constexpr const char* kClassName = "AnimationEvent";
    // The cast is not checked at run time, so the caller must already know that the object is an
    // AnimationEvent.
    static AnimationEvent FromManagedReference(Orvex::ManagedObject* object) {
        return AnimationEvent(static_cast<Layout*>(object));
    }

    // Explicit, so a bare layout pointer does not turn into an event unnoticed. Without an
    // argument the wrapper is null, and its accessors then stop at the check in Members().
    explicit AnimationEvent(Layout* layout = nullptr) : m_Layout(layout) {}

    // "new AnimationEvent()": every value empty, owned by the new object.
    static AnimationEvent New() {
        AnimationEvent event(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<AnimationEvent>())));
        EngineFrame<"AnimationEvent", ".ctor", 0> frame;
        // Construct has to run before the event is returned, since the steps above only allocate
        // the object and open the frame.
        event.Members().Construct();
        return event;
    }

    // A null state outside a state's firing.
    AnimationState animationState() const {
        // The last template argument is the managed parameter count: 0 for a getter, 1 for a
        // setter. The frame is opened before Members() is called, so the null check runs inside it
        // too.
        EngineFrame<"AnimationEvent", "get_animationState", 0> frame;
        // The engine answers a more general type, and the cast gives it back the layout that
        // AnimationState wraps. A null result stays null through the cast, so callers can test the
        // returned state as a bool.
        return AnimationState(static_cast<AnimationState::Layout*>(Members().GetAnimationState()));
    }
    Object objectReferenceParameter() const {
        EngineFrame<"AnimationEvent", "get_objectReferenceParameter", 0> frame;
        return Object(Members().GetObjectReferenceParameter());
    }
    // A destroyed object is stored as none.
    void objectReferenceParameter(Object value) const {
        EngineFrame<"AnimationEvent", "set_objectReferenceParameter", 1> frame;
        // ToManagedObject yields the general managed type, so it is cast down to the engine object
        // layout that the setter takes.
        Members().SetObjectReferenceParameter(static_cast<Orvex::EngineObjectLayout*>(value.ToManagedObject()));
    }
    float time() const {
        EngineFrame<"AnimationEvent", "get_time", 0> frame;
        return Members().GetTime();
    }
    void time(float value) const {
        EngineFrame<"AnimationEvent", "set_time", 1> frame;
        Members().SetTime(value);
    }
    String functionName() const {
        EngineFrame<"AnimationEvent", "get_functionName", 0> frame;
        return Members().GetFunctionName();
    }
    void functionName(String value) const {
        EngineFrame<"AnimationEvent", "set_functionName", 1> frame;
        Members().SetFunctionName(value);
    }
    String stringParameter() const {
        EngineFrame<"AnimationEvent", "get_stringParameter", 0> frame;
        return Members().GetStringParameter();
    }
    void stringParameter(String value) const {
        EngineFrame<"AnimationEvent", "set_stringParameter", 1> frame;
        Members().SetStringParameter(value);
    }
    // Has its own engine calls, apart from those of stringParameter, so use the accessor that
    // matches the managed property meant.
    String data() const {
        EngineFrame<"AnimationEvent", "get_data", 0> frame;
        return Members().GetData();
    }
    void data(String value) const {
        EngineFrame<"AnimationEvent", "set_data", 1> frame;
        Members().SetData(value);
    }
    float floatParameter() const {
        EngineFrame<"AnimationEvent", "get_floatParameter", 0> frame;
        return Members().GetFloatParameter();
    }
    void floatParameter(float value) const {
        EngineFrame<"AnimationEvent", "set_floatParameter", 1> frame;
        Members().SetFloatParameter(value);
    }
    int32_t intParameter() const {
        EngineFrame<"AnimationEvent", "get_intParameter", 0> frame;
        return Members().GetIntParameter();
    }
    void intParameter(int32_t value) const {
        EngineFrame<"AnimationEvent", "set_intParameter", 1> frame;
        Members().SetIntParameter(value);
    }
    // Passed in both directions as a plain integer, with no enum conversion or range check in this
    // wrapper.
    int32_t messageOptions() const {
        EngineFrame<"AnimationEvent", "get_messageOptions", 0> frame;
        return Members().GetMessageOptions();
    }
    void messageOptions(int32_t value) const {
        EngineFrame<"AnimationEvent", "set_messageOptions", 1> frame;
        Members().SetMessageOptions(value);
    }

    // Skips the check in Members(), so a null event can still be passed on as a null managed
    // object.
    operator Orvex::ManagedObject*() const { return m_Layout; }

private:
    Orvex::AnimationEventMembers& Members() const {
        // Must stay ahead of the next line, which dereferences the pointer.
        Object::RequireReference(m_Layout);
        // Views the same object through the type that carries the get and set functions; nothing
        // is copied, so writes reach the event itself.
        return static_cast<Orvex::AnimationEventMembers&>(*m_Layout);
    }

    // Copying the wrapper copies just this pointer, so copies refer to one event and see each
    // other's changes. There is no destructor to release it: the object lives on the managed heap.
    Layout* m_Layout;
};

} // namespace OrvexEngine

// The casts choose between overloads that share a name. For time, "float () const" selects the
// reader and "void (float) const" the writer; without a cast the name alone would stand for both.
// animationState needs none because it has a single, read-only form.
ORVEX_API_MEMBERS(AnimationEvent,
                  DeclaredInstance<".ctor", void() const, AnimationEvent>(),
                  Getter<"get_animationState">(&AnimationEvent::animationState),
                  Getter<"get_objectReferenceParameter">(static_cast<Object (AnimationEvent::*)() const>(&AnimationEvent::objectReferenceParameter)),
                  Setter<"set_objectReferenceParameter">(static_cast<void (AnimationEvent::*)(Object) const>(&AnimationEvent::objectReferenceParameter)),
                  Getter<"get_time">(static_cast<float (AnimationEvent::*)() const>(&AnimationEvent::time)),
                  Setter<"set_time">(static_cast<void (AnimationEvent::*)(float) const>(&AnimationEvent::time)),
                  Getter<"get_functionName">(static_cast<String (AnimationEvent::*)() const>(&AnimationEvent::functionName)),
                  Setter<"set_functionName">(static_cast<void (AnimationEvent::*)(String) const>(&AnimationEvent::functionName)),
                  Getter<"get_stringParameter">(static_cast<String (AnimationEvent::*)() const>(&AnimationEvent::stringParameter)),
                  Setter<"set_stringParameter">(static_cast<void (AnimationEvent::*)(String) const>(&AnimationEvent::stringParameter)),
                  Getter<"get_data">(static_cast<String (AnimationEvent::*)() const>(&AnimationEvent::data)),
                  Setter<"set_data">(static_cast<void (AnimationEvent::*)(String) const>(&AnimationEvent::data)),
                  Getter<"get_floatParameter">(static_cast<float (AnimationEvent::*)() const>(&AnimationEvent::floatParameter)),
                  Setter<"set_floatParameter">(static_cast<void (AnimationEvent::*)(float) const>(&AnimationEvent::floatParameter)),
                  Getter<"get_intParameter">(static_cast<int32_t (AnimationEvent::*)() const>(&AnimationEvent::intParameter)),
                  Setter<"set_intParameter">(static_cast<void (AnimationEvent::*)(int32_t) const>(&AnimationEvent::intParameter)),
                  Getter<"get_messageOptions">(static_cast<int32_t (AnimationEvent::*)() const>(&AnimationEvent::messageOptions)),
                  Setter<"set_messageOptions">(static_cast<void (AnimationEvent::*)(int32_t) const>(&AnimationEvent::messageOptions)))
