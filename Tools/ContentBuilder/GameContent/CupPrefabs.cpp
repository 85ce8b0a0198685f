// Tools/ContentBuilder/GameContent/CupPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/CupPrefabs.h"

#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/league_cup/UICupHistoryScreen.h"
#include "Assets/league_cup/UICupMainScreen.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <string_view>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::LayoutOf;
using DemoData::WidgetLook;

// Over the lobby's panels and under the common pop-up's; the reward pop-up over the screen.
constexpr int32_t kCupDepth = 150;
constexpr int32_t kCupPopupDepth = 156;
// The stride of the class list. A card's outline is 268 wide, so 290 leaves 22 units between
// neighbours; a wider card in kItemLooks needs a wider cell here.
constexpr float kClassCellWidth = 290;
// A row's ground is 80 high, so 10 units stay open between two rows; a ground higher than 90 would
// run into the next row.
constexpr float kRankCellHeight = 90;
// Shared by the rank list's slide, the header clone's slide and its fade, so that the three end
// together when they start together.
constexpr float kSlideSeconds = 0.3f;
constexpr ColorLayout kPressedLook{1, 1, 1, 0.4f};
constexpr ColorLayout kBarText{1, 1, 1, 1};
// Fully opaque, since it has to cover whatever lies behind the screen.
constexpr ColorLayout kCupGround{0.62f, 0.68f, 0.78f, 1};
// Below the screen's panel and its lists', whatever depth the class list takes while it loads.
constexpr int32_t kGroundDepth = -100;

// How deep a described widget draws against the depth its table is placed at: an outline just
// under it, which shows as an edge around the ground it is larger than, a ground at it, then the
// pictures on the ground, then the other sprites, then the texts. A panel draws widgets of one
// depth in the order of their materials, so a picture must not share its ground's.
enum class CupLayer { kOutline, kGround, kOwn };

// Where a described path stands and how large it draws; a path the table lacks stands at its
// parent's origin at the default size of its kind.
struct CupLook {
    // The whole path below the root of the screen, card or row, compared letter for letter; a
    // renamed widget in the description silently loses its look.
    const char* path;
    // Measured from the parent, not from the screen: moving a parent such as "Panel_mid/CupPoint"
    // moves everything listed below it.
    float x, y;
    // Zero makes a label or a sprite fall back to the default size of its kind, while a plain
    // object takes the zero as it stands, which suits a mere pivot.
    int32_t width, height;
    // Null draws the plain white sprite. Only entries that turn out to be sprites read it; on a
    // toggle or a plain object the name has no effect.
    const char* sprite = nullptr;
    const char* text = nullptr;
    // Read for sprites only; labels and textures have fixed steps of their own in PlaceDescribed.
    CupLayer layer = CupLayer::kOwn;
    // A label in the middle of its box both ways, as a tab's caption or a badge's number.
    bool centred = false;
};

// Shared by the main and the history screen, for their widgets as well as their buttons. Lookups
// start from the description, so an entry that a screen does not describe is passed over without
// an error, and the order of the entries has no effect on the order of placing.
constexpr CupLook kScreenLooks[] = {
    {"Panel_top", 0, 330, 0, 0},
    // Clear of the back buttons on its left; the screen places the subtitle just after it.
    {"Panel_top/Label_title", -250, 12, 220, 32, nullptr, ""},
    {"Panel_top/Label_subTitle", -40, 12, 200, 28, nullptr, "Class ranking"},
    {"Panel_top/Button_backMain", -440, 0, 140, 56},
    {"Panel_top/Button_backMain/Sprite_pressed", 0, 0, 140, 56},
    {"Panel_top/Button_backDetail", -440, 0, 140, 56},
    {"Panel_top/Button_backDetail/Sprite_pressed", 0, 0, 140, 56},
    {"Panel_top/Trophy", 120, 0, 0, 0},
    {"Panel_top/Trophy/Label_count", 0, 12, 120, 26},
    {"Panel_top/Trophy/Button", 0, 0, 120, 48},
    {"Panel_top/Trophy/Sprite_pressed", 0, 0, 120, 48},
    {"Panel_top/Coin", 260, 0, 0, 0},
    {"Panel_top/Coin/Label_count", 0, 12, 120, 26},
    {"Panel_top/Coupon", 400, 0, 0, 0},
    {"Panel_top/Coupon/Label_count", 0, 12, 120, 26},
    {"Panel_top/Battery", 120, 0, 0, 0},
    {"Panel_top/Battery/Label_count", 0, 12, 80, 26},
    {"Panel_top/Battery/Timer", 90, 0, 0, 0},
    {"Panel_top/Battery/Timer/Label_time", 0, 12, 90, 26},
    {"Panel_top/Battery/FullIcon", 90, 0, 30, 30, "button"},
    {"Panel_top/Help", -54, 312, 40, 40, "button"},
    {"Panel_mid/Tab_basic", -420, 250, 150, 50, "button"},
    {"Panel_mid/Tab_basic/Label", 0, 0, 130, 26, nullptr, "Cup", CupLayer::kOwn, true},
    {"Panel_mid/Tab_expert", -260, 250, 150, 50, "button"},
    {"Panel_mid/Tab_expert/Label", 0, 0, 130, 26, nullptr, "Expert", CupLayer::kOwn, true},
    {"Panel_mid/DummyParent", -380, 0, 10, 10, "white"},
    {"Panel_mid/CupPoint", 200, -300, 0, 0},
    {"Panel_mid/CupPoint/Sprite_lv", -200, 0, 56, 56, "button"},
    {"Panel_mid/CupPoint/Label_lv", -200, 0, 56, 26, nullptr, nullptr, CupLayer::kOwn, true},
    {"Panel_mid/CupPoint/Slider", 0, 0, 240, 16},
    {"Panel_mid/CupPoint/Label_detail", 200, 12, 120, 26},
    {"Panel_mid/CupPoint/Sprite_point", 60, 0, 24, 24, "comm_class_coupon"},
    {"Panel_mid/CupPoint/Sprite_reward", 280, 0, 48, 48},
    {"Panel_mid/CupPoint/Sprite_rewardCommon", 280, 0, 48, 48},
    {"Panel_mid/CupPoint/Button_reward", 280, 0, 56, 56},
    {"Panel_mid/CupPoint/Skipper", 0, 60, 0, 0},
    {"Panel_mid/CupPoint/Skipper/Button", 0, 0, 1024, 768},
    {"Panel_bot", 0, -330, 0, 0},
    {"Panel_bot/Button_start", 380, 0, 200, 64},
    {"Panel_bot/Button_start/Sprite_pressed", 0, 0, 200, 64},
    {"Panel_bot/Button_lastResult", -380, 0, 200, 64},
    {"Panel_bot/Button_lastResult/Sprite_pressed", 0, 0, 200, 64},
    {"PointPopup/Items", 60, 0, 0, 0},
    {"PointPopup/Items/Column_1", -150, 0, 0, 0},
    {"PointPopup/Items/Column_2", 150, 0, 0, 0},
    {"PointPopup/Indexes", -300, 0, 0, 0},
    {"PointPopup/SandClock", 150, 210, 24, 24, "button"},
    {"PointPopup/SandClock/Label_hour", 40, 12, 50, 24},
    {"PointPopup/SandClock/Label_minute", 90, 12, 50, 24},
    {"PointPopup/Button_close", 300, 210, 80, 48},
};

