// Tools/ContentBuilder/GameContent/LeaguePrefab.cpp
#include "Tools/ContentBuilder/GameContent/LeaguePrefab.h"

#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/league_cup/UILeagueAmateurScreen.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LeagueArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::WidgetLook;

// Over the lobby's panels and under the common pop-up's; the pop-ups over the screen.
constexpr int32_t kLeagueDepth = 150;
// The lowest depth of a pop-up; each adds its own offset. The league's six run from 152 + 0 = 152
// to 152 + 5 = 157, all over the screen's 150.
constexpr int32_t kLeaguePopupDepth = 152;
constexpr float kClassClipSeconds = 0.5f;
constexpr ColorLayout kLeagueText{1, 1, 1, 1};
constexpr ColorLayout kLeagueBand{0.16f, 0.22f, 0.36f, 1.0f};
constexpr ColorLayout kLeagueRow{0.22f, 0.3f, 0.45f, 1.0f};
constexpr ColorLayout kLeagueRowOn{0.55f, 0.42f, 0.12f, 1.0f};
// The day marker's ground, dark under the day's caption in the screen's light day colour.
constexpr ColorLayout kLeagueDayMarker{0.04f, 0.07f, 0.14f, 1.0f};

// Where a described path stands and how big it is drawn; a path not listed stands at its parent's
// origin at the default size.
constexpr const char* kStandingsTab = "PanelLeft/LeagueRank";
// The tab's size serves twice, for its look in the table and for the touch box BuildLeaguePrefab
// adds, so that the box covers just what is drawn.
constexpr float kStandingsTabWidth = 220;
constexpr float kStandingsTabHeight = 70;

// One entry of the layout table. The place counts from the path's parent. A caption is drawn on a
// button or becomes a label's first text; for other kinds of path it has no effect.
struct PathLook {
    const char* path;
    float x, y;
    int32_t width, height;
    const char* caption = nullptr;
    // A label in the middle of its box both ways, as a marker's caption.
    bool centred = false;
};

