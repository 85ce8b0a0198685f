// The result frame's looks: "UI Root/Camera" an orthographic camera over the race and its display
// that draws only the layer "RaceResult", with the event camera the screens' buttons take their
// taps through; "Panel" the panel that draws the screens put below it. The cup page: a pale panel
// under its header band, the record times, the experience bar, the coins, and OK and Retry in
// orange, from an atlas of its own and the built-in font; its result animation, whose header's
// shake moment and end the page's own scripts take as messages, the end starting the experience
// bar that leads to the buttons. The units are the display's, 800 high with the origin at the
// screen's centre.
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"

#include "Assets/race_ui/results/RankRows.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackHandles.h"
#include "Tools/ContentBuilder/RaceTrack/WidgetArt.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace Game {
namespace CupResultArt {

// The header's timeline: its shake moment, then its end.
constexpr float kResultSeconds = 1.0f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kHeaderEndSeconds = 0.95f;

// Above the display's camera.
constexpr float kResultCameraDepth = 2.0f;

constexpr AtlasCell kResultCells[] = {{"panel", {232, 234, 242, 255}}, {"button", {245, 140, 30, 255}},
                                {"pressed", {180, 90, 20, 255}}, {"bar", {90, 153, 232, 255}},
                                {"bar back", {60, 64, 80, 255}}, {"popup", {30, 34, 50, 240}},
                                // The rank change's movements, up and down.
                                {"comm_rank_up", {40, 170, 90, 255}}, {"comm_rank_down", {200, 50, 50, 255}}};
// The pictures every page's atlas holds beside its cells: the success and fail header bands.
constexpr const char* kHeaderPictures[] = {"success", "fail"};

constexpr Orvex::ColorLayout kDark{0.1f, 0.1f, 0.15f, 1};
constexpr Orvex::ColorLayout kGrey{0.35f, 0.35f, 0.4f, 1};
constexpr Orvex::ColorLayout kCoin{0.7f, 0.45f, 0.0f, 1};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};

// The panel first, the header, bars and buttons on it, their pressed states, then every text; the
// level-up pop-up over all of them.
constexpr int32_t kPanelDepth = 0;
constexpr int32_t kPartDepth = 2;
constexpr int32_t kPressedDepth = 4;
constexpr int32_t kTextDepth = 10;
constexpr int32_t kPopupDepth = 20;

struct Sprite {
    const char* path;
    const char* sprite;
    WidgetLook look;
};

struct Text {
    const char* path;
    const char* text;
    int32_t fontSize;
    WidgetLook look;
};

// A widget whose picture comes at run time, such as a flag: only its place, size and depth.
struct Widget {
    const char* path;
    WidgetLook look;
};