// Paths are relative to the card's root, whose origin is the card's middle: the 260 by 420 ground
// reaches 130 to either side and 210 up and down. The main and the history screen both build their
// card from this table, so a change shows in both.
constexpr CupLook kItemLooks[] = {
    {"Sprite_class", 0, 0, 260, 420, "white", nullptr, CupLayer::kGround},
    // Clear of the shield and the timer above it and the track's name below.
    {"Texture_thumb", 0, 95, 240, 120},
    {"Sprite_expertMid", 0, 0, 250, 120, "button", nullptr, CupLayer::kGround},
    {"Sprite_expertBot", 0, -150, 250, 80, "button", nullptr, CupLayer::kGround},
    {"Sprite_shield", -100, 180, 48, 48},
    // The class's number on its shield.
    {"Label_classNo", -100, 180, 48, 28, nullptr, nullptr, CupLayer::kOwn, true},
    {"Label_trackName", 0, 20, 240, 26},
    {"Label_lap", -60, -20, 80, 24, nullptr, "Laps"},
    {"Label_lapCount", 20, -20, 40, 24},
    {"Sprite_attribLeft", -60, -60, 40, 40},
    {"Sprite_attribRight", 0, -60, 40, 40},
    {"Sprite_suiteLeft", -60, -90, 16, 16, "button"},
    {"Sprite_suiteRight", 0, -90, 16, 16, "button"},
    {"Sprite_hurdle", 60, -60, 30, 30, "button"},
    {"Sprite_rain", 100, -60, 30, 30, "dialog"},
    {"Sprite_timerNormal", 0, 180, 150, 32, "dialog"},
    {"Sprite_timerHistory", 0, 180, 150, 32, "dialog"},
    // The hours of a long cup run to six characters ("55905h"): their box clears the minutes'.
    {"Sprite_sendClock", -66, 180, 24, 24, "button"},
    {"Label_hour", -12, 192, 80, 24},
    {"Label_minute", 52, 192, 44, 24},
    {"Label_date", 20, 192, 140, 24},
    {"ChanceCounter", 0, -130, 0, 0},
    {"ChanceCounter/Label_count", 90, 12, 40, 24},
    {"Button_retry", 0, -170, 160, 44, "button"},
    {"Locked", 0, 0, 0, 0},
    {"Locked/Pivot/Sprite_locker", 0, 0, 60, 60, "button"},
    {"Locked/Label_limitLv", 0, -50, 60, 28},
    {"Sprite_dim", 0, 0, 260, 420, "white"},
    {"PrizeInfo", 0, -130, 0, 0},
    {"PrizeInfo/Sprite_content", -30, 0, 40, 40},
    {"PrizeInfo/Label_count", 30, 12, 60, 26},
    {"Sprite_prizeIcon", 90, -130, 30, 30},
    {"T1Coupon", 0, -180, 0, 0},
    {"T1Coupon/Label_remain", 0, 12, 60, 24},
    {"RankInfo", 0, -130, 0, 0},
    {"RankInfo/Label_rank", -30, 12, 60, 30},
    {"RankInfo/Sprite_arrow", 30, 0, 24, 24},
    {"RankInfo/Label_diff", 60, 12, 40, 24},
    {"Sprite_cost", -60, -180, 36, 36},
    {"Sprite_cost/Label_count", 50, 12, 60, 24},
    {"Sprite_joined", 90, 180, 40, 40, "comm_rank_up"},
    {"Sprite_selectedLine", 0, 0, 268, 428, "dialog", nullptr, CupLayer::kOutline},
};

// The rank list sets each row's origin 319 units inside its clip region's left edge and 420 inside
// its right one on a 4:3 screen, the first row's 15 below the top band: a row draws from 305 left of
// its origin to 405 right and from 5 above it down, so that its rank number stays inside the region
// and the player's row clear of the band.
constexpr float kRowMiddle = -35;
// Raises a text's origin by about half of its 24 to 26 unit box over the row's middle, giving -23;
// texts in this table that stand on the middle line use it, so they move with kRowMiddle.
constexpr float kRowText = kRowMiddle + 12;

