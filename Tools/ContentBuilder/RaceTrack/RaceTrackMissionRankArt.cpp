// The mission rank panel's looks, on the display's atlas and font: a dark form over the finished
// race, six rows of place, driver, car picture, grade and level, the player's row in orange, and
// the next button under them. The form grows in when the panel shows; once grown, its tween asks
// the display for the next button, which sends the race's finish on.
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/WidgetArt.h"

#include <string>

namespace Game {
namespace MissionRankArt {

constexpr const char* kRank = "Camera/Anchor/MissionRank/";
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr Orvex::ColorLayout kPale{0.8f, 0.8f, 0.85f, 1};

// Over the race's read-outs: the form, the rows' bands, the texts on them.
constexpr int32_t kFormDepth = 20;
constexpr int32_t kBandDepth = 21;
constexpr int32_t kPartDepth = 22;
constexpr int32_t kTextDepth = 23;

constexpr float kFirstRowY = 215.0f;
constexpr float kRowStep = 72.0f;
constexpr const char* kPlaceSuffixes[] = {"st", "nd", "rd", "th", "th", "th"};

struct RowSprite {
    const char* path;
    const char* sprite;
    WidgetLook look;
};

struct RowText {
    const char* path;
    int32_t fontSize;
    WidgetLook look;
};

// Within a row, the band across it, the car's picture, grade and level at its right.
constexpr RowSprite kRowSprites[] = {
    {"Sprite_name", "back", {0, 0, 560, 62, kBandDepth}},
    {"Sprite_name_on", "nitro", {0, 0, 560, 62, kBandDepth}},
    {"CarInfo/Sprite_grade", "white", {-60, 0, 26, 26, kPartDepth}},
};
// The row's place and its suffix, written here; the driver and the car's level, which the display
// fills.
constexpr RowText kPlace{"Label_rank", 40, {-235, 0, 60, 50, kTextDepth, kWhite}};
constexpr RowText kPlaceSuffix{"Label_rank/Label_th", 20, {36, 10, 36, 26, kTextDepth, kWhite}};
constexpr RowText kFilledTexts[] = {
    {"Label_name", 28, {0, 0, 240, 40, kTextDepth, kWhite}},
    {"CarInfo/Label_car_lv", 22, {75, 0, 60, 30, kTextDepth, kPale}},
};
constexpr WidgetLook kCarIcon{10, 0, 90, 56, kPartDepth};
constexpr float kCarInfoX = 170.0f;

// The form ends above the speed read-out, the next button under it at the left, clear of it.
constexpr WidgetLook kForm{0, 45, RaceTrack::kRankFormWidth, 460, kFormDepth};
constexpr WidgetLook kNextButton{-150, -235, 200, 60, kBandDepth};
constexpr RowText kNextCaption{"NextButton/Label", 28, {0, 0, 180, 40, kTextDepth, kWhite}};
constexpr float kGrowFrom = 0.85f;
constexpr float kGrowSeconds = 0.3f;

} // namespace MissionRankArt

namespace RankArt = MissionRankArt;
using WidgetArt::LayoutOf;

bool RaceTrack::DressMissionRank(Orvex::GameObject& hud, GameUIHandler& display, UIAtlas& atlas) {
    Orvex::Font* font = Orvex::PPtr<Orvex::Font>::Resolve(m_Font);
    const auto widget = [&](const std::string& path, const char* className) {
        Orvex::GameObject* object = PrefabChild(hud, path);
        Orvex::ScriptBehaviour* made = WidgetArt::WidgetOn(*object);
        return made != nullptr ? made : AttachScript(*object, kUIAssemblyName, className);
    };
    const auto sprite = [&](const std::string& path, const char* name, const WidgetLook& look) {
        Orvex::ScriptBehaviour* made = widget(path, "UISprite");
        if (made == nullptr)
            return false;
        WidgetArt::Place(*made, look);
        LayoutOf<UISprite>(*made).atlas = &atlas;
        LayoutOf<UISprite>(*made).spriteName = OrvexEngine::String(name);
        return true;
    };
    const auto label = [&](const std::string& row, const RankArt::RowText& part, const std::string& text) {
        Orvex::ScriptBehaviour* made = widget(row + part.path, "UILabel");
        if (made == nullptr)
            return false;
        WidgetArt::Place(*made, part.look);
        auto& laid = LayoutOf<UILabel>(*made);
        if (font != nullptr)
            laid.font = HandleOf<OrvexEngine::Font>(font);
        laid.fontSize = part.fontSize;
        laid.alignment = WidgetArt::AlignmentOf(row + part.path);
        laid.text = OrvexEngine::String(text.c_str());
        return true;
    };
    bool dressed = sprite(std::string(RankArt::kRank) + "Form", "back", RankArt::kForm);
    for (int32_t place = 1; place <= 6; ++place) {
        const std::string line = std::string(RankArt::kRank) + "List/" + std::to_string(place);
        const std::string row = line + "/";
        PrefabChild(hud, line)->GetTransformComponent()->SetLocalPosition(
            Orvex::Vector3f(0.0f, RankArt::kFirstRowY - RankArt::kRowStep * static_cast<float>(place - 1), 0.0f));
        PrefabChild(hud, row + "CarInfo")->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(RankArt::kCarInfoX, 0, 0));
        for (const RankArt::RowSprite& part : RankArt::kRowSprites)
            dressed = dressed && sprite(row + part.path, part.sprite, part.look);
        dressed = dressed && label(row, RankArt::kPlace, std::to_string(place)) &&
                  label(row, RankArt::kPlaceSuffix, RankArt::kPlaceSuffixes[place - 1]);
        for (const RankArt::RowText& text : RankArt::kFilledTexts)
            dressed = dressed && label(row, text, "");
        Orvex::ScriptBehaviour* icon = widget(row + "CarInfo/Texture_carIcon", "UITexture");
        dressed = dressed && icon != nullptr;
        if (icon != nullptr)
            WidgetArt::Place(*icon, RankArt::kCarIcon);
    }
    return dressed && AddMissionRankNext(hud, display, atlas) && label(RankArt::kRank, RankArt::kNextCaption, "Next");
}