// Sprites of objects that carry another script or none: the page's own widgets, added here.
constexpr Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, 0, 420, 580, kPanelDepth}},
    {"Header_success", "success", {0, 250, 420, 80, kPartDepth}},
    {"Header_fail", "fail", {0, 250, 420, 80, kPartDepth}},
    {"Exp/Back", "bar back", {30, 0, 264, 24, kPartDepth}},
    {"Exp/Slider_after/Foreground", "bar", {0, 0, 260, 20, kPartDepth + 1, {1, 1, 1, 0.45f}}},
    {"Exp/Slider_before/Foreground", "bar", {0, 0, 260, 20, kPartDepth + 2}},
    {"Button_OK", "button", {-100, -200, 160, 60, kPartDepth}},
    {"Button_Retry", "button", {100, -200, 160, 60, kPartDepth}},
    {"LevelUpPopup", "popup", {0, 0, 380, 320, kPopupDepth}},
    {"LevelUpPopup/Button_OK", "button", {0, -100, 160, 60, kPopupDepth + 1}},
};
// Sprites the page's description put there.
constexpr Sprite kPlacedSprites[] = {
    {"Button_OK/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Exp/Sprite_lvup", "button", {190, 0, 40, 40, kPartDepth + 3}},
};
// The times, this race's large, the best before and the difference under it; the level and the
// experience beside and under the bar; the coins; OK's caption; the level-up pop-up's lines.
constexpr Text kTexts[] = {
    {"Record/Label_after", "", 44, {0, 150, 320, 56, kTextDepth, kDark}},
    {"Record/Label_before", "", 28, {0, 100, 320, 36, kTextDepth, kGrey}},
    {"Record/Label_diff", "", 26, {0, 62, 320, 34, kTextDepth, kGrey}},
    {"Exp/Label_lv_before", "", 28, {-160, 0, 60, 36, kTextDepth, kDark}},
    {"Exp/Label_lv_after", "", 22, {-160, -32, 60, 28, kTextDepth, kGrey}},
    {"Exp/Label_detail", "", 22, {30, -32, 264, 28, kTextDepth, kGrey}},
    {"Coin/Label_value", "", 40, {0, -100, 320, 50, kTextDepth, kCoin}},
    {"Button_OK/Label", "", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
    {"LevelUpPopup/Label_level", "", 40, {0, 100, 340, 50, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_rental", "", 24, {0, 50, 340, 32, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_coin_bonus", "", 24, {0, 12, 340, 32, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_unlock", "", 22, {0, -30, 340, 30, kPopupDepth + 2, kWhite}},
};
// Retry's caption, which no member holds.
constexpr Text kRetryCaption{"Button_Retry/Label", "Retry", 28, {0, 0, 150, 40, kTextDepth, kWhite}};
// The bars a page fills.
constexpr const char* kExpBars[] = {"Exp/Slider_after", "Exp/Slider_before"};

} // namespace CupResultArt

// The cup rank change on the cup page's atlas: the class over two dark ranking rows, the player's
// marked in blue, each with its rank, name, time and movement; how far the rank above is under
// them, then OK and Retry.
namespace CupRankChangeArt {

using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPanelDepth;
using CupResultArt::kPartDepth;
using CupResultArt::kPressedDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, 0, 440, 440, kPanelDepth}},
    {"Row_above/Back", "bar back", {0, 0, 400, 64, kPartDepth}},
    {"Row_above/Sprite_bg", "bar", {0, 0, 400, 64, kPartDepth + 1}},
    {"Row_above/Sprite_selected", "bar", {0, 0, 400, 64, kPartDepth + 1}},
    {"Row_under/Back", "bar back", {0, 0, 400, 64, kPartDepth}},
    {"Row_under/Sprite_bg", "bar", {0, 0, 400, 64, kPartDepth + 1}},
    {"Row_under/Sprite_selected", "bar", {0, 0, 400, 64, kPartDepth + 1}},
    {"Button_OK", "button", {-100, -170, 160, 60, kPartDepth}},
    {"Button_Retry", "button", {100, -170, 160, 60, kPartDepth}},
};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Row_above/Sprite_arrow", "comm_rank_up", {185, 0, 24, 24, kPartDepth + 2}},
    {"Row_under/Sprite_arrow", "comm_rank_up", {185, 0, 24, 24, kPartDepth + 2}},
    {"Button_OK/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
};
constexpr CupResultArt::Text kTexts[] = {
    {"Label_class", "", 32, {0, 150, 400, 44, kTextDepth, kDark}},
    {"Row_above/Label_rank", "", 28, {-170, 0, 40, 40, kTextDepth, kWhite}},
    {"Row_above/Label_name", "", 24, {-50, 0, 180, 36, kTextDepth, kWhite}},
    {"Row_above/Label_time", "", 24, {95, 0, 120, 36, kTextDepth, kWhite}},
    {"Row_above/Label_diff", "", 20, {165, 0, 30, 30, kTextDepth, kWhite}},
    {"Row_under/Label_rank", "", 28, {-170, 0, 40, 40, kTextDepth, kWhite}},
    {"Row_under/Label_name", "", 24, {-50, 0, 180, 36, kTextDepth, kWhite}},
    {"Row_under/Label_time", "", 24, {95, 0, 120, 36, kTextDepth, kWhite}},
    {"Row_under/Label_diff", "", 20, {165, 0, 30, 30, kTextDepth, kWhite}},
    {"Label_not_enough", "", 22, {0, -95, 400, 30, kTextDepth, kGrey}},
};
constexpr CupResultArt::Text kCaptions[] = {
    {"Button_OK/Label", "OK", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
    CupResultArt::kRetryCaption,
};

} // namespace CupRankChangeArt

// The mission page on the cup page's atlas: its header over the result, the goal and the place or
// laps reached with the grade's badge beside them, the time and its gap to the next grade, the
// experience bar, the coins and cards gained, OK and Retry; the gained part's panel and its tap
// hint over them, the level-up pop-up over all.
namespace MissionResultArt {

using CupResultArt::kCoin;
using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPanelDepth;
using CupResultArt::kPartDepth;
using CupResultArt::kPopupDepth;
using CupResultArt::kPressedDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;
constexpr Orvex::ColorLayout kCards{0.2f, 0.4f, 0.75f, 1};

// Groups whose parts are placed within them.
struct Group {
    const char* path;
    float y;
};
constexpr Group kGroups[] = {{"Exp", -25.0f}, {"Goal", 110.0f}};

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, 0, 440, 600, kPanelDepth}},
    {"Header_success", "success", {0, 260, 440, 80, kPartDepth}},
    {"Header_fail", "fail", {0, 260, 440, 80, kPartDepth}},
    {"Grade/Rank_S", "ms_rank_0", {150, 110, 64, 64, kPartDepth}},
    {"Grade/Rank_A", "ms_rank_1", {150, 110, 64, 64, kPartDepth}},
    {"Exp/Back", "bar back", {30, 0, 264, 24, kPartDepth}},
    {"Exp/Slider_after/Foreground", "bar", {0, 0, 260, 20, kPartDepth + 1, {1, 1, 1, 0.45f}}},
    {"Exp/Slider_before/Foreground", "bar", {0, 0, 260, 20, kPartDepth + 2}},
    {"Button_OK", "button", {-100, -200, 160, 60, kPartDepth}},
    {"Button_Retry", "button", {100, -200, 160, 60, kPartDepth}},
    // The gains' icons before their captions.
    {"Coin/Sprite_icon", "comm_class_coin", {-192, -100, 32, 32, kPartDepth}},
    {"ExpCard/Sprite_icon", "result_exp_card", {-192, -138, 32, 32, kPartDepth}},
    {"GainParts", "popup", {0, 0, 320, 220, kPopupDepth}},
    {"LevelUpPopup", "popup", {0, 0, 380, 320, kPopupDepth}},
    {"LevelUpPopup/Button_OK", "button", {0, -100, 160, 60, kPopupDepth + 1}},
};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Grade/Rank_BCD", "ms_rank_2", {150, 110, 64, 64, kPartDepth}},
    {"Button_OK/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Exp/Sprite_lvup", "button", {190, 0, 40, 40, kPartDepth + 3}},
    {"GainParts/Sprite_parts", "button", {0, -10, 80, 80, kPopupDepth + 1}},
};
// The result's words under the header; the goal over the place or laps reached and its suffix;
// the time and the gap; the bar's level and experience; the gains after their captions; the pop-ups'
// lines.
constexpr CupResultArt::Text kTexts[] = {
    {"Label_result", "", 36, {0, 190, 400, 46, kTextDepth, kDark}},
    {"Goal/Label_value", "", 22, {0, 36, 400, 30, kTextDepth, kGrey}},
    {"Goal/Label_result", "", 44, {-20, -8, 80, 52, kTextDepth, kDark}},
    {"Goal/Label_result/Label_suffix_th", "", 22, {46, 6, 44, 28, kTextDepth, kDark}},
    {"Goal/Label_result/Label_suffix_lab", "laps", 22, {60, 6, 72, 28, kTextDepth, kDark}},
    {"Label_time", "", 30, {0, 40, 320, 40, kTextDepth, kDark}},
    {"TimeGap/Label_gap", "", 20, {0, 10, 400, 26, kTextDepth, kGrey}},
    {"Exp/Label_lv_before", "", 28, {-160, 0, 60, 36, kTextDepth, kDark}},
    {"Exp/Label_lv_after", "", 22, {-160, -32, 60, 28, kTextDepth, kGrey}},
    {"Exp/Label_detail", "", 22, {30, -32, 264, 28, kTextDepth, kGrey}},
    {"Coin/Label_caption", "Coins", 22, {-90, -100, 160, 30, kTextDepth, kGrey}},
    {"Coin/Label_value", "", 36, {110, -100, 180, 44, kTextDepth, kCoin}},
    {"ExpCard/Label_caption", "Card exp", 22, {-90, -138, 160, 30, kTextDepth, kGrey}},
    {"ExpCard/Label_value", "", 24, {110, -138, 180, 30, kTextDepth, kCards}},
    {"Button_OK/Label", "", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
    {"GainParts/Label_title", "", 24, {0, 70, 300, 32, kPopupDepth + 2, kWhite}},
    {"Label_touch_me", "Tap to go on", 22, {0, -150, 300, 30, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_level", "", 40, {0, 100, 340, 50, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_rental", "", 24, {0, 50, 340, 32, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_coin_bonus", "", 24, {0, 12, 340, 32, kPopupDepth + 2, kWhite}},
    {"LevelUpPopup/Label_unlock", "", 22, {0, -30, 340, 30, kPopupDepth + 2, kWhite}},
};
constexpr CupResultArt::Text kCaptions[] = {CupResultArt::kRetryCaption};
// The gains' icons and the grades' badges, S to D, drawn beside the headers.
constexpr const char* kIcons[] = {"comm_class_coin", "result_exp_card", "ms_rank_0", "ms_rank_1",
                                  "ms_rank_2",       "ms_rank_3",       "ms_rank_4"};

} // namespace MissionResultArt

// The practice page on the cup page's atlas: its header over the times, this run's large, the
// record before and the difference under it, and OK and Retry. Practice pays nothing: no bar.
namespace PracticeResultArt {

using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPanelDepth;
using CupResultArt::kPartDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, 0, 420, 480, kPanelDepth}},
    {"Header_success", "success", {0, 200, 420, 80, kPartDepth}},
    {"Header_fail", "fail", {0, 200, 420, 80, kPartDepth}},
    {"Button_OK", "button", {-100, -160, 160, 60, kPartDepth}},
};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Button_Retry", "button", {100, -160, 160, 60, kPartDepth}},
};
constexpr CupResultArt::Text kTexts[] = {
    {"Record/Label_after", "", 44, {0, 90, 320, 56, kTextDepth, kDark}},
    {"Record/Label_before", "", 28, {0, 30, 320, 36, kTextDepth, kGrey}},
    {"Record/Label_diff", "", 26, {0, -20, 320, 34, kTextDepth, kGrey}},
    {"Coin/Label_value", "", 36, {0, -80, 320, 44, kTextDepth, kDark}},
    {"Button_OK/Label", "OK", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
};
constexpr CupResultArt::Text kCaptions[] = {CupResultArt::kRetryCaption};

} // namespace PracticeResultArt