// The grounds set the limits given above: centred at 50 and 710 wide they run from -305 to 405,
// and centred at -35 and 80 high from 5 down to -75. Both grounds need the same box, or the row
// would change its size with the one shown.
constexpr CupLook kRowLooks[] = {
    {"Sprite_bg", 50, kRowMiddle, 710, 80, "dialog", nullptr, CupLayer::kGround},
    {"Sprite_bgOn", 50, kRowMiddle, 710, 80, "button", nullptr, CupLayer::kGround},
    {"CarInfo", -165, kRowMiddle, 0, 0},
    {"CarInfo/Sprite_grade", -40, 20, 36, 20},
    {"CarInfo/Label_lv", -40, -8, 40, 20},
    {"CarInfo/Texture_car", 20, 0, 80, 50},
    {"RankInfo", -270, kRowMiddle, 0, 0},
    {"RankInfo/Label_rank", 0, 14, 50, 30},
    {"RankInfo/Sprite_arrow", 30, 16, 18, 18},
    {"RankInfo/Label_diff", 30, -4, 30, 18},
    {"RankInfo/Sprite_prizeExp", 0, 0, 36, 36},
    {"RankInfo/Sprite_prizeCoupon", 0, 0, 36, 36, "comm_class_coupon"},
    {"RankInfo/Sprite_prizeCoin", 0, 0, 36, 36, "comm_class_coin"},
    {"RankInfo/Sprite_prizeTrophy", 0, 0, 36, 36, "comm_class_cup"},
    {"RankInfo/Sprite_prizeCount", 0, -24, 40, 18, "white"},
    {"RankInfo/Label_prizeCount", 0, -16, 40, 18},
    {"Texture_flag", -80, kRowMiddle, 40, 26},
    {"Label_name", 40, kRowText, 200, 26},
    {"Label_time", 220, kRowText, 140, 26},
    {"PointGroup", 350, kRowMiddle, 0, 0},
    {"PointGroup/Label_point", 0, 12, 80, 26},
};

// Scans from the front, so the first of two entries with one path wins. The result points into the
// table that was passed, and null means the path has no entry; each caller decides what that
// means.
const CupLook* LookOf(std::span<const CupLook> looks, std::string_view path) {
    for (const CupLook& look : looks)
        if (path == look.path)
            return &look;
    return nullptr;
}

// A description entry without a class function is a plain object and matches nothing. The classes
// are compared by identity, so a class derived from the one asked for does not match either.
bool IsClass(const Game::ScreenWidget& widget, Orvex::ManagedClass* klass) {
    return widget.widgetClass != nullptr && widget.widgetClass() == klass;
}

// Every path of the description placed in the order it names them: labels and sprites dressed in
// the cup art as the look table says, other widgets and plain objects placed where it says.
bool PlaceDescribed(LobbyLayout& layout, std::span<const Game::ScreenWidget> widgets, std::span<const CupLook> looks,
                    int32_t depth, const std::string& prefix = "") {
    // A failure is remembered but does not end the loop: each call below stands to the left of the
    // old value, so the remaining widgets are still placed. With the operands swapped, everything
    // after the first failure would be skipped.
    bool placed = true;
    for (const Game::ScreenWidget& widget : widgets) {
        // The look table is searched with the prefix included, so its entries have to carry it
        // too. The calls in this file leave it out and use the description's paths as they are.
        const std::string path = prefix + widget.path;
        const CupLook* look = LookOf(looks, path);
        const float x = look != nullptr ? look->x : 0;
        const float y = look != nullptr ? look->y : 0;
        if (IsClass(widget, Game::ManagedClassFor<Game::UILabel*>())) {
            // Width and height fall back one by one, so an entry may give just one of them and
            // leave the other at zero.
            const int32_t width = look != nullptr && look->width > 0 ? look->width : 120;
            const int32_t height = look != nullptr && look->height > 0 ? look->height : 24;
            // The text size is kept 4 under the box height, so a 26 high box gets size 22. Three
            // above the table's depth, labels draw over every described sprite and texture of the
            // same table.
            ScriptBehaviour* label = layout.Label(path.c_str(), look != nullptr && look->text != nullptr ? look->text : "",
                                                  height - 4, {x, y, width, height, depth + 3, kTextColor});
            if (label != nullptr && look->centred)
                DemoData::CentreText(*label);
            placed = label != nullptr && placed;
        } else if (IsClass(widget, Game::ManagedClassFor<Game::UISprite*>())) {
            // A sprite without an entry still appears, as a white square of 32 by 32 at its
            // parent's origin, which makes a forgotten entry easy to spot.
            const int32_t width = look != nullptr && look->width > 0 ? look->width : 32;
            const int32_t height = look != nullptr && look->height > 0 ? look->height : 32;
            const CupLayer layer = look != nullptr ? look->layer : CupLayer::kOwn;
            // At depth 10 an outline draws at 9, a ground at 10, a texture at 11, other sprites at
            // 12 and labels at 13. Both the retry caption and the pips of the card count on these
            // steps, so a change here has to be carried over to them.
            const int32_t drawn = layer == CupLayer::kOutline ? depth - 1 : layer == CupLayer::kGround ? depth : depth + 2;
            placed = layout.Sprite(path.c_str(), look != nullptr && look->sprite != nullptr ? look->sprite : kSpriteWhite,
                                   {x, y, width, height, drawn}) != nullptr &&
                     placed;
        } else if (widget.widgetClass != nullptr) {
            // Takes panels, toggles, sliders, list scripts and textures alike: whatever has a
            // class but is neither a label nor a sprite. Only the position is given here, as a
            // size would mean nothing to most of them.
            ScriptBehaviour* made = layout.Widget(path.c_str(), {x, y});
            placed = made != nullptr && placed;
            // Only a widget has a size; a slider's is its foreground's.
            if (made != nullptr && look != nullptr && look->width > 0 &&
                IsClass(widget, Game::ManagedClassFor<Game::UITexture*>()))
                DemoData::Place(*made, {x, y, look->width, look->height, depth + 1});
        } else {
            // A plain object hands its size on as part of the look, zero by zero when it has no
            // entry.
            placed = layout.Place(path.c_str(), {x, y, look != nullptr ? float(look->width) : 0.0f,
                                                 look != nullptr ? float(look->height) : 0.0f}) != nullptr &&
                     placed;
        }
    }
    return placed;
}

