// Assets/race/car/CarBaseLogicEffects.cpp
// The car's look and sound each frame: dust behind the wheels by terrain, skid marks on asphalt,
// spray in the rain, the engine and skid sounds, the shadow laid on the ground under the car, and
// the ghost's fade-in. One shared emitter of each kind serves all cars: it moves to the emitting
// point first, then emits.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/kit/Waits.h"
#include "Assets/race/car/ArraySlot.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarBodyRoll.h"
#include "Assets/race/control/CarRaceAnswers.h"
#include "Assets/race/car/ParticleEmission.h"
#include "Assets/race/car/TerrainType.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Physics.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Time.h"

#include <algorithm>
#include <cmath>

namespace Game {
namespace {

// A mask with only bit 16 set, so the shadow ray hits nothing but colliders on layer 16.
constexpr int32_t kGroundLayerMask = 1 << 16;
constexpr float kShadowRayLength = 16.0f;
constexpr float kGhostAlpha = 0.43f;
constexpr float kFrameRateSettleSeconds = 4.0f;
constexpr float kFrameRateWindowSeconds = 3.0f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

void EmitAt(OrvexEngine::Component emitter, OrvexEngine::Transform at, int32_t count) {
    if (!emitter || !at)
        return;
    emitter.transform().position(at.position());
    EmitParticles(emitter, count);
}

} // namespace

void CarBaseLogic::emitNitroBurst() {
    EmitAt(nitroBurstEmitter, dustEmitSource, 1);
}

void CarBaseLogic::UpdateParticleEffects() {
    const float dt = OrvexEngine::Time::deltaTime();
    // The dust rate grows with speed: 3 a second at standstill and 60 a second at speed 95.
    // Multiplying by the frame time keeps it independent of the frame rate.
    dustEmitCount += dt * (carCurrentSpeed * 0.01f + 0.05f) * 60.0f;
    skidEmitCount += dt * 45.0f;
    // This is more than a query: if the car has just tipped over, the call itself starts the crash
    // coroutine. The counters above have still advanced.
    if (HasCrashed())
        return;
    // At most one skid emission a frame, however long the frame.
    if (skidEmitCount >= 1.0f) {
        if (carGrounded && currentTerrainType == static_cast<int32_t>(TerrainType::Asphalt) && isSkidding)
            MakeSkidmarks();
        // Taking off one instead of zeroing keeps the fraction, so the average stays near 45 a
        // second. It is taken off even when the car isn't skidding, so no backlog of marks waits
        // for the next skid.
        skidEmitCount -= 1.0f;
    }
    if (carGrounded && dustEmitCount >= 1.0f) {
        EmitDust();
        dustEmitCount -= 1.0f;
    }
}

void CarBaseLogic::MakeSkidmarks() {
    // CheckFrameRate clears this flag for cars other than the local player's when the device is
    // slow.
    if (!skidMarkSafe)
        return;
    EmitAt(skidMarkEmitter, Slot(carTyres, 2), 1);
    EmitAt(skidMarkEmitter, Slot(carTyres, 3), 1);
}

void CarBaseLogic::EmitDust() {
    // The terrain's emitter is required even for the rain effects below, which use emitters of
    // their own.
    if (carCurrentSpeed < 2.0f || !dustEmitter)
        return;
    const auto terrain = static_cast<TerrainType>(currentTerrainType);
    if (terrain == TerrainType::Sand && RainOn()) {
        RainSandDustEmit();
    } else if (terrain == TerrainType::Asphalt && RainOn()) {
        RainAsphaltDustEmit();
    } else {
        if (slowHardware) {
            // On slow hardware the flag flips at each call, so only every second puff is emitted.
            emitFrame = !emitFrame;
            if (!emitFrame)
                return;
        }
        EmitAt(dustEmitter, dustEmitSource, 1);
    }
}

void CarBaseLogic::RainSandDustEmit() {
    const OrvexEngine::Component sprays[] = {rainSandDustEmitterLeft, rainSandDustEmitterRight};
    // Sides 0 and 1 map to tyres 2 and 3, the rear pair. A side lacking its spray or wheel is
    // skipped without stopping the other.
    for (int32_t side = 0; side < 2; ++side) {
        const OrvexEngine::Transform wheel = Slot(carTyres, 2 + side);
        if (!sprays[side] || !wheel)
            continue;
        const OrvexEngine::Transform spray = sprays[side].transform();
        spray.position(wheel.position());
        // The rotation comes from the wheel's parent because SpinWheels keeps turning the wheel
        // itself. Setting it afresh each time also stops the 270 degree turn below from adding up.
        if (const OrvexEngine::Transform parent = wheel.parent())
            spray.rotation(parent.rotation());
        spray.Rotate(OrvexEngine::Vector3{0.0f, 270.0f, 0.0f});
        PlayParticles(sprays[side]);
    }
}

void CarBaseLogic::RainAsphaltDustEmit() {
    EmitAt(rainAsphaltDustEmitter, dustEmitSource, kConfiguredAmount);
}

void CarBaseLogic::updateEngineSound() {
    const OrvexEngine::AudioSource engine = SourceOf(carAudio);
    if (!engine)
        return;
    if (CarRaceAnswers::isGamePaused()) {
        // Pausing mutes the engine but leaves it playing, so the next unpaused frame only has to
        // restore pitch and volume.
        engine.volume(0.0f);
        return;
    }
    // Not clamped: above speed 20 the pitch passes the maximum.
    engine.pitch(carAudioMinPitch + carCurrentSpeed * 0.05f * (carAudioMaxPitch - carAudioMinPitch));
    // Volume rises with the share of top speed reached; the test guards the division against a
    // zero top speed.
    engine.volume(carMaxSpeedP3 > 0.0f
                      ? Clamp01(carEngineSoundModifier * SoundVolume() * carCurrentSpeed / carMaxSpeedP3)
                      : 0.0f);
    if (!engine.isPlaying())
        engine.Play();
}

void CarBaseLogic::updateSkidSound() {
    const OrvexEngine::AudioSource skid = SourceOf(carAudio_Skidding);
    if (!skid)
        return;
    // A drift of 50 or more, to either side, gives 1, which caps the skid pitch at 1.15.
    const float s = Clamp01(std::fabs(carBodyRoll != nullptr ? carBodyRoll->drift : 0.0f) * 0.02f);
    if (skid.isPlaying()) {
        if (isSkidding) {
            skid.volume(carMaxSpeedP3 > 0.0f ? SoundVolume() * (carCurrentSpeed / carMaxSpeedP3) * skidSoundModifier
                                             : 0.0f);
            skid.pitch(1.0f + 0.15f * s);
        } else {
            // After a skid the sound fades instead of cutting off: 0.02 less volume per call, so
            // from 0.5 it takes about 25 calls to stop. A new skid during the fade sets volume and
            // pitch afresh.
            skid.volume(skid.volume() - 0.02f);
            skid.pitch(skid.pitch() - 0.005f);
            if (skid.volume() <= 0.0f)
                skid.Stop();
        }
    } else if (isSkidding) {
        skid.Play();
    }
}

float CarBaseLogic::ShadowScale(float distance) {
    // Full size at distance 1, half at 10 and nothing from 19 on. Below 1 it grows slightly past
    // full size, and the lower bound prevents a negative, mirrored scale.
    return std::max(0.0f, 1.0f - (distance - 1.0f) / 18.0f);
}

void CarBaseLogic::UpdateShadow() {
    if (!carShadow)
        return;
    const OrvexEngine::Vector3 zero{0.0f, 0.0f, 0.0f};
    // The shadow is hidden by scaling it to zero, here and when the ray finds no ground; the
    // object stays active and the next good frame sizes it again.
    if (!refCarBodyRenderer || !refCarBodyRenderer.isVisible() || !refMainCamera || !carTrans) {
        carShadow.localScale(zero);
        return;
    }
    const OrvexEngine::Vector3 up = OrvexEngine::Vector3::up();
    const OrvexEngine::Vector3 r = OrvexEngine::Vector3::Reflect(refMainCamera.transform().forward(), -1.0f * up);
    // Blends the ray by camera pitch. When r's upward part is 0.55 or more, t is 0 and the ray
    // runs opposite to r; at 0.325 or less t is 1 and the ray goes straight down. Between the two
    // the direction changes gradually, so the shadow doesn't jump.
    const float t = Clamp01((1.0f - OrvexEngine::Vector3::Dot(r, up)) / 0.225f - 2.0f);
    const OrvexEngine::Vector3 direction = -1.0f * OrvexEngine::Vector3::Lerp(r, up, t);
    OrvexEngine::RaycastHit hit;
    // The start is raised by 0.25 so that a car origin level with the ground still begins above
    // it.
    if (!OrvexEngine::Physics::Raycast(carTrans.position() + OrvexEngine::Vector3{0.0f, 0.25f, 0.0f}, direction, hit,
                                       kShadowRayLength, kGroundLayerMask)) {
        carShadow.localScale(zero);
        return;
    }
    // Raised slightly off the surface so the shadow and the ground don't flicker through each
    // other.
    carShadow.position(hit.point() + OrvexEngine::Vector3{0.0f, 0.1f, 0.0f});
    // Faces the shadow along the ground's normal, so it lies flat on slopes, while the car's up
    // vector sets its turn about that normal.
    carShadow.rotation(OrvexEngine::Quaternion::LookRotation(hit.normal(), -1.0f * carTrans.up()));
    const float scale = ShadowScale(hit.distance());
    carShadow.localScale(OrvexEngine::Vector3{scale, scale, scale});
}

void CarBaseLogic::TweenGhostShaderAlpha() {
    Game::StartCoroutine<&CarBaseLogic::FadeGhostIn>(*this);
}

// Adds 0.02 alpha every 0.08 seconds. From 0 it takes 22 steps to pass 0.43, ending at 0.44 after
// about 1.8 seconds; a body already that opaque is left unchanged.
Orvex::ManagedCoroutine CarBaseLogic::FadeGhostIn() {
    const OrvexEngine::Transform body = OrvexEngine::ScriptBehaviour(this).transform().Find("CarBody");
    const OrvexEngine::Renderer renderer = body ? body.gameObject().GetComponent<OrvexEngine::Renderer>()
                                                : OrvexEngine::Renderer();
    if (!renderer)
        co_return;
    while (true) {
        Orvex::ColorLayout colour = renderer.material().color();
        if (colour.a >= kGhostAlpha)
            co_return;
        colour.a += 0.02f;
        renderer.material().color(colour);
        // The four wheels: the car's tyres, those that draw with a material.
        for (int32_t wheel = 0; wheel < 4; ++wheel) {
            const OrvexEngine::Transform tyre = Slot(carTyres, wheel);
            const OrvexEngine::Renderer drawn =
                tyre ? tyre.gameObject().GetComponent<OrvexEngine::Renderer>() : OrvexEngine::Renderer();
            // The tyres receive the body's whole colour, not just its alpha, so body and wheels
            // fade in together.
            if (drawn && drawn.sharedMaterial())
                drawn.material().color(colour);
        }
        co_yield WaitForSeconds(0.08f);
    }
}

Orvex::ManagedCoroutine CarBaseLogic::CheckFrameRate() {
    // The first seconds are left out of the measurement, so slow frames at the start don't count
    // against the device.
    co_yield WaitForSeconds(kFrameRateSettleSeconds);
    int32_t frames = 0;
    float windowStart = OrvexEngine::Time::time();
    while (true) {
        // Resumes once a frame, which is what makes frames a frame count.
        co_yield nullptr;
        ++frames;
        const float now = OrvexEngine::Time::time();
        if (now - windowStart <= kFrameRateWindowSeconds)
            continue;
        // 91 frames or more in the window: the device keeps up, and the next window starts.
        if (static_cast<float>(frames) * 0.33f >= 30.0f) {
            frames = 0;
            windowStart = now;
            continue;
        }
        // The verdict is final: the coroutine ends here and nothing in it clears the flag. From
        // then on EmitDust drops every second puff.
        slowHardware = true;
        if (!isLocalPlayer)
            skidMarkSafe = false;
        co_return;
    }
}

} // namespace Game
