// Assets/race/car/CarBaseLogicNitro.cpp
// The car's nitro: firing, the empty tank, the refill, the team skill's saving, lap charges and
// pickups; the local car's nitro sounds, its motion blur near the top speed and its pickup sounds.
#include "Assets/race/car/CarBaseLogic.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/protocol/account/game_config_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race/car/ArraySlot.h"
#include "Assets/race/car/CarAudio.h"
#include "Assets/race/car/CarControllerLogic.h"
#include "Assets/race/control/CarRaceAnswers.h"
#include "Assets/race/car/MotionBlur.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Time.h"

#include <algorithm>

namespace Game {
namespace {

// The share of the tank a nitro pickup gives in the test bed; elsewhere the game configuration's.
constexpr float kTestBedPickupShare = 0.2f;

// Turns the configured percentage into a share of the tank, so 25 becomes 0.25. The test bed is
// answered before the data store is asked for. With no store or no configuration the share is 0
// and a nitro pickup adds nothing.
float PickupShare() {
    const GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr && settings->testBedLaunched)
        return kTestBedPickupShare;
    const DataStore* store = DataManager::GetStore();
    const auto& config = store != nullptr ? store->gameConfigInfo : nullptr;
    return config != nullptr ? static_cast<float>(config->GetPropTable(brask::prop::nitro_charge_perc)) / 100.0f : 0.0f;
}

// The on-screen button and the key count alike; a missing controller requests nothing.
bool Requests(const CarControllerLogic* controller) {
    return controller != nullptr && (controller->UI_controls_Nitro_down || controller->NitroKeydown);
}

} // namespace

// Returns true only on a step that fires. The branches run in order: fire, tank too low, request
// held without firing, and last the release, which is where the tank refills.
bool CarBaseLogic::UpdateNitro() {
    controlFireNitro = Requests(carControllerLogic) || (GameManager::isAutoDrive && Requests(sub_carControllerLogic));
    // The computer's planned burst fires only while the tank still holds all of it. With 30
    // planned and 50 in the tank, both fall by the same consumption, so the test keeps passing
    // until the plan is used up.
    if (!controlFireNitro)
        controlFireNitro = toConsumeAiNitro > 0.0f && toConsumeAiNitro <= nitroVol;
    const OrvexEngine::AudioSource fire = SourceOf(asNitroFire);
    if (controlFireNitro && nitroPossible && !isResetting && nitroVol > 0.0f && nitroVol > nitroConsumption) {
        // First firing step after a release: a sound still fading out is cut here, so that the
        // block below can start it again at full volume.
        if (nitroKeyUp) {
            nitroKeyUp = false;
            asNitroFadeOuting = false;
            if (fire)
                fire.Stop();
        }
        if (isLocalPlayer && fire && !fire.isPlaying()) {
            fire.volume(SoundVolume());
            fire.loop(false);
            // A clip that ended while the firing went on picks up past its start.
            fire.time(asNitroFired ? 1.0f : 0.0f);
            asNitroFired = true;
            fire.Play();
        }
        emitNitroBurst();
        // The blur comes on within 1 of the nitro top speed: with carMaxSpeedP3 50 and nitroSpeed
        // 10, from 59 upwards.
        if (isLocalPlayer)
            SetMotionBlur(carMaxSpeedP3 + nitroSpeed - carCurrentSpeed <= 1.0f);
        // Above the nitro top speed the step still counts as firing, but it neither pushes the car
        // nor spends nitro.
        if (carCurrentSpeed > carMaxSpeedP3 + nitroSpeed) {
            speedOverMax = true;
        } else if (carMassMultiplier != 0.0f) {
            // The push goes along the body's own x axis, and it scales with carMassMultiplier.
            if (rigidBody)
                rigidBody.AddRelativeForce(OrvexEngine::Vector3{nitrousPower * carMassMultiplier * 0.5f, 0, 0});
            if (toConsumeAiNitro > 0.0f)
                toConsumeAiNitro -= nitroConsumption;
            nitroVol = std::max(nitroVol - nitroConsumption, 0.0f);
        }
        if (nitroVol <= 0.0f)
            toConsumeAiNitro = 0.0f;
        return true;
    }
    // Less than one step's worth is left. Returning here skips the refill, so the tank stays low
    // until the request ends.
    if (controlFireNitro && nitroVol < nitroConsumption) {
        if (fire)
            fire.Stop();
        asNitroFired = asNitroFadeOuting = false;
        if (isLocalPlayer) {
            SetMotionBlur(false);
            const OrvexEngine::AudioSource empty = SourceOf(asNitroEmpty);
            if (empty && !empty.isPlaying()) {
                empty.volume(SoundVolume());
                empty.Play();
            }
        }
        return false;
    }
    // A held request blocks the refill even when nothing fires. A tank above its maximum also
    // leaves here, since the refill's min would cut it down.
    if (controlFireNitro || nitroVol > nitroMaxVol) {
        if (!nitroPossible && isLocalPlayer && fire && fire.isPlaying()) {
            asNitroFired = asNitroFadeOuting = false;
            fire.Stop();
        }
        return false;
    }
    nitroKeyUp = true;
    asNitroFired = false;
    FadeOutNitroSound(fire);
    if (isLocalPlayer)
        SetMotionBlur(false);
    // Refill for one step, capped: 99.5 plus a charge of 1 gives 100 for a maximum of 100.
    nitroVol = std::min(nitroVol + nitroCharge, nitroMaxVol);
    return false;
}