// Both league screens share this table. Entries are matched by the exact path, so a path renamed
// in a description silently falls back to the default place or the stacked rows. An entry no path
// matches becomes a bare holder object if its top panel is on the screen, and is passed over
// otherwise.
constexpr PathLook kLooks[] = {
    {"PanelBackground", 0, 0, 1024, 768},
    {"PanelTop", 0, 340, 1000, 70},
    {"PanelTop/Texture/Title", -250, 0, 260, 30},
    {"PanelTop/Texture/RemainTime", 40, 0, 200, 30},
    {"PanelTop/Texture/RemainTime/SandGlass", -60, 0, 24, 24},
    {"PanelTop/Texture/RemainTime/Sprite/Hour", 0, 0, 60, 26},
    {"PanelTop/Texture/RemainTime/Sprite/Min", 60, 0, 60, 26},
    {"PanelTop/Texture/Day", 185, 0, 200, 40},
    {"PanelTop/Texture/Day/1", 0, 0, 66, 30},
    {"PanelTop/Texture/Day/2", 70, 0, 66, 30},
    {"PanelTop/Texture/Day/3", 140, 0, 66, 30},
    {"PanelTop/Texture/Day/1/Sprite", 0, 0, 66, 30},
    {"PanelTop/Texture/Day/2/Sprite", 0, 0, 66, 30},
    {"PanelTop/Texture/Day/3/Sprite", 0, 0, 66, 30},
    // Each day's caption over its marker, which the screen lights for the period's day.
    {"PanelTop/Texture/Day/1/Label", 0, 0, 62, 24, "Day 1", true},
    {"PanelTop/Texture/Day/2/Label", 0, 0, 62, 24, "Day 2", true},
    {"PanelTop/Texture/Day/3/Label", 0, 0, 62, 24, "Day 3", true},
    {"PanelTop/Texture/Back", -440, 0, 110, 50, "Back"},
    {"PanelTop/Texture/History", 430, 0, 120, 50, "History"},
    {kStandingsTab, -323, 190, int32_t(kStandingsTabWidth), int32_t(kStandingsTabHeight)},
    {"PanelLeft/LeagueRank/Label", -20, 12, 150, 26},
    {"PanelLeft/LeagueRank/Rank", 80, 0, 40, 40},
    {"PanelLeft/GO", 420, -330, 150, 60, "GO"},
    {"PanelLeft/ClsReward", 240, -330, 170, 60, "Class rewards"},
    {"PanelTrackRank/Lock", 170, 0, 560, 300},
    {"PanelTrackRank/WorldRank", 170, 300, 220, 50, "World rank"},
    {"PanelTrackRank/WorldRank/Label_worldRank_cnt", 30, 12, 100, 26},
    {"PanelTrackRank/WorldRank/Label_unRanked", 30, 12, 100, 26},
    {"SeasonRank", -900, -280, 200, 60, "Season rank"},
    {"SeasonRank/Label_worldRank_cnt", 0, -40, 100, 26},
    {"SeasonRank/Label_unRanked", 0, -40, 100, 26},
    {"SeasonRank/Reward", 140, 0, 80, 50, "Rewards"},
    // A track tile, wide enough for a reversed track's name.
    {"Prefabs/TrackInfo/Background", 0, 0, 300, 110},
    {"Prefabs/TrackInfo/TrackName", 0, 30, 280, 24},
    {"Prefabs/TrackInfo/Lap", -40, -20, 120, 24},
    {"Prefabs/TrackInfo/Lap/Label", 0, 0, 50, 22},
    {"Prefabs/TrackInfo/Lap/LapCount", 50, 0, 40, 22},
    {"Prefabs/TrackInfo/Rank", 80, -20, 40, 40},
    {"Prefabs/TrackInfo/Thumbnail", -80, 0, 50, 50},
    // The road marks stand within the tile, never stacked as rows would be.
    {"Prefabs/TrackInfo/Road1", 20, 0, 40, 20},
    {"Prefabs/TrackInfo/Road2", 60, 0, 40, 20},
    // A standings row: right of the screen's centre, where the rows stand, narrow enough that its
    // reward column ends inside a 4:3 screen.
    {"Prefabs/LeagueRank/prefab_lgue_main_list", 0, 0, 480, 90},
    {"Prefabs/LeagueRank/prefab_lgue_main_list_on", 0, 0, 480, 90},
    {"Prefabs/LeagueRank/Rank", -210, 12, 40, 30},
    {"Prefabs/LeagueRank/RankSuffix", -180, 12, 30, 20},
    {"Prefabs/LeagueRank/Nickname", -45, 12, 160, 26},
    {"Prefabs/LeagueRank/Point", 80, 12, 70, 26},
    {"Prefabs/LeagueRank/RankChange", -210, -20, 40, 20},
    {"Prefabs/LeagueRank/ClassRating", 135, 0, 30, 30},
    {"Prefabs/LeagueRank/Flag", -145, 0, 30, 24},
    {"Prefabs/LeagueRank/RewardCoin", 195, 20, 60, 20},
    {"Prefabs/LeagueRank/RewardTrophy", 195, -10, 60, 20},
    {"Prefabs/LeagueRank/RewardClover", 195, -35, 60, 20},
    {"Prefabs/LeagueRank/RewardCoin/Label", 0, 0, 60, 20},
    {"Prefabs/LeagueRank/RewardTrophy/Label", 0, 0, 60, 20},
    {"Prefabs/LeagueRank/RewardClover/Label", 0, 0, 60, 20},
    // A track rank row.
    {"Prefabs/TrackRank/Left/prefab_lgue_main_list_sub", 0, 0, 560, 80},
    {"Prefabs/TrackRank/Left/prefab_lgue_main_list_sub_on", 0, 0, 560, 80},
    {"Prefabs/TrackRank/Left/Rank", -240, 12, 50, 30},
    {"Prefabs/TrackRank/Left/RankSuffix", -205, 12, 40, 20},
    {"Prefabs/TrackRank/Left/Nickname", -60, 12, 220, 26},
    {"Prefabs/TrackRank/Left/RaceTime", -60, -18, 160, 22},
    {"Prefabs/TrackRank/Left/Point", 100, 12, 80, 26},
    {"Prefabs/TrackRank/Left/NationalFlag", -170, 0, 40, 30},
    {"Prefabs/TrackRank/Car", 220, 0, 100, 80},
    {"Prefabs/TrackRank/Car/Level", -20, 12, 50, 24},
    {"Prefabs/TrackRank/Car/CarGrade", -20, -18, 30, 20},
    {"Prefabs/TrackRank/Car/CarIcon", 20, 0, 50, 40},
    // The class ladder.
    {"PanelGrade/Class", -150, 0, 200, 500},
    {"PanelGrade/Class/1", 0, 200, 180, 60},
    {"PanelGrade/Class/2", 0, 120, 180, 60},
    {"PanelGrade/Class/3", 0, 40, 180, 60},
    {"PanelGrade/Class/4", 0, -40, 180, 60},
    {"PanelGrade/Class/5", 0, -120, 180, 60},
    {"PanelGrade/Class/6", 0, -200, 180, 60},
    {"PanelGrade/Arrow", -280, 200, 40, 40},
    {"PanelGrade/Desc", 150, 120, 300, 30},
    {"PanelGrade/OK", 150, -230, 150, 60, "OK"},
    // The final result, the daily reward and its pop-up.
    {"PanelFinalReward/Title/Class", 0, 230, 300, 30},
    {"PanelFinalReward/Title/Label", 0, 200, 400, 26},
    {"PanelFinalReward/RankList", -120, 0, 300, 400},
    {"PanelFinalReward/RankList/1", 0, 150, 300, 50},
    {"PanelFinalReward/RankList/2", 0, 95, 300, 50},
    {"PanelFinalReward/RankList/3", 0, 40, 300, 50},
    {"PanelFinalReward/RankList/4", 0, -15, 300, 50},
    {"PanelFinalReward/RankList/5", 0, -70, 300, 50},
    {"PanelFinalReward/RankList/6", 0, -125, 300, 50},
    {"PanelFinalReward/Reward", 180, 0, 200, 300},
    {"PanelFinalReward/OK", 0, -220, 150, 60, "OK"},
    {"PanelDailyReward/Desc1", 0, 100, 440, 60},
    {"PanelDailyReward/OK", -90, -130, 150, 60, "OK"},
    {"PanelDailyReward/Close", 230, 150, 60, 50, "X"},
    {"PanelDailyReward/RankInfo", 90, -130, 150, 60, "Ranks"},
    {"PanelDailyRewardPopup/Close", 230, 200, 60, 50, "X"},
    {"PanelClassReward/Close", 330, 230, 60, 50, "X"},
    {"SeasonRewardPopup/Close", 230, 200, 60, 50, "X"},
    // The amateur league's record box, grade button and grade pop-up.
    {"PanelLeft/TrackRecord", -323, -160, 260, 160},
    {"PanelLeft/RewardButton", 60, -330, 170, 60, "Grades"},
    {"PanelAmateurReward/RewardList", 0, 20, 480, 300},
    {"PanelAmateurReward/Close", 250, 200, 60, 50, "X"},
};

