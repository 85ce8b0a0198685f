/*
 * Gathers the player's input in two ways: Update polls touches and keys each frame, while the
 * slider's and the display buttons' callbacks arrive between frames. Both end in the inherited
 * outputs, outputSteering and outputBreak. The finger that steers is remembered in
 * inputSteeringTouchIndex, -1 when there is none, and the wheel and arrow schemes share it. Start
 * finds the scene's objects, SetCameraMove then lets Update run, and SetReady lets it go on to the
 * brake, the arrows and the flip key. Objects the scene lacks are skipped by null checks.
 */
#include "Assets/race/drivers/CarControllerUserInput.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/MiniMapData.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/DriverRaceAnswers.h"
#include "Assets/race/drivers/HudSlider.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/Utils.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UICamera.h"
#include "OrvexEngine/Api/LayerMask.h"
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Game {
namespace {

using OrvexEngine::TouchPhase;
using OrvexEngine::Vector3;

// Centres are fractions of the screen, so they fit any resolution: 2/9 of a 1080 pixel height is
// 240 pixels up.
constexpr float kWheelCentreY = 2.0f / 9.0f;
constexpr float kWheelCentreX = UIUserInputs::kWheelCentreX;
constexpr float kHDWheelCentreX = UIUserInputs::kHDWheelCentreX;
constexpr float kHDWheelCentreY = 37.0f / 180.0f;
// A difference of this many degrees between the wheel and the car's heading is full lock.
constexpr float kFullLockDegrees = 60.0f;
// In degrees either way from upright.
constexpr float kBehindWheelLimit = 150.0f;
// Reached at about 143 degrees, so the last few degrees before kBehindWheelLimit add no steering.
constexpr float kBehindTorqueLimit = 0.9f;
// Taken off per frame, not per second: full lock fades to 0 in about ten frames.
constexpr float kIdleDecay = 0.1f;
// Degrees per frame, so a wheel let go at 150 is upright after 15 frames.
constexpr float kBehindWheelReturn = 10.0f;

// The player's options; a scene without them plays the defaults: the top-view wheel, unflipped.
GameSettings* Settings() {
    return GameSettings::GetInstance();
}
// Read at each call, so a scheme changed during a race counts from the next frame.
int32_t ControlModeNow() {
    return Settings() != nullptr ? Settings()->controlMode : WHEEL;
}
int32_t ViewModeNow() {
    return Settings() != nullptr ? Settings()->viewMode : TOP_VIEW;
}
bool Flipped() {
    return Settings() != nullptr && Settings()->flip;
}
// The x of a zone's bound, mirrored when flipped.
float Side(float x) {
    // Unflipped x is returned as it is; flipped, 0.175 becomes 0.825.
    return Flipped() ? 1.0f - x : x;
}
// Flipped, the zone lies at the right edge: a bound of 0.4 then means x > 0.6. The bound itself is
// outside in both cases.
bool LeftOf(float x, float bound) {
    return Flipped() ? x > 1.0f - bound : x < bound;
}

// The 1 by 1 default keeps the divisions by width and height defined while the engine reports no
// size.
struct Screen {
    float width = 1.0f;
    float height = 1.0f;
};
// The screen as it is now: the settings keep its size turned to landscape from the start-up, which
// a portrait or turned screen's touches would be read against wrongly.
Screen ScreenSize() {
    Screen screen;
    // Both sizes must be positive, or neither is taken, so the shape never mixes a real side with
    // a default one.
    if (OrvexEngine::Screen::width() > 0 && OrvexEngine::Screen::height() > 0) {
        screen.width = static_cast<float>(OrvexEngine::Screen::width());
        screen.height = static_cast<float>(OrvexEngine::Screen::height());
    }
    return screen;
}

// Adds or takes off a single turn, which is enough for angles within 540 degrees of 0: 270 becomes
// -90 and -200 becomes 160.
float Wrap180(float angle) {
    if (angle > 180.0f)
        return angle - 360.0f;
    if (angle < -180.0f)
        return angle + 360.0f;
    return angle;
}

// A missing transform counts as unturned, so sums over a chain of parents need no checks of their
// own.
float LocalY(OrvexEngine::Transform transform) {
    return transform ? transform.localEulerAngles().y : 0.0f;
}

std::shared_ptr<RaceData> RaceRecord() {
    return Orvex::GetModuleInterface<IRaceManager>().raceData();
}

// Without a race record the track counts as forward.
bool IsReverseTrack() {
    const std::shared_ptr<RaceData> race = RaceRecord();
    return race != nullptr && race->isReverseTrack;
}

} // namespace

// -1 stands for no steering finger, since 0 can be a real finger's id. inverseAspect holds a 3:2
// screen's shape only until Start measures the real one, and the two slider gains stay only if
// there are no settings to replace them.
void CarControllerUserInput::Construct() {
    inputSteeringTouchIndex = -1;
    inverseAspect = 0.666667f;
    MAXLEFTSTEER = -1.0f;
    MAXRIGHTSTEER = 1.0f;
    sliderControllerSensitivity = 0.2f;
    sliderControllerSensitivityEdge10 = 0.1f;
    torqueModifier = 0.18f;
}

// The camera's yaw less the spawn marker's heading, which is the sum of its own, its parent's and
// its grandparent's local yaws plus 90. The result is that difference negated and folded by one
// turn: a = -270 gives -90, and a = 200 gives 160.
float CarControllerUserInput::StartWheelAngle() const {
    const OrvexEngine::GameObject marker =
        OrvexEngine::GameObject::Find(IsReverseTrack() ? "RaceSpawn_Reverse1" : "RaceSpawn1");
    const OrvexEngine::Transform spawn = marker ? marker.transform() : OrvexEngine::Transform();
    const OrvexEngine::Transform parent = spawn ? spawn.parent() : OrvexEngine::Transform();
    const OrvexEngine::Transform grandparent = parent ? parent.parent() : OrvexEngine::Transform();
    const float a = LocalY(mainCamTR) - (LocalY(spawn) + 90.0f) - LocalY(parent) - LocalY(grandparent);
    if (a < -180.0f)
        return -360.0f - a;
    if (a > 180.0f)
        return 360.0f - a;
    return -a;
}

void CarControllerUserInput::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (const OrvexEngine::GameObject hud = OrvexEngine::GameObject::Find("Hud/HUD_UI"))
        gameUIHandler = hud.GetComponent<GameUIHandler>();
    if (GameSettings* settings = Settings()) {
        sliderControllerSensitivity = settings->sliderControllerSensitivity;
        sliderControllerSensitivityEdge10 = settings->sliderControllerSensitivityEdge10;
    }
    FollowTheScreen();
    // Set first, so that a scene without the mini map's object turns the wheel by no offset.
    directionalOffset = 0.0f;
    if (const OrvexEngine::GameObject map = OrvexEngine::GameObject::Find("MiniMapTexture")) {
        if (const MiniMapData* data = map.GetComponent<MiniMapData>())
            directionalOffset = IsReverseTrack() ? data->DirectionOffsetReverse : data->DirectionOffset;
    }
    if (const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera"))
        mainCamTR = camera.transform();
    // Must follow the camera lookup, as StartWheelAngle reads mainCamTR and would take a missing
    // camera's yaw as 0.
    controlWheelAngle = StartWheelAngle();
    if (const OrvexEngine::Transform child = self.transform().Find("Camera/PanelSlider/Slider"))
        slider = child.GetComponent<HudSlider>();
    if (slider != nullptr) {
        // The callback is given by name and has to match the name DefinePlayerDriver registers, so
        // a rename must be made in both places.
        EventDelegate::Add(slider->onChange, self, "OnSliderValueChange");
        slider->onDragFinished = MakeDelegate<UISlider::OnDragFinished>(
            [owner = this] { owner->OnSliderDragFinish(); });
        slider->ignoreDrag = false;
    }
    // The display's controls take touches through its event camera.
    if (gameUIHandler != nullptr && gameUIHandler->hudCamera) {
        // A negative layer means the name is unknown, and shifting by it would be undefined. The
        // bit is or-ed in, so layers the camera already listens to are kept.
        const int32_t layer = OrvexEngine::LayerMask::NameToLayer("HUD");
        UICamera* events = gameUIHandler->hudCamera.gameObject().GetComponent<UICamera>();
        if (events != nullptr && layer >= 0)
            events->eventReceiverMask |= 1 << layer;
    }
    if (const OrvexEngine::GameObject car = OrvexEngine::GameObject::Find("Car0"))
        car0Trans = car.transform();
    outputAccelerator = 1.0f;
}

// Opens the first gate in Update, even when no camera is found; only the heading probe needs the
// camera.
void CarControllerUserInput::SetCameraMove() {
    enableRotateWheel = true;
    if (const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera"))
        mainCamTR = camera.transform();
    controlWheelAngle = StartWheelAngle();
    if (!mainCamTR)
        return;
    // A heading probe on the camera, never drawn and never touched: a bare object serves.
    goCube = OrvexEngine::GameObject("Cube");
    const OrvexEngine::Transform cube = goCube.transform();
    // The parent comes first because the local values below are relative to it. With them reset,
    // the move of 10 along z puts the probe straight ahead of the camera.
    cube.SetParent(mainCamTR);
    cube.localRotation(OrvexEngine::Quaternion{0, 0, 0, 1});
    cube.localScale(Vector3{1, 1, 1});
    cube.localPosition(Vector3{0, 0, 0});
    cube.Translate(Vector3{0, 0, 10});
}

// Steering drops to 0 at once, and letting go of either arrow clears both.
void CarControllerUserInput::TorqueNone() {
    outputSteering = 0.0f;
    leftArrowDown = false;
    rightArrowDown = false;
}

// The bound is tested before the step: at 0.18 a call, six calls from 0 reach -1.08 and a seventh
// changes nothing. TorqueRight mirrors this.
void CarControllerUserInput::TorqueLeft() {
    if (outputSteering >= MAXLEFTSTEER)
        outputSteering -= torqueModifier;
}

void CarControllerUserInput::TorqueRight() {
    if (outputSteering <= MAXRIGHTSTEER)
        outputSteering += torqueModifier;
}

// The flag is set only if the car may use nitro and has some left; a press without any clears it.
// It then stays up until OnNitroRelease.
void CarControllerUserInput::OnNitroPress() {
    UI_controls_Nitro_down = carBaseLogic != nullptr && carBaseLogic->nitroPossible &&
                             carBaseLogic->GetRemainingNitro() > 0.0f;
}

// Exactly 0.5 is the rest position. To its right the distance is doubled to span 0 .. 1 before the
// gain: 0.75 at a gain of 0.2 gives 0.1. From 0.9 on, edgeGain takes over.
float CarControllerUserInput::SliderSteering(float value, float gain, float edgeGain) {
    if (value == 0.5f)
        return 0.0f;
    if (value > 0.5f)
        return (value - 0.5f) * 2.0f * (value < 0.9f ? gain : edgeGain);
    return -(1.0f - value) * (value > 0.1f ? gain : edgeGain);
}

void CarControllerUserInput::OnSliderValueChange() {
    if (slider == nullptr)
        return;
    // Only the view from behind has a gain of its own at the edge. With the constructor's gains,
    // 0.95 steers 0.09 there and 0.18 otherwise.
    const float edge = ViewModeNow() == BEHIND_VIEW ? sliderControllerSensitivityEdge10 : sliderControllerSensitivity;
    outputSteering = SliderSteering(slider->get_value(), sliderControllerSensitivity, edge);
}

// Puts the knob back as well. Should that raise the change event, SliderSteering also answers 0
// for 0.5, so the two agree.
void CarControllerUserInput::OnSliderDragFinish() {
    outputSteering = 0.0f;
    if (slider != nullptr)
        slider->set_value(0.5f);
}

float CarControllerUserInput::BehindWheelTorque(float wheelAngle) {
    if (wheelAngle == 0.0f)
        return 0.0f;
    // The power is taken of the magnitude, because a negative base with a fractional exponent
    // gives NaN; the sign is put back below. The curve is soft near the centre: 45 degrees give
    // about 0.18, 90 about 0.48.
    const float torque = std::pow(std::fabs(wheelAngle), 1.37f) / 1000.0f;
    return std::clamp(wheelAngle < 0.0f ? -torque : torque, -kBehindTorqueLimit, kBehindTorqueLimit);
}

// Half the height divided by the width makes the zone square in pixels: at 1920 by 1080 it is x <
// 0.28125, which is 540 pixels, by 540 pixels of height.
bool CarControllerUserInput::InWheelCorner(float x, float y) const {
    return y < 0.5f && LeftOf(x, inverseAspect * 0.5f);
}

void CarControllerUserInput::TopViewWheel(int32_t fingerId, float x, float y) {
    // The first finger down in the corner owns the wheel and keeps it when it slides out; other
    // fingers are ignored until it lifts.
    if (inputSteeringTouchIndex == -1 && InWheelCorner(x, y))
        inputSteeringTouchIndex = fingerId;
    if (fingerId != inputSteeringTouchIndex)
        return;
    const bool hd = Settings() != nullptr && Settings()->isHDController;
    const float cx = Side(hd ? kHDWheelCentreX : kWheelCentreX);
    const float cy = hd ? kHDWheelCentreY : kWheelCentreY;
    // The finger's offset from the centre, laid on the XZ plane: up the screen is -x and
    // rightwards is +z. A finger straight above the centre therefore matches the reference (-1, 0,
    // 0) and draws the wheel at 0.
    const Vector3 v{cy - y, 0.0f, x - cx};
    controlWheelAngle = Utils::GetSignedXZAngle(v, Vector3{-1, 0, 0});
    // Flattened so that a slope or a banked road does not alter the heading; without a car the
    // world's x axis stands in.
    Vector3 right = car0Trans ? car0Trans.right() : Vector3{1, 0, 0};
    right.y = 0.0f;
    const float d =
        Wrap180(Utils::GetSignedXZAngle(right, v) - DriverRaceAnswers::directionOfCamera() - directionalOffset);
    // The finger names a heading rather than a turn, so the steering eases off as the car comes
    // round to it. d = 30 gives -0.5, and d = -90 is held at 1.
    steeringTorque = std::clamp(d / -kFullLockDegrees, -1.0f, 1.0f);
}

void CarControllerUserInput::BehindViewWheel(int32_t fingerId, float x, float y) {
    if (inputSteeringTouchIndex == -1) {
        if (InWheelCorner(x, y))
            inputSteeringTouchIndex = fingerId;
        // While no finger owns the wheel, a touch elsewhere sets it upright at once, ahead of the
        // gradual return in UpdateWheel.
        controlWheelAngle = 0.0f;
    }
    if (fingerId != inputSteeringTouchIndex)
        return;
    const Vector3 v{kWheelCentreY - y, 0.0f, x - Side(kWheelCentreX)};
    controlWheelAngle =
        std::clamp(Utils::GetSignedXZAngle(v, Vector3{-1, 0, 0}), -kBehindWheelLimit, kBehindWheelLimit);
    // Here the steering follows the wheel's turn alone; neither the car's nor the camera's heading
    // enters.
    steeringTorque = BehindWheelTorque(controlWheelAngle);
}

void CarControllerUserInput::WheelTouch(int32_t fingerId, TouchPhase phase, float x, float y) {
    // Only the owning finger's lift frees the wheel, and it zeroes the torque directly instead of
    // leaving it to the idle decay.
    if ((phase == TouchPhase::Ended || phase == TouchPhase::Canceled) && fingerId == inputSteeringTouchIndex) {
        inputSteeringTouchIndex = -1;
        steeringTorque = 0.0f;
    } else if (ViewModeNow() == TOP_VIEW) {
        TopViewWheel(fingerId, x, y);
    } else {
        BehindViewWheel(fingerId, x, y);
    }
}

void CarControllerUserInput::ArrowZones(int32_t fingerId, TouchPhase phase, float x, float y) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        if (fingerId == inputSteeringTouchIndex) {
            inputSteeringTouchIndex = -1;
            TorqueNone();
        }
        return;
    }
    // The half that takes a finger is wider than the band that presses an arrow: a finger landing
    // at 0.45 owns the steering but presses nothing yet.
    if (inputSteeringTouchIndex == -1 && y < 0.5f && LeftOf(x, 0.5f))
        inputSteeringTouchIndex = fingerId;
    if (inputSteeringTouchIndex == -1) {
        TorqueNone();
        return;
    }
    // A finger that slides out of the band leaves the arrows as they were, so the last one stays
    // held.
    if (!LeftOf(x, 0.4f))
        return;
    // The split is not mirrored with the band: flipped, x <= 0.825 is still left.
    const bool left = x <= Side(kWheelCentreX);
    leftArrowDown = left;
    rightArrowDown = !left;
}