// Called on each released step that reaches the refill. Once the sound has stopped the flag is
// cleared, so the next fade takes its starting volume afresh.
void CarBaseLogic::FadeOutNitroSound(const OrvexEngine::AudioSource& fire) {
    if (!fire || !fire.isPlaying()) {
        asNitroFadeOuting = false;
        return;
    }
    if (fire.volume() <= 0.0f)
        return;
    // Half a second from the volume the fade began at.
    if (!asNitroFadeOuting) {
        asNitroFadeOuting = true;
        nitroVolumeFadeOut = SoundVolume();
    }
    // With a start volume of 0.8 and a step of 0.02 seconds, each call takes off 0.032, which
    // reaches silence after 25 calls.
    fire.volume(fire.volume() - nitroVolumeFadeOut * 2.0f * OrvexEngine::Time::deltaTime());
}

// Does nothing without a live blur component, and never enables one that has no shader.
void CarBaseLogic::SetMotionBlur(bool on) {
    if (mBlur != nullptr && OrvexEngine::Object(OrvexEngine::ScriptBehaviour(mBlur)))
        OrvexEngine::ScriptBehaviour(mBlur).enabled(on && static_cast<bool>(mBlur->shader));
}

// The two flags let the saving begin once and end once. If the first call comes after the duration
// has passed, the skill ends without having started.
void CarBaseLogic::AdjustNitroConsumption() {
    const RaceData* race = m_State.IsMade() ? State().raceData.get() : nullptr;
    const float raceStart = CarRaceAnswers::raceStartTime();
    if (!isLocalPlayer || teamSkillEnd || race == nullptr || raceStart <= 0.0f || race->teamSkillLv <= 0 ||
        race->teamSkillDur <= 0 || race->teamSkillVol <= 0)
        return;
    const float elapsed = OrvexEngine::Time::time() - raceStart;
    if (!teamSkillStart && elapsed <= static_cast<float>(race->teamSkillDur)) {
        teamSkillStart = true;
        // Worked out from the initial consumption, so the saving cannot compound: 1.0 with a skill
        // volume of 20 gives 0.8.
        nitroConsumption = initNitroConsumption * static_cast<float>(100 - race->teamSkillVol) / 100.0f;
    }
    if (elapsed > static_cast<float>(race->teamSkillDur)) {
        nitroConsumption = initNitroConsumption;
        teamSkillEnd = true;
        CarRaceAnswers::AnimateNitro(false);
    }
}

// The charge is counted even when the tank is full or the car has no data. The gain is a fifth of
// the nitroVol in the car's data, not of the tank's maximum.
void CarBaseLogic::ChargeNitro() {
    ++nitroCharges;
    if (const RaceCarData* car = CarData())
        nitroVol = std::min(nitroVol + 0.2f * car->nitroVol, nitroMaxVol);
}

int32_t CarBaseLogic::GetStartNitroRate() {
    const RaceCarData* car = CarData();
    return car != nullptr ? car->startNitroRate : 1;
}

void CarBaseLogic::GetPickup(int32_t pickupType) {
    if (CarRaceAnswers::raceFinished())
        return;
    const float share = PickupShare();
    if (pickupType == 1)
        CarRaceAnswers::CollectBonusPickup();
    const RaceData* race = m_State.IsMade() ? State().raceData.get() : nullptr;
    // With a maximum of 100 and a share of 0.2, a tank at 70 goes to 90 and one at 90 stops at
    // 100. Computer cars gain only where the race allows it.
    if (pickupType == 0 && (isLocalPlayer || (race != nullptr && race->allowAINitro)))
        nitroVol = std::min(nitroVol + share * nitroMaxVol, nitroMaxVol);
    if (pickupType == 0 && isLocalPlayer)
        CarRaceAnswers::FlashNitroGauge(true);
    // A pickup type the pickup sounds do not cover plays nothing.
    const GameSettings* settings = GameSettings::GetInstance();
    if (isLocalPlayer && settings != nullptr && carTrans)
        if (const OrvexEngine::Object sound = Slot(settings->pickupSounds, pickupType))
            OrvexEngine::AudioSource::PlayClipAtPoint(OrvexEngine::AudioClip(sound), carTrans.position(),
                                                      SoundVolume());
}

void CarBaseLogic::ResetPickupEffect() {
    if (!CarRaceAnswers::raceFinished())
        CarRaceAnswers::FlashNitroGauge(false);
}

} // namespace Game