// The league page on the cup page's atlas: its header over the record times, the coins and the
// coupons under them, and OK and Retry; its result animation starts the count-ups that lead to the
// buttons.
namespace LeagueResultArt {

using CupResultArt::kCoin;
using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPanelDepth;
using CupResultArt::kPartDepth;
using CupResultArt::kPressedDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;
constexpr Orvex::ColorLayout kCoupon{0.2f, 0.4f, 0.75f, 1};

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, 0, 420, 560, kPanelDepth}},
    {"Header_success", "success", {0, 240, 420, 80, kPartDepth}},
    {"Header_fail", "fail", {0, 240, 420, 80, kPartDepth}},
    {"Button_OK", "button", {-100, -200, 160, 60, kPartDepth}},
    {"Button_Retry", "button", {100, -200, 160, 60, kPartDepth}},
};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Button_OK/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
};
constexpr CupResultArt::Text kTexts[] = {
    {"Record/Label_after", "", 44, {0, 140, 320, 56, kTextDepth, kDark}},
    {"Record/Label_before", "", 28, {0, 90, 320, 36, kTextDepth, kGrey}},
    {"Record/Label_diff", "", 26, {0, 52, 320, 34, kTextDepth, kGrey}},
    {"Coin/Label_value", "", 36, {0, -30, 320, 44, kTextDepth, kCoin}},
    {"Coupon/Label_value", "", 30, {0, -90, 320, 40, kTextDepth, kCoupon}},
    {"Button_OK/Label", "", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
};
constexpr CupResultArt::Text kCaptions[] = {CupResultArt::kRetryCaption};

} // namespace LeagueResultArt

