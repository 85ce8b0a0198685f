// Assets/startup/TumbleWeedIndiv.h
#pragma once
// A tumbleweed rolling across a track: pushed once a second while its body moves, and put back
// near where it started once it has been out of view for a while.
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct TumbleWeedIndiv : Orvex::ScriptBehaviourLayout {
    static constexpr float kPush = 1.8f;
    static constexpr float kSideways = 0.2f;
    static constexpr float kResetSeconds = 3.0f;

    OrvexEngine::Vector3 startPosition;
    bool forward;
    float xRange;
    float yRange;
    float zRange;
    float NegxRange;
    float NegyRange;
    float NegzRange;
    bool allowMove;

    void Construct();
    void Start();
    void PushWeed();
    void OnBecameVisible();
    void OnBecameInvisible();
    // Back near the start unless it came into view again meanwhile.
    Orvex::ManagedCoroutine ResetWhenUnseen();
};

} // namespace Game
