// The race camera: the top view high above the local car, leading it and zooming with speed, the
// behind view turning to look at it, and the end camera's pose after the finish.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Mathf.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Rigidbody.h"
#include "OrvexEngine/Api/Time.h"

#include <algorithm>

namespace Game {
namespace {

constexpr float kBehindDistance = 12.0f;
constexpr float kBehindHeight = 9.0f;
constexpr float kLeadCap = 15.0f;
constexpr float kLeadFactor = 0.5f;
constexpr float kBehindFieldOfView = 50.0f;
constexpr float kWideScreenAspect = 1.7f;
constexpr float kWideScreenEndFieldOfView = 35.0f;
constexpr int32_t kZoomFrames = 30;
constexpr float kZoomSpeedFactor = 0.05f;

int32_t CurrentViewMode() {
    GameSettings* settings = GameSettings::GetInstance();
    return settings != nullptr ? settings->viewMode : kTopView;
}

float SpeedOf(OrvexEngine::Transform target) {
    const OrvexEngine::Rigidbody body = target.rigidbody();
    return body ? body.velocity().magnitude() : 0.0f;
}

} // namespace

OrvexEngine::Vector3 BaseGameLogic::BehindViewGoal() const {
    const OrvexEngine::Vector3 target = cameraTarget.position();
    OrvexEngine::Vector3 goal = target - cameraTarget.right() * kBehindDistance;
    goal.y = target.y + kBehindHeight;
    return goal;
}

void BaseGameLogic::ComputeTopViewGoal(float lead) {
    const OrvexEngine::Vector3 target = cameraTarget.position();
    mainCamOffset = target + cameraTarget.right() * lead;
    mainCamOffset.x += mainCamXOffset;
    mainCamOffset.y = target.y + mainCamYOffset;
    mainCamOffset.z += mainCamZOffset;
}

void BaseGameLogic::LateUpdate() {
    if (GameSettings* settings = GameSettings::GetInstance()) {
        if (OrvexEngine::Input::GetKeyUp(OrvexEngine::KeyCode::P))
            behindViewCameraDynamicPos = !behindViewCameraDynamicPos;
        if (OrvexEngine::Input::GetKeyUp(OrvexEngine::KeyCode::B))
            settings->viewMode = settings->viewMode == kTopView ? kBehindView : kTopView;
        if (settings->viewMode != preViewMode || settings->controlMode != preControlMode)
            ChangeView(settings->viewMode);
        preViewMode = settings->viewMode;
        preControlMode = settings->controlMode;
    }
    if (ready && mainCam) {
        if (CurrentViewMode() == kTopView)
            SetCameraTopView();
        else if (behindViewCameraDynamicPos)
            SetCameraBehindViewDynamicPos();
        else
            SetCameraBehindViewStaticPos();
    }
    UpdateCamera();
}

void BaseGameLogic::ChangeView(int32_t viewMode) {
    if (gameUIHandler != nullptr)
        gameUIHandler->SetControlScheme();
    if (viewMode == kBehindView) {
        if (cameraTarget && mainCam) {
            mainCamOffset = BehindViewGoal();
            mainCam.position(mainCamOffset);
        }
        LoadSkyTexture();
    } else {
        UpdateCamera();
        if (mainCam) {
            mainCam.position(mainCamOffset);
            mainCam.rotation(camRotReset);
        }
        UnLoadSkyTexture();
    }
}

void BaseGameLogic::UpdateCamera() {
    if (!cameraTarget || !mainCam)
        return;
    if (postRaceCountdownFinished) {
        ShowEndCamera();
        return;
    }
    const float speed = localCarBaseLogic != nullptr ? localCarBaseLogic->carCurrentSpeed : 0.0f;
    const float lead = std::min(speed, kLeadCap) * kLeadFactor;
    if (!ready) {
        ComputeTopViewGoal(lead);
        return;
    }
    if (CurrentViewMode() == kBehindView) {
        if (OrvexEngine::Input::GetKeyUp(OrvexEngine::KeyCode::S))
            smoothing = !smoothing;
        if (!smoothing) {
            mainCam.LookAt(cameraTarget);
            return;
        }
        OrvexEngine::Vector3 aim = cameraTarget.position();
        aim.y += targetPosOffsetY;
        const OrvexEngine::Quaternion look = OrvexEngine::Quaternion::LookRotation(aim - mainCam.position());
        mainCam.rotation(OrvexEngine::Quaternion::Slerp(mainCam.rotation(), look,
                                                        OrvexEngine::Time::deltaTime() * smoothAngle));
        if (mainCamera)
            mainCamera.fieldOfView(kBehindFieldOfView);
        return;
    }
    ComputeTopViewGoal(lead);
    if (OrvexEngine::Time::frameCount() % kZoomFrames == 0) {
        const float zoom = mainCamMinFOV + (mainCamMaxFOV - mainCamMinFOV) * (SpeedOf(cameraTarget) * kZoomSpeedFactor);
        mainCamTargetFOV = std::min(zoom, mainCamMaxFOV);
    }
    if (dynamicZoom && mainCamera)
        mainCamera.fieldOfView(OrvexEngine::Mathf::SmoothStep(
            mainCamera.fieldOfView(), mainCamTargetFOV, OrvexEngine::Time::smoothDeltaTime() * maxZoomSpeed));
}

void BaseGameLogic::ShowEndCamera() {
    if (!endCam0)
        return;
    const OrvexEngine::Transform pose = endCam0.transform();
    mainCam.position(pose.position());
    mainCam.rotation(pose.rotation());
    const OrvexEngine::Camera endCamera = endCam0.camera();
    if (!mainCamera)
        return;
    if (screenAspect >= kWideScreenAspect)
        mainCamera.fieldOfView(kWideScreenEndFieldOfView);
    else if (endCamera)
        mainCamera.fieldOfView(endCamera.fieldOfView());
    if (endCamera)
        mainCamera.farClipPlane(endCamera.farClipPlane());
}

void BaseGameLogic::SetCameraTopView() {
    mainCam.position(OrvexEngine::Vector3::Lerp(mainCam.position(), mainCamOffset,
                                                OrvexEngine::Time::deltaTime() * mainCamDamp));
}

void BaseGameLogic::SetCameraBehindViewStaticPos() {
    if (!cameraTarget)
        return;
    mainCamOffset = BehindViewGoal();
    mainCam.position(OrvexEngine::Vector3::Slerp(mainCam.position(), mainCamOffset,
                                                 std::clamp(OrvexEngine::Time::deltaTime() * SpeedOf(cameraTarget), 0.0f, 1.0f)));
}

void BaseGameLogic::SetCameraBehindViewDynamicPos() {
    if (!cameraTarget)
        return;
    mainCamOffset = BehindViewGoal();
    mainCam.position(OrvexEngine::Vector3::Slerp(mainCam.position(), mainCamOffset,
                                                 std::clamp(OrvexEngine::Time::deltaTime() * mainCamDamp, 0.0f, 1.0f)));
}

} // namespace Game