// UpdateWheel has checked gameUIHandler before calling, as it is used here unchecked.
void CarControllerUserInput::ShowIdleHeading() {
    if (!goCube || !car0Trans || !mainCamTR)
        return;
    const OrvexEngine::Transform cube = goCube.transform();
    // With the car's right side as its up direction, the probe's up vector follows the car's
    // turning. Its angle to the camera's up is the heading to draw.
    cube.LookAt(car0Trans, car0Trans.right());
    const Vector3 cubeUp = cube.up();
    const Vector3 cameraUp = mainCamTR.up();
    float heading = Vector3::Angle(cubeUp, cameraUp);
    // Angle gives only 0 .. 180, so the cross product's y supplies the side.
    if (Vector3::Cross(cubeUp, cameraUp).y > 0.0f)
        heading = -heading;
    gameUIHandler->UpdateControlsUI(heading / -180.0f, UI_controls_Nitro_down || NitroKeydown,
                                    UI_controls_Break_down || BreakKeydown);
}

// The idle return runs before the touches, so a finger that lands in this frame overrides the
// decayed values at once.
void CarControllerUserInput::UpdateWheel() {
    if (inputSteeringTouchIndex == -1) {
        // The max and min stop the fade at 0: 0.05 goes to 0, not to -0.05.
        steeringTorque = steeringTorque > 0.0f ? std::max(steeringTorque - kIdleDecay, 0.0f)
                                               : std::min(steeringTorque + kIdleDecay, 0.0f);
        if (ViewModeNow() == BEHIND_VIEW) {
            if (controlWheelAngle > kBehindWheelReturn)
                controlWheelAngle -= kBehindWheelReturn;
            else if (controlWheelAngle < -kBehindWheelReturn)
                controlWheelAngle += kBehindWheelReturn;
            else
                controlWheelAngle = 0.0f;
        }
    }
    const Screen screen = ScreenSize();
    for (int32_t i = 0; i < OrvexEngine::Input::touchCount(); ++i) {
        const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(i);
        WheelTouch(touch.fingerId(), touch.phase(), touch.position().x / screen.width, touch.position().y / screen.height);
    }
    if (gameUIHandler != nullptr)
        gameUIHandler->UpdateControlsUI(controlWheelAngle / -180.0f, UI_controls_Nitro_down || NitroKeydown,
                                        UI_controls_Break_down || BreakKeydown);
    outputSteering = steeringTorque;
    // Seen from above with no finger down, this second call replaces the wheel angle just sent
    // with the car's own heading.
    if (ViewModeNow() == TOP_VIEW && inputSteeringTouchIndex == -1 && gameUIHandler != nullptr)
        ShowIdleHeading();
}

