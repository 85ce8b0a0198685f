// Assets/race/car/CarCollisionEffectHandler.h
#pragma once
// A car's impacts against other cars and walls: sparks and debris by how hard the hit was, through
// the shared particle handler, and the impact's sound.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct CarCollisionParticleHandler;

struct CarCollisionEffectHandler : Orvex::ScriptBehaviourLayout {
    static constexpr int32_t kCarLayer = 12;
    static constexpr int32_t kWallLayer = 17;

    OrvexEngine::AudioSource m_sourceToPlayFrom;
    // Clips by impact class: soft, medium, hard.
    ArrayOf<OrvexEngine::Object>* m_soundToPlay;
    ArrayOf<OrvexEngine::Object>* m_soundToPlay_CarVsWall;
    ArrayOf<float>* m_impactThreshold;
    ArrayOf<float>* m_impactThreshold_CarVsWall;
    OrvexEngine::Transform m_impactParticleContainer;
    CarCollisionParticleHandler* m_impactParticleHandler;

    void Construct();
    void Awake();
    void OnCollisionEnter(OrvexEngine::Collision collision);

    // The highest class whose threshold the relative speed exceeds; -1 for none.
    static int32_t ImpactClass(ArrayOf<float>* thresholds, float speed);
};

} // namespace Game
