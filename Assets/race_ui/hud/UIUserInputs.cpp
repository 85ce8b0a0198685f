/*
 * Lays out and shows the race's touch controls. Awake picks the large-screen layout, Initialise
 * then records the controls' anchor offsets in controlPos, and SetControlScheme and SetFlip apply
 * the player's settings. SetFlip writes anchors and the slider's tilt; the widgets move only when
 * Update calls PlaceControls, which turns anchors into x positions each frame, while the wheel and
 * arrows with halves are placed from fractions of the screen's width. WidgetOf links a Control row
 * to its widget, or to null, so a scene may lack a control.
 */
#include "Assets/race_ui/hud/UIUserInputs.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstdlib>

namespace Game {
namespace {

constexpr int32_t kMaxNitros = 8;
constexpr float kLargeScreenInches = 6.0f;
// The arrow zones, in parts of the screen's width from the layout's side: the band, and where its
// left arrow gives way to the right one (at 0.825 when flipped, the band then at the right).
constexpr float kArrowBand = 0.4f;
constexpr float kArrowSplit = 0.175f;
// Between the two arrows, in the view's units.
constexpr float kArrowGap = 8.0f;

void Show(const OrvexEngine::GameObject& object, bool shown) {
    if (object)
        object.SetActive(shown);
}

// The widget spans from to to along x in its parent's space, its box with it.
void Span(const OrvexEngine::Transform& transform, float from, float to) {
    UIWidget* widget = transform.gameObject().GetComponent<UIWidget>();
    if (widget == nullptr)
        return;
    // Runs each frame through FitArrows, so the position and the width are written only when they
    // differ. The position comes first because an unchanged width returns early, and a span that
    // merely shifted must still move.
    const OrvexEngine::Vector3 at = transform.localPosition();
    const float x = (from + to) / 2.0f;
    // The fraction is cut off, so a span of 170.9 units gives a width of 170.
    const int32_t width = static_cast<int32_t>(to - from);
    if (at.x != x)
        transform.localPosition({x, at.y, at.z});
    if (widget->width == width)
        return;
    widget->width = width;
    if (const OrvexEngine::BoxCollider box = transform.gameObject().GetComponent<OrvexEngine::BoxCollider>())
        box.size({static_cast<float>(width), static_cast<float>(widget->height), 0.0f});
}

} // namespace

void UIUserInputs::Construct() {
    nitrosMax = 3;
}

void UIUserInputs::Awake() {
    GameSettings* settings = GameSettings::GetInstance();
    // Exactly 6 inches still counts as a phone, and so does a missing GameSettings. Must run
    // before Initialise, which reads iPadVersion; isHDController selects the wheel centre in
    // WheelX.
    if (settings != nullptr && settings->screenPhysicalSize() > kLargeScreenInches) {
        iPadVersion = true;
        settings->isHDController = true;
    }
}

UIWidget* UIUserInputs::WidgetOf(Control control) {
    if (control == kSlider)
        return slider != nullptr ? OrvexEngine::ScriptBehaviour(slider).gameObject().GetComponent<UIWidget>() : nullptr;
    // Indexed by Control, so the order must follow the enum. The empty fourth entry keeps the
    // place of kSlider, which is held as a component and was answered above. kControls is a count
    // and must not be passed.
    const OrvexEngine::GameObject objects[] = {go_uiHudNitroBoltsRight, go_uiButtonBreak, go_uiButtonDirectionalWheel,
                                               {}, goArrow, goAuto};
    const OrvexEngine::GameObject& object = objects[control];
    return object ? object.GetComponent<UIWidget>() : nullptr;
}

void UIUserInputs::Initialise() {
    if (iPadVersion) {
        // Both coroutines rewrite anchors before their first yield, and the loop below records
        // whatever the widgets hold when it reaches them.
        Game::StartCoroutine<&UIUserInputs::ChangeSliderSize>(*this);
        Game::StartCoroutine<&UIUserInputs::ChangeWheelPos>(*this);
    }
    // Sets both counts back to 3, so a SetMaxNitros call made earlier is lost.
    nitrosMax = 3;
    nitrosRemaining = 3;
    for (int32_t row = 0; row < kControls; ++row) {
        const UIWidget* widget = WidgetOf(static_cast<Control>(row));
        // A missing control gets a row of zeros, which SetFlip skips since its widget is null
        // there too.
        controlPos.Get()[row] = widget != nullptr ? std::array<int32_t, 2>{widget->leftAnchorAbsolute, widget->rightAnchorAbsolute}
                                            : std::array<int32_t, 2>{};
    }
    // Comes after the loop because SetFlip mirrors from the recorded rows.
    SetControlScheme();
    GameSettings* settings = GameSettings::GetInstance();
    SetFlip(settings != nullptr && settings->flip);
}

void UIUserInputs::SetControlScheme() {
    GameSettings* settings = GameSettings::GetInstance();
    // Mode 0 is the wheel, 1 the arrows and every other value the slider; without settings the
    // wheel shows. Auto-drive hides the three and shows goAuto instead. The brake and the nitro
    // bolts are left as they are.
    const int32_t mode = settings != nullptr ? settings->controlMode : 0;
    const bool automatic = GameManager::isAutoDrive;
    Show(go_uiButtonDirectionalWheel, !automatic && mode == 0);
    Show(goArrow, !automatic && mode == 1);
    if (slider != nullptr)
        Show(OrvexEngine::ScriptBehaviour(slider).gameObject(), !automatic && mode != 0 && mode != 1);
    Show(goAuto, automatic);
}

void UIUserInputs::UpdateControls(float wheel, bool, bool) {
    if (isDisabled || !go_uiButtonDirectionalWheel)
        return;
    const OrvexEngine::Transform transform = go_uiButtonDirectionalWheel.transform();
    const OrvexEngine::Vector3 angles = transform.localEulerAngles();
    // One unit of steering is half a turn: 0.5 gives 90 degrees and -1 gives -180.
    transform.localEulerAngles({angles.x, angles.y, wheel * 180.0f});
}

void UIUserInputs::SetFlip(bool flip) {
    for (int32_t row = 0; row < kControls; ++row) {
        UIWidget* widget = WidgetOf(static_cast<Control>(row));
        if (widget == nullptr)
            continue;
        // Starts from the recorded offsets rather than the widget's current ones, so repeated
        // calls do not add up and flipping back restores the layout.
        const auto [left, right] = controlPos.Get()[row];
        // The nitro bolts and the brake sit on the right edge, the rest on the left.
        const bool rightSide = row == kNitroBolts || row == kBrake;
        float relative = rightSide ? 1.0f : 0.0f;
        int32_t leftOffset = left;
        int32_t rightOffset = right;
        if (flip) {
            relative = 1.0f - relative;
            // Mirroring swaps the two offsets as well as their signs, which keeps left below
            // right. A left-side control at 20 and 220 becomes -220 and -20 from the right edge; a
            // brake at -220 and -20 becomes 20 and 220 from the left one.
            leftOffset = rightSide ? std::abs(right) : -right;
            rightOffset = rightSide ? std::abs(left) : -left;
        }
        widget->leftAnchorRelative = relative;
        widget->rightAnchorRelative = relative;
        widget->leftAnchorAbsolute = leftOffset;
        widget->rightAnchorAbsolute = rightOffset;
    }
    if (slider != nullptr) {
        const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(slider).transform();
        const OrvexEngine::Vector3 angles = transform.localEulerAngles();
        // 330 degrees is -30, so the two tilts mirror each other.
        transform.localEulerAngles({angles.x, angles.y, flip ? 30.0f : 330.0f});
    }
}

void UIUserInputs::PlaceControls() {
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    const OrvexEngine::Transform eye = self.parent();
    const OrvexEngine::Camera camera = eye ? eye.gameObject().camera() : OrvexEngine::Camera();
    // Without a camera on the parent the controls stay where they are; the height test also guards
    // the division below.
    if (!camera || OrvexEngine::Screen::height() <= 0)
        return;
    // The camera's view in the widgets' units, its height fixed whatever the screen's shape.
    const float width = 2.0f * camera.orthographicSize() * static_cast<float>(OrvexEngine::Screen::width()) /
                        static_cast<float>(OrvexEngine::Screen::height());
    const bool arrowsFitted = FitArrows(width);
    for (int32_t row = 0; row < kControls; ++row) {
        UIWidget* widget = WidgetOf(static_cast<Control>(row));
        // Arrows with halves were already placed by FitArrows, and their anchors would pull them
        // out of the touch zones.
        if (widget == nullptr || (row == kArrows && arrowsFitted))
            continue;
        // x is measured from the view's centre, hence the half width taken off. In a view 1280
        // wide, a control anchored left at 20 and 220 lands at 0 - 640 + 120 = -520, and its
        // mirror image at 1280 - 640 - 120 = 520.
        const float x = row == kWheel ? WheelX(width)
                                      : widget->leftAnchorRelative * width - width / 2.0f +
                                            static_cast<float>(widget->leftAnchorAbsolute + widget->rightAnchorAbsolute) / 2.0f;
        const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(widget).transform();
        const OrvexEngine::Vector3 at = transform.localPosition();
        if (at.x != x)
            transform.localPosition({x, at.y, at.z});
    }
}

float UIUserInputs::WheelX(float width) {
    const GameSettings* settings = GameSettings::GetInstance();
    const float centre = settings != nullptr && settings->isHDController ? kHDWheelCentreX : kWheelCentreX;
    // In a view 1200 wide the phone wheel sits at 210 - 600 = -390, or at 390 when flipped.
    return ((settings != nullptr && settings->flip) ? 1.0f - centre : centre) * width - width / 2.0f;
}

bool UIUserInputs::FitArrows(float width) {
    const OrvexEngine::Transform arrows = goArrow ? goArrow.transform() : OrvexEngine::Transform();
    const OrvexEngine::Transform left = arrows ? arrows.Find("Left") : OrvexEngine::Transform();
    const OrvexEngine::Transform right = arrows ? arrows.Find("Right") : OrvexEngine::Transform();
    if (!left || !right)
        return false;
    GameSettings* settings = GameSettings::GetInstance();
    const bool flip = settings != nullptr && settings->flip;
    // In the view's units, from its left edge.
    const float from = (flip ? 1.0f - kArrowBand : 0.0f) * width - width / 2.0f;
    // For a width of 1000 the band runs from -500 to -100 and splits at -325; flipped, it runs
    // from 100 to 500 and splits at 325.
    const float split = (flip ? 1.0f - kArrowSplit : kArrowSplit) * width - width / 2.0f;
    const float to = from + kArrowBand * width;
    Span(arrows, from, to);
    // The halves are children of goArrow, which Span has just centred on the band, so their ends
    // are taken relative to that centre. In the first example the centre is -300, the left half
    // runs from -200 to -29 and the right one from -21 to 200.
    const float centre = (from + to) / 2.0f;
    Span(left, from - centre, split - centre - kArrowGap / 2.0f);
    Span(right, split - centre + kArrowGap / 2.0f, to - centre);
    return true;
}

Orvex::ManagedCoroutine UIUserInputs::ChangeSliderSize() {
    if (slider == nullptr)
        co_return;
    const OrvexEngine::Transform transform = OrvexEngine::ScriptBehaviour(slider).transform();
    for (const char* child : {"Background", "Foreground", "Thumb"}) {
        if (const OrvexEngine::Transform found = transform.Find(child))
            if (UISprite* sprite = found.gameObject().GetComponent<UISprite>())
                sprite->width = sprite->width * 2 / 3;
    }
    if (UIWidget* widget = WidgetOf(kSlider)) {
        widget->leftAnchorAbsolute = 20;
        widget->rightAnchorAbsolute = 234;
        widget->bottomAnchorAbsolute = 110;
        widget->topAnchorAbsolute = 164;
    }
    for (int frame = 0; frame < 3; ++frame)
        co_yield WaitForEndOfFrame();
    // Comes last, three frame ends after the new anchors were written.
    UITools::AddWidgetCollider(transform.gameObject());
}

Orvex::ManagedCoroutine UIUserInputs::ChangeWheelPos() {
    if (UIWidget* wheel = WidgetOf(kWheel)) {
        // The wheel keeps four fifths of its anchored width: offsets 20 and 270 span 250, which
        // gives 200, so the new offsets are 20 and 220 with the top at 200.
        const float width = static_cast<float>(std::abs(wheel->rightAnchorAbsolute - wheel->leftAnchorAbsolute)) * 0.8f;
        wheel->leftAnchorAbsolute = 20;
        wheel->rightAnchorAbsolute = static_cast<int32_t>(width) + 20;
        wheel->topAnchorAbsolute = static_cast<int32_t>(width);
    }
    // Nothing follows this wait, but a body without a co_yield or co_return would not be a
    // coroutine.
    co_yield WaitForEndOfFrame();
}

void UIUserInputs::SetMaxNitros(int32_t newMax) {
    // Raising the limit also refills: 10 is cut to 8 and leaves 8 remaining.
    nitrosMax = newMax > kMaxNitros ? kMaxNitros : newMax;
    nitrosRemaining = nitrosMax;
}

void UIUserInputs::SetAvailableNitros(int32_t newNitros) {
    // Bound by the current maximum, so SetMaxNitros has to come first: 5 against a maximum of 3
    // stores 3. The count is static and outlives the instance.
    nitrosRemaining = newNitros > nitrosMax ? nitrosMax : newNitros;
}

void UIUserInputs::Disable() {
    // Stops UpdateControls from turning the wheel graphic; PlaceControls does not read it and goes
    // on placing the controls.
    isDisabled = true;
}

ORVEX_SCRIPT_CLASS(UIUserInputs) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIUserInputs")
        .Constructor<&Self::Construct>()
        ORVEX_SERIALIZED_FIELD(go_uiButtonBreak)
        ORVEX_SERIALIZED_FIELD(go_uiButtonDirectionalWheel)
        ORVEX_SERIALIZED_FIELD(go_uiHudNitroBoltsRight)
        ORVEX_SERIALIZED_FIELD(slider)
        ORVEX_SERIALIZED_FIELD(goArrow)
        ORVEX_SERIALIZED_FIELD(goAuto)
        ORVEX_FIELD(nitrosMax)
        ORVEX_FIELD(isDisabled)
        ORVEX_FIELD(iPadVersion)
        ORVEX_FIELD(controlPos)
        ORVEX_METHOD(ChangeSliderSize)
        ORVEX_METHOD(ChangeWheelPos)
        .Finalizer<&Self::Finalize>();
}

} // namespace Game