// Null stands for either a missing object or an object without a script, so one check by the
// caller covers both.
ScriptBehaviour* ScriptAt(MenuScreenContent& content, GameObject& root, const char* path) {
    GameObject* object = content.ScreenChild(root, path);
    return object != nullptr ? content.ScriptOn(*object) : nullptr;
}

GameObject* ObjectAt(MenuScreenContent& content, GameObject& root, const char* path) {
    return content.ScreenChild(root, path);
}

// The script is also recorded in the layout's component list, which the script alone would not be
// after a bare AddScript. A failed add leaves the list as it was, and the caller has to check for
// null.
ScriptBehaviour* AddKitScript(LobbyLayout& layout, GameObject& object, const char* assembly, const char* name) {
    ScriptBehaviour* script = layout.Prefab().AddScript(object, assembly, "", name);
    if (script != nullptr)
        layout.Components().push_back(script);
    return script;
}

// The sand clock's script on the object, its labels and its spinning.
bool AddSandClock(LobbyLayout& layout, GameObject& object, Game::UILabel* hour, Game::UILabel* minute) {
    // Both scripts go on the same object as the clock's picture, so the turning moves that picture
    // and not the labels, which are its siblings.
    ScriptBehaviour* clock = AddKitScript(layout, object, Game::kUICommonAssemblyName, "SendClockManager");
    ScriptBehaviour* spin = AddKitScript(layout, object, Game::kUIAssemblyName, "TweenRotation");
    if (clock == nullptr || spin == nullptr)
        return false;
    // The clock keeps pointers to labels that already exist, so the labels have to be placed
    // before this is called.
    LayoutOf<Game::SendClockManager>(*clock).labelHour = hour;
    LayoutOf<Game::SendClockManager>(*clock).labelMinute = minute;
    // The duration and style belong to the tweens' common base, so they are reached through its
    // layout and not through the rotation's own. One cycle takes a second, and the loop style
    // starts it over each time.
    LayoutOf<Game::UITweener>(*spin).duration = 1.0f;
    LayoutOf<Game::UITweener>(*spin).style = static_cast<int32_t>(Game::UITweenStyle::Loop);
    spin->SetEnabled(false);
    return true;
}

// The class item the class list copies: its widgets, its values, its touch and click sound, the
// chance pips, the retry button's message and the sand clock.
GameObject* AddClassItem(DemoContent& prefab, GameObject& holder, const DemoData::TitleArt& art,
                         std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("CupClassItem", &holder);
    ScriptBehaviour* item = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", "CupClassScrollItemManager");
    ScriptBehaviour* triger = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", "CupClassScrollItemTriger");
    ScriptBehaviour* message = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIButtonMessage");
    ScriptBehaviour* sound = prefab.AddScript(*root, Game::kStartupAssemblyName, "VuxSoundEffect", "UISoundEffectPlayer");
    if (item == nullptr || triger == nullptr || message == nullptr || sound == nullptr ||
        !DemoData::AddTouchBox(prefab, *root, 366, 530))
        return nullptr;
    // These four go on the card's root and are made by hand, so they are recorded here; described
    // widgets come in through the layout.
    components.insert(components.end(), {item, triger, message, sound});
    MenuScreenContent content(prefab, components);
    // The builder is given the item script's own instance, which is where the described widgets
    // end up: the code further down reads m_spSendClock, m_lbHoure and m_lbMinuite from it.
    Game::ScreenBuilder builder(content, *root, Game::kCupClassItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(item->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // Finish is reached only when every widget was placed, so a failed card stops here and none of
    // the wiring below meets a half-built one.
    if (!PlaceDescribed(layout, Game::UICupMainScreen::ClassItem::kWidgets, kItemLooks, 10) || !builder.Finish())
        return nullptr;
    auto& fields = LayoutOf<Game::CupClassScrollItemManager>(*item);
    fields.m_sePlayer = &LayoutOf<Game::VuxSoundEffect::UISoundEffectPlayer>(*sound);
    // The remaining-chance pips are an array, which is filled by hand in the loop below. Its
    // length, the loop's end and the number of "Pip" objects in the description have to stay
    // equal.
    fields.m_splRemainParts = static_cast<Game::ArrayOf<Game::UISprite*>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Game::UISprite*>(), 5));
    for (int32_t pip = 1; pip <= 5; ++pip) {
        // The names count from 1 while the array counts from 0, hence the step back by one when
        // the pip is stored.
        const std::string path = "ChanceCounter/Pip" + std::to_string(pip);
        ScriptBehaviour* sprite = ScriptAt(content, *root, path.c_str());
        if (sprite == nullptr)
            return nullptr;
        // The look table has no entries for the pips, so this spreads them out: the first stands
        // at -52, the last at 60, 28 apart and 20 wide, leaving gaps of 8 and ending before the
        // count at 90. Depth 12 is that of the card's other sprites.
        DemoData::DressSprite(*sprite, art, "button", {-80.0f + 28.0f * pip, 0, 20, 20, 12});
        fields.m_splRemainParts->begin()[pip - 1] = &LayoutOf<Game::UISprite>(*sprite);
    }
    // The retry button is described as a picture only; its message script and touch box are added
    // here. The box repeats the 160 by 44 of its entry in kItemLooks, so both have to change
    // together.
    GameObject* retry = ObjectAt(content, *root, "Button_retry");
    ScriptBehaviour* retryMessage =
        retry != nullptr ? prefab.AddScript(*retry, Game::kUIAssemblyName, "", "UIButtonMessage") : nullptr;
    if (retryMessage == nullptr || !DemoData::AddTouchBox(prefab, *retry, 160, 44))
        return nullptr;
    components.push_back(retryMessage);
    // Depth 14 puts the caption over the button's picture at 12 and over the card's other labels
    // at 13.
    layout.DecorationLabel(*retry, "Label_caption", "Retry", 20, {0, 0, 140, 24, 14, kTextColor});
    // The bound field is tested first because it vouches for the object: when the clock's sprite
    // was placed, the lookup by the same path finds it and may be dereferenced.
    if (fields.m_spSendClock == nullptr ||
        !AddSandClock(layout, *ObjectAt(content, *root, "Sprite_sendClock"), fields.m_lbHoure, fields.m_lbMinuite))
        return nullptr;
    // The template is active in itself, while its holder is not switched on in this file. It
    // therefore stays out of sight, yet a copy put under an active grid shows without a further
    // call.
    root->SetActive(true);
    return root;
}

