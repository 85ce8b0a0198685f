/*
 * Lays out the lobby's daily reward board with its day pop-up, and the daily quest's button, panel
 * and sand clock. PlaceLobbyDaily runs both halves through the shared LobbyLayout, which finds or
 * makes objects by path. A parent is placed and given its ground before its children, and sprites,
 * labels and covers are stacked by depths counted up from the ground's. The quest panel's hour and
 * minute labels must exist before the sand clock, which keeps pointers to them.
 */
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include <string>

namespace Orvex {
// Named apart from the other topics' layouts, which share its unity source.
namespace lobby_daily_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// The board and the quest panel lie over the main screen and its menu bar.
constexpr int32_t kBoardDepth = 40;
constexpr int32_t kPopupDepth = 60;
// Each a UI panel over the lobby's, the day's pop-up over the board.
constexpr int32_t kBoardPanelDepth = 20;
// Higher than kBoardPanelDepth, because the pop-up is a panel of its own inside the board and has
// to draw over the board's widgets.
constexpr int32_t kPopupPanelDepth = 30;
constexpr ColorLayout kDimColor{0.0f, 0.0f, 0.0f, 0.5f};
constexpr ColorLayout kStampColor{0.85f, 0.15f, 0.1f, 1.0f};
constexpr float kSandClockTurnSeconds = 1.0f;
constexpr ColorLayout kDayColor{0.8f, 0.84f, 0.9f, 1.0f};

// A button of the layout's own look: its described object where it stands, a sprite and a caption.
GameObject* PlaceCaptionedButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y,
                                 int32_t depth) {
    // A null here means the path could not be placed; callers that need the button turn it into a
    // failure.
    GameObject* button = layout.Place(path, {x, y, 140, 56});
    if (button == nullptr)
        return nullptr;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 140, 56, depth});
    // An empty caption adds no label, for a button whose text is placed separately, as the quest
    // panel's Button_ok does.
    if (*caption != 0)
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, 120, 22, depth + 1, kTextColor});
    return button;
}

// The template of a day's box; each box the board makes is a copy of it.
void PlaceDayBox(LobbyLayout& layout) {
    // Depths inside the box run from the ground at +1 through icons at +2, the car's grade at +3
    // and labels at +4 to the dimming cover at +5. The stamp at +6 stays bright over a dimmed box.
    // A new widget needs a depth that keeps this order.
    const std::string box = "PanelDailyReward/DayRewardInfoItem/";
    if (GameObject* template_ = layout.Place("PanelDailyReward/DayRewardInfoItem"))
        layout.DecorationSprite(*template_, "Sprite_bg", kSpriteWhite, {0, 0, 116, 84, kBoardDepth + 1, kDayColor});
    layout.Label((box + "Label_reward_cnt").c_str(), "", 18, {-10, -24, 60, 20, kBoardDepth + 4, kTextColor});
    layout.Label((box + "Label_day_cnt").c_str(), "", 16, {-38, 32, 36, 18, kBoardDepth + 4, kTextColor});
    layout.Place((box + "Rewards").c_str());
    // Each reward's icon; experience's is its grade's, which the screen names.
    for (const auto& [reward, icon] : {std::pair{"Sprite_reward_coin", "comm_class_coin"},
                                       std::pair{"Sprite_reward_trophy", "comm_class_cup"},
                                       std::pair{"Sprite_reward_coupon", "comm_class_coupon"},
                                       std::pair{"Sprite_reward_gasoline", "comm_class_gas"},
                                       std::pair{"Sprite_reward_clover", "comm_class_clover"},
                                       std::pair{"Sprite_reward_exp", "comm_class_c0"}})
        layout.Sprite((box + "Rewards/" + reward).c_str(), icon, {0, 8, 48, 48, kBoardDepth + 2});
    // Stands at the same spot as the reward icons, as another thing the box can show. The icons
    // all share one rectangle too, and nothing here picks which of them is visible.
    layout.Place((box + "Texture_car_icon").c_str(), {0, 8});
    layout.Sprite((box + "Texture_car_icon/Sprite_grade").c_str(), kSpriteWhite, {-40, 24, 20, 20, kBoardDepth + 3});
    layout.Sprite((box + "Sprite_dim").c_str(), kSpriteWhite, {0, 0, 120, 84, kBoardDepth + 5, kDimColor});
    layout.Sprite((box + "Sprite_reward_stamp").c_str(), "comm_stamp", {0, 0, 64, 64, kBoardDepth + 6, kStampColor});
}

bool PlaceBoard(LobbyLayout& layout) {
    // The result depends on the two grounds and the pop-up's OK button. The labels, the close
    // button and the day box do not change it.
    GameObject* board = layout.Place("PanelDailyReward", {0, 0});
    if (board == nullptr || !layout.PopupGround(*board, 960, 560, kBoardDepth, kBoardPanelDepth))
        return false;
    layout.Label("PanelDailyReward/Label_title", "", 28, {-130, 250, 640, 32, kBoardDepth + 1, kTextColor});
    // On the 960 by 560 ground the button spans x 320 to 460, inside the right edge at 480. The
    // title, 640 wide about x -130, ends at 190 and so stays clear of it.
    PlaceCaptionedButton(layout, "PanelDailyReward/Button_close", "Close", 390, 240, kBoardDepth + 1);
    PlaceDayBox(layout);
    GameObject* popup = layout.Place("PanelDailyReward/RewardPopup", {0, 0});
    if (popup == nullptr || !layout.PopupGround(*popup, 520, 240, kPopupDepth, kPopupPanelDepth))
        return false;
    layout.Label("PanelDailyReward/RewardPopup/Label_title", "", 26, {0, 80, 480, 30, kPopupDepth + 1, kTextColor});
    layout.Label("PanelDailyReward/RewardPopup/Label_desc", "", 22, {0, 25, 480, 60, kPopupDepth + 1, kTextColor});
    return PlaceCaptionedButton(layout, "PanelDailyReward/RewardPopup/Button_ok", "OK", 0, -70, kPopupDepth + 1) !=
           nullptr;
}