// Null is an ordinary answer here: PlacePath then lets StackedRow choose a place. With two entries
// for one path, the first would win.
const PathLook* LookOf(const std::string& path) {
    for (const PathLook& look : kLooks)
        if (path == look.path)
            return &look;
    return nullptr;
}

// Exactly one of the two pointers is set, and that tells PlacePath whether the path is a button or
// a widget. Both point into the description or at a static object, so they are not owned and
// outlast the list.
struct DescribedPath {
    std::string path;
    const Game::ScreenWidget* widget;
    const Game::ScreenButton* button;
};

// Every path of the description in its order, as the builder collects them.
void Walk(const Game::ScreenDescription& description, const std::string& prefix, std::vector<DescribedPath>& paths) {
    // The order is widgets, buttons, nested descriptions, then numbered rows. The prefix is put
    // before each path, so a nested description can name its paths as if it stood alone.
    for (const Game::ScreenWidget& widget : description.widgets)
        paths.push_back({prefix + widget.path, &widget, nullptr});
    for (const Game::ScreenButton& button : description.buttons)
        paths.push_back({prefix + button.path, nullptr, &button});
    for (const Game::ScreenNested& nested : description.nested)
        Walk(*nested.description, nested.Below(prefix), paths);
    // Stands in for the row object itself, which has no entry of its own in the description. It is
    // static because the collected paths keep its address after this function has returned.
    static constexpr Game::ScreenWidget kRowObject = Game::Part("");
    for (const Game::ScreenRows& rows : description.rows)
        for (int32_t number = 1; number <= rows.count; ++number) {
            // A row is listed before its contents, so that the parent is placed first. Rows count
            // from 1 up to and including their count.
            const std::string row = rows.Row(prefix, number);
            paths.push_back({row, &kRowObject, nullptr});
            Walk(*rows.row, row + "/", paths);
        }
}

