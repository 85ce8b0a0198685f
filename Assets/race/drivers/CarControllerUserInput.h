// Assets/race/drivers/CarControllerUserInput.h
#pragma once
// The player's driver on "Hud/HUD_UI": the throttle full from the start, and touches, the
// display's buttons, its slider and two keys turned into steering, brake and nitro in the chosen
// scheme (a wheel in a lower corner seen from above or behind, two arrow zones, or the slider).
// Touch positions are normalised to the screen, x rightwards and y upwards in 0 .. 1.
#include "Assets/race/car/CarControllerLogic.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdint>

namespace Game {

struct GameUIHandler;
struct HudSlider;

struct CarControllerUserInput : CarControllerLogic {
    int32_t inputSteeringTouchIndex;
    GameUIHandler* gameUIHandler;
    float directionalOffset;
    float controlWheelAngle;
    float steeringTorque;
    bool BreakKeydown;
    float inverseAspect;
    OrvexEngine::Transform car0Trans;
    float MAXLEFTSTEER;
    float MAXRIGHTSTEER;
    HudSlider* slider;
    float sliderControllerSensitivity;
    float sliderControllerSensitivityEdge10;
    bool ready;
    bool enableRotateWheel;
    OrvexEngine::Transform mainCamTR;
    OrvexEngine::GameObject goCube;
    float torqueModifier;
    bool leftArrowDown;
    bool rightArrowDown;

    void Construct();
    void Start();
    void SetCameraMove();
    void SetReady() { ready = true; }
    void InitSteerIndex() { inputSteeringTouchIndex = -1; }
    void Update();

    void LeftArrowPress() { leftArrowDown = true; }
    void RightArrowPress() { rightArrowDown = true; }
    void LeftArrowRelease() { TorqueNone(); }
    void RightArrowRelease() { TorqueNone(); }
    void TorqueNone();
    void TorqueLeft();
    void TorqueRight();
    void OnBreakPress() { UI_controls_Break_down = true; }
    void OnBreakRelease() { UI_controls_Break_down = false; }
    void OnNitroPress();
    void OnNitroRelease() { UI_controls_Nitro_down = false; }
    void OnSliderValueChange();
    void OnSliderDragFinish();

    // One finger of the frame, in the current scheme: the wheel schemes and the arrow zones.
    void WheelTouch(int32_t fingerId, OrvexEngine::TouchPhase phase, float x, float y);
    void TopViewWheel(int32_t fingerId, float x, float y);
    void BehindViewWheel(int32_t fingerId, float x, float y);
    void ArrowZones(int32_t fingerId, OrvexEngine::TouchPhase phase, float x, float y);
    // The steering of a slider value in 0 .. 1 at those gains.
    static float SliderSteering(float value, float gain, float edgeGain);
    // The behind-view wheel's steering at a wheel turn in degrees.
    static float BehindWheelTorque(float wheelAngle);

private:
    float StartWheelAngle() const;
    // inverseAspect of the screen's current shape, which a turn of the device changes.
    void FollowTheScreen();
    // With no steering finger, whether a touch there takes the wheel (the lower corner square).
    bool InWheelCorner(float x, float y) const;
    void UpdateWheel();
    void ShowIdleHeading();
    void StepArrows();
    void ToggleFlipOnKey();
};

} // namespace Game
