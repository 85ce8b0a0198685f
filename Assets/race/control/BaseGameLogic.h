// Assets/race/control/BaseGameLogic.h
#pragma once
// The race controller on "GameLogic": the state every part of a running race shares, the set-up
// that builds the race when the scene starts, the per-frame loop with its clocks, the race order
// fed by the lap counters, the countdown, the mode rules and the finish. The statics are read by
// the display and the controls and outlive the scene.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/RaceControlState.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

struct GameUIHandler;
enum class RaceMode : int32_t;

enum class SkyTex : int32_t { sky = 0, sky_n = 1 };
enum class timeExtendedWarningType : int32_t { None = 0, w1 = 1, w2 = 2, w3 = 3, w4 = 4, w5 = 5, w10 = 6, Init = 7 };

struct BaseGameLogic : Orvex::ScriptBehaviourLayout {
    static inline bool pauseReady = false;
    static inline bool soundState = true;
    // The collector scans static data, so the display stays alive while it is held here.
    static inline GameUIHandler* gameUIHandler = nullptr;
    static inline float directionOfCamera = 0.0f;
    static inline double lastPauseTime = 0.0;
    static inline double lastResumetime = 0.0;
    static inline double pausedTime = 0.0;
    static inline double firstNetworkLocalTime = 0.0;

    // Scene fields.
    int32_t baseTerrainType;
    OrvexEngine::Transform mainCam;
    float mainCamDamp;
    ArrayOf<OrvexEngine::GameObject>* startCams;
    ArrayOf<OrvexEngine::GameObject>* reverseCams;
    OrvexEngine::GameObject endCam0;
    int32_t skyTexName;
    float smoothAngle;
    float targetPosOffsetY;

    int32_t numOfPlayer;
    bool ready;
    OrvexEngine::Camera mainCamera;
    OrvexEngine::Vector3 mainCamOffset;
    float mainCamXOffset;
    float mainCamYOffset;
    float mainCamZOffset;
    float mainCamMaxFOV;
    float mainCamMinFOV;
    OrvexEngine::Transform cameraTarget;
    float mainCamTargetFOV;
    float maxZoomSpeed;
    bool dynamicZoom;
    int32_t cashPickupsCollected;
    int32_t bonusCollectCount;
    StartSoundHandler* startSoundHandler;
    OrvexEngine::Quaternion camRotReset;
    float screenAspect;
    OrvexEngine::GameObject uiIngameGO;
    int32_t localPlayerCarID;
    int32_t totalLaps;
    bool raceFinished;
    OrvexEngine::Transform carTrans;
    CarBaseLogic* localCarBaseLogic;
    float raceTime;
    float raceStartTime;
    float ghostStartTime;
    bool postRaceCountdownFinished;
    int32_t raceMode;
    int32_t numOfFinishedPlayer;
    int32_t clearCutLine;
    float remainEliminationTime;
    float eliminationTime;
    int32_t remainPlayer;
    int32_t fastedCutLap;
    int32_t numOfCutTailSurvivor;
    float remainExtendedTime;
    bool isTimeExtendedActive;
    int32_t rainParticleCount;
    bool crewSkip;
    OrvexEngine::Vector3 orgMainCameraLocalEulerAngle;
    bool isReverse;
    int32_t preViewMode;
    int32_t preControlMode;
    bool behindViewCameraDynamicPos;
    bool smoothing;
    int32_t ghostPlaySequence;
    double firstNetworkTime;
    int32_t timeExtendedWarning;
    // The lap-time board and the message line it compares in.
    OrvexEngine::Transform trLapRank;
    UILabel* label1Rank;
    UILabel* label1LapTime;
    UILabel* label2Rank;
    UILabel* label2LapTime;
    UILabel* label3Rank;
    UILabel* label3LapTime;
    UILabel* labelRemainTimeText;
    Orvex::ColorLayout rankColor;
    OrvexEngine::Transform trCrewBonus;
    // Pickups: the scene's fallback spawn points, the points in use, the parked pickup objects and
    // the copy of the game's pickup sounds.
    ArrayOf<OrvexEngine::Transform>* nitrousSpawns;
    ArrayOf<OrvexEngine::Transform>* pickupSpawnPoints;
    ArrayOf<OrvexEngine::GameObject>* pickupObjects;
    ArrayOf<OrvexEngine::Object>* pickupSounds;
    NativeHandle<RaceControlState> m_State;