// Rows of a list stacked down from the top, where no look places them.
Game::ScreenLook StackedRow(const std::string& path) {
    // The last part of the path decides. For a path without a slash, find_last_of gives npos, and
    // adding 1 wraps to 0, so the whole path is taken as the name.
    const size_t slash = path.find_last_of('/');
    const std::string name = path.substr(slash + 1);
    size_t digits = name.find_first_of("0123456789");
    // A name without a digit is no numbered row and gets an empty look, for which PlacePath puts
    // in its default size.
    if (digits == std::string::npos)
        return {};
    // Reads the number from the first digit on and stops at the next character that is not one, so
    // "Toggle3" gives 3.
    const int32_t number = std::stoi(name.substr(digits));
    // The class toggles stand side by side rather than stacked: number 1 at -380 + 110 = -270,
    // number 6 at -380 + 660 = 280. Each is 100 wide, which leaves 10 between them.
    if (path.rfind("PanelClassReward/Toggle", 0) == 0)
        return {-380.0f + 110.0f * static_cast<float>(number), 180, 100, 40};
    if (path.rfind("PanelClassReward/RewardTable", 0) == 0 && path.find('/', 17) == path.rfind('/'))
        return {0, 0, 600, 360};
    // Row 1 stands at 150 - 50 = 100 and row 6 at 150 - 300 = -150. At 44 high in steps of 50, the
    // rows keep 6 apart.
    return {0, 150.0f - 50.0f * static_cast<float>(number), 400, 44};
}

// Compares whole paths with the league screen's list, and is asked for both screens. PlacePath
// uses it to give such a path a sender, and WireNamedButtons to leave that path out.
bool IsDispatched(const std::string& path) {
    for (const char* button : Game::UILeagueScreen::kDispatchedButtons)
        if (path == button)
            return true;
    return false;
}

// A button the screen's dispatcher tells apart by its name: its click sends "OnClick" with itself.
bool AddDispatchedButton(LobbyLayout& layout, GameObject& button, GameObject& screen, float width, float height) {
    // Serves the dispatched paths and the standings tab. The sender is made first and the touch
    // box second; either one missing fails the button. The method's name comes from the function
    // itself, so renaming the function is noticed when compiling.
    ScriptBehaviour* message = layout.Prefab().AddScript(button, Game::kUIAssemblyName, "", "UIButtonMessage");
    if (message == nullptr || !DemoData::AddTouchBox(layout.Prefab(), button, width, height))
        return false;
    auto& sends = DemoData::LayoutOf<Game::UIButtonMessage>(*message);
    sends.target = DemoData::HandleOf<OrvexEngine::GameObject>(screen);
    sends.functionName = OrvexEngine::String(Game::ScriptMethodName<&Game::UILeague::OnClick>());
    layout.Components().push_back(message);
    return true;
}

