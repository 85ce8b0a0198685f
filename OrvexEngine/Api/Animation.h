// OrvexEngine/Api/Animation.h
#pragma once
// OrvexEngine.Animation for compiled game code: play a legacy animation's clip by name or its
// default clip, stop and sample it, ask whether it plays, and reach a clip's state by name.
#include "OrvexEngine/AnimationClass.h"
#include "OrvexEngine/Api/AnimationState.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/IndexedEnumerator.h"
#include "OrvexEngine/Api/String.h"

namespace OrvexEngine {

// OrvexEngine.PlayMode: which playing states a clip that starts stops.
enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };
template <>
inline constexpr const char* kManagedName<PlayMode> = "OrvexEngine.PlayMode";

class Animation : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Animation";
    static Animation FromManagedReference(Orvex::ManagedObject* object) {
        return Animation(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    // Always true; an unknown name is reported in the log.
    bool Play(String animation, PlayMode mode = PlayMode::StopSameLayer) const {
        EngineFrame<"Animation", "Play", 2> frame;
        return Members().Play(animation, static_cast<int32_t>(mode));
    }
    // The default clip; false without one.
    bool Play() const {
        EngineFrame<"Animation", "Play", 0> frame;
        return Members().PlayDefault();
    }
    void Stop() const {
        EngineFrame<"Animation", "Stop", 0> frame;
        Members().Stop();
    }
    void Sample() const {
        EngineFrame<"Animation", "Sample", 0> frame;
        Members().Sample();
    }
    bool IsPlaying(String name) const {
        EngineFrame<"Animation", "IsPlaying", 1> frame;
        return Members().IsPlaying(name);
    }
    bool isPlaying() const {
        EngineFrame<"Animation", "get_isPlaying", 0> frame;
        return Members().GetIsPlaying();
    }
    // A null state when no clip has the name.
    AnimationState operator[](String name) const {
        EngineFrame<"Animation", "get_Item", 1> frame;
        return AnimationState(static_cast<AnimationState::Layout*>(Members().GetItem(name)));
    }
    // Each state in turn, as AnimationEnumerator steps it.
    IEnumerator GetEnumerator() const {
        EngineFrame<"Animation", "GetEnumerator", 0> frame;
        return IEnumerator(static_cast<Orvex::AnimationEnumeration&>(Members()).GetEnumerator());
    }

private:
    Orvex::AnimationLayout& Members() const { return MembersAs<Orvex::AnimationLayout>(); }
};

// Animation.Enumerator over the enumerator an animation answers: its states' wrappers, first to
// last; Current raises "Animation State out of bounds!" before the first step and after the last.
using AnimationEnumerator = IndexedEnumerator<Orvex::AnimationEnumeratorLayout, "Animation/Enumerator">;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Animation,
                  Method<"Play">(static_cast<bool (Animation::*)(String, PlayMode) const>(&Animation::Play))
                      .Defaulting(1),
                  Method<"Play">(static_cast<bool (Animation::*)() const>(&Animation::Play)),
                  Method<"Stop">(&Animation::Stop), Method<"Sample">(&Animation::Sample),
                  Method<"IsPlaying">(&Animation::IsPlaying), Getter<"get_isPlaying">(&Animation::isPlaying),
                  Method<"get_Item">(&Animation::operator[]), Method<"GetEnumerator">(&Animation::GetEnumerator))
ORVEX_API_MEMBERS(AnimationEnumerator, Method<"MoveNext">(&AnimationEnumerator::MoveNext),
                  Getter<"get_Current">(&AnimationEnumerator::Current), Method<"Reset">(&AnimationEnumerator::Reset))