// Touches are read first so that the step uses this frame's arrows. Left wins if both are down.
void CarControllerUserInput::StepArrows() {
    const Screen screen = ScreenSize();
    for (int32_t i = 0; i < OrvexEngine::Input::touchCount(); ++i) {
        const OrvexEngine::Touch touch = OrvexEngine::Input::GetTouch(i);
        ArrowZones(touch.fingerId(), touch.phase(), touch.position().x / screen.width, touch.position().y / screen.height);
    }
    if (leftArrowDown) {
        TorqueLeft();
    } else if (rightArrowDown) {
        TorqueRight();
    }
}

void CarControllerUserInput::ToggleFlipOnKey() {
    GameSettings* settings = Settings();
    // Acts on the key's release, so holding it flips just once.
    if (settings == nullptr || !OrvexEngine::Input::GetKeyUp(OrvexEngine::KeyCode::F))
        return;
    settings->flip = !settings->flip;
    if (gameUIHandler != nullptr)
        gameUIHandler->SetFlip(settings->flip);
}

void CarControllerUserInput::FollowTheScreen() {
    const Screen screen = ScreenSize();
    inverseAspect = screen.height / screen.width;
}

void CarControllerUserInput::Update() {
    if (DriverRaceAnswers::isGamePaused() || !enableRotateWheel)
        return;
    // Before the wheel, whose corner test uses inverseAspect.
    FollowTheScreen();
    const int32_t mode = ControlModeNow();
    // The wheel already turns before SetReady. It also draws the brake key as read in the frame
    // before, since that key is polled further down.
    if (mode == WHEEL)
        UpdateWheel();
    if (!ready)
        return;
    BreakKeydown = OrvexEngine::Input::GetKey(OrvexEngine::KeyCode::Space);
    // The brake is all or nothing, from the key or the display's button.
    outputBreak = BreakKeydown || UI_controls_Break_down ? 1.0f : 0.0f;
    if (mode == ARROW)
        StepArrows();
    else
        ToggleFlipOnKey();
}

} // namespace Game