// Makes one described path: its place comes from the table or else from its row number, its kind
// from the button pointer or the widget's class. False means that this path could not be made; the
// caller carries on with the others and drops the prefab at the end.
bool PlacePath(LobbyLayout& layout, GameObject& screen, const DescribedPath& described) {
    const PathLook* look = LookOf(described.path);
    const Game::ScreenLook at = look != nullptr ? Game::ScreenLook{look->x, look->y, float(look->width), float(look->height)}
                                                : StackedRow(described.path);
    // A look without a size gets 160 by 26 for buttons, labels and sprites. Textures and plain
    // objects further down are handed the look as it is, zero size included.
    const int32_t width = at.width > 0 ? int32_t(at.width) : 160;
    const int32_t height = at.height > 0 ? int32_t(at.height) : 26;
    const char* path = described.path.c_str();
    const bool dispatched = IsDispatched(described.path);
    // A dispatched path may be described as a plain widget, so the list is asked as well. This
    // branch has to return before the widget is read below, because a real button's widget pointer
    // is null.
    if (described.button != nullptr || dispatched) {
        GameObject* button = layout.Place(path, {at.x, at.y, float(width), float(height)});
        if (button == nullptr || (dispatched && !AddDispatchedButton(layout, *button, screen, float(width), float(height))))
            return false;
        // Depths 20 and 21 lift a button's ground and caption over the sprites at 10 and the
        // labels at 12. Both are decorations, added beside what the description asks for.
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, height, 20});
        if (look != nullptr && look->caption != nullptr)
            layout.DecorationLabel(*button, "Label_caption", look->caption, 20, {0, 0, width - 20, 24, 21, kTextColor});
        return true;
    }
    // A widget may carry no class; klass is then null and the path ends up as a plain object at
    // the bottom of the function.
    Orvex::ManagedClass* klass = described.widget->widgetClass != nullptr ? described.widget->widgetClass() : nullptr;
    if (klass == Game::ManagedClassFor<Game::UILabel*>()) {
        const char* text = look != nullptr && look->caption != nullptr ? look->caption : "";
        ScriptBehaviour* label = layout.Label(path, text, 20, {at.x, at.y, width, height, 12, kLeagueText});
        if (label != nullptr && look != nullptr && look->centred)
            DemoData::CentreText(*label);
        return label != nullptr;
    }
    if (klass == Game::ManagedClassFor<Game::UISprite*>()) {
        // A tile's ground is a row's, under its light name.
        const bool ground = described.path.find("prefab_lgue") != std::string::npos ||
                            described.path == "Prefabs/TrackInfo/Background";
        // Counts for grounds alone: "prefab_lgue_main_list_on" is drawn in the highlighted colour
        // and "prefab_lgue_main_list" in the plain one, both at depth 3 under the row's texts.
        const bool on = described.path.find("_on") != std::string::npos;
        // The day markers keep the ordinary depth of 10, so that the captions, labels at depth 12,
        // are read over them.
        const bool day = described.path.rfind("PanelTop/Texture/Day/", 0) == 0;
        const ColorLayout colour = ground ? (on ? kLeagueRowOn : kLeagueRow) : day ? kLeagueDayMarker : kLeagueText;
        return layout.Sprite(path, kSpriteWhite, {at.x, at.y, width, height, ground ? 3 : 10, colour}) != nullptr;
    }
    if (klass == Game::ManagedClassFor<Game::UITexture*>())
        return layout.Widget(path, at) != nullptr;
    GameObject* object = layout.Place(path, at);
    if (object == nullptr)
        return false;
    // The rows' plain grounds and cells are drawn, so that a player sees which is highlighted.
    if (described.path.find("prefab_lgue") != std::string::npos) {
        // Here the row ground is an object without a sprite of its own, so the drawing goes on a
        // child in the same two colours as above.
        const bool on = described.path.find("_on") != std::string::npos;
        layout.DecorationSprite(*object, "Sprite", kSpriteWhite, {0, 0, width, height, 3, on ? kLeagueRowOn : kLeagueRow});
    }
    return true;
}