// The league's two rank changes on the cup page's atlas: the track or class over six dark ranking
// rows at their slots, the player's marked in blue, each with its rank, flag, name, time or points
// and movement; the race's page says under them how far the rank above is; Next (and Retry) below.
namespace LeagueRankArt {

using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPanelDepth;
using CupResultArt::kPartDepth;
using CupResultArt::kPressedDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;

// A row's parts, placed within the row.
constexpr CupResultArt::Sprite kRowAdded[] = {
    {"Back", "bar back", {0, 0, 440, 64, kPartDepth}},
    {"Sprite_bg", "bar", {0, 0, 440, 64, kPartDepth + 1}},
    {"Sprite_selected", "bar", {0, 0, 440, 64, kPartDepth + 1}},
};
constexpr CupResultArt::Sprite kRowPlaced[] = {
    {"Sprite_arrow", "comm_rank_up", {200, 0, 20, 20, kPartDepth + 2}},
};
// The row player's country flag between the rank and the name, the size of the flags served.
constexpr CupResultArt::Widget kRowFlag{"Texture_flag", {-166, 0, 24, 16, kPartDepth + 2}};
constexpr CupResultArt::Text kRowTexts[] = {
    {"Label_rank", "", 28, {-195, 0, 30, 40, kTextDepth, kWhite}},
    {"Label_name", "", 24, {-60, 0, 170, 36, kTextDepth, kWhite}},
    {"Label_diff", "", 20, {175, 0, 30, 30, kTextDepth, kWhite}},
};
// The race's time, and the standings' points in its place.
constexpr CupResultArt::Text kTime{"Label_time", "", 22, {100, 0, 120, 32, kTextDepth, kWhite}};
constexpr CupResultArt::Text kPoints{"Label_point", "", 24, {100, 0, 100, 36, kTextDepth, kWhite}};

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel", "panel", {0, -57, 480, 665, kPanelDepth}},
    {"Button_Next", "button", {-100, -335, 160, 56, kPartDepth}},
};
constexpr CupResultArt::Sprite kRetryButton{"Button_Retry", "button", {100, -335, 160, 56, kPartDepth}};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Button_Next/Sprite_pressed", "pressed", {0, 0, 160, 56, kPressedDepth}},
};
constexpr CupResultArt::Sprite kRetryPressed{"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 56, kPressedDepth}};
constexpr CupResultArt::Text kTexts[] = {
    {"Label_sub_title", "", 32, {0, 232, 440, 44, kTextDepth, kDark}},
};
constexpr CupResultArt::Text kNotEnough{"Label_not_enough", "", 22, {0, -290, 440, 28, kTextDepth, kGrey}};
constexpr CupResultArt::Text kNextCaption{"Button_Next/Label", "Next", 28, {0, 0, 150, 40, kTextDepth, kWhite}};

// A page's art with its six rows' parts under "rank1" to "rank6"; the paths are kept here, where
// adding one moves none of the others the parts point to.
struct Page {
    std::deque<std::string> paths;
    std::vector<CupResultArt::Sprite> added;
    std::vector<CupResultArt::Sprite> placed;
    std::vector<CupResultArt::Text> texts;
    std::vector<CupResultArt::Text> captions;
    std::vector<CupResultArt::Widget> widgets;

    Page(bool race) {
        const auto within = [this](int32_t slot, const char* part) {
            paths.push_back("rank" + std::to_string(slot) + "/" + part);
            return paths.back().c_str();
        };
        added.assign(std::begin(kAddedSprites), std::end(kAddedSprites));
        placed.assign(std::begin(kPlacedSprites), std::end(kPlacedSprites));
        texts.assign(std::begin(kTexts), std::end(kTexts));
        captions.push_back(kNextCaption);
        if (race) {
            added.push_back(kRetryButton);
            placed.push_back(kRetryPressed);
            texts.push_back(kNotEnough);
            captions.push_back(CupResultArt::kRetryCaption);
        }
        for (int32_t slot = 1; slot <= RankRows::kSlots; ++slot) {
            for (CupResultArt::Sprite part : kRowAdded)
                added.push_back({within(slot, part.path), part.sprite, part.look});
            for (CupResultArt::Sprite part : kRowPlaced)
                placed.push_back({within(slot, part.path), part.sprite, part.look});
            for (CupResultArt::Text text : kRowTexts)
                texts.push_back({within(slot, text.path), text.text, text.fontSize, text.look});
            const CupResultArt::Text& figure = race ? kTime : kPoints;
            texts.push_back({within(slot, figure.path), figure.text, figure.fontSize, figure.look});
            widgets.push_back({within(slot, kRowFlag.path), kRowFlag.look});
        }
    }
};

} // namespace LeagueRankArt

