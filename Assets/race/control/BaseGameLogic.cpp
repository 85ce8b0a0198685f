/*
 * Sets up a race's shared state: the race data, the camera's offset and start pose, and the sky.
 * Awake fetches the race data and places the camera; Start relies on that data to choose the mode,
 * load ghosts where the mode has them and launch the Init coroutine. Other code reaches the
 * instance through OnGameLogic, which caches it and searches again once the cached object is gone.
 * The sky methods load and unload a texture on one scene object, chosen by weather and the sky
 * setting.
 */
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Texture.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {
namespace {

// Negative, so multiplying by the camera's forward vector gives an offset behind it.
constexpr float kCameraPullBack = -20.0f;

float DegreesBetween(OrvexEngine::Vector3 a, OrvexEngine::Vector3 b) {
    const double lengths = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z) *
                           std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    // A vector of nearly no length has no direction, and dividing by it would blow up; the angle
    // is taken as 0.
    if (lengths < 1e-15)
        return 0.0f;
    const double cosine = (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z) / lengths;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi);
}

// Static data, which the collector scans.
BaseGameLogic* s_OnGameLogic = nullptr;

} // namespace

BaseGameLogic* BaseGameLogic::OnGameLogic() {
    // The pointer can outlive its engine object, for example across a scene change, so a non-null
    // value is also tested for life. The result can still be null when the scene has no
    // "GameLogic".
    if (s_OnGameLogic == nullptr || !OrvexEngine::Object(s_OnGameLogic)) {
        const OrvexEngine::GameObject logic = OrvexEngine::GameObject::Find("GameLogic");
        s_OnGameLogic = logic ? logic.GetComponent<BaseGameLogic>() : nullptr;
    }
    return s_OnGameLogic;
}

// Dereferences without a check: call it only once Awake has found race data.
RaceData& BaseGameLogic::Race() {
    return *State().raceData;
}

void BaseGameLogic::Construct() {
    // These offsets hold only until Awake derives new ones from the main camera; they stay if
    // there is none.
    mainCamXOffset = 8.0f;
    mainCamYOffset = 12.5f;
    mainCamMaxFOV = 70.0f;
    mainCamMinFOV = 45.0f;
    mainCamDamp = 5.0f;
    mainCamTargetFOV = 70.0f;
    maxZoomSpeed = 2.0f;
    dynamicZoom = true;
    behindViewCameraDynamicPos = true;
    smoothAngle = 100.0f;
    smoothing = true;
    targetPosOffsetY = 5.0f;
    rankColor = {150.0f / 255.0f, 1.0f, 1.0f, 1.0f};
    timeExtendedWarning = static_cast<int32_t>(timeExtendedWarningType::Init);
}

void BaseGameLogic::Awake() {
    if (const OrvexEngine::GameObject names = OrvexEngine::GameObject::Find("MPNames"))
        names.transform().localScale(OrvexEngine::Vector3{1, 1, 1});
    firstNetworkLocalTime = 0.0;
    State().raceData = Orvex::GetModuleInterface<IRaceManager>().raceData();
    isReverse = State().raceData != nullptr && State().raceData->isReverseTrack;
    ArrayOf<OrvexEngine::GameObject>* poses = isReverse ? reverseCams : startCams;
    // Only the first pose is used; a missing or empty array gives an empty object, and the camera
    // then keeps its own pose.
    const OrvexEngine::GameObject startCam =
        poses != nullptr && poses->begin() != poses->end() ? *poses->begin() : OrvexEngine::GameObject();
    if (!mainCam)
        return;
    orgMainCameraLocalEulerAngle = mainCam.localEulerAngles();
    mainCamera = mainCam.gameObject().GetComponent<OrvexEngine::Camera>();
    camRotReset = mainCam.rotation();
    // Read before the start pose is applied below, since the offsets must come from the camera's
    // original direction. A forward of (0, -0.6, 0.8) gives (0, 12, -16).
    const OrvexEngine::Vector3 forward = mainCam.forward();
    mainCamXOffset = kCameraPullBack * forward.x;
    mainCamYOffset = kCameraPullBack * forward.y;
    mainCamZOffset = kCameraPullBack * forward.z;
    // Measured on the ground plane, with height dropped: facing +z gives 90 - 0 = 90, facing +x
    // gives 90 - 90 = 0.
    directionOfCamera = 90.0f - DegreesBetween(OrvexEngine::Vector3{forward.x, 0.0f, forward.z},
                                               OrvexEngine::Vector3{0.0f, 0.0f, 1.0f});
    if (startCam) {
        mainCam.position(startCam.transform().position());
        mainCam.rotation(startCam.transform().rotation());
    }
    if (GameSettings* settings = GameSettings::GetInstance()) {
        preViewMode = settings->viewMode;
        preControlMode = settings->controlMode;
    }
}