// The animation objects of the class ladder, each playing its clip once when the screen plays it.
bool AddClassAnimations(DemoContent& prefab, LobbyLayout& layout) {
    // Each entry gives an object below PanelGrade, a clip of half a second and a controller that
    // plays it once. The first one that fails ends the loop, and the prefab with it.
    for (const auto& animation : Game::UILeagueScreen::kClassAnimations) {
        const std::string path = std::string("PanelGrade/") + animation.object;
        GameObject* at = layout.Place(path.c_str());
        AnimationClip* clip = MakeTimelineClip(animation.clip, kClassClipSeconds, {});
        // The controller stays null when the clip could not be made, so the one test below covers
        // both.
        AnimatorController* controller = clip != nullptr ? MakeOnceController(animation.object, *clip, animation.clip) : nullptr;
        if (at == nullptr || controller == nullptr)
            return false;
        // The clip and the controller become the prefab's own objects before the animator refers
        // to the controller, which it does by instance ID.
        prefab.AddObject(*clip);
        prefab.AddObject(*controller);
        controller->OnLoaded(0);
        std::string error;
        auto* animator = static_cast<Animator*>(AddComponentByName(*at, "Animator", error));
        if (animator == nullptr) {
            PrintfConsole("UILeague/League: the animation %s cannot be made: %s\n", animation.object, error.c_str());
            return false;
        }
        prefab.AddObject(*animator);
        animator->SetController(PPtr<RuntimeAnimatorController>(controller->GetInstanceID()));
    }
    return true;
}

} // namespace

namespace {

// Each sand clock writes the hours and minutes into the labels beside it.
bool WireSandClocks(LobbyLayout& layout, MenuScreenContent& content, const std::vector<DescribedPath>& paths) {
    // Must run after the paths are placed: the Place calls here are meant to fetch objects that
    // already stand. A screen without a sand clock passes; a clock that lacks a script or one of
    // its labels fails.
    static constexpr const char* kClock = "RemainTime/SandGlass";
    for (const DescribedPath& described : paths) {
        const std::string& path = described.path;
        // The length is tested first, since the subtraction would wrap round for a path shorter
        // than the ending.
        if (path.size() < std::strlen(kClock) || path.compare(path.size() - std::strlen(kClock), std::string::npos, kClock) != 0)
            continue;
        // Cuts the clock's own name off to reach its neighbours:
        // "PanelTop/Texture/RemainTime/SandGlass" leaves "PanelTop/Texture/RemainTime", whose
        // labels are "/Sprite/Hour" and "/Sprite/Min" below it.
        const std::string time = path.substr(0, path.size() - std::strlen("/SandGlass"));
        GameObject* clock = layout.Place(path.c_str());
        GameObject* hour = layout.Place((time + "/Sprite/Hour").c_str());
        GameObject* minute = layout.Place((time + "/Sprite/Min").c_str());
        ScriptBehaviour* script = clock != nullptr ? content.ScriptOn(*clock) : nullptr;
        ScriptBehaviour* hourLabel = hour != nullptr ? content.ScriptOn(*hour) : nullptr;
        ScriptBehaviour* minuteLabel = minute != nullptr ? content.ScriptOn(*minute) : nullptr;
        if (script == nullptr || hourLabel == nullptr || minuteLabel == nullptr)
            return false;
        auto& fields = DemoData::LayoutOf<Game::SendClockManager>(*script);
        // The clock holds direct pointers to the two labels' fields, so these objects have to be
        // labels and have to live as long as the clock's script does.
        fields.labelHour = &DemoData::LayoutOf<Game::UILabel>(*hourLabel);
        fields.labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minuteLabel);
    }
    return true;
}

// The buttons whose press the screen tells apart by their names send it "OnClick" with themselves.
bool WireNamedButtons(LobbyLayout& layout, ScriptBehaviour& screen, const std::vector<DescribedPath>& paths) {
    for (const DescribedPath& described : paths) {
        // Takes the described buttons whose method is "OnClick". The dispatched ones are left out
        // because PlacePath has already given them a sender, and a second would send the same
        // press twice.
        if (described.button == nullptr || described.button->method == nullptr ||
            std::strcmp(*described.button->method, "OnClick") != 0 || IsDispatched(described.path))
            continue;
        GameObject* button = layout.Place(described.path.c_str());
        ScriptBehaviour* sender =
            button != nullptr ? layout.Prefab().AddScript(*button, Game::kUIAssemblyName, "", "UIButtonMessage") : nullptr;
        if (sender == nullptr || !DemoContent::SetScriptReference(*sender, "target", *screen.GetGameObject()))
            return false;
        auto& message = DemoData::LayoutOf<Game::UIButtonMessage>(*sender);
        message.functionName = OrvexEngine::String("OnClick");
        message.trigger = int32_t(Game::UIButtonTrigger::OnClick);
        layout.Components().push_back(sender);
    }
    return true;
}