// The clan pages on the cup page's atlas, laid out as the practice page: their header over the
// page's own labels, the large one first, then the coins, OK and Retry with their pressed states.
namespace ClanResultArt {

using CupResultArt::kCoin;
using CupResultArt::kDark;
using CupResultArt::kGrey;
using CupResultArt::kPartDepth;
using CupResultArt::kPressedDepth;
using CupResultArt::kTextDepth;
using CupResultArt::kWhite;

constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"Button_Retry", "button", {100, -160, 160, 60, kPartDepth}},
    {"Button_OK/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
    {"Button_Retry/Sprite_pressed", "pressed", {0, 0, 160, 60, kPressedDepth}},
};
// The page's own labels from the top, the first in large type, each of the others in a line under
// the one before.
constexpr CupResultArt::Text kFirstLabel{nullptr, "", 44, {0, 90, 320, 56, kTextDepth, kDark}};
constexpr CupResultArt::Text kNextLabel{nullptr, "", 26, {0, 30, 320, 34, kTextDepth, kGrey}};
constexpr float kLineHeight = 44.0f;
// The words on each header band, white on its green or red.
constexpr CupResultArt::Text kHeaderWords{nullptr, "", 32, {0, 0, 380, 44, kTextDepth, kWhite}};
// The coins read 0 until their count-up, which starts once the header's animation ends.
constexpr CupResultArt::Text kTexts[] = {
    {"Coin/Label_value", "0", 36, {0, -80, 320, 44, kTextDepth, kCoin}},
    {"Button_OK/Label", "OK", 28, {0, 0, 150, 40, kTextDepth, kWhite}},
};

} // namespace ClanResultArt

// The common pop-up: a dark form with light texts, orange buttons and a red close button marked
// "X", the notice mark in yellow (grey for the daily reward's), over every page of the frame.
namespace PopupArt {

constexpr int32_t kPanelDepth = 10;
constexpr int32_t kFormDepth = 0;
constexpr int32_t kPartDepth = 2;
constexpr int32_t kPressedDepth = 4;
constexpr int32_t kTextDepth = 10;

constexpr AtlasCell kCells[] = {{"popup", {30, 34, 50, 240}},          {"button", {245, 140, 30, 255}},
                                {"pressed", {180, 90, 20, 255}},       {"close", {200, 50, 50, 255}},
                                {"comm_popup_notice", {240, 200, 40, 255}}, {"comm_popup_non", {150, 150, 160, 255}},
                                {"gift", {230, 170, 40, 255}}};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"SinglePopup/Sprite_bg", "popup", {0, 0, 460, 300, kFormDepth}},
    {"ChoosePopup/Sprite_bg", "popup", {0, 0, 460, 300, kFormDepth}},
    {"SinglePopup/TrophyBtn/Button-Trophy/Sprite_bg", "button", {0, 0, 140, 56, kPartDepth}},
    {"SinglePopup/NormalBtn/Button/Sprite_bg", "button", {0, 0, 140, 56, kPartDepth}},
    {"SinglePopup/Button-Close/Sprite_bg", "close", {0, 0, 48, 48, kPartDepth}},
    {"ChoosePopup/Button-Left/Sprite_bg", "button", {0, 0, 140, 56, kPartDepth}},
    {"ChoosePopup/Button-Right/Sprite_bg", "button", {0, 0, 140, 56, kPartDepth}},
    {"ChoosePopup/Button-Close/Sprite_bg", "close", {0, 0, 48, 48, kPartDepth}},
};
constexpr CupResultArt::Sprite kPlacedSprites[] = {
    {"SinglePopup/Sprite_gift_box", "gift", {0, 60, 64, 64, kPartDepth}},
    {"SinglePopup/Sprite_exclamation_mark", "comm_popup_notice", {-190, 120, 32, 32, kPartDepth}},
    {"SinglePopup/NormalBtn/Button/Sprite_pressed", "pressed", {0, 0, 140, 56, kPressedDepth}},
    {"SinglePopup/Button-Close/Sprite_pressed", "pressed", {0, 0, 48, 48, kPressedDepth}},
    {"ChoosePopup/Button-Left/Sprite_pressed", "pressed", {0, 0, 140, 56, kPressedDepth}},
    {"ChoosePopup/Button-Right/Sprite_pressed", "pressed", {0, 0, 140, 56, kPressedDepth}},
    {"ChoosePopup/Button-Close/Sprite_pressed", "pressed", {0, 0, 48, 48, kPressedDepth}},
};
constexpr CupResultArt::Text kTexts[] = {
    {"SinglePopup/Label-Title", "", 28, {0, 0, 400, 36, kTextDepth, kWhite}},
    {"SinglePopup/Label-Desc", "", 22, {0, 0, 400, 120, kTextDepth, kWhite}},
    {"SinglePopup/TrophyBtn/Button-Trophy/Label", "", 24, {0, 0, 130, 36, kTextDepth, kWhite}},
    {"SinglePopup/NormalBtn/Button/Label", "", 24, {0, 0, 130, 36, kTextDepth, kWhite}},
    {"SinglePopup/Button-Close/Label", "X", 28, {0, 0, 40, 40, kTextDepth, kWhite}},
    {"ChoosePopup/Label-Title", "", 28, {0, 0, 400, 36, kTextDepth, kWhite}},
    {"ChoosePopup/Label-Desc", "", 22, {0, 0, 400, 120, kTextDepth, kWhite}},
    {"ChoosePopup/Button-Left/Label", "", 24, {0, 0, 130, 36, kTextDepth, kWhite}},
    {"ChoosePopup/Button-Right/Label", "", 24, {0, 0, 130, 36, kTextDepth, kWhite}},
    {"ChoosePopup/Button-Close/Label", "X", 28, {0, 0, 40, 40, kTextDepth, kWhite}},
};

} // namespace PopupArt