// The rank row the rank list copies, with the car's tap target.
GameObject* AddRankRow(DemoContent& prefab, GameObject& holder, const DemoData::TitleArt& art,
                       std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("CupRankRow", &holder);
    ScriptBehaviour* row = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", "CupDetailScrollItemManager");
    // Sits on the row's root beside the row script, so a copied row brings its own tap handling
    // for the car along.
    ScriptBehaviour* car = prefab.AddScript(*root, Game::kGarageAssemblyName, "", "CarDetailInfoScrollItemTrigger");
    if (row == nullptr || car == nullptr)
        return nullptr;
    components.insert(components.end(), {row, car});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kCupRankRowScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(row->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // Depth 20 puts the row's grounds at 20, the car's picture at 21, the other sprites at 22 and
    // the texts at 23.
    if (!PlaceDescribed(layout, Game::UICupMainScreen::RankRow::kWidgets, kRowLooks, 20) || !builder.Finish())
        return nullptr;
    root->SetActive(true);
    return root;
}

// A missing button is passed over without a word, so a caller for whom it is required has to check
// before the call. Only the look is added here; touches need a box of their own.
void DressButton(LobbyLayout& layout, GameObject* button, const char* caption, int32_t width, int32_t height) {
    if (button == nullptr)
        return;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, height, 2});
    // The caption is 20 narrower than the button, 10 to either side: a 140 wide button leaves 120
    // for its text. It lies one step over the ground at 2.
    layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, width - 20, 24, 3, kTextColor});
}

// The lists in their scroll views: clipping panels, the views' drag, the grids, the templates.
bool PlaceLists(LobbyLayout& layout, MenuScreenContent& content, GameObject& root, GameObject& item, GameObject& row) {
    using Game::UICupMainScreen::kClassGrid;
    using Game::UICupMainScreen::kClassView;
    using Game::UICupMainScreen::kDetailGrid;
    using Game::UICupMainScreen::kDetailView;
    GameObject* classView = ObjectAt(content, root, kClassView);
    GameObject* detailView = ObjectAt(content, root, kDetailView);
    GameObject* classGrid = ObjectAt(content, root, kClassGrid);
    GameObject* detailGrid = ObjectAt(content, root, kDetailGrid);
    // All four are needed, so the check comes before anything is added to them.
    if (classView == nullptr || detailView == nullptr || classGrid == nullptr || detailGrid == nullptr)
        return false;
    // Clipping hides the cells that have scrolled out of the view. A view without a panel script
    // skips that step and still gets its drag, whereas a scroll view that cannot be added ends the
    // build.
    for (GameObject* view : {classView, detailView}) {
        if (ScriptBehaviour* panel = content.ScriptOn(*view))
            LayoutOf<Game::UIPanel>(*panel).clipping = true;
        ScriptBehaviour* scroll = AddKitScript(layout, *view, Game::kUIAssemblyName, "UIScrollView");
        if (scroll == nullptr)
            return false;
        // The drag has to run along the grid's arrangement set below: sideways for the class
        // cards, up and down for the ranks.
        LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(
            view == classView ? Game::UIScrollMovement::Horizontal : Game::UIScrollMovement::Vertical);
    }
    ScriptBehaviour* classStack = AddKitScript(layout, *classGrid, Game::kUIAssemblyName, "UIGrid");
    ScriptBehaviour* rankStack = AddKitScript(layout, *detailGrid, Game::kUIAssemblyName, "UIGrid");
    ScriptBehaviour* slide = AddKitScript(layout, *detailView, Game::kUIAssemblyName, "TweenPosition");
    if (classStack == nullptr || rankStack == nullptr || slide == nullptr)
        return false;
    // Each grid gets only the stride of its own direction, the width for the row of cards and the
    // height for the column of ranks.
    LayoutOf<Game::UIGrid>(*classStack).arrangement = static_cast<int32_t>(Game::UIGridArrangement::Horizontal);
    LayoutOf<Game::UIGrid>(*classStack).cellWidth = kClassCellWidth;
    LayoutOf<Game::UIGrid>(*rankStack).arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    LayoutOf<Game::UIGrid>(*rankStack).cellHeight = kRankCellHeight;
    auto& slideIn = LayoutOf<Game::TweenPosition>(*slide);
    // The rank list comes in from the right at a constant height of 230, covering 1176 units in
    // 0.3 seconds.
    slideIn.from = {1100, 230, 0};
    slideIn.to = {-76, 230, 0};
    slideIn.duration = kSlideSeconds;
    slide->SetEnabled(false);
    // The view is parked where its slide begins, well right of the visible area, so that it
    // neither shows beforehand nor jumps when the tween starts. This has to follow any change to
    // the slide's start.
    detailView->GetTransformComponent()->SetLocalPosition(Vector3f(1100, 230, 0));
    // The grid objects carry a list script besides the UIGrid added above, and it is the list
    // script that is needed here, as it holds the template field.
    ScriptBehaviour* classList = content.ScriptOn(*classGrid);
    ScriptBehaviour* rankList = content.ScriptOn(*detailGrid);
    // The fields are found by their names, so renaming one in the list class makes this return
    // false and the whole screen fail to build.
    return classList != nullptr && rankList != nullptr &&
           DemoContent::SetScriptReference(*classList, "m_goCupClassScrollItem", item) &&
           DemoContent::SetScriptReference(*rankList, "m_goCupDetailScrollItem", row);
}