bool RaceTrack::AddMissionRankNext(Orvex::GameObject& hud, GameUIHandler& display, UIAtlas& atlas) {
    const ScreenButton& described = HudScreen::kButtons[0];
    const char* click = *described.method;
    const char* shown = g_ScriptMethodName<&GameUIHandler::ShowMissionRankNextButton>;
    if (click == nullptr || shown == nullptr)
        return false;
    Orvex::GameObject& next = *PrefabChild(hud, described.path);
    Orvex::ScriptBehaviour* back = AttachScript(next, kUIAssemblyName, "UISprite");
    Orvex::ScriptBehaviour* button = AttachScript(next, kUIAssemblyName, "UIButton");
    if (back == nullptr || button == nullptr)
        return false;
    WidgetArt::Place(*back, RankArt::kNextButton);
    LayoutOf<UISprite>(*back).atlas = &atlas;
    LayoutOf<UISprite>(*back).spriteName = OrvexEngine::String("nitro");
    if (WireButton(next, LayoutOf<UIButton>(*button), &display, click,
                   static_cast<float>(RankArt::kNextButton.width), static_cast<float>(RankArt::kNextButton.height)) == nullptr)
        return false;
    // The form's growth, whose end shows the next button.
    Orvex::GameObject& form = *PrefabChild(hud, std::string(RankArt::kRank) + "Form");
    Orvex::ScriptBehaviour* grow = AttachScript(form, kUIAssemblyName, "TweenScale");
    if (grow == nullptr)
        return false;
    auto& tween = LayoutOf<TweenScale>(*grow);
    tween.from = {RankArt::kGrowFrom, RankArt::kGrowFrom, 1.0f};
    tween.to = {1.0f, 1.0f, 1.0f};
    tween.duration = RankArt::kGrowSeconds;
    tween.ignoreTimeScale = true;
    EventDelegate::AddStored(tween.onFinished, OrvexEngine::ScriptBehaviour(&display), shown);
    return true;
}

} // namespace Game