// The limited offer over the pages and under the common pop-up: its panel, count, bonus and price,
// the buy button under the price and the close button at the corner.
namespace OfferArt {

constexpr int32_t kPanelDepth = 8;
constexpr int32_t kFormDepth = 0;
constexpr int32_t kPartDepth = 2;
constexpr int32_t kTextDepth = 10;

constexpr AtlasCell kCells[] = {{"offer", {40, 30, 70, 240}}, {"buy", {60, 180, 90, 255}}, {"close", {200, 50, 50, 255}}};
constexpr Orvex::ColorLayout kWhite{1, 1, 1, 1};
constexpr Orvex::ColorLayout kBonus{0.4f, 1, 0.4f, 1};

constexpr CupResultArt::Sprite kAddedSprites[] = {
    {"Panel-Default/Sprite_bg", "offer", {0, 0, 460, 340, kFormDepth}},
    {"Button-Buy/Sprite_bg", "buy", {0, 0, 160, 60, kPartDepth}},
    {"Button-Close/Sprite_bg", "close", {0, 0, 48, 48, kPartDepth}},
};
constexpr CupResultArt::Text kTexts[] = {
    {"Panel-Default/Label-Count", "", 36, {0, 0, 400, 44, kTextDepth, kWhite}},
    {"Panel-Default/Label-Percent", "", 24, {0, 0, 400, 30, kTextDepth, kBonus}},
    {"Panel-Default/Label-Cost", "", 26, {0, 0, 150, 34, kTextDepth, kWhite}},
};

} // namespace OfferArt

namespace Art = CupResultArt;
using WidgetArt::LayoutOf;

bool RaceTrack::DressResultFrame(Orvex::GameObject& frame) {
    Orvex::GameObject& eye = *PrefabChild(frame, "UI Root/Camera");
    std::string error;
    auto* camera = static_cast<Orvex::Camera*>(Orvex::AddComponentByName(eye, "Camera", error));
    Orvex::ScriptBehaviour* events = camera != nullptr ? AttachScript(eye, kUIAssemblyName, "UICamera") : nullptr;
    // Fitted so that its pages stand whole over the display in a portrait window.
    if (events == nullptr || !FitResultCamera(eye) ||
        AttachScript(*PrefabChild(frame, "UI Root/Camera/Panel"), kUIAssemblyName, "UIPanel") == nullptr)
        return false;
    SetDisplayCamera(*camera, kResultLayer, Art::kResultCameraDepth);
    LayoutOf<UICamera>(*events).eventReceiverMask = 1 << kResultLayer;
    WidgetArt::SetLayerBelow(*frame.GetTransformComponent(), kResultLayer);
    return true;
}

// A result page's art: its atlas, the sprites it adds and those placed on its widgets, the texts
// of its labels and the captions it adds, the bars it fills, and its result animation's name (none
// for a page whose own scripts animate it).
struct RaceTrack::PageArt {
    const char* atlas;
    std::span<const Art::Sprite> added;
    std::span<const Art::Sprite> placed;
    std::span<const Art::Text> texts;
    std::span<const Art::Text> captions;
    std::span<const char* const> bars;
    const char* animation;
    std::span<const Art::Widget> widgets = {};
    // Pictures the page's atlas holds beside its cells and headers.
    std::span<const char* const> icons = {};
};

bool RaceTrack::DressCupResult(Orvex::GameObject& screen) {
    const Art::Text captions[] = {Art::kRetryCaption};
    return DressResultPage(screen, {"Result Atlas", Art::kAddedSprites, Art::kPlacedSprites, Art::kTexts, captions,
                                    Art::kExpBars, "Cup Result"});
}

bool RaceTrack::DressCupRankChange(Orvex::GameObject& screen) {
    namespace Change = CupRankChangeArt;
    return DressResultPage(screen, {"Rank Change Atlas", Change::kAddedSprites, Change::kPlacedSprites, Change::kTexts,
                                    Change::kCaptions, {}, nullptr});
}

bool RaceTrack::DressLeagueResult(Orvex::GameObject& screen) {
    namespace League = LeagueResultArt;
    return DressResultPage(screen, {"League Result Atlas", League::kAddedSprites, League::kPlacedSprites,
                                    League::kTexts, League::kCaptions, {}, "League Result"});
}

