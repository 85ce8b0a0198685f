// OrvexEngine/Api/AnimationState.h
#pragma once
// OrvexEngine.AnimationState for compiled game code: one clip's playback inside a legacy
// animation, rewound or moved by setting its time and reversed by a negative speed.
#include "OrvexEngine/AnimationStateClass.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/TrackedReference.h"

namespace OrvexEngine {

// Controls one clip's playback through a handle to the engine's state object. Time and speed can
// be read and set, while length and name are read only. Each of these accessors opens its
// EngineFrame and then goes through Members(), which checks the reference first. A lookup that
// found nothing can yield a null state, so test it as a bool before use.
class AnimationState : public TrackedReference {
public:
    using Layout = Orvex::AnimationStateLayout;
    static constexpr const char* kClassName = "AnimationState";
    static AnimationState FromManagedReference(Orvex::ManagedObject* object) {
        return AnimationState(static_cast<Layout*>(object));
    }

    // The pointer is given to the base and also kept here with its exact type, so Members() needs
    // no cast. Both must refer to the same object.
    explicit AnimationState(Layout* layout = nullptr) : TrackedReference(layout), m_State(layout) {}

    // The time since the state started, not wrapped into the clip.
    float time() const {
        EngineFrame<"AnimationState", "get_time", 0> frame;
        return Members().GetTime();
    }
    void time(float value) const {
        EngineFrame<"AnimationState", "set_time", 1> frame;
        Members().SetTime(value);
    }
    float speed() const {
        EngineFrame<"AnimationState", "get_speed", 0> frame;
        return Members().GetSpeed();
    }
    void speed(float value) const {
        EngineFrame<"AnimationState", "set_speed", 1> frame;
        Members().SetSpeed(value);
    }
    float length() const {
        EngineFrame<"AnimationState", "get_length", 0> frame;
        return Members().GetLength();
    }
    String name() const {
        EngineFrame<"AnimationState", "get_name", 0> frame;
        return Members().GetName();
    }

    // Tests only whether the pointer is null and makes no engine call, so it can be used on a
    // state that the accessors would refuse.
    explicit operator bool() const { return m_State != nullptr; }

private:
    Layout& Members() const {
        // Has to come before the dereference below.
        Object::RequireReference(m_State);
        return *m_State;
    }

    Layout* m_State;
};

} // namespace OrvexEngine

// time and speed need casts to separate reader from writer; length and name have one form each.
ORVEX_API_MEMBERS(AnimationState, Getter<"get_time">(static_cast<float (AnimationState::*)() const>(&AnimationState::time)),
                  Setter<"set_time">(static_cast<void (AnimationState::*)(float) const>(&AnimationState::time)),
                  Getter<"get_speed">(static_cast<float (AnimationState::*)() const>(&AnimationState::speed)),
                  Setter<"set_speed">(static_cast<void (AnimationState::*)(float) const>(&AnimationState::speed)),
                  Getter<"get_length">(&AnimationState::length), Getter<"get_name">(&AnimationState::name))
