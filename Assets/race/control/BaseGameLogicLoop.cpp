// The running race: the per-frame loop with its clocks, the pause bookkeeping and the countdown.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/StartSoundHandler.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Time.h"
#include "Runtime/Network/NetworkTime.h"

#include <cmath>

namespace Game {
namespace {

// The ghost keeps recording this long past the local finish in the modes that send it.
constexpr float kGhostTailSeconds = 1.0f;
// Both distances are in world units and are used once, when the countdown places the camera for
// the behind view; the height is added to the car's own y.
constexpr float kBehindStartDistance = 12.0f;
constexpr float kBehindStartHeight = 9.0f;

bool RecordsGhost(RaceMode mode) {
    return mode == RaceMode::League || mode == RaceMode::Cup || mode == RaceMode::ClanRecord ||
           mode == RaceMode::ClanAttack;
}

// ClanDefence plays a ghost but records none. Practice is recorded too, by FixedUpdate's own test,
// but only while the race runs: it gets no tail after the finish.
bool PlaysGhostRun(RaceMode mode) {
    return RecordsGhost(mode) || mode == RaceMode::ClanDefence || mode == RaceMode::Practice;
}

// The look rotation toward a direction with world up; forward is non-zero.
OrvexEngine::Quaternion LookRotation(OrvexEngine::Vector3 forward) {
    // Yaw turns around the y axis, with 0 along +z. For forward (1, 0, 0) it is 90 degrees and the
    // result is about (0, 0.71, 0, 0.71).
    const float yaw = std::atan2(forward.x, forward.z);
    const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    // The sign is flipped because a positive turn around x tips the view down, so a target below
    // the camera needs a positive pitch.
    const float pitch = -std::atan2(forward.y, flat);
    const float cy = std::cos(yaw * 0.5f), sy = std::sin(yaw * 0.5f);
    const float cp = std::cos(pitch * 0.5f), sp = std::sin(pitch * 0.5f);
    // This is the product yaw * pitch written out: pitch is applied first, then yaw, which leaves
    // no roll.
    return OrvexEngine::Quaternion{cy * sp, sy * cp, -sy * sp, cy * cp};
}

} // namespace

void BaseGameLogic::FixedUpdate() {
    if (m_State.IsMade() && State().raceData == nullptr)
        return;
    const float now = OrvexEngine::Time::time();
    const RaceMode mode = Mode();
    if (ready && !raceFinished) {
        raceTime = now - raceStartTime;
        // The ghost is stamped with its own clock, ghostStartTime, and not with raceTime. The
        // countdown starts that clock about half a second before the race clock.
        if (RecordsGhost(mode) || mode == RaceMode::Practice)
            RecordCarTrans(static_cast<double>(now - ghostStartTime));
        else if (IsTimeExtendMode())
            TimeExtendTimer();
    } else if (raceFinished && RecordsGhost(mode)) {
        // Entry 0 of raceTime holds the finish time that the tail is measured from. With 62.0
        // stored there, recording goes on until the race clock reaches 63.0, and raceTime keeps
        // advancing with it.
        if ((now - raceStartTime) - Race().raceTime[0] < kGhostTailSeconds) {
            raceTime = now - raceStartTime;
            RecordCarTrans(static_cast<double>(now - ghostStartTime));
        }
    }
}

void BaseGameLogic::Update() {
    if (ready && !raceFinished && PlaysGhostRun(Mode()))
        UpdateGhostCar();
}

void BaseGameLogic::Pause() {
    lastPauseTime = Orvex::GetNetworkTime();
}

// Needs a Pause before each call, since lastPauseTime is not cleared here. Moving
// firstNetworkLocalTime forward by the pause takes the paused span out of getNetworkTime: a pause
// from 103 to 110 shifts it by 7.
void BaseGameLogic::Resume() {
    lastResumetime = Orvex::GetNetworkTime();
    const double paused = lastResumetime - lastPauseTime;
    firstNetworkLocalTime += paused;
    pausedTime += paused;
}

// The finish is tested only on entry; after that the sequence runs to its end. Without the team
// skill it takes 6 s until the cars are released and another 0.5 s until the race clock starts.
Orvex::ManagedCoroutine BaseGameLogic::beginRaceCountDown() {
    if (raceFinished)
        co_return;
    co_yield WaitForSeconds(2.0f);
    gameUIHandler->StartRaceCountdown();
    co_yield WaitForSeconds(1.0f);
    RaceData& race = Race();
    // All three values must be at least 1; a single 0 skips the team skill and its preparation,
    // and the countdown goes on at once.
    if (race.teamSkillLv >= 1 && race.teamSkillVol >= 1 && race.teamSkillDur >= 1) {
        co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this), gameUIHandler->PrepareManager());
        PlaySound("TEAM_SKILL");
        gameUIHandler->ActiveTeamSkill(true);
    }
    if (startSoundHandler != nullptr)
        startSoundHandler->SoundTrigger();
    GameSettings* settings = GameSettings::GetInstance();
    if (cameraTarget && mainCam) {
        if (settings != nullptr && settings->viewMode == kBehindView) {
            // The camera is set back along the car's right axis and so looks along that axis. With
            // the car at the origin and right (1, 0, 0), it stands at (-12, 9, 0). mainCamOffset
            // then holds a world position.
            const OrvexEngine::Vector3 target = cameraTarget.position();
            const OrvexEngine::Vector3 right = cameraTarget.right();
            mainCamOffset = OrvexEngine::Vector3{target.x - right.x * kBehindStartDistance,
                                                 target.y + kBehindStartHeight,
                                                 target.z - right.z * kBehindStartDistance};
            mainCam.position(mainCamOffset);
            const OrvexEngine::Vector3 look{target.x - mainCamOffset.x, target.y + targetPosOffsetY - mainCamOffset.y,
                                            target.z - mainCamOffset.z};
            mainCam.rotation(LookRotation(look));
        } else {
            mainCam.position(mainCamOffset);
            mainCam.rotation(camRotReset);
        }
    }
    uiIngameGO.SendMessage("SetCameraMove");
    co_yield WaitForSeconds(1.0f);
    co_yield WaitForSeconds(1.0f);
    co_yield WaitForSeconds(1.0f);

    // From here FixedUpdate keeps time and records, Update moves the ghost and the HUD accepts
    // place changes, so everything they use must be set up before this line.
    ready = true;
    uiIngameGO.SendMessage("SetReady");
    ghostStartTime = OrvexEngine::Time::time();
    ForEachTaggedCar("Car", [](CarBaseLogic& car) { OrvexEngine::ScriptBehaviour(&car).SendMessage("SetReady"); });
    ForEachTaggedCar("GhostCar", [](CarBaseLogic& car) {
        OrvexEngine::ScriptBehaviour(&car).SendMessage("TweenGhostShaderAlpha");
    });
    co_yield WaitForSeconds(0.5f);
    if (startSoundHandler != nullptr && OrvexEngine::Object(startSoundHandler))
        startSoundHandler->DestroyOneThing();
    // The handler sits below the race and cannot reach this flag; its end is the race's to note.
    soundState = false;
    // The method is looked up by this string, so renaming ActiveMessage means changing it here as
    // well.
    OrvexEngine::ScriptBehaviour(this).Invoke("ActiveMessage", 0.5f);
    // The race clock, the time-extension countdown and the lap starts begin together here, so the
    // first lap is measured from the same moment as the race time.
    raceStartTime = OrvexEngine::Time::time();
    isTimeExtendedActive = true;
    for (float& lapStart : State().order.carLapStartTime)
        lapStart = raceStartTime;
}

void BaseGameLogic::StartRaceCountDown() {
    Game::StartCoroutine<&BaseGameLogic::beginRaceCountDown>(*this);
}

// The handler pointer is kept after the countdown; soundState, cleared there, is what stops later
// calls from reaching it.
void BaseGameLogic::pauseStartSound() {
    if (soundState && startSoundHandler != nullptr)
        startSoundHandler->pauseAudio();
}

void BaseGameLogic::ChangeStartSoundVolume() {
    if (soundState && startSoundHandler != nullptr)
        startSoundHandler->ChangeVolume();
}

void BaseGameLogic::StartAudio() {
    // The listener's volume has no script side until the audio area installs its player.
}

void BaseGameLogic::ActiveMessage() {
    if (gameUIHandler != nullptr)
        gameUIHandler->ActiveMessaeWindow(true);
}

} // namespace Game