// The header clone's parent slides in and fades out with the detail.
bool PlaceDummyParent(LobbyLayout& layout, MenuScreenContent& content, GameObject& root) {
    GameObject& parent = *ObjectAt(content, root, "Panel_mid/DummyParent");
    ScriptBehaviour* slide = AddKitScript(layout, parent, Game::kUIAssemblyName, "TweenPosition");
    ScriptBehaviour* fade = AddKitScript(layout, parent, Game::kUIAssemblyName, "TweenAlpha");
    ScriptBehaviour* ground = AddKitScript(layout, parent, Game::kUIAssemblyName, "UISprite");
    if (slide == nullptr || fade == nullptr || ground == nullptr)
        return false;
    auto& slideIn = LayoutOf<Game::TweenPosition>(*slide);
    // Ends at -380, the place the look table gives this object, so the slide finishes where the
    // layout expects the header to be.
    slideIn.from = {-700, 0, 0};
    slideIn.to = {-380, 0, 0};
    slideIn.duration = kSlideSeconds;
    auto& fadeOut = LayoutOf<Game::TweenAlpha>(*fade);
    fadeOut.from = 1;
    fadeOut.to = 0;
    fadeOut.duration = kSlideSeconds;
    slide->SetEnabled(false);
    fade->SetEnabled(false);
    // Gives the parent a widget of its own beside the fade; at 4 by 4 and with zero alpha it is
    // laid down unseen.
    DemoData::DressSprite(*ground, layout.Art(), kSpriteWhite, {-380, 0, 4, 4, 1, {1, 1, 1, 0}});
    return true;
}

// Runs after PlaceDescribed, which supplies the clock and its labels, and before the builder's
// Finish, since the cells and tabs are placed by their paths like the described widgets.
bool PlacePointPopup(LobbyLayout& layout, MenuScreenContent& content, GameObject& root, Game::UICupMain& screen) {
    GameObject* popup = ObjectAt(content, root, "PointPopup");
    if (popup == nullptr || !layout.PopupGround(*popup, 760, 520, 30, kCupPopupDepth))
        return false;
    for (int32_t column = 1; column <= 2; ++column)
        for (int32_t row = 1; row <= 5; ++row) {
            // Two columns of five give ten cells, and both numbers in the path count from 1.
            const std::string cell =
                "PointPopup/Items/Column_" + std::to_string(column) + "/row_" + std::to_string(row);
            // Rows are 80 apart around the column's origin: the first at 160, the third at 0, the
            // fifth at -160.
            if (layout.Place(cell.c_str(), {0, 160.0f - 80.0f * float(row - 1)}) == nullptr)
                return false;
            // Unlike PlaceDescribed, this chain stops at its first failure, and the whole pop-up
            // is then given up. Within the pop-up, cell shades and tab grounds lie at 32, item
            // pictures at 33, texts at 34 and the check marks at 35.
            const bool placed =
                layout.Place((cell + "/Sprite_checked").c_str()) != nullptr && layout.Place((cell + "/Dim").c_str()) &&
                layout.Label((cell + "/Label_lv").c_str(), "", 20, {-90, 12, 50, 24, 34, kTextColor}) &&
                layout.Label((cell + "/Label_cnt").c_str(), "", 20, {60, 12, 60, 24, 34, kTextColor}) &&
                layout.Sprite((cell + "/Sprite_item").c_str(), kSpriteWhite, {0, 0, 40, 40, 33}) &&
                layout.Sprite((cell + "/Sprite_item_comm").c_str(), kSpriteWhite, {0, 0, 40, 40, 33});
            if (!placed)
                return false;
            // Both objects were placed a moment ago, so the lookups are used without a check. They
            // are empty holders: their picture hangs below them, and switching the holder on or
            // off takes the picture with it.
            GameObject* checked = ObjectAt(content, root, (cell + "/Sprite_checked").c_str());
            GameObject* dim = ObjectAt(content, root, (cell + "/Dim").c_str());
            layout.DecorationSprite(*checked, "Sprite", "comm_rank_up", {30, 0, 20, 20, 35});
            layout.DecorationSprite(*dim, "Sprite", kSpriteWhite, {0, 0, 260, 70, 32, {0, 0, 0, 0.4f}});
        }
    // Four tabs, 70 apart: at 150, 80, 10 and -60. Each shows its own number as its caption.
    for (int32_t tab = 1; tab <= 4; ++tab) {
        const std::string at = "PointPopup/Indexes/" + std::to_string(tab);
        GameObject* index = layout.Place(at.c_str(), {0, 150.0f - 70.0f * float(tab - 1)});
        GameObject* selected = layout.Place((at + "/Sprite_selected").c_str());
        if (index == nullptr || selected == nullptr ||
            layout.Label((at + "/Label_index").c_str(), std::to_string(tab).c_str(), 22,
                         {0, 12, 60, 26, 34, kTextColor}) == nullptr)
            return false;
        // The mark of the chosen tab is a child of "Sprite_selected", so it appears with that
        // object, and at 32 it stays under the number at 34.
        layout.DecorationSprite(*selected, "Sprite", kSpriteButton, {0, 0, 70, 56, 32});
    }
    DressButton(layout, ObjectAt(content, root, "PointPopup/Button_close"), "Close", 80, 48);
    GameObject* clock = ObjectAt(content, root, "PointPopup/SandClock");
    ScriptBehaviour* hour = ScriptAt(content, root, "PointPopup/SandClock/Label_hour");
    ScriptBehaviour* minute = ScriptAt(content, root, "PointPopup/SandClock/Label_minute");
    // The object already has its clock script from the description, bound to the screen's field,
    // so only the spin is added; the class card's clock gets both from AddSandClock.
    ScriptBehaviour* spin = clock != nullptr ? AddKitScript(layout, *clock, Game::kUIAssemblyName, "TweenRotation") : nullptr;
    if (screen.m_scmSandClock == nullptr || hour == nullptr || minute == nullptr || spin == nullptr)
        return false;
    // Joined by hand, because the labels are fields of the clock and not of the screen.
    screen.m_scmSandClock->labelHour = &LayoutOf<Game::UILabel>(*hour);
    screen.m_scmSandClock->labelMinute = &LayoutOf<Game::UILabel>(*minute);
    LayoutOf<Game::UITweener>(*spin).duration = 1.0f;
    spin->SetEnabled(false);
    return true;
}