bool BaseGameLogic::IsGhostMode() const {
    switch (Mode()) {
    case RaceMode::League:
    case RaceMode::Cup:
    case RaceMode::Practice:
    case RaceMode::ClanRecord:
    case RaceMode::ClanAttack:
    case RaceMode::ClanDefence:
        return true;
    default:
        return false;
    }
}

bool BaseGameLogic::IsTimeExtendMode() const {
    return Mode() == RaceMode::TimeExtend || Mode() == RaceMode::Reverse || Mode() == RaceMode::ClanMission;
}

void BaseGameLogic::Start() {
    OrvexEngine::Application::targetFrameRate(Common::Def::InGameFrameRate);
    if (GameSettings* settings = GameSettings::GetInstance())
        screenAspect = settings->screenAspect();
    // Everything below needs race data; without it Init never starts.
    if (State().raceData == nullptr)
        return;
    raceMode = static_cast<int32_t>(Race().raceMode);
    if (IsGhostMode())
        ghostDeserialize();
    pauseReady = false;
    soundState = true;
    Game::StartCoroutine<&BaseGameLogic::Init>(*this);
}

void BaseGameLogic::OnDestroy() {
    // Clears a pointer whose engine object is already destroyed; a handler still alive is left in
    // place.
    if (gameUIHandler != nullptr && !OrvexEngine::Object(gameUIHandler))
        gameUIHandler = nullptr;
    m_State.Release();
}

// OnDestroy releases the same state, so Release may be called twice for one object.
void BaseGameLogic::Finalize() {
    m_State.Release();
}

bool BaseGameLogic::isRain() {
    // The particle count is tested first, so with no rain particles the race data isn't touched.
    return rainParticleCount >= 1 && Race().weather == 2;
}

std::string BaseGameLogic::GetMissionModeKey(int32_t raceModeNo) {
    // Mode 3 gives "MISSION_CODE_3"; 0 or 6 gives an empty string, which callers must expect.
    return raceModeNo >= 1 && raceModeNo <= 5 ? "MISSION_CODE_" + std::to_string(raceModeNo) : std::string();
}

void BaseGameLogic::LoadSkyTexture() {
    // Rain takes precedence: a rainy race loads "sky_r" even when skyTexName is sky_n.
    const char* name = isRain() ? "sky_r" : (skyTexName == static_cast<int32_t>(SkyTex::sky_n) ? "sky_n" : "sky");
    const OrvexEngine::GameObject sky = OrvexEngine::GameObject::Find("sky");
    if (!sky)
        return;
    const OrvexEngine::Renderer renderer = sky.renderer();
    if (!renderer)
        return;
    const OrvexEngine::Object texture = OrvexEngine::Resources::Load(std::string("SkyTexture/") + name);
    renderer.material().mainTexture(OrvexEngine::Texture::FromManagedReference(texture.ToManagedObject()));
    // Needed after UnLoadSkyTexture, which leaves the renderer off.
    renderer.enabled(true);
}

void BaseGameLogic::UnLoadSkyTexture() {
    GameSettings* settings = GameSettings::GetInstance();
    // The behind view keeps its sky; with no settings the view is unknown and the sky is unloaded.
    if (settings != nullptr && settings->viewMode == kBehindView)
        return;
    const OrvexEngine::GameObject sky = OrvexEngine::GameObject::Find("sky");
    const OrvexEngine::Renderer renderer = sky ? sky.renderer() : OrvexEngine::Renderer();
    if (!renderer)
        return;
    const OrvexEngine::Material material = renderer.material();
    if (const OrvexEngine::Texture texture = material.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    // Drops the material's reference so it doesn't go on pointing at the unloaded texture.
    material.mainTexture(OrvexEngine::Texture());
    renderer.enabled(false);
}

// Only appends the clip's name to the state's list, in call order; nothing is played here.
void BaseGameLogic::PlaySound(const char* clip) {
    State().soundsPlayed.emplace_back(clip);
}

} // namespace Game