bool RaceTrack::DressLeagueRankChange(Orvex::GameObject& screen, bool race) {
    const LeagueRankArt::Page page(race);
    return DressResultPage(screen, {"League Rank Atlas", page.added, page.placed, page.texts, page.captions, {},
                                    nullptr, page.widgets});
}

bool RaceTrack::DressMissionResult(Orvex::GameObject& screen) {
    namespace Mission = MissionResultArt;
    // The page's parts stand where their groups do.
    for (const Mission::Group& group : Mission::kGroups)
        PrefabChild(screen, group.path)->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(0.0f, group.y, 0.0f));
    return DressResultPage(screen, {"Mission Result Atlas", Mission::kAddedSprites, Mission::kPlacedSprites,
                                    Mission::kTexts, Mission::kCaptions, Art::kExpBars, "Mission Result", {},
                                    Mission::kIcons});
}

bool RaceTrack::DressPracticeResult(Orvex::GameObject& screen) {
    namespace Practice = PracticeResultArt;
    return DressResultPage(screen, {"Practice Result Atlas", Practice::kAddedSprites, Practice::kPlacedSprites,
                                    Practice::kTexts, Practice::kCaptions, {}, "Practice Result"});
}

bool RaceTrack::DressClanResult(Orvex::GameObject& screen, std::initializer_list<const char*> labels,
                                HeaderWords words) {
    namespace Clan = ClanResultArt;
    std::vector<Art::Text> texts(std::begin(Clan::kTexts), std::end(Clan::kTexts));
    const std::pair<const char*, const char*> headers[] = {{"Header_success/Label", words.success},
                                                           {"Header_fail/Label", words.fail}};
    for (const auto& [path, text] : headers) {
        Art::Text header = Clan::kHeaderWords;
        header.path = path;
        header.text = text;
        texts.push_back(header);
    }
    int32_t line = 0;
    for (const char* label : labels) {
        Art::Text text = line == 0 ? Clan::kFirstLabel : Clan::kNextLabel;
        text.path = label;
        text.look.y -= Clan::kLineHeight * static_cast<float>(std::max(line - 1, 0));
        texts.push_back(text);
        ++line;
    }
    return DressResultPage(screen, {"Clan Result Atlas", PracticeResultArt::kAddedSprites, Clan::kPlacedSprites,
                                    texts, PracticeResultArt::kCaptions, {}, "Clan Result"});
}

bool RaceTrack::DressResultPage(Orvex::GameObject& screen, const PageArt& art) {
    // A track built for a test of its own has no font: its pages draw their sprites, not their texts.
    Orvex::Font* font = Orvex::PPtr<Orvex::Font>::Resolve(m_Font);
    std::vector<Orvex::PictureCell> pictures;
    for (const std::span<const char* const> names : {std::span<const char* const>(Art::kHeaderPictures), art.icons})
        for (const char* name : names) {
            const Orvex::PictureCell* picture = Orvex::FindSpritePicture(name);
            if (picture == nullptr)
                return false;
            pictures.push_back(*picture);
        }
    UIAtlas* atlas = AddAtlas(*PrefabChild(screen, "Atlas"), art.atlas, Art::kResultCells, pictures);
    if (atlas == nullptr)
        return false;
    const auto sprite = [&](Orvex::ScriptBehaviour* made, const Art::Sprite& part) {
        if (made == nullptr)
            return false;
        WidgetArt::Place(*made, part.look);
        LayoutOf<UISprite>(*made).atlas = atlas;
        LayoutOf<UISprite>(*made).spriteName = OrvexEngine::String(part.sprite);
        return true;
    };
    const auto label = [&](Orvex::ScriptBehaviour* made, const Art::Text& text) {
        if (made == nullptr)
            return false;
        WidgetArt::Place(*made, text.look);
        auto& laid = LayoutOf<UILabel>(*made);
        if (font != nullptr)
            laid.font = HandleOf<OrvexEngine::Font>(font);
        laid.fontSize = text.fontSize;
        laid.text = OrvexEngine::String(text.text);
        laid.alignment = WidgetArt::AlignmentOf(text.path);
        return true;
    };
    bool dressed = true;
    for (const Art::Sprite& part : art.added)
        dressed = dressed && sprite(AttachScript(*PrefabChild(screen, part.path), kUIAssemblyName, "UISprite"), part);
    for (const Art::Sprite& part : art.placed)
        dressed = dressed && sprite(WidgetArt::WidgetOn(*PrefabChild(screen, part.path)), part);
    for (const Art::Text& text : art.texts)
        dressed = dressed && label(WidgetArt::WidgetOn(*PrefabChild(screen, text.path)), text);
    for (const Art::Text& caption : art.captions)
        dressed = dressed && label(AttachScript(*PrefabChild(screen, caption.path), kUIAssemblyName, "UILabel"), caption);
    for (const Art::Widget& widget : art.widgets) {
        Orvex::ScriptBehaviour* made = WidgetArt::WidgetOn(*PrefabChild(screen, widget.path));
        dressed = dressed && made != nullptr;
        if (made != nullptr)
            WidgetArt::Place(*made, widget.look);
    }
    if (!dressed)
        return false;
    // Each bar fills its foreground.
    for (const char* bar : art.bars) {
        Orvex::ScriptBehaviour* slider = WidgetArt::WidgetOn(*PrefabChild(screen, bar));
        Orvex::ScriptBehaviour* fill = WidgetArt::WidgetOn(*PrefabChild(screen, std::string(bar) + "/Foreground"));
        LayoutOf<UISlider>(*slider).foregroundWidget = &LayoutOf<UIWidget>(*fill);
        slider->GetGameObject()->GetTransformComponent()->SetLocalPosition(Orvex::Vector3f(30.0f, 0.0f, 0.0f));
    }
    WidgetArt::SetLayerBelow(*screen.GetTransformComponent(), kResultLayer);
    return art.animation == nullptr || AddResultAnimation(screen, art.animation);
}