// The buttons the screen wires at start take touches; the tabs, the help and the slider are
// dressed and joined to the screen.
bool DressParts(LobbyLayout& layout, MenuScreenContent& content, GameObject& root, ScriptBehaviour& screenScript) {
    auto& screen = LayoutOf<Game::UICupMain>(screenScript);
    // The sizes repeat those of kScreenLooks and serve both the touch box and the picture, so a
    // button resized there has to be resized here. The two back buttons share one place and one
    // size.
    const struct {
        const char* path;
        const char* caption;
        int32_t width, height;
    } buttons[] = {{Game::UICupMainScreen::kBackMain, "Back", 140, 56},
                   {Game::UICupMainScreen::kBackDetail, "Back", 140, 56},
                   {Game::UICupMainScreen::kStart, "Start", 200, 64},
                   {Game::UICupMainScreen::kLastResult, "Last result", 200, 64}};
    for (const auto& button : buttons) {
        GameObject* object = ObjectAt(content, root, button.path);
        if (object == nullptr || !DemoData::AddTouchBox(layout.Prefab(), *object, float(button.width), float(button.height)))
            return false;
        DressButton(layout, object, button.caption, button.width, button.height);
    }
    // A described sprite of this screen draws at 12, over the caption at 3, so the pressed look is
    // mostly transparent to let the caption show through. A button without such a sprite is passed
    // over.
    for (const char* path : {"Panel_top/Button_backMain/Sprite_pressed", "Panel_top/Button_backDetail/Sprite_pressed",
                             "Panel_bot/Button_start/Sprite_pressed", "Panel_bot/Button_lastResult/Sprite_pressed"})
        if (ScriptBehaviour* pressed = ScriptAt(content, root, path))
            LayoutOf<Game::UIWidget>(*pressed).color = kPressedLook;
    // Neither of these is required: DressButton ignores a missing one and the screen is built all
    // the same.
    for (const char* path : {"Panel_top/Trophy/Button", "Panel_mid/CupPoint/Button_reward"})
        DressButton(layout, ObjectAt(content, root, path), "+", 56, 48);
    for (const char* path : {"Panel_mid/Tab_basic", "Panel_mid/Tab_expert"}) {
        // A tab on a grey ground, the chosen one drawn over it in the button's orange.
        GameObject* object = ObjectAt(content, root, path);
        // The tab itself is a toggle and draws nothing, so its pictures are added as children: the
        // ground at 10, the chosen look at 11, both under the caption at 13.
        ScriptBehaviour* toggle = ScriptAt(content, root, path);
        if (object == nullptr || toggle == nullptr ||
            layout.DecorationSprite(*object, "Sprite_ground", "tab", {0, 0, 150, 50, 10}) == nullptr)
            return false;
        ScriptBehaviour* chosen = layout.DecorationSprite(*object, "Sprite_chosen", kSpriteButton, {0, 0, 150, 50, 11});
        if (chosen == nullptr)
            return false;
        // The toggle shows this sprite while it is on and hides it while it is off; the grey
        // ground stays visible either way.
        LayoutOf<Game::UIToggle>(*toggle).activeSprite = &LayoutOf<Game::UIWidget>(*chosen);
    }
    for (Game::UIToggle* tab : {screen.m_tgBasic, screen.m_tgExpert}) {
        if (tab == nullptr)
            return false;
        // In NGUI a toggle of group 0 belongs to no radio group, so choosing one tab does not by
        // itself release the other.
        tab->group = 0;
        // Both tabs report to the same method of the screen, stored by its name; the text has to
        // match the method, as the compiler does not check it.
        Game::EventDelegate::AddStored(tab->onChange,
                                       OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(
                                           screenScript.GetInstance())),
                                       "OnTabChanged");
    }
    // The help icon may be absent, but once it is there, its script and touch box are both
    // required.
    if (GameObject* help = ObjectAt(content, root, "Panel_top/Help")) {
        if (AddKitScript(layout, *help, Game::kUICommonAssemblyName, "HelpIconEventThrow") == nullptr ||
            !DemoData::AddTouchBox(layout.Prefab(), *help, 40, 40))
            return false;
    }
    ScriptBehaviour* bar = ScriptAt(content, root, "Panel_mid/CupPoint/Slider");
    if (bar == nullptr)
        return false;
    // The fill lies one step over the bar's background, 152 against 151, and has the 240 by 16 of
    // the slider's entry. Without the fill the build fails, since the slider would have nothing to
    // stretch.
    ScriptBehaviour* fill = layout.DecorationSprite(*bar->GetGameObject(), "Foreground", kSpriteButton,
                                                    {0, 0, 240, 16, 152});
    layout.DecorationSprite(*bar->GetGameObject(), "Background", kSpriteWhite, {0, 0, 240, 16, 151, {0.2f, 0.2f, 0.25f, 1}});
    if (fill == nullptr)
        return false;
    // The slider shows its value by resizing this widget, so the fill's full size is also the
    // bar's full length.
    LayoutOf<Game::UISlider>(*bar).foregroundWidget = &LayoutOf<Game::UIWidget>(*fill);
    // At depth 0 the band lies under the buttons' grounds at 2 and under the described widgets,
    // which begin at 10.
    for (GameObject* band : {ObjectAt(content, root, "Panel_top")})
        if (band != nullptr)
            layout.DecorationSprite(*band, "Sprite_band", kSpriteWhite, {0, 0, 1024, 76, 0, {0.22f, 0.3f, 0.45f, 1}});
    // The screen's ground, as wide as the widest screen, so the tabs and the point level stand on it
    // rather than on the black behind the screen; in a panel of its own drawn before the screen's
    // and its lists'.
    GameObject* ground = layout.Prefab().AddGameObject("Ground", &root);
    // The new object takes the root's layer, so that the camera that draws the screen draws the
    // ground as well.
    ground->SetLayer(root.GetLayer());
    ground->SetActive(true);
    ScriptBehaviour* groundPanel = AddKitScript(layout, *ground, Game::kUIAssemblyName, "UIPanel");
    if (groundPanel == nullptr)
        return false;
    DemoData::SetPanelShown(*groundPanel);
    LayoutOf<Game::UIPanel>(*groundPanel).depth = kGroundDepth;
    if (layout.DecorationSprite(*ground, "Sprite_ground", kSpriteWhite, {0, 0, 1600, 800, 0, kCupGround}) == nullptr)
        return false;
    (void)kBarText;
    return true;
}

} // namespace

