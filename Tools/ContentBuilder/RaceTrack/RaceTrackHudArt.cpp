// The display's looks: the builder's own atlas of flat cells and drawn pictures and the built-in font
// on the read-outs, the start lights and digits, the finish flag and the controls, all on the layer
// "HUD" that only the display's orthographic camera draws, over the race. The layout is in the
// camera's units, 800 high with the origin at the screen's centre; a phone's screen is about 450 wide.
// A window narrower than that, or a portrait window while a panel wider than the display shows,
// sees more than 800, so that what shows stays whole.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race_ui/hud/HudCameraFit.h"
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIRoot.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Tools/ContentBuilder/AtlasPacker.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHudPlates.h"
#include "Tools/ContentBuilder/RaceTrack/WidgetArt.h"
#include "Tools/ContentBuilder/VectorPicture.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace Game {
namespace {

using WidgetArt::LayoutOf;
using WidgetArt::Place;
using WidgetArt::WidgetOn;

constexpr const char* kCountdown = "Camera/Anchor/Countdown/";
constexpr float kUIHalfHeight = 400.0f;
constexpr float kUIDepthRange = 10.0f;
// A phone's upright screen of 750 by 1334 shows 449.8 units of the 450 the display is laid on: the
// fit starts just below, so that the phone sees the display as laid.
constexpr int32_t kUIMinimumWidth = 449;
// Beside a wide panel, a margin on each side of it.
constexpr int32_t kWidePanelMargin = 20;
// The widest result page, the league's standings.
constexpr int32_t kResultPageWidth = 480;

// The flat cells: the white the widgets tint and the pause panel's; the plates, lamps and nitro
// gauge are drawn (RaceTrackHudPlates).
constexpr AtlasCell kCells[] = {{"white", {255, 255, 255, 255}},
                                {"pause_dim", {0, 0, 0, 150}},
                                {"pause_frame", {226, 230, 238, 255}},
                                {"pause_form", {24, 30, 46, 250}}};

using Orvex::VectorPicture;
constexpr VectorPicture::Rgba kControlLight{226, 230, 238, 240};
constexpr VectorPicture::Rgba kControlDark{30, 36, 52, 255};
constexpr VectorPicture::Rgba kControlShade{16, 20, 32, 140};
constexpr VectorPicture::Rgba kMarkOrange{250, 160, 30, 255};
constexpr VectorPicture::Rgba kBrakeRed{210, 36, 36, 255};
constexpr VectorPicture::Rgba kBoltYellow{255, 236, 90, 255};

// A steering wheel seen from the driver's seat: a ring on three spokes round a hub, the top of the
// rim marked, so that its turn shows.
void PaintWheel(VectorPicture& picture) {
    const VectorPicture::Point hub{64, 64};
    picture.Disc(hub, 60, kControlShade);
    picture.Ring(hub, 58, 13, kControlLight);
    for (const VectorPicture::Point rim : {VectorPicture::Point{64, 8}, {15, 88}, {113, 88}})
        picture.Line(hub, rim, 10, kControlLight);
    picture.Disc(hub, 16, kControlDark);
    picture.Ring(hub, 16, 4, kControlLight);
    picture.Box({64, 115.5f}, {7, 6.5f}, 2, kMarkOrange);
}

// A pad with two chevrons pointing its way.
void PaintArrow(VectorPicture& picture, float way) {
    picture.Box({64, 32}, {60, 28}, 12, kControlShade);
    picture.Box({64, 32}, {58, 26}, 10, kControlLight);
    for (const float tip : {52.0f, 80.0f}) {
        const float x = 64 + way * (tip - 64);
        picture.Line({x - way * 14, 48}, {x, 32}, 8, kControlDark);
        picture.Line({x, 32}, {x - way * 14, 16}, 8, kControlDark);
    }
}
void PaintLeftArrow(VectorPicture& picture) {
    PaintArrow(picture, -1);
}
void PaintRightArrow(VectorPicture& picture) {
    PaintArrow(picture, 1);
}

// A stop sign: a red octagon edged in white, a white bar across it.
void PaintBrake(VectorPicture& picture) {
    const auto octagon = [&](float radius, const VectorPicture::Rgba& colour) {
        const float side = radius * 0.4142f;
        picture.Polygon({{32 - side, 32 + radius}, {32 + side, 32 + radius}, {32 + radius, 32 + side},
                         {32 + radius, 32 - side}, {32 + side, 32 - radius}, {32 - side, 32 - radius},
                         {32 - radius, 32 - side}, {32 - radius, 32 + side}},
                        colour);
    };
    octagon(29, kControlLight);
    octagon(25, kBrakeRed);
    picture.Box({32, 32}, {16, 5}, 2, kControlLight);
}

// The nitro button: an orange pill with a lightning bolt across it.
void PaintNitro(VectorPicture& picture) {
    picture.Box({48, 27}, {45, 24}, 22, kControlLight);
    picture.Box({48, 27}, {42, 21}, 19, kMarkOrange);
    picture.Polygon({{54, 50}, {34, 25}, {47, 25}, {40, 4}, {62, 31}, {49, 31}}, kBoltYellow);
}

// The steering slider's groove and its knob with grip lines.
void PaintSliderBar(VectorPicture& picture) {
    picture.Box({64, 12}, {61, 9}, 9, kControlShade);
    picture.Box({64, 12}, {56, 3}, 3, kControlLight);
}
void PaintSliderThumb(VectorPicture& picture) {
    picture.Box({16, 24}, {13, 21}, 8, kControlDark);
    picture.Box({16, 24}, {11, 19}, 6, kControlLight);
    for (const float y : {17.0f, 24.0f, 31.0f})
        picture.Line({10, y}, {22, y}, 2.5f, kControlDark);
}

// The automatic-drive mark: a green pill with a white "A".
void PaintAuto(VectorPicture& picture) {
    constexpr VectorPicture::Rgba kAutoGreen{40, 200, 70, 255};
    picture.Box({48, 24}, {45, 21}, 20, kAutoGreen);
    picture.Line({38, 10}, {48, 38}, 6, kControlLight);
    picture.Line({48, 38}, {58, 10}, 6, kControlLight);
    picture.Line({42, 20}, {54, 20}, 5, kControlLight);
}

// The pause button: two pale bars on a dark disc edged in white.
void PaintPause(VectorPicture& picture) {
    picture.Disc({32, 32}, 30, kControlLight);
    picture.Disc({32, 32}, 26, kControlDark);
    for (const float x : {24.0f, 40.0f})
        picture.Box({x, 32}, {5, 14}, 2, kControlLight);
}

// The pause panel's buttons: a pill edged in white, blue back to the race (and from the options to
// the pause), green to race again, slate into the options, red to the race's end.
void PaintPill(VectorPicture& picture, const VectorPicture::Rgba& fill) {
    picture.Box({64, 20}, {62, 18}, 17, kControlLight);
    picture.Box({64, 20}, {59, 15}, 14, fill);
}
void PaintBackButton(VectorPicture& picture) {
    constexpr VectorPicture::Rgba kBackBlue{40, 90, 200, 255};
    PaintPill(picture, kBackBlue);
}
void PaintRetryButton(VectorPicture& picture) {
    constexpr VectorPicture::Rgba kRetryGreen{30, 150, 70, 255};
    PaintPill(picture, kRetryGreen);
}
void PaintOptionButton(VectorPicture& picture) {
    constexpr VectorPicture::Rgba kOptionSlate{90, 100, 120, 255};
    PaintPill(picture, kOptionSlate);
}
void PaintEndButton(VectorPicture& picture) {
    PaintPill(picture, kBrakeRed);
}

constexpr Orvex::PictureCell kPictures[] = {
    {"hud_wheel", 128, 128, &PaintWheel},          {"hud_arrow_left", 128, 64, &PaintLeftArrow},
    {"hud_arrow_right", 128, 64, &PaintRightArrow}, {"hud_brake", 64, 64, &PaintBrake},
    {"hud_nitro", 96, 54, &PaintNitro},             {"hud_slider_bar", 128, 24, &PaintSliderBar},
    {"hud_slider_thumb", 32, 48, &PaintSliderThumb}, {"hud_auto", 96, 48, &PaintAuto},
    {"hud_pause", 64, 64, &PaintPause},              {"pause_back", 128, 40, &PaintBackButton},
    {"pause_retry", 128, 40, &PaintRetryButton},     {"pause_option", 128, 40, &PaintOptionButton},
    {"pause_race_end", 128, 40, &PaintEndButton}};
constexpr int32_t kCell = 16;
constexpr int32_t kCellInset = 2;
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr Orvex::ColorLayout kYellow{1, 0.85f, 0.2f, 1};

// The read-outs' dark backs first, then every text above them.
constexpr int32_t kBackDepth = 0;
constexpr int32_t kControlDepth = 2;
constexpr int32_t kTextDepth = 10;

struct Label {
    const char* path;
    const char* text;
    int32_t fontSize;
    WidgetLook look;
    // Written from its middle, for a text of any length across the display; else from its left.
    bool centred = false;
};

// Place, laps and time across the top, the speed and nitro at the bottom right.
constexpr Label kReadOuts[] = {
    {"Rank/CurrentPos", "1", 64, {-170, 340, 60, 70, kTextDepth, kWhite}},
    {"Rank/TotalPos", "/4", 32, {-120, 330, 60, 40, kTextDepth, kWhite}},
    {"LapCounter", "1/2", 32, {150, 355, 120, 40, kTextDepth, kWhite}},
    {"RaceTime", "00:00:00", 28, {150, 315, 150, 36, kTextDepth, kWhite}},
    {"Speed", "0 km/h", 32, {140, -210, 160, 40, kTextDepth, kWhite}},
    // White, which reads on the gauge's orange and yellow fills and on its dark groove alike.
    {"Nitro/Percent", "", 22, {140, -250, 80, 28, kTextDepth, kWhite}},
    {"Message", "", 30, {0, 120, 400, 40, kTextDepth, kWhite}},
    // The mission's warnings run nearly the display's width.
    {"MessageWindow/RemainTimeText", "", 28, {0, 280, 440, 36, kTextDepth, kWhite}, true},
};
constexpr WidgetLook kTopBack{0, 335, 450, 100, kBackDepth};
constexpr WidgetLook kSpeedBack{140, -230, 170, 80, kBackDepth};

// The digits and the flag, large in the middle, over the start lights.
constexpr Label kBigTexts[] = {
    {"3", "3", 120, {0, 60, 120, 140, kTextDepth + 1, kYellow}},
    {"2", "2", 120, {0, 60, 120, 140, kTextDepth + 1, kYellow}},
    {"1", "1", 120, {0, 60, 120, 140, kTextDepth + 1, kYellow}},
    {"Go", "GO!", 120, {0, 60, 240, 140, kTextDepth + 1, {0.3f, 1, 0.4f, 1}}},
};
constexpr float kLightsY = 200.0f;
constexpr float kLightSpacing = 50.0f;
constexpr int32_t kLightSize = 36;

struct Sprite {
    const char* path;
    const char* sprite;
    WidgetLook look;
};

// The controls along the bottom: the scheme's steering at the left, brake and nitro at the right;
// their x follows their side anchors.
constexpr Sprite kControls[] = {
    // Over the corner the wheel takes its finger in, 2/9 of the screen's height up.
    {"Camera/Inputs/Wheel", "hud_wheel", {-130, -222, 170, 170, kControlDepth}},
    // The arrows' band and its two halves, which the controls fit to the arrow zones.
    {"Camera/Inputs/Arrows", "back", {-130, -320, 400, 90, kControlDepth}},
    {"Camera/Inputs/Arrows/Left", "hud_arrow_left", {-100, 0, 180, 80, kControlDepth + 1}},
    {"Camera/Inputs/Arrows/Right", "hud_arrow_right", {100, 0, 180, 80, kControlDepth + 1}},
    {"Camera/Inputs/Brake", "hud_brake", {170, -320, 90, 90, kControlDepth}},
    {"Camera/Inputs/NitroBolts", "hud_nitro", {170, -140, 90, 50, kControlDepth}},
    {"Camera/Inputs/Auto", "hud_auto", {-130, -320, 120, 60, kControlDepth}},
    // The slider's own sprite is its dark band; the fill, which a steering value does not mean,
    // stays clear over the groove.
    {"Camera/PanelSlider/Slider", "back", {-100, -320, 220, 40, kControlDepth}},
    {"Camera/PanelSlider/Slider/Background", "hud_slider_bar", {0, 0, 220, 40, kControlDepth}},
    {"Camera/PanelSlider/Slider/Foreground", "hud_slider_bar", {0, 0, 220, 40, kControlDepth, {1, 1, 1, 0}}},
    {"Camera/PanelSlider/Slider/Thumb", "hud_slider_thumb", {0, 0, 40, 60, kControlDepth + 1}},
    {"Camera/Anchor/Panel/Nitro/Background", "hud_nitro_gauge_bg", {140, -250, 150, 24, kBackDepth + 1}},
    {"Camera/Anchor/Panel/Nitro/Foreground", "hud_nitro_gauge", {140, -250, 150, 24, kBackDepth + 2}},
};

// The pause button where its touch box stands, over the middle of the top read-outs; the pause
// panel over everything else, clear of the top read-outs: the race dimmed, a framed form, its title
// and its four buttons where their touch boxes stand, each captioned from the text tables. The
// options panel, which takes the pause panel's place, is framed alike, taller, with its title, its
// tabs, its pages' switches, sliders and scheme selector, and its way back. A label writes from its
// left, so a title's box is about as wide as its English text, to stand in the middle.
constexpr int32_t kPauseDepth = 30;
constexpr WidgetLook kPauseFrame{0, 65, 380, 430, kPauseDepth + 1};
constexpr WidgetLook kPauseForm{0, 65, 370, 420, kPauseDepth + 2};
constexpr WidgetLook kOptionFrame{0, 20, 640, 730, kPauseDepth + 1};
constexpr WidgetLook kOptionForm{0, 20, 630, 720, kPauseDepth + 2};
constexpr WidgetLook kPauseButton{0, 0, 300, 80, kPauseDepth + 3};
constexpr WidgetLook At(WidgetLook look, float y) {
    look.y = y;
    return look;
}
constexpr WidgetLook At(WidgetLook look, float x, float y) {
    look.x = x;
    look.y = y;
    return look;
}
// An option's switch: a pale box at the left of its row, green inside while on, its caption beside;
// a tab's the same, smaller. A slider: a groove, filled green to its value.
constexpr WidgetLook kSwitchBox{-110, 0, 50, 50, kPauseDepth + 3};
constexpr WidgetLook kSwitchMark{0, 0, 36, 36, kPauseDepth + 4};
constexpr WidgetLook kTabBox{-70, 0, 40, 40, kPauseDepth + 3};
constexpr WidgetLook kTabMark{0, 0, 28, 28, kPauseDepth + 4};
constexpr WidgetLook kSlider{0, 0, 380, 36, kPauseDepth + 3};
constexpr WidgetLook kSliderFill{0, 0, 380, 12, kPauseDepth + 4};
constexpr WidgetLook kSchemeArrow{0, 0, 60, 36, kPauseDepth + 4};
constexpr Sprite kPauseSprites[] = {
    {"Camera/Anchor/PauseButton", "hud_pause", {0, 335, 70, 70, kControlDepth}},
    {"Camera/Anchor/Pause/Dim", "pause_dim", {0, 0, 3000, 1000, kPauseDepth}},
    {"Camera/Anchor/Pause/Frame", "pause_frame", kPauseFrame},
    {"Camera/Anchor/Pause/Form", "pause_form", kPauseForm},
    {"Camera/Anchor/Pause/Back/Sprite", "pause_back", At(kPauseButton, 155)},
    {"Camera/Anchor/Pause/Retry/Sprite", "pause_retry", At(kPauseButton, 70)},
    {"Camera/Anchor/Pause/Option/Sprite", "pause_option", At(kPauseButton, -15)},
    {"Camera/Anchor/Pause/RaceEnd/Sprite", "pause_race_end", At(kPauseButton, -100)},
    {"Camera/Anchor/Option/Dim", "pause_dim", {0, 0, 3000, 1000, kPauseDepth}},
    {"Camera/Anchor/Option/Frame", "pause_frame", kOptionFrame},
    {"Camera/Anchor/Option/Form", "pause_form", kOptionForm},
    {"Camera/Anchor/Option/Close/Sprite", "pause_back", At(kPauseButton, -290)},
    // The scheme selector: its two arrows, which the display colours, about the scheme's picture
    // drawn with the controls' own sprites.
    {"Camera/Anchor/Option/Controls/ControlMode/Pre", "pause_option", {-220, 0, 90, 64, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Pre/Arrow", "hud_arrow_left", kSchemeArrow},
    {"Camera/Anchor/Option/Controls/ControlMode/Next", "pause_option", {220, 0, 90, 64, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Next/Arrow", "hud_arrow_right", kSchemeArrow},
    {"Camera/Anchor/Option/Controls/ControlMode/Wheel", "hud_wheel", {0, 0, 76, 76, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Arrow", "hud_arrow_left", {-50, 0, 90, 50, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Arrow/Right", "hud_arrow_right", {100, 0, 90, 50, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Slider", "hud_slider_bar", {0, 0, 200, 30, kPauseDepth + 3}},
    {"Camera/Anchor/Option/Controls/ControlMode/Slider/Thumb", "hud_slider_thumb", {0, 0, 24, 40, kPauseDepth + 4}},
    {"Camera/Anchor/Option/Controls/Sensitivity", "hud_slider_bar", At(kSlider, 0, 30)},
    {"Camera/Anchor/Option/Controls/Sensitivity/Fill", "green", kSliderFill},
    {"Camera/Anchor/Option/Sound/Bgm", "hud_slider_bar", At(kSlider, 90, 190)},
    {"Camera/Anchor/Option/Sound/Bgm/Fill", "green", kSliderFill},
    {"Camera/Anchor/Option/Sound/Effects", "hud_slider_bar", At(kSlider, 90, 30)},
    {"Camera/Anchor/Option/Sound/Effects/Fill", "green", kSliderFill},
};
struct Caption {
    Label label;
    const char* key;
};
constexpr WidgetLook kButtonCaption{0, 0, 280, 44, kPauseDepth + 4, kWhite};
constexpr WidgetLook kSwitchCaption{50, 0, 200, 44, kPauseDepth + 4, kWhite};
constexpr WidgetLook kTabCaption{40, 0, 130, 40, kPauseDepth + 4, kWhite};
constexpr WidgetLook kRowCaption{-200, 0, 180, 44, kPauseDepth + 4, kWhite};
constexpr Caption kPauseCaptions[] = {
    {{"Camera/Anchor/Pause/Title", "", 44, {0, 240, 160, 56, kPauseDepth + 4, kWhite}}, "PAUSE_TITLE"},
    {{"Camera/Anchor/Pause/Back/Sprite/Label", "", 32, kButtonCaption}, "PAUSE_BACK"},
    {{"Camera/Anchor/Pause/Retry/Sprite/Label", "", 32, kButtonCaption}, "PAUSE_RETRY"},
    {{"Camera/Anchor/Pause/Option/Sprite/Label", "", 32, kButtonCaption}, "PAUSE_OPTIONS"},
    {{"Camera/Anchor/Pause/RaceEnd/Sprite/Label", "", 32, kButtonCaption}, "PAUSE_RACE_END"},
    {{"Camera/Anchor/Option/Title", "", 44, {0, 335, 180, 56, kPauseDepth + 4, kWhite}}, "PAUSE_OPTIONS"},
    {{"Camera/Anchor/Option/Close/Sprite/Label", "", 32, kButtonCaption}, "OPTION_CLOSE"},
    {{"Camera/Anchor/Option/Sound/BgmCaption", "", 28, At(kRowCaption, -200, 190)}, "OPTION_MUSIC"},
    {{"Camera/Anchor/Option/Sound/EffectsCaption", "", 28, At(kRowCaption, -200, 30)}, "OPTION_EFFECTS"},
    {{"Camera/Anchor/Option/Quality/RateCaption", "", 28, At(kRowCaption, -150, 190)}, "OPTION_FRAME_RATE"},
    {{"Camera/Anchor/Option/Quality/LevelCaption", "", 28, At(kRowCaption, -150, 110)}, "OPTION_TAB_QUALITY"},
};
// The quality page's read-outs of the frame rate and the quality level, which the display fills.
constexpr Label kOptionReadOuts[] = {
    {"Camera/Anchor/Option/Quality/Input/Value", "", 28, {110, 190, 160, 44, kPauseDepth + 4, kWhite}},
    {"Camera/Anchor/Option/Quality/QualityLevel/Current", "", 28, {110, 110, 160, 44, kPauseDepth + 4, kWhite}},
};
// Each switch's row and the key of its caption.
struct OptionRow {
    const char* row;
    const char* key;
};
constexpr const char* kOption = "Camera/Anchor/Option/";
constexpr OptionRow kOptionTabs[] = {{"Tabs/Control", "OPTION_TAB_CONTROLS"},
                                     {"Tabs/Sound", "OPTION_TAB_SOUND"},
                                     {"Tabs/Quality", "OPTION_TAB_QUALITY"}};
constexpr OptionRow kOptionRows[] = {
    {"Controls/Top", "OPTION_VIEW_TOP"},        {"Controls/Behind", "OPTION_VIEW_BEHIND"},
    {"Controls/Flip", "OPTION_FLIP"},           {"Controls/MPH", "OPTION_MPH"},
    {"Sound/BgmMute", "OPTION_MUTE"},           {"Sound/SoundMute", "OPTION_MUTE"},
    {"Quality/EngineSound", "OPTION_ENGINE_SOUND"}, {"Quality/Particle", "OPTION_PARTICLES"},
    {"Quality/Shadow", "OPTION_SHADOWS"}};

} // namespace

UIAtlas* RaceTrack::AddAtlas(Orvex::GameObject& object, const char* name, std::span<const AtlasCell> cells,
                             std::span<const Orvex::PictureCell> pictures) {
    Orvex::ScriptBehaviour* script = AttachScript(object, kUIAssemblyName, "UIAtlas");
    // The flat cells, then the pictures, packed on one page.
    std::vector<Orvex::AtlasSize> sizes(cells.size(), {kCell, kCell});
    for (const Orvex::PictureCell& picture : pictures)
        sizes.push_back({picture.width, picture.height});
    const Orvex::AtlasPage page = Orvex::PackAtlasPage(sizes);
    Orvex::Texture2D* texture = MakePlainTexture(name, page.width, page.height, {});
    if (script == nullptr || texture == nullptr)
        return nullptr;
    uint8_t* texels = texture->GetRawImageData();
    for (size_t cell = 0; cell < cells.size(); ++cell) {
        const Orvex::AtlasPlace place = page.places[cell];
        // The texels' rows run up from the texture's bottom.
        for (int32_t row = place.top; row < place.top + kCell; ++row)
            for (int32_t x = place.left; x < place.left + kCell; ++x)
                std::copy(cells[cell].colour.begin(), cells[cell].colour.end(),
                          texels + 4 * ((page.height - 1 - row) * page.width + x));
    }
    for (size_t index = 0; index < pictures.size(); ++index) {
        Orvex::VectorPicture picture(pictures[index].width, pictures[index].height);
        pictures[index].paint(picture);
        const Orvex::AtlasPlace place = page.places[cells.size() + index];
        Orvex::PaintPicture(picture, place.left, place.top, texels, page.width, page.height);
    }
    Orvex::Material* material = MakeMaterial(name, kUIShaderSource);
    if (material == nullptr)
        return nullptr;
    int32_t mainTex = Orvex::FastPropertyName::kNotInitialised;
    Orvex::FastPropertyName::Init(mainTex, "_MainTex");
    material->SetSavedTexture(mainTex, Orvex::PPtr<Orvex::Texture>(texture->GetInstanceID()));
    auto& atlas = LayoutOf<UIAtlas>(*script);
    atlas.spriteMaterial = HandleOf<OrvexEngine::Material>(material);
    atlas.sprites = static_cast<ArrayOf<UIAtlasSprite*>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<UIAtlasSprite*>(), static_cast<int32_t>(sizes.size())));
    for (size_t index = 0; index < sizes.size(); ++index) {
        const Orvex::PictureCell* picture = index < cells.size() ? nullptr : &pictures[index - cells.size()];
        const Orvex::AtlasPlace place = page.places[index];
        // Inset, so that filtering at a sprite's edge never reaches the next cell.
        atlas.sprites->begin()[index] = UIAtlasSprite::New(
            picture != nullptr ? picture->sprite : cells[index].sprite, static_cast<float>(place.left + kCellInset),
            static_cast<float>(place.top + kCellInset), static_cast<float>(sizes[index].width - 2 * kCellInset),
            static_cast<float>(sizes[index].height - 2 * kCellInset),
            picture != nullptr ? static_cast<float>(std::max(0, picture->border - kCellInset)) : 0.0f);
    }
    return &atlas;
}

bool RaceTrack::DressDisplay(Orvex::GameObject& hud, GameUIHandler& display) {
    // A track built for a test of its own has no font: its display draws its sprites, not its texts.
    Orvex::Font* font = Orvex::PPtr<Orvex::Font>::Resolve(m_Font);
    std::vector<Orvex::PictureCell> pictures(std::begin(kPictures), std::end(kPictures));
    const std::span<const Orvex::PictureCell> plates = RaceTrackHudPlates::Pictures();
    pictures.insert(pictures.end(), plates.begin(), plates.end());
    UIAtlas* atlas = AddAtlas(*PrefabChild(hud, "Atlas"), "HUD Atlas", kCells, pictures);
    if (atlas == nullptr)
        return false;
    const auto widget = [&](const std::string& path, const char* className) {
        Orvex::GameObject* object = PrefabChild(hud, path);
        Orvex::ScriptBehaviour* made = WidgetOn(*object);
        return made != nullptr ? made : AttachScript(*object, kUIAssemblyName, className);
    };
    const auto label = [&](const std::string& path, const Label& text) {
        Orvex::ScriptBehaviour* made = widget(path, "UILabel");
        if (made == nullptr)
            return false;
        Place(*made, text.look);
        auto& laid = LayoutOf<UILabel>(*made);
        if (font != nullptr)
            laid.font = HandleOf<OrvexEngine::Font>(font);
        laid.fontSize = text.fontSize;
        laid.text = OrvexEngine::String(text.text);
        laid.alignment = text.centred ? static_cast<int32_t>(UILabelAlignment::Centre) : WidgetArt::AlignmentOf(path);
        return true;
    };
    const auto sprite = [&](const std::string& path, const char* name, const WidgetLook& look) {
        Orvex::ScriptBehaviour* made = widget(path, "UISprite");
        if (made == nullptr)
            return false;
        Place(*made, look);
        LayoutOf<UISprite>(*made).atlas = atlas;
        LayoutOf<UISprite>(*made).spriteName = OrvexEngine::String(name);
        return true;
    };
    bool dressed = sprite(std::string(RaceTrack::kHudPanel) + "TopBack", "back", kTopBack) &&
                   sprite(std::string(RaceTrack::kHudPanel) + "SpeedBack", "back", kSpeedBack) &&
                   label(std::string(RaceTrack::kHudPanel) + "Flags", {"", "FINISH", 96, {0, 60, 420, 120, kTextDepth + 1, kWhite}});
    for (const Label& text : kReadOuts)
        dressed = dressed && label(std::string(RaceTrack::kHudPanel) + text.path, text);
    for (const Label& text : kBigTexts)
        dressed = dressed && label(std::string(kCountdown) + text.path, text);
    for (int32_t light = 0; light < 5; ++light) {
        const WidgetLook look{kLightSpacing * static_cast<float>(light - 2), kLightsY, kLightSize, kLightSize,
                              kControlDepth};
        for (const char* colour : {"Red", "Green"})
            dressed = dressed && sprite(std::string(kCountdown) + "Lights/" + colour + std::to_string(light + 1),
                                        colour[0] == 'R' ? "red" : "green", look);
    }
    for (const Sprite& control : kControls)
        dressed = dressed && sprite(control.path, control.sprite, control.look);
    for (const Sprite& part : kPauseSprites)
        dressed = dressed && sprite(part.path, part.sprite, part.look);
    const auto caption = [&](const Caption& text) {
        if (!label(text.label.path, text.label))
            return false;
        Orvex::ScriptBehaviour* localize =
            AttachScript(*PrefabChild(hud, text.label.path), kUIAssemblyName, "UILocalize");
        if (localize != nullptr)
            LayoutOf<UILocalize>(*localize).key = OrvexEngine::String(text.key);
        return localize != nullptr;
    };
    for (const Caption& text : kPauseCaptions)
        dressed = dressed && caption(text);
    for (const Label& text : kOptionReadOuts)
        dressed = dressed && label(text.path, text);
    const auto dressSwitch = [&](const OptionRow& row, const WidgetLook& box, const WidgetLook& mark,
                                 const WidgetLook& look, int32_t fontSize) {
        const std::string at = std::string(kOption) + row.row;
        return sprite(at + "/Box", "pause_frame", box) && sprite(at + "/Box/Mark", "green", mark) &&
               caption({{(at + "/Label").c_str(), "", fontSize, look}, row.key});
    };
    for (const OptionRow& row : kOptionTabs)
        dressed = dressed && dressSwitch(row, kTabBox, kTabMark, kTabCaption, 26);
    for (const OptionRow& row : kOptionRows)
        dressed = dressed && dressSwitch(row, kSwitchBox, kSwitchMark, kSwitchCaption, 30);
    if (!dressed || !DressMissionRank(hud, display, *atlas))
        return false;
    // The flag shows only at the finish.
    PrefabChild(hud, std::string(RaceTrack::kHudPanel) + "Flags")->SetActive(false);
    WidgetArt::SetLayerBelow(*hud.GetTransformComponent(), kHudLayer);
    return true;
}

bool RaceTrack::FitDisplayCamera(Orvex::GameObject& eye, Orvex::GameObject& hud) {
    auto* fit = LayoutOf<HudCameraFit>(AttachScript(eye, kRaceHudDisplaysAssemblyName, "HudCameraFit"));
    if (fit == nullptr)
        return false;
    fit->minimumWidth = kUIMinimumWidth;
    fit->minimumHeight = static_cast<int32_t>(2 * kUIHalfHeight);
    const std::pair<const char*, int32_t> widePanels[] = {{"Camera/Anchor/MissionRank", kRankFormWidth},
                                                           {"Camera/Anchor/Option", kOptionFrame.width}};
    std::vector<Orvex::Object*> panels;
    fit->widePanelWidths = reinterpret_cast<ArrayOf<int32_t>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<int32_t>(), static_cast<int32_t>(std::size(widePanels))));
    for (size_t at = 0; at < std::size(widePanels); ++at) {
        panels.push_back(PrefabChild(hud, widePanels[at].first));
        fit->widePanelWidths->begin()[at] = widePanels[at].second + 2 * kWidePanelMargin;
    }
    fit->widePanels = ArrayOfHandles<OrvexEngine::GameObject>(panels);
    return true;
}

bool RaceTrack::FitResultCamera(Orvex::GameObject& eye) {
    Orvex::ScriptBehaviour* fit = AttachScript(eye, kUIAssemblyName, "UIRoot");
    if (fit == nullptr)
        return false;
    auto& root = LayoutOf<UIRoot>(*fit);
    root.minimumWidth = kResultPageWidth + 2 * kWidePanelMargin;
    root.minimumHeight = static_cast<int32_t>(2 * kUIHalfHeight);
    return true;
}

void RaceTrack::SetDisplayCamera(Orvex::Camera& camera, int32_t layer, float depth) {
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(kUIHalfHeight);
    // The widgets lie in the camera's own plane, as children of it.
    camera.SetNear(-kUIDepthRange);
    camera.SetFar(kUIDepthRange);
    camera.SetClearFlags(Orvex::Camera::kClearDepth);
    camera.SetDepth(depth);
    camera.SetCullingMask(1u << layer);
}

} // namespace Game