// The standings and track rank rows stand a unit nearer the camera than the screen (their places
// have z -1), and the nearest touch box takes a touch: their boxes lie two units behind the screen's
// plane, so that a pop-up over the screen still takes the touches first.
bool TouchBehindScreen(GameObject* object) {
    // The box has to exist already, so this is called after the tap that adds it. A null object or
    // one without a box gives false.
    auto* box = object != nullptr ? static_cast<BoxCollider*>(object->QueryComponentDerivedFrom(BoxCollider::kClassID))
                                  : nullptr;
    if (box == nullptr)
        return false;
    // The centre counts from the row: -1 + 3 = 2 behind the screen's plane. It also sets the box
    // to the middle of its object in x and y.
    box->SetCenter(Vector3f(0.0f, 0.0f, 3.0f));
    return true;
}

// The rows' players and cars: a standings row, a track rank row's left part and a final result
// row open the player's profile, a track rank row's car the car's information.
bool WireRowTriggers(LobbyLayout& layout) {
    using namespace Game::UILeagueScreen;
    // Both league screens come through here, so both descriptions need these rows. The objects are
    // fetched again by path, which is why this follows the placing.
    GameObject* standing = layout.Place(kLeagueRankRow);
    GameObject* row = layout.Place(kTrackRankRow);
    GameObject* player = layout.Place((std::string(kTrackRankRow) + "/Left").c_str());
    GameObject* carPart = layout.Place((std::string(kTrackRankRow) + "/Car").c_str());
    ScriptBehaviour* car = row != nullptr ? layout.Prefab().AddScript(*row, Game::kGarageAssemblyName, Game::kGarageNamespace,
                                                                      "CarDetailInfoScrollItemTrigger")
                                          : nullptr;
    // The car part is tested here because it is dereferenced below, unlike the other objects,
    // which are handed on as pointers.
    if (car == nullptr || carPart == nullptr)
        return false;
    layout.Components().push_back(car);
    // The order inside the condition matters: the tap adds the box, and the second call then moves
    // it. The size repeats the row's 480 by 90 from the table.
    bool wired = layout.UserTap(standing, 480, 90) && TouchBehindScreen(standing);
    wired = layout.UserTap(player, 400, 80) && TouchBehindScreen(player) && wired;
    // The message goes to the row, where the car trigger was added, and not to the car part that
    // is touched.
    wired = layout.TapMessage(*carPart, Game::ScriptMethodName<&Game::CarDetailInfoScrollItemTrigger::OnCarIconClicked>(), row,
                              100, 80) &&
            TouchBehindScreen(carPart) && wired;
    // The final result's rows are numbered from 1 to their count. Their boxes match the table's
    // 300 by 50 and are left at their own depth.
    for (int32_t rank = 1; rank <= kFinalRows.count; ++rank)
        wired = layout.UserTap(layout.Place(kFinalRows.Row("", rank).c_str()), 300, 50) && wired;
    return wired;
}

// A pop-up's panel, the size of its ground, and how far it stands over the lowest pop-up depth.
// Pop-ups of one screen are given different offsets so that no two share a depth.
struct LeaguePopup {
    const char* path;
    int32_t width, height, depthOffset;
};