// The quest panel's sand clock, turning beside the time left, which it writes once a second.
bool PlaceSandClock(LobbyLayout& layout, ScriptBehaviour* hour, ScriptBehaviour* minute) {
    GameObject* icon = layout.Place("PanelDailyQuest/RemainTime/SandClock", {-100, 0});
    // The clock's script is expected to be on the placed object already. It is looked up before
    // the tween is added, so the search cannot return the tween instead.
    auto* clock = icon != nullptr ? dynamic_cast<ScriptBehaviour*>(icon->QueryComponentDerivedFrom(ScriptBehaviour::kClassID))
                                  : nullptr;
    ScriptBehaviour* turn =
        icon != nullptr ? layout.Prefab().AddScript(*icon, reinterpret_cast<ScriptingClass&>(
                                                               *Game::ManagedClassFor<Game::TweenRotation*>()))
                        : nullptr;
    // The instance is checked as well as the component, because the fields below are written
    // straight into it. Either label missing also stops here, before its pointer is taken.
    if (clock == nullptr || clock->GetInstance() == nullptr || turn == nullptr || hour == nullptr || minute == nullptr) {
        PrintfConsole("UIMain/Main: the daily quest's sand clock cannot be made\n");
        return false;
    }
    layout.DecorationSprite(*icon, "Sprite_icon", "main_icon_quest", {0, 0, 28, 28, kBoardDepth + 1});
    auto& fields = DemoData::LayoutOf<Game::SendClockManager>(*clock);
    // The script fields take the labels' managed layouts, not the ScriptBehaviour components that
    // carry them.
    fields.labelHour = &DemoData::LayoutOf<Game::UILabel>(*hour);
    fields.labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minute);
    auto& rotation = DemoData::LayoutOf<Game::TweenRotation>(*turn);
    // Half a turn about z over one second; the starting angle is left as the script has it.
    rotation.to = {0, 0, 180};
    rotation.duration = kSandClockTurnSeconds;
    // The tween is left switched off, so the icon stands still until something enables it.
    turn->SetEnabled(false);
    return true;
}

bool PlaceQuest(LobbyLayout& layout) {
    // The button and its tick are optional to the result: if either cannot be placed, its
    // decorations are skipped and the panel is still built.
    if (GameObject* button = layout.Place("PanelMid/DailyQuestButton", {-440, -20, 96, 96})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 96, 96, 2});
        layout.DecorationSprite(*button, "Sprite_icon", "main_icon_quest", {0, 22, 36, 36, 3});
        layout.DecorationLabel(*button, "Label_caption", "Quest", 18, {0, -26, 88, 20, 3, kTextColor});
    }
    // Placed after the button, whose child it is. At depth 4 the tick lies over the button's icon
    // and caption at 3, and its 28 units about x 30 end at 44, inside the button's edge at 48.
    if (GameObject* mark = layout.Place("PanelMid/DailyQuestButton/Sprite_state_end", {30, 30}))
        layout.DecorationSprite(*mark, "Sprite_mark", "check", {0, 0, 28, 28, 4});
    GameObject* panel = layout.Place("PanelDailyQuest", {0, 0});
    if (panel == nullptr || !layout.PopupGround(*panel, 640, 360, kBoardDepth, kBoardPanelDepth))
        return false;
    layout.Label("PanelDailyQuest/Label_title", "", 28, {0, 140, 580, 32, kBoardDepth + 1, kTextColor});
    layout.Label("PanelDailyQuest/Label_info", "", 22, {0, 80, 580, 60, kBoardDepth + 1, kTextColor});
    layout.Label("PanelDailyQuest/Label_reward", "", 22, {0, 10, 580, 28, kBoardDepth + 1, kTextColor});
    layout.Place("PanelDailyQuest/RemainTime", {0, -50});
    ScriptBehaviour* hour =
        layout.Label("PanelDailyQuest/RemainTime/Label_hour", "", 22, {-30, 12, 50, 24, kBoardDepth + 1, kTextColor});
    ScriptBehaviour* minute =
        layout.Label("PanelDailyQuest/RemainTime/Label_min", "", 22, {30, 12, 50, 24, kBoardDepth + 1, kTextColor});
    // Kept in a variable rather than returned at once, so that a failed clock still leaves the
    // panel with its buttons.
    const bool clock = PlaceSandClock(layout, hour, minute);
    // The empty caption leaves the text to the described "Label" child on the next line. The two
    // buttons, 140 wide about x -100 and 100, leave a gap of 60 between them.
    PlaceCaptionedButton(layout, "PanelDailyQuest/Button_ok", "", -100, -130, kBoardDepth + 1);
    layout.Caption("PanelDailyQuest/Button_ok/Label", "", 20, {0, 0, 120, 22, kBoardDepth + 2, kTextColor});
    return PlaceCaptionedButton(layout, "PanelDailyQuest/Button_close", "Close", 100, -130, kBoardDepth + 1) !=
               nullptr &&
           clock;
}

} // namespace lobby_daily_layout

bool PlaceLobbyDaily(LobbyLayout& layout) {
    // Stored first so that the quest is laid out even when the board fails, and the faults of both
    // can show in one run.
    const bool board = lobby_daily_layout::PlaceBoard(layout);
    return lobby_daily_layout::PlaceQuest(layout) && board;
}

} // namespace Orvex
