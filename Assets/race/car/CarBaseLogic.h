// Assets/race/car/CarBaseLogic.h
#pragma once
// The logic of every race car (the player's, the computer's and the ghost): its set-up from the
// race's car table and the player's crew, the release at the start, its controller, the fixed
// step that turns the controller's outputs into forces on its one rigid body and a direct yaw,
// grip through its collider's material, the ground ray, terrain zones, nitro, crash and respawn,
// and the progress report of its lap counter. Heading is local +X, up local +Z: a level car stands
// at Euler X 270. Its sounds play through the scripts' audio sources, its emitters through the
// particle façade; the local car drives the race camera's motion blur.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/race/car/TerrainType.h"
#include "OrvexEngine/Api/AudioSource.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collision.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {
struct ManagedString;
}

namespace Game {

class RaceCarData;
class RaceData;
struct CarBodyRoll;
struct MotionBlur;
struct CarControllerLogic;

// What the car keeps outside the managed layout: its race records and the nitro bursts it was
// asked for.
struct CarLogicState {
    std::shared_ptr<RaceData> raceData;
    std::shared_ptr<RaceCarData> raceCarData;
    int32_t nitroBursts = 0;
};

struct CarBaseLogic : Orvex::ScriptBehaviourLayout {
    OrvexEngine::Rigidbody rigidBody;
    OrvexEngine::Transform carTrans;
    OrvexEngine::GameObject carObj;
    int32_t carId;
    CarControllerLogic* carControllerLogic;
    CarControllerLogic* sub_carControllerLogic;
    float carMassMultiplier;
    float carSteerSpeed;
    float carAccelerationP1;
    float carAccelerationP2;
    float carAccelerationP3;
    float carCurrentSpeed;
    float carMaxSpeedP1;
    float carMaxSpeedP2;
    float carMaxSpeedP3;
    float carGrip;
    float carGripP1;
    float carGripP2;
    float carGripP3;
    float initNitroConsumption;
    float nitroConsumption;
    float nitroVol;
    float nitroMaxVol;
    bool nitroPossible;
    // The start place after set-up.
    int32_t racePosition;
    OrvexEngine::Transform respawnPoint;
    bool ready;
    ArrayOf<float>* frontTyresResetAngle;
    float frontTyresMaxSteer;
    float maximumRollTime;
    float maximumCrashTime;
    bool carGrounded;
    float control_Steering;
    bool isLocalPlayer;
    bool isGhostPlayer;
    bool controlFireNitro;
    OrvexEngine::Transform carShadow;
    // TerrainType values.
    int32_t currentTerrainType;
    int32_t baseTerrainType;
    bool inTerrainPenaltyArea;
    // [0], [1] front, [2] rear left, [3] rear right.
    ArrayOf<OrvexEngine::Transform>* carTyres;
    ArrayOf<OrvexEngine::Transform>* carSteeringPivot;
    // Audio sources, particle emitters and clips, held as references until the scripts' API types them.
    OrvexEngine::Component carAudio;
    OrvexEngine::Component carAudio_Skidding;
    OrvexEngine::Component asNitroFire;
    OrvexEngine::Component asNitroEmpty;
    CarBodyRoll* carBodyRoll;
    OrvexEngine::Transform dustEmitSource;
    ArrayOf<OrvexEngine::Object>* terrainSkidSound;
    float nitroVolumeFadeOut;
    float nitrousPower;
    float brakePower;
    float nitroCharge;
    float nitroSpeed;
    float noCrashTime;
    float noGroundTime;
    bool isResetting;
    bool crashed;
    bool isSkidding;
    float wheelRotation;
    float readyToStaticFriction1;
    float readyToStaticFriction2;
    float readyToDynamicFriction1;
    float readyToDynamicFriction2;
    bool speedOverMax;
    float carEngineSoundModifier;
    float skidSoundModifier;
    float carAudioMinPitch;
    float carAudioMaxPitch;
    OrvexEngine::Transform trName;
    OrvexEngine::ScriptBehaviour gameUIHandler;
    OrvexEngine::Renderer refCarBodyRenderer;
    bool controlledByAI;
    OrvexEngine::Transform dustEmitterTransform;
    float dustEmitCount;
    float skidEmitCount;
    ArrayOf<OrvexEngine::Component>* particleEmitterHolder;
    OrvexEngine::Component dustEmitter;
    OrvexEngine::Component skidMarkEmitter;
    OrvexEngine::Component nitroBurstEmitter;
    OrvexEngine::Component rainSandDustEmitterLeft;
    OrvexEngine::Component rainSandDustEmitterRight;
    OrvexEngine::Component rainAsphaltDustEmitter;
    OrvexEngine::Transform skidMarkEmitterTransform;
    OrvexEngine::Transform nitroBurstEmitterTransform;
    OrvexEngine::ScriptBehaviour baseGameLogic;
    OrvexEngine::Camera refMainCamera;
    bool slowHardware;
    int32_t detectGroundFrequency;
    bool emitFrame;
    bool skidMarkSafe;
    OrvexEngine::Font fMpNameFont;
    float slowDownSpeed;
    bool isSlowDown;
    float toConsumeAiNitro;
    bool teamSkillStart;
    bool teamSkillEnd;
    MotionBlur* mBlur;
    bool nitroKeyUp;
    // The auto-accelerator's push: its force, the time it lasts and its direction.
    float accel;
    float accelRemainTime;
    OrvexEngine::Vector3 direction;
    float driverSpeed3;
    bool asNitroFired;
    bool asNitroFadeOuting;
    int32_t groundLayerMask;
    float kMaxRayCastDistance;
    // Other cars touching this one.
    int32_t cntCrash;
    bool raceFinished;
    int32_t nitroCharges;
    NativeHandle<CarLogicState> m_State;

