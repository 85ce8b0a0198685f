// Assets/race_ui/hud/UIUserInputs.h
#pragma once
// The race's touch controls on "Hud/HUD_UI": the wheel, the arrows, the slider, the brake, the
// nitro bolts and the auto-drive indicator; one steering scheme shows at a time, the wheel graphic
// follows the steering, and the layout mirrors for left-handed play from the anchors the scene
// laid out, at the edges of the screen in its current shape. On screens above 6 inches the wheel
// and the slider grow once. It also keeps the nitro bolts' counts.
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui/UISlider.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <array>
#include <cstdint>

namespace Game {

struct UIUserInputs : Orvex::ScriptBehaviourLayout {
    // Rows of controlPos.
    enum Control : int32_t { kNitroBolts, kBrake, kWheel, kSlider, kArrows, kAuto, kControls };

    static inline int32_t nitrosRemaining = 3;
    // The wheel's centre as the player's driver reads its touches, in parts of the screen's width
    // from the layout's side: the phone's wheel and the large controller's. The wheel is drawn
    // there, so that a finger or a pointer on the drawn wheel steers as it shows.
    static constexpr float kWheelCentreX = 0.175f;
    static constexpr float kHDWheelCentreX = 37.0f / 300.0f;

    OrvexEngine::GameObject go_uiButtonBreak;
    OrvexEngine::GameObject go_uiButtonDirectionalWheel;
    OrvexEngine::GameObject go_uiHudNitroBoltsRight;
    UISlider* slider;
    OrvexEngine::GameObject goArrow;
    OrvexEngine::GameObject goAuto;
    int32_t nitrosMax;
    bool isDisabled;
    bool iPadVersion;
    // Left and right anchor offsets of each control as the scene laid them out, row by Control.
    using ControlPositions = std::array<std::array<int32_t, 2>, kControls>;
    NativeHandle<ControlPositions> controlPos;

    void Construct();
    void Awake();
    void OnDestroy() { controlPos.Release(); }
    void Finalize() { controlPos.Release(); }
    void Initialise();
    void SetControlScheme();
    void UpdateControls(float wheel, bool nitroDown, bool brakeDown);
    void SetFlip(bool flip);
    // The kit places widgets by their positions only: each frame the controls are moved to their
    // side anchors against the display camera's view, so that they sit at the screen's edges in
    // either orientation.
    void Update() { PlaceControls(); }
    void PlaceControls();
    // The arrows' halves "Left" and "Right" over the arrow zones the player's driver reads touches
    // in, which are parts of the screen's width, across a view that many units wide; false for
    // arrows without halves, which their anchors place.
    bool FitArrows(float width);
    // The wheel's x in the view's units, where the driver reads its centre.
    static float WheelX(float width);
    Orvex::ManagedCoroutine ChangeSliderSize();
    Orvex::ManagedCoroutine ChangeWheelPos();
    void SetMaxNitros(int32_t newMax);
    void SetAvailableNitros(int32_t newNitros);
    void Disable();
    // Hooks without effect.
    void FireNitro() {}
    void AddNitro() {}
    void AutoAccelerate(bool) {}

private:
    UIWidget* WidgetOf(Control control);
};

} // namespace Game
