// Assets/race/car/CarCollisionEffectHandler.cpp
#include "Assets/race/car/CarCollisionEffectHandler.h"

#include "Assets/race/car/CarCollisionParticleHandler.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {
namespace {

// The values must rise with the index, because ImpactClass searches from the top. Each call makes
// a new array, so the car and wall thresholds can differ.
ArrayOf<float>* Thresholds() {
    auto* thresholds = static_cast<ArrayOf<float>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<float>(), 3));
    float* at = thresholds->begin();
    at[0] = 1.5f;
    at[1] = 5.0f;
    at[2] = 10.0f;
    return thresholds;
}

// A missing array or one too short for the class gives an empty object. Negative indexes are not
// checked here; OnCollisionEnter leaves before this call for them.
OrvexEngine::Object ClipOf(ArrayOf<OrvexEngine::Object>* clips, int32_t index) {
    if (clips == nullptr || index >= clips->end() - clips->begin())
        return OrvexEngine::Object();
    return clips->begin()[index];
}

} // namespace

void CarCollisionEffectHandler::Construct() {
    m_impactThreshold = Thresholds();
    m_impactThreshold_CarVsWall = Thresholds();
}

// Handler and container come from the one component in the settings. Without it both stay empty,
// and impacts then make only their sound.
void CarCollisionEffectHandler::Awake() {
    GameSettings* settings = GameSettings::GetInstance();
    const OrvexEngine::Component shared = settings != nullptr ? settings->carCollisionParticleHandler : OrvexEngine::Component();
    m_impactParticleHandler = shared ? shared.gameObject().GetComponent<CarCollisionParticleHandler>() : nullptr;
    m_impactParticleContainer = shared ? shared.transform() : OrvexEngine::Transform();
}

int32_t CarCollisionEffectHandler::ImpactClass(ArrayOf<float>* thresholds, float speed) {
    if (thresholds == nullptr)
        return -1;
    // The comparison is strict: with the default thresholds 1.5 gives -1, 5 gives 0, 5.1 gives 1
    // and 12 gives 2.
    for (int32_t i = static_cast<int32_t>(thresholds->end() - thresholds->begin()) - 1; i >= 0; --i)
        if (speed > thresholds->begin()[i])
            return i;
    return -1;
}

void CarCollisionEffectHandler::OnCollisionEnter(OrvexEngine::Collision collision) {
    const OrvexEngine::GameObject other = collision.gameObject();
    if (!other)
        return;
    const int32_t layer = other.layer();
    if (layer != kCarLayer && layer != kWallLayer)
        return;
    ArrayOf<OrvexEngine::Object>* sounds = layer == kCarLayer ? m_soundToPlay : m_soundToPlay_CarVsWall;
    const int32_t impact =
        ImpactClass(layer == kCarLayer ? m_impactThreshold : m_impactThreshold_CarVsWall, collision.relativeVelocity().magnitude());
    if (impact < 0)
        return;
    GameSettings* settings = GameSettings::GetInstance();
    // Missing settings count as fast hardware, so the particles still fire.
    if ((settings == nullptr || !settings->slowHardware) && m_impactParticleContainer &&
        m_impactParticleHandler != nullptr) {
        auto* contacts = reinterpret_cast<ArrayOf<OrvexEngine::ContactPoint>*>(collision.contacts());
        // The container moves before the emitters fire, so the particles appear at the first
        // contact. With no contacts they fire from wherever it was last placed.
        if (contacts != nullptr && contacts->begin() != contacts->end())
            m_impactParticleContainer.position(contacts->begin()->point());
        m_impactParticleHandler->FireImpactEffect(impact);
    }
    // The tag silences the hit only; the particles above have already fired.
    if (other.CompareTag("IgnoreMe"))
        return;
    const OrvexEngine::Object clip = ClipOf(sounds, impact);
    if (m_sourceToPlayFrom) {
        // A hit during a sound that is still playing is dropped, so rapid contacts do not restart
        // the clip.
        if (m_sourceToPlayFrom.isPlaying())
            return;
        m_sourceToPlayFrom.volume(settings != nullptr ? settings->GetSoundPlayVol() : 1.0f);
        m_sourceToPlayFrom.clip(OrvexEngine::AudioClip(clip));
        m_sourceToPlayFrom.Play();
    } else {
        // Without a source of its own, the car plays the clip at its position.
        OrvexEngine::AudioSource::PlayClipAtPoint(OrvexEngine::AudioClip(clip),
                                                  OrvexEngine::ScriptBehaviour(this).transform().position());
    }
}

} // namespace Game