    CarLogicState& State() { return m_State.Get(); }
    const RaceCarData* CarData();

    void Construct();
    void Awake();
    void Start();
    void Update();
    void OnDestroy();

    // Set-up and identity.
    void initialiseCarData();
    void SetProperties();
    void SetReady();
    void SetCarId(int32_t num) { carId = num; }
    int32_t GetCarID() { return carId; }
    bool GetLocalPlayer() { return isLocalPlayer; }
    float get_CarSteerSpeed() { return carSteerSpeed; }
    void set_CarSteerSpeed(float value) { carSteerSpeed = value; }
    void AttachUserController();
    // The local car's motion blur on the race camera, off until nitro drives the car near its top.
    void AddMotionBlur();
    void AttachAIController();
    // Attaches the player's controller whatever it is asked.
    void DetermineControlSource(int32_t aiOrPlayer);
    void SetCarTag();
    float GetPartAcceleration();
    void GetPartGrip();
    void OnGenerated();
    void SetPlayerName();
    // The ghost fades in from the release, 0.02 of alpha every 0.08 s up to 0.43.
    void TweenGhostShaderAlpha();
    Orvex::ManagedCoroutine FadeGhostIn();

    // The per-frame look and sound: dust, skid marks and spray, the engine and skid sounds, the
    // shadow on the ground.
    void UpdateParticleEffects();
    void MakeSkidmarks();
    void EmitDust();
    void RainSandDustEmit();
    void RainAsphaltDustEmit();
    void updateEngineSound();
    void updateSkidSound();
    void UpdateShadow();
    // The game settings' shared dust, skid-mark and nitro emitters, and the car's own copies of the
    // wet-road and wet-sand sprays.
    void TakeSharedEmitters();
    // On a device that holds fewer than 91 frames in 3 s, once 4 s have passed: the car thins its
    // effects for good.
    Orvex::ManagedCoroutine CheckFrameRate();
    // The shadow's scale for a ray of this length to the ground.
    static float ShadowScale(float distance);

    // The fixed step.
    void FixedUpdate();
    void UpdateControls();
    void UpdateGrip();
    void UpdateCarTrans();
    void UpdateAutoAccelrator();
    void DetectGround();
    void TurnWheels(float dir);
    void SpinWheels();
    void SetTerrainType(int32_t terrainType, bool isBase, bool emitOnly, bool unPaved);
    void RevertTerrainType();
    void AdjustTerrainPenalty(bool unPaved);
    void PenaltySpeed3();
    void SlowDownSpeed(float limit);
    void SetAutoAccelerator(float a, float art, OrvexEngine::Vector3 r);
    void StopFixedUpdate() { ready = false; }
    void RaceFinish();
    // "carNo;totalMarks": only a text of exactly two parts that both read as integers is passed on.
    void SetCarRaceProgress(Orvex::ManagedString* data);
    static bool ParseRaceProgress(std::string_view data, int32_t& carNo, int32_t& totalMarks);

    // Nitro.
    // Returns true when nitro fired in this step (the throttle then becomes 1).
    bool UpdateNitro();
    void AdjustNitroConsumption();
    void ChargeNitro();
    float GetRemainingNitro() { return nitroVol; }
    int32_t GetStartNitroRate();
    void FireAiNitro(float toConsume) { toConsumeAiNitro = toConsume; }
    void emitNitroBurst();
    // The refill's fade of a nitro sound still playing.
    void FadeOutNitroSound(const OrvexEngine::AudioSource& fire);
    // On only where the blur has its shader.
    void SetMotionBlur(bool on);
    void GetPickup(int32_t pickupType);
    void ResetPickupEffect();

    // Crash, respawn and contacts.
    bool HasCrashed();
    Orvex::ManagedCoroutine Crash();
    void CheckForRoll();
    Orvex::ManagedCoroutine ResetCar();
    void SetInitRespawnPoint(OrvexEngine::Transform newPoint);
    void SetRespawnPoint(OrvexEngine::Transform newPoint);
    void OnCollisionEnter(OrvexEngine::Collision other);
    void OnCollisionExit(OrvexEngine::Collision other);

private:
    // The collider's own material, none without a collider.
    OrvexEngine::PhysicMaterial Material();
    bool RainOn();
    void PlayEffect(OrvexEngine::Component source, std::string name);
};

} // namespace Game