// A league screen's prefab as its description lays it out; the league's own adds its class ladder.
GameObject* BuildLeaguePrefab(DemoContent& prefab, const char* name, const char* className,
                              const Game::ScreenDescription& description, std::initializer_list<LeaguePopup> popups,
                              bool classLadder) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kLeagueCupAssemblyName, "", className);
    // The art is filled by the second-last test, and its atlas is read by the last one, so these
    // conditions cannot change places.
    if (panel == nullptr || screen == nullptr || !LeagueArt::AddLeagueArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*screen, "atlasLeague", *art.atlas))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, description,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    std::vector<DescribedPath> paths;
    Walk(description, "", paths);
    // The lists that hold rows are the layout's own objects: they stand where their looks say, on
    // the screen's own panels only.
    const auto topOf = [](const std::string& path) { return path.substr(0, path.find('/')); };
    // Looks for table entries that are no described path but lie on a panel of this screen, such
    // as a list that holds described rows. This comes before the placing below, and takes just the
    // place from the look, not the size.
    for (const PathLook& look : kLooks) {
        const bool described = std::any_of(paths.begin(), paths.end(),
                                           [&](const DescribedPath& path) { return path.path == look.path; });
        const bool onScreen = std::any_of(paths.begin(), paths.end(), [&](const DescribedPath& path) {
            return topOf(path.path) == topOf(look.path);
        });
        if (!described && onScreen)
            layout.Decoration(look.path, {look.x, look.y});
    }
    bool placed = true;
    // Every path is tried even after a failure. The wiring steps that follow depend on this loop,
    // as they fetch the placed objects again by their paths.
    for (const DescribedPath& described : paths)
        placed = PlacePath(layout, *root, described) && placed;
    if (GameObject* background = layout.Place("PanelBackground"))
        layout.DecorationSprite(*background, "Sprite_bg", kSpriteWhite, {0, 0, 1024, 768, 0, kLeagueBand});
    placed = WireSandClocks(layout, content, paths) && placed;
    placed = WireNamedButtons(layout, *screen, paths) && placed;
    // The standings tab, a sprite the screen lights, takes the press that slides the standings back.
    if (GameObject* tab = layout.Place(kStandingsTab))
        placed = AddDispatchedButton(layout, *tab, *root, kStandingsTabWidth, kStandingsTabHeight) && placed;
    placed = WireRowTriggers(layout) && placed;
    // A pop-up whose object is not there is passed over and does not fail the build; a ground that
    // cannot be made does.
    for (const LeaguePopup& popup : popups)
        if (GameObject* object = layout.Place(popup.path))
            placed = layout.PopupGround(*object, popup.width, popup.height, 1, kLeaguePopupDepth + popup.depthOffset) && placed;
    if (classLadder) {
        // The class reward tables start hidden: the pop-up shows the player's class's.
        for (int32_t classNo = 1; classNo <= 6; ++classNo)
            if (GameObject* table = layout.Place(("PanelClassReward/RewardTable" + std::to_string(classNo)).c_str()))
                table->SetActive(false);
        placed = AddClassAnimations(prefab, layout) && placed;
    }
    // Nothing is finished after a failure, and the caller gets null. On success the root is
    // activated and the scripts are enabled as the last step, when all the wiring is done.
    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kLeagueDepth;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace

// The offsets order the pop-ups from PanelGrade at the bottom, 152, to SeasonRewardPopup at the
// top, 157. A new pop-up needs an offset of its own and a panel in the description.
GameObject* AddLeagueScreenPrefab(DemoContent& prefab) {
    return BuildLeaguePrefab(prefab, "League", "UILeague", Game::kUILeagueScreen,
                             {{"PanelGrade", 700, 560, 0}, {"PanelFinalReward", 640, 520, 1},
                              {"PanelDailyReward", 520, 360, 2}, {"PanelDailyRewardPopup", 520, 460, 3},
                              {"PanelClassReward", 760, 520, 4}, {"SeasonRewardPopup", 520, 460, 5}},
                             true);
}

// Built the same way with two pop-ups, at 153 and 154. Without the class ladder, no reward tables
// are hidden and no class animations are added.
GameObject* AddLeagueAmateurScreenPrefab(DemoContent& prefab) {
    return BuildLeaguePrefab(prefab, "LeagueAmateur", "UILeagueAmateur", Game::kUILeagueAmateurScreen,
                             {{"PanelFinalReward", 640, 520, 1}, {"PanelAmateurReward", 560, 460, 2}}, false);
}

} // namespace Orvex
