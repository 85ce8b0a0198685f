// OrvexEngine/Api/Animator.h
#pragma once
// OrvexEngine.Animator for compiled game code: bool and trigger parameters by name, a jump to a
// state, the current state's information, a manual update, leaving playback, its controller and
// the name hash that states, tags and parameters share. Each member calls the engine assembly's.
#include "OrvexEngine/AnimatorClasses.h"
#include "OrvexEngine/Api/AnimatorStateInfo.h"
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/RuntimeAnimatorController.h"

namespace OrvexEngine {

class Animator : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Animator";
    static Animator FromManagedReference(Orvex::ManagedObject* object) {
        return Animator(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    // A parameter that is missing, of another type or driven by a curve is left alone and warned about.
    void SetBool(String name, bool value) const {
        EngineFrame<"Animator", "SetBool", 2> frame;
        Members().SetBool(name, value);
    }
    void SetTrigger(String name) const {
        EngineFrame<"Animator", "SetTrigger", 1> frame;
        Members().SetTrigger(name);
    }
    void ResetTrigger(String name) const {
        EngineFrame<"Animator", "ResetTrigger", 1> frame;
        Members().ResetTrigger(name);
    }
    // All zeros for a layer the controller lacks.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
        EngineFrame<"Animator", "GetCurrentAnimatorStateInfo", 1> frame;
        AnimatorStateInfo info;
        static_cast<Orvex::AnimatorStateInfoLayout&>(info) = Members().GetCurrentAnimatorStateInfo(layerIndex);
        return info;
    }
    // On the first layer that holds the state; a state that is already current plays on, another
    // starts from its beginning.
    void Play(String stateName) const {
        EngineFrame<"Animator", "Play", 1> frame;
        Members().PlayName(stateName);
    }
    // Layer -1: the first layer that holds the state; the time -infinity as above.
    void Play(String stateName, int32_t layer, float normalizedTime) const {
        EngineFrame<"Animator", "Play", 3> frame;
        Members().PlayNamed(stateName, layer, normalizedTime);
    }
    void Play(int32_t stateNameHash, int32_t layer, float normalizedTime) const {
        EngineFrame<"Animator", "Play", 3> frame;
        Members().Play(stateNameHash, layer, normalizedTime);
    }
    void StopPlayback() const {
        EngineFrame<"Animator", "StopPlayback", 0> frame;
        Members().StopPlayback();
    }
    RuntimeAnimatorController runtimeAnimatorController() const {
        EngineFrame<"Animator", "get_runtimeAnimatorController", 0> frame;
        return RuntimeAnimatorController(Members().GetRuntimeAnimatorController());
    }
    // Both passes now, advanced by deltaTime whatever the update mode.
    void Update(float deltaTime) const {
        EngineFrame<"Animator", "Update", 1> frame;
        Members().Update(deltaTime);
    }
    // The CRC-32 of the name's UTF-8 bytes; 0 for null or empty.
    static int32_t StringToHash(String name) {
        EngineFrame<"Animator", "StringToHash", 1> frame;
        return Orvex::AnimatorLayout::StringToHash(name);
    }

private:
    Orvex::AnimatorLayout& Members() const { return MembersAs<Orvex::AnimatorLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Animator, Method<"SetBool">(&Animator::SetBool), Method<"SetTrigger">(&Animator::SetTrigger),
                  Method<"ResetTrigger">(&Animator::ResetTrigger),
                  Method<"GetCurrentAnimatorStateInfo">(&Animator::GetCurrentAnimatorStateInfo),
                  Method<"Play">(Pick<void(String) const>(&Animator::Play)),
                  Method<"Play">(Pick<void(String, int32_t, float) const>(&Animator::Play)),
                  Method<"Play">(Pick<void(int32_t, int32_t, float) const>(&Animator::Play)),
                  Method<"StopPlayback">(&Animator::StopPlayback),
                  Getter<"get_runtimeAnimatorController">(&Animator::runtimeAnimatorController),
                  Method<"Update">(&Animator::Update), Method<"StringToHash">(&Animator::StringToHash))