// Builds from the inside out: atlas and templates first, then the described widgets, the pop-up
// and the buttons, and after Finish the lists and decorations that need them in place. Null is
// returned as soon as one stage fails.
GameObject* AddCupMainScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("UIChallengeCup");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", "UICupMain");
    // The order of the tests matters: the scripts have to exist before the atlas is made, and the
    // atlas before the screen's field can refer to it.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kCupAtlasName, kCupAtlasSprites, kCupAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasCup", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kCupAtlasName);
    // The templates the lists copy, out of sight below an inactive holder.
    GameObject* templates = prefab.AddGameObject("Templates", root);
    // The templates come before the screen's own layout because PlaceLists has to hand them to the
    // two list scripts.
    GameObject* item = AddClassItem(prefab, *templates, art, components);
    GameObject* row = AddRankRow(prefab, *templates, art, components);
    if (item == nullptr || row == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kUICupMainScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    bool placed = PlaceDescribed(layout, Game::UICupMainScreen::kWidgets, kScreenLooks, 10);
    auto& cup = LayoutOf<Game::UICupMain>(*screen);
    placed = placed && PlacePointPopup(layout, content, *root, cup);
    // Buttons are listed apart from the widgets but take their place from the same look table. One
    // without an entry is put at its parent's origin with a size of 140 by 50.
    for (const Game::ScreenButton& button : Game::UICupMainScreen::kButtons) {
        const CupLook* look = LookOf(kScreenLooks, button.path);
        placed = layout.Place(button.path, look != nullptr ? Game::ScreenLook{look->x, look->y, float(look->width),
                                                                             float(look->height)}
                                                           : Game::ScreenLook{0, 0, 140, 50}) != nullptr &&
                 placed;
    }
    // Everything placed by a described path has to come before Finish; what follows adds scripts
    // and decorations to objects that then exist. The stages run from left to right and stop at
    // the first that fails.
    if (!placed || !builder.Finish() || !PlaceLists(layout, content, *root, *item, *row) ||
        !PlaceDummyParent(layout, content, *root) || !DressParts(layout, content, *root, *screen))
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kCupDepth;
    // Reached only by a complete screen; after an early return the root has not been switched on.
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

// The same construction as the main screen, with the shared looks, templates and lists but without
// the point pop-up, the tabs and the point level. The list and back button paths are the main
// screen's constants, so the history description has to use the same paths.
GameObject* AddCupHistoryScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("UIChallengeCupHistory");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", "UICupHistory");
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kCupAtlasName, kCupAtlasSprites, kCupAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasCup", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kCupAtlasName);
    GameObject* templates = prefab.AddGameObject("Templates", root);
    GameObject* item = AddClassItem(prefab, *templates, art, components);
    GameObject* row = AddRankRow(prefab, *templates, art, components);
    if (item == nullptr || row == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kUICupHistoryScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    bool placed = PlaceDescribed(layout, Game::UICupHistoryScreen::kWidgets, kScreenLooks, 10);
    for (const Game::ScreenButton& button : Game::UICupHistoryScreen::kButtons) {
        const CupLook* look = LookOf(kScreenLooks, button.path);
        // Stricter than the main screen: a button without an entry in the look table fails the
        // build instead of getting a default place. The other buttons are still tried before the
        // result is tested.
        placed = look != nullptr &&
                 layout.Place(button.path, {look->x, look->y, float(look->width), float(look->height)}) != nullptr &&
                 placed;
    }
    if (!placed || !builder.Finish() || !PlaceLists(layout, content, *root, *item, *row) ||
        !PlaceDummyParent(layout, content, *root))
        return nullptr;
    // DressParts is not used here, so the two back buttons get their touch boxes and captions
    // directly; the 140 by 56 has to agree with their entries in kScreenLooks.
    for (const char* path : {Game::UICupMainScreen::kBackMain, Game::UICupMainScreen::kBackDetail}) {
        GameObject* back = ObjectAt(content, *root, path);
        if (back == nullptr || !DemoData::AddTouchBox(prefab, *back, 140, 56))
            return nullptr;
        DressButton(layout, back, "Back", 140, 56);
    }
    DressButton(layout, ObjectAt(content, *root, "Panel_top/Trophy/Button"), "+", 56, 48);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kCupDepth;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