// A panel of its own over the pages: its atlas, the sprites it adds and those placed on its
// widgets, and its labels' texts in the track's font.
struct RaceTrack::PanelArt {
    const char* atlas;
    std::span<const AtlasCell> cells;
    int32_t depth;
    std::span<const Art::Sprite> added;
    std::span<const Art::Sprite> placed;
    std::span<const Art::Text> texts;
};

bool RaceTrack::DressPopup(Orvex::GameObject& popup) {
    return DressPanel(popup, {"Popup Atlas", PopupArt::kCells, PopupArt::kPanelDepth, PopupArt::kAddedSprites,
                              PopupArt::kPlacedSprites, PopupArt::kTexts});
}

bool RaceTrack::DressLimitSeller(Orvex::GameObject& panel) {
    return DressPanel(panel, {"Offer Atlas", OfferArt::kCells, OfferArt::kPanelDepth, OfferArt::kAddedSprites, {},
                              OfferArt::kTexts});
}

bool RaceTrack::DressPanel(Orvex::GameObject& object, const PanelArt& art) {
    Orvex::Font* font = Orvex::PPtr<Orvex::Font>::Resolve(m_Font);
    Orvex::ScriptBehaviour* panel = AttachScript(object, kUIAssemblyName, "UIPanel");
    UIAtlas* atlas = AddAtlas(*PrefabChild(object, "Atlas"), art.atlas, art.cells);
    if (panel == nullptr || atlas == nullptr)
        return false;
    LayoutOf<UIPanel>(*panel).depth = art.depth;
    const auto sprite = [&](Orvex::ScriptBehaviour* made, const Art::Sprite& part) {
        if (made == nullptr)
            return false;
        // The objects keep their places: the look sets the size, depth and colour only.
        const Orvex::Vector3f at = made->GetGameObject()->GetTransformComponent()->GetLocalPosition();
        WidgetArt::Place(*made, part.look);
        made->GetGameObject()->GetTransformComponent()->SetLocalPosition(at);
        LayoutOf<UISprite>(*made).atlas = atlas;
        LayoutOf<UISprite>(*made).spriteName = OrvexEngine::String(part.sprite);
        return true;
    };
    bool dressed = true;
    for (const Art::Sprite& part : art.added)
        dressed = dressed && sprite(AttachScript(*PrefabChild(object, part.path), kUIAssemblyName, "UISprite"), part);
    for (const Art::Sprite& part : art.placed)
        dressed = dressed && sprite(WidgetArt::WidgetOn(*PrefabChild(object, part.path)), part);
    for (const Art::Text& text : art.texts) {
        Orvex::ScriptBehaviour* made = WidgetArt::WidgetOn(*PrefabChild(object, text.path));
        if (made == nullptr)
            return false;
        auto& laid = LayoutOf<UILabel>(*made);
        laid.width = text.look.width;
        laid.height = text.look.height;
        laid.depth = text.look.depth;
        laid.color = text.look.color;
        if (font != nullptr)
            laid.font = HandleOf<OrvexEngine::Font>(font);
        laid.fontSize = text.fontSize;
        laid.text = OrvexEngine::String(text.text);
        laid.alignment = WidgetArt::AlignmentOf(text.path);
    }
    return dressed;
}

bool RaceTrack::AddResultAnimation(Orvex::GameObject& screen, const char* name) {
    Orvex::AnimationEvent shake;
    shake.time = Art::kShakeSeconds;
    shake.functionName = "StartShakeAnimation";
    Orvex::AnimationEvent end;
    end.time = Art::kHeaderEndSeconds;
    end.functionName = "EndSpriteResultAnimation";
    Orvex::AnimationClip* clip = Orvex::MakeTimelineClip(name, Art::kResultSeconds, {shake, end});
    Orvex::AnimatorController* controller = clip != nullptr ? Orvex::MakeOnceController(name, *clip) : nullptr;
    if (clip != nullptr)
        m_Assets.push_back(clip->GetInstanceID());
    if (controller == nullptr)
        return false;
    m_Assets.push_back(controller->GetInstanceID());
    // Bound as a loaded one is, for the races that play the track without writing it.
    controller->OnLoaded(0);
    std::string error;
    auto* animator = static_cast<Orvex::Animator*>(Orvex::AddComponentByName(screen, "Animator", error));
    if (animator == nullptr)
        return false;
    animator->SetController(Orvex::PPtr<Orvex::RuntimeAnimatorController>(controller->GetInstanceID()));
    return true;
}

} // namespace Game