    RaceControlState& State() { return m_State.Get(); }
    RaceData& Race();
    RaceMode Mode() const { return static_cast<RaceMode>(raceMode); }

    void Construct();
    void Awake();
    void Start();
    void OnDestroy();
    void Finalize();

    // Set-up.
    Orvex::ManagedCoroutine Init();
    Orvex::ManagedCoroutine WaitForEndOfResourceLoading();
    bool isRain();
    static std::string GetMissionModeKey(int32_t raceModeNo);
    // The mission's subject, large for 3 s and then at the side.
    Orvex::ManagedCoroutine ShowMissionSubject();
    void LoadSkyTexture();
    void UnLoadSkyTexture();
    // The ghost: the local car recorded each fixed step, packed for the finish requests, and the
    // opponent's loaded at the start and placed each frame.
    void ghostDeserialize();
    void RecordCarTrans(double race_time);
    void GhostSerialize(double timestamp, OrvexEngine::Vector3 pos, OrvexEngine::Quaternion rot, bool nitro);
    std::vector<uint8_t> convertByteArray();
    void UpdateGhostCar();
    const std::vector<GhostState>& ghostState() { return State().replayList; }

    // Pickups: one on the track at a time, moved to another spawn point every 24 or 25 s.
    Orvex::ManagedCoroutine SpawnPickup();
    void initialisePickups();
    void PickupMiniCollect();

    // The camera, after every car has moved.
    void UpdateCamera();
    void SetCameraTopView();
    void SetCameraBehindViewStaticPos();
    void SetCameraBehindViewDynamicPos();

    // The loop and the pause.
    void FixedUpdate();
    void Update();
    void LateUpdate();
    static void Pause();
    static void Resume();
    // The scene's controller on "GameLogic", found again once the one found before is gone; null
    // outside a race.
    static BaseGameLogic* OnGameLogic();

    // Laps and the race order.
    void SetCarRaceProgress(int32_t carNo, int32_t totalMarks);
    void UpdateRaceUIRacePosition();
    bool IsFinalLap(int32_t carNo);
    void LocalPlayerLapComplete(int32_t numLapsCompleted);
    // The lap-time board after the player's `lap`th lap, against the recorded opponents.
    Orvex::ManagedCoroutine SetTrackLapTime(int32_t lap);

    // The crew bonus panel.
    Orvex::ManagedCoroutine LoadCrew();
    Orvex::ManagedCoroutine WaitCrewBonusShow();
    void OnCrewSkip();
    void CrewBonusFinish();

    // The countdown.
    Orvex::ManagedCoroutine beginRaceCountDown();
    void StartRaceCountDown();
    void pauseStartSound();
    void ChangeStartSoundVolume();
    void StartAudio();
    void ActiveMessage();

    // Mode rules.
    void TimeExtendTimer();
    void TimeExtendLapComplete(int32_t lap);
    void TimeExtendRaceFinish();
    Orvex::ManagedCoroutine StopTimeExtended();
    void CheckForCutTail(int32_t carNo, int32_t lap, int32_t rank);
    int32_t FindTailId(int32_t lapIndex, int32_t tailNo);
    Orvex::ManagedCoroutine StopCar(int32_t id);
    Orvex::ManagedCoroutine CutTailWinAlone();
    void EliminationTimer();
    void ForceCutTuttles();
    void StopMyCar();
    void setNetworkTime();
    double getNetworkTime();

    // The finish.
    void RaceFinish(int32_t carNo);
    void RaceFinish();
    void StopFixedUpdate();

private:
    bool IsGhostMode() const;
    bool IsTimeExtendMode() const;
    void PlaySound(const char* clip);
    // A set-up record the race cannot be built from: logged, and the race returns to the main scene.
    bool CheckRaceData();
    // The league's or the cup's recorded opponents, as paces per lap.
    void CollectAverageLapTimes();
    void FindLapTimeBoard();
    // The view or the control scheme changed: the camera snaps to the view's goal.
    void ChangeView(int32_t viewMode);
    OrvexEngine::Vector3 BehindViewGoal() const;
    void ComputeTopViewGoal(float lead);
    void ShowEndCamera();
};

} // namespace Game
