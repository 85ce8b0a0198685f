// Assets/garage/MakeCarAnimationHandler.cpp
#include "Assets/garage/MakeCarAnimationHandler.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/startup/UISoundEffectPlayer.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace make_car_animation {

using VuxSoundEffect::EffectName;
using VuxSoundEffect::UISoundEffectPlayer;

// Carries out the steps of the car-making effect: one-shot sounds, the card change, the particles
// and the end. Each sound method plays one of the constants below, and SoundAllStop stops that
// same set. InitParticle hides the particle object until ParticlePlay shows it. OnStopAnimation
// closes the effect and is the only step that raises stopAnimation. The registration at the end
// publishes the methods under their names.
constexpr EffectName kOpenPanel = EffectName::CAR_BUY_OPEN;
constexpr EffectName kClosePanel = EffectName::CAR_BUY_CLOSE;
constexpr EffectName kMakeCar = EffectName::CAR_MAKE;
constexpr EffectName kOverLimitComplete = EffectName::LIMIT_BREAK_FINISH;
constexpr EffectName kShine = EffectName::LIGHT_CONDENSE;
// These pin the numbers behind the names: if the enum is reordered or an entry inserted before
// them, the build fails here instead of another clip playing.
static_assert(static_cast<int32_t>(kOpenPanel) == 46 && static_cast<int32_t>(kClosePanel) == 47);
static_assert(static_cast<int32_t>(kMakeCar) == 41 && static_cast<int32_t>(kOverLimitComplete) == 30);
static_assert(static_cast<int32_t>(kShine) == 65);

} // namespace make_car_animation

void MakeCarAnimationHandler::PlayOpenPanel() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(make_car_animation::kOpenPanel);
}

void MakeCarAnimationHandler::PlayClosePanel() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(make_car_animation::kClosePanel);
}

void MakeCarAnimationHandler::PlayMakeCar() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(make_car_animation::kMakeCar);
}

void MakeCarAnimationHandler::PlayOverLimitComplete() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(make_car_animation::kOverLimitComplete);
}

void MakeCarAnimationHandler::PlayShine() {
    VuxSoundEffect::UISoundEffectPlayer::PlayClip(make_car_animation::kShine);
}

void MakeCarAnimationHandler::ChangeCard() {
    InvokeIfSet(changeAnimationCard);
}

void MakeCarAnimationHandler::InitParticle() {
    if (particle)
        particle.gameObject().SetActive(false);
}

void MakeCarAnimationHandler::ParticlePlay() {
    if (!particle)
        return;
    // InitParticle may have left the object inactive, so it is activated before the particles are
    // started.
    particle.gameObject().SetActive(true);
    particle.Play();
}

void MakeCarAnimationHandler::SoundAllStop() {
    // Holds every sound the Play methods above can start. A sound added there must be added here
    // too, or it would play on after the effect ends.
    for (VuxSoundEffect::EffectName sound :
         {make_car_animation::kShine, make_car_animation::kOpenPanel, make_car_animation::kClosePanel,
          make_car_animation::kMakeCar, make_car_animation::kOverLimitComplete})
        VuxSoundEffect::UISoundEffectPlayer::StopClip(sound);
}

void MakeCarAnimationHandler::OnStopAnimation() {
    if (thisAnimator)
        thisAnimator.SetBool("isPlay", false);
    // The sounds stop before the listeners run, so a sound that a listener starts in response,
    // even one of these five, is not cut off.
    SoundAllStop();
    InvokeIfSet(stopAnimation);
}

// The clips reach the methods by name, so renaming one here means changing the clips that call it.
// Only ChangeAnimationCard is defined as a delegate here, since StopAnimation is
// GachaAnimationHandler's type.
ORVEX_SCRIPT_CLASS(MakeCarAnimationHandler) {
    DefineDelegate<Self::ChangeAnimationCard>(image, nameSpace, "MakeCarAnimationHandlerChangeAnimationCard");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "MakeCarAnimationHandler")
        ORVEX_SERIALIZED_FIELD(thisAnimator)
        ORVEX_SERIALIZED_FIELD(particle)
        ORVEX_FIELD(stopAnimation)
        ORVEX_FIELD(changeAnimationCard)
        ORVEX_METHOD(add_stopAnimation)
        ORVEX_METHOD(remove_stopAnimation)
        ORVEX_METHOD(add_changeAnimationCard)
        ORVEX_METHOD(remove_changeAnimationCard)
        ORVEX_METHOD(PlayOpenPanel)
        ORVEX_METHOD(PlayClosePanel)
        ORVEX_METHOD(PlayMakeCar)
        ORVEX_METHOD(PlayOverLimitComplete)
        ORVEX_METHOD(PlayShine)
        ORVEX_METHOD(ChangeCard)
        ORVEX_METHOD(InitParticle)
        ORVEX_METHOD(ParticlePlay)
        ORVEX_METHOD(SoundAllStop)
        ORVEX_METHOD(OnStopAnimation);
}

} // namespace Game
