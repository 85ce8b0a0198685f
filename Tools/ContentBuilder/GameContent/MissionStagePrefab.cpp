// Tools/ContentBuilder/GameContent/MissionStagePrefab.cpp
#include "Tools/ContentBuilder/GameContent/MissionStagePrefab.h"

#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/NewStageOpenAnimationHandler.h"
#include "Assets/missions/SPMRewardGoodsAniHandler.h"
#include "Assets/missions/SPMRewardOpenAniHandler.h"
#include "Assets/missions/UIMissionStageScreen.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui_common/HelpIconEventThrow.h"
#include "Assets/ui_common/HelpTitle.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"
#include "Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h"

#include <string>
#include <utility>
#include <vector>

namespace Orvex {
// Named rather than anonymous: the area builds as one unit with the map's layout beside it.
namespace MissionStageLayout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::WidgetLook;
namespace S = Game::UIMissionStageScreen;

// Over the lobby's panels and under the common pop-up's; the stage clear, the clear-info panel, the
// bonus pop-up and the guide each over the one before.
constexpr int32_t kStageDepth = 150;
constexpr int32_t kStageClearDepth = 153;
constexpr int32_t kClearInfoDepth = 154;
constexpr int32_t kBonusDepth = 155;
constexpr int32_t kTutorialDepth = 156;
constexpr ColorLayout kBand{0.22f, 0.3f, 0.45f, 1.0f};
constexpr ColorLayout kWhiteText{1, 1, 1, 1};
// The diamonds draw in one colour nothing else of the stage clear has, so a frame can count them.
constexpr ColorLayout kDiamond{0.1f, 0.95f, 0.95f, 1.0f};
constexpr ColorLayout kDim{0, 0, 0, 0.55f};
constexpr float kBonusOpenSeconds = 0.8f;

template <typename Handle>
Game::ArrayOf<Handle>* ArrayOf(const std::vector<Handle>& items) {
    auto* array = static_cast<Game::ArrayOf<Handle>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Handle>(), static_cast<int32_t>(items.size())));
    Handle* slot = array->begin();
    for (const Handle& item : items)
        *slot++ = item;
    return array;
}

std::string Numbered(const char* prefix, int32_t number, const char* suffix = "") {
    return prefix + std::to_string(number) + suffix;
}

OrvexEngine::GameObject ObjectHandle(GameObject* object) {
    return object != nullptr ? DemoData::HandleOf<OrvexEngine::GameObject>(*object) : OrvexEngine::GameObject();
}

template <typename Widget>
Widget* WidgetOf(ScriptBehaviour* script) {
    return script != nullptr ? &DemoData::LayoutOf<Widget>(*script) : nullptr;
}

// A panel of its own at the path, at the depth; false when it cannot be made.
bool PlacePanel(LobbyLayout& layout, const char* path, int32_t depth) {
    ScriptBehaviour* panel = layout.Widget(path, {});
    if (panel == nullptr)
        return false;
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = depth;
    return true;
}

GameObject* PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, float width) {
    GameObject* button = layout.Place(path, {x, y, width, 56});
    if (button != nullptr) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, static_cast<int32_t>(width), 56, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, static_cast<int32_t>(width) - 20, 24, 13, kTextColor});
    }
    return button;
}

// The "?" opens the main scene's help window on the topic, as every help icon does.
bool AddHelpIcon(LobbyLayout& layout, GameObject& button, Game::HELP_TITLE topic) {
    ScriptBehaviour* icon = layout.Prefab().AddScript(button, Game::kUICommonAssemblyName, "", "HelpIconEventThrow");
    if (icon == nullptr || !DemoData::AddTouchBox(layout.Prefab(), button, 56, 56))
        return false;
    layout.Components().push_back(icon);
    DemoData::LayoutOf<Game::HelpIconEventThrow>(*icon).helpTitle = static_cast<int32_t>(topic);
    return true;
}

bool PlaceTop(LobbyLayout& layout, Game::UIMissionStage& screen) {
    layout.DecorationSprite(*layout.Place("Panel-Top", {0, 330}), "Sprite_bar", kSpriteWhite, {0, 0, 1000, 64, 1, kBand});
    if (ScriptBehaviour* title = layout.Label("Panel-Top/Label_title", "", 28, {0, 0, 300, 30, 2, kWhiteText}))
        DemoData::CentreText(*title);
    layout.Place("Panel-Top/Battery", {330, 0});
    layout.Label("Panel-Top/Battery/Label_count", "", 22, {40, 12, 90, 24, 2, kWhiteText});
    layout.Place("Panel-Top/Battery/Timer", {0, -30});
    layout.Label("Panel-Top/Battery/Timer/Label_time", "", 18, {40, 10, 90, 20, 2, kWhiteText});
    if (GameObject* full = layout.Place("Panel-Top/Battery/FullIcon"))
        layout.DecorationSprite(*full, "Sprite_icon", "comm_class_battery", {-20, 0, 30, 30, 2});
    if (GameObject* back = layout.Place("Panel-Top/Button_back", {-440, 0})) {
        layout.DecorationSprite(*back, "Sprite_bg", kSpriteButton, {0, 0, 100, 48, 2});
        layout.DecorationLabel(*back, "Label_caption", "Back", 20, {0, 0, 80, 24, 3, kTextColor});
    }
    layout.Sprite("Panel-Top/Button_back/Sprite_pressed", kSpriteWhite, {0, 0, 100, 48, 3, {1, 1, 1, 0.4f}});
    // The world rank's button clear of the title centred in the bar, its rank in its middle.
    if (GameObject* rank = layout.Place("Panel-Top/WorldRank", {-265, 0}))
        layout.DecorationSprite(*rank, "Sprite_bg", kSpriteButton, {0, 0, 160, 48, 2});
    layout.Sprite("Panel-Top/WorldRank/Sprite_pressed", kSpriteWhite, {0, 0, 160, 48, 3, {1, 1, 1, 0.4f}});
    for (const auto& [path, text] : {std::pair{"Panel-Top/WorldRank/Label_rank", ""},
                                     std::pair{"Panel-Top/WorldRank/Label_unranked", "Unranked"}})
        if (ScriptBehaviour* label = layout.Label(path, text, 22, {0, 0, 140, 24, 4, kTextColor}))
            DemoData::CentreText(*label);
    // The rank reads "#4" in whole, so the suffix that shows with it writes nothing after it.
    layout.Label("Panel-Top/WorldRank/Label_suffix", "", 18, {50, 10, 40, 20, 4, kTextColor});
    layout.Decoration("Panel-Top/BestRank", {120, 0});
    layout.Sprite("Panel-Top/BestRank/Sprite_sBg", kSpriteDialog, {0, 0, 56, 56, 2});
    layout.Sprite("Panel-Top/BestRank/Sprite_rank", kSpriteButton, {0, 0, 44, 44, 3});
    std::vector<Game::UISprite*> diamonds;
    for (int32_t number = 1; number <= S::kDiamonds; ++number)
        diamonds.push_back(WidgetOf<Game::UISprite>(layout.Sprite(
            Numbered("Panel-Top/BestRank/Diamond", number).c_str(), kSpriteWhite,
            {30.0f + 18.0f * static_cast<float>(number), 0, 14, 14, 3, kDiamond})));
    screen.m_spBestClearRankDiamond = ArrayOf(diamonds);
    GameObject* help = PlaceButton(layout, "Panel-Top/Button_help", "?", 460, 0, 56);
    return help != nullptr && AddHelpIcon(layout, *help, Game::HELP_TITLE::MISSION_RACE_SELECT);
}

bool PlaceStageClear(LobbyLayout& layout, Game::UIMissionStage& screen) {
    if (!PlacePanel(layout, "Panel-StageClear", kStageClearDepth))
        return false;
    GameObject* panel = layout.Place("Panel-StageClear");
    if (panel == nullptr)
        return false;
    layout.DecorationSprite(*panel, "Sprite_dim", kSpriteWhite, {0, 0, 1024, 768, 0, kDim});
    layout.DecorationSprite(*panel, "Sprite_bg", kSpriteDialog, {0, 0, 700, 560, 1});
    for (const auto& [path, letter] : {std::pair{"Panel-StageClear/RankS", "S"}, std::pair{"Panel-StageClear/RankA", "A"}}) {
        if (GameObject* rank = layout.Place(path, {0, 200}))
            layout.DecorationLabel(*rank, "Label_rank", letter, 64, {0, 32, 100, 64, 3, kTextColor});
    }
    layout.Place("Panel-StageClear/RankBCD", {0, 200});
    layout.Sprite("Panel-StageClear/RankBCD/Sprite_rank", kSpriteButton, {0, 0, 80, 80, 3});
    std::vector<OrvexEngine::GameObject> rows;
    for (int32_t number = 1; number <= S::kTrackRows; ++number) {
        const std::string row = Numbered("Panel-StageClear/TrackRank", number);
        rows.push_back(ObjectHandle(layout.Place(row.c_str(), {-240.0f + 160.0f * static_cast<float>(number - 1), 60})));
        layout.Sprite((row + "/Result/Rank").c_str(), kSpriteButton, {0, 0, 48, 48, 3});
    }
    screen.uiTrackRankResult = ArrayOf(rows);
    std::vector<OrvexEngine::GameObject> diamonds;
    for (int32_t number = 1; number <= S::kDiamonds; ++number) {
        ScriptBehaviour* diamond = layout.Sprite(Numbered("Panel-StageClear/Diamond", number).c_str(), kSpriteWhite,
                                                 {-120.0f + 60.0f * static_cast<float>(number - 1), 130, 40, 40, 4, kDiamond});
        diamonds.push_back(diamond != nullptr ? ObjectHandle(diamond->GetGameObject()) : OrvexEngine::GameObject());
    }
    screen.m_goStageClearDiamonds = ArrayOf(diamonds);
    layout.Place("Panel-StageClear/Reward", {0, -40});
    layout.Place("Panel-StageClear/Reward/Touch", {0, 0, 600, 80});
    layout.Label("Panel-StageClear/Reward/Label_coupon", "0", 26, {60, 14, 120, 28, 3, kTextColor});
    layout.Sprite("Panel-StageClear/Reward/Sprite_coupon", kSpriteButton, {10, 0, 36, 36, 3, {0.92f, 0.74f, 0, 1}});
    layout.Label("Panel-StageClear/Reward/Label_trophy", "", 26, {160, 14, 120, 28, 3, kTextColor});
    layout.Sprite("Panel-StageClear/Reward/Sprite_trophy", kSpriteButton, {114, 0, 36, 36, 3, {0.9f, 0.5f, 0.1f, 1}});
    layout.Label("Panel-StageClear/Reward/Label_exp", "", 26, {160, 14, 120, 28, 3, kTextColor});
    layout.Sprite("Panel-StageClear/Reward/Sprite_exp", kSpriteButton, {114, 0, 36, 36, 3, {0.4f, 0.8f, 0.3f, 1}});
    layout.Place("Panel-StageClear/WorldRank", {0, -110});
    layout.Label("Panel-StageClear/WorldRank/Label_rank_value", "", 22, {0, 12, 200, 24, 3, kTextColor});
    PlaceButton(layout, S::kCloseButton, "Close", -160, -200, 160);
    PlaceButton(layout, S::kBuyCardButton, "Buy", 160, -200, 160);
    layout.Label("Panel-StageClear/Button_buyCard/Label_coupon", "", 18, {0, -20, 160, 20, 14, kTextColor});
    PlaceButton(layout, "Panel-StageClear/Button_clearInfo", "Info", 280, 200, 100);
    return true;
}

bool PlaceClearInfo(LobbyLayout& layout, Game::UIMissionStage& screen) {
    // A panel of its own, which no member holds, so that it draws over the stage clear.
    GameObject* info = layout.Place("Panel-ClearInfo");
    ScriptBehaviour* panel = info != nullptr ? layout.Prefab().AddScript(*info, Game::kUIAssemblyName, "", "UIPanel") : nullptr;
    if (panel == nullptr)
        return false;
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kClearInfoDepth;
    layout.Components().push_back(panel);
    layout.DecorationSprite(*info, "Sprite_bg", kSpriteDialog, {0, 0, 560, 460, 1});
    std::vector<OrvexEngine::GameObject> rewards;
    std::vector<OrvexEngine::GameObject> trophies;
    std::vector<Game::UILabel*> coupons;
    for (int32_t number = 1; number <= S::kClearInfoRows; ++number) {
        const float y = 150.0f - 60.0f * static_cast<float>(number - 1);
        const std::string reward = Numbered("Panel-ClearInfo/Reward", number);
        const std::string trophy = Numbered("Panel-ClearInfo/Trophy", number);
        rewards.push_back(ObjectHandle(&layout.Decoration(reward.c_str(), {0, y})));
        coupons.push_back(WidgetOf<Game::UILabel>(
            layout.Label((reward + "/Label_coupon").c_str(), "", 22, {-60, 12, 120, 24, 3, kTextColor})));
        trophies.push_back(ObjectHandle(&layout.Decoration(trophy.c_str(), {180, y})));
        layout.Label((trophy + "/Label_trophy").c_str(), "", 22, {30, 12, 80, 24, 3, kTextColor});
        layout.Sprite((trophy + "/Sprite_trophy").c_str(), kSpriteButton, {-20, 0, 30, 30, 3, {0.9f, 0.5f, 0.1f, 1}});
        layout.Sprite((trophy + "/Sprite_check").c_str(), kSpriteButton, {60, 0, 24, 24, 4, {0.3f, 0.9f, 0.3f, 1}});
    }
    screen.m_goCIRewardList = ArrayOf(rewards);
    screen.m_goCITrophyList = ArrayOf(trophies);
    screen.m_lbCICouponCnt = ArrayOf(coupons);
    layout.Place("Panel-ClearInfo/BonusTrophy", {0, -180});
    std::vector<OrvexEngine::GameObject> bonus;
    for (int32_t number = 1; number <= S::kBonusTrophies; ++number) {
        const std::string trophy = Numbered("Panel-ClearInfo/BonusTrophy/Trophy", number);
        GameObject& object = layout.Decoration(trophy.c_str(), {-60.0f + 60.0f * static_cast<float>(number - 1), 0});
        layout.DecorationSprite(object, "Sprite_trophy", kSpriteButton, {0, 0, 36, 36, 3, {0.9f, 0.5f, 0.1f, 1}});
        layout.Sprite((trophy + "/Sprite_check").c_str(), kSpriteButton, {12, 0, 20, 20, 4, {0.3f, 0.9f, 0.3f, 1}});
        bonus.push_back(ObjectHandle(&object));
    }
    screen.m_goCITrophySPMList = ArrayOf(bonus);
    PlaceButton(layout, "Panel-ClearInfo/Button_close", "X", 240, 200, 56);
    return true;
}

// The bonus box's opening, whose stop opens the pop-up's buttons, with the goods shown in it.
bool AddBonusOpening(LobbyLayout& layout, Game::UIMissionStage& screen, std::vector<ScriptBehaviour*>& components) {
    DemoContent& prefab = layout.Prefab();
    GameObject& box = layout.Decoration("Panel-SPMBonus/Open", {0, 0});
    GameObject& goods = layout.Decoration("Panel-SPMBonus/Open/Goods", {0, 0});
    ScriptBehaviour* open = prefab.AddScript(box, Game::kMissionsAssemblyName, "", "SPMRewardOpenAniHandler");
    ScriptBehaviour* shown = prefab.AddScript(goods, Game::kMissionsAssemblyName, "", "SPMRewardGoodsAniHandler");
    if (open == nullptr || shown == nullptr)
        return false;
    auto& opening = DemoData::LayoutOf<Game::SPMRewardOpenAniHandler>(*open);
    auto& showing = DemoData::LayoutOf<Game::SPMRewardGoodsAniHandler>(*shown);
    if (!AddEffectAnimator(prefab, box, "SPMRewardOpen", kBonusOpenSeconds, {{kBonusOpenSeconds, "Stop"}},
                           opening.thisAnimator) ||
        !AddEffectAnimator(prefab, goods, "SPMRewardGoods", kBonusOpenSeconds, {{kBonusOpenSeconds, "Stop"}},
                           showing.thisAnimator))
        return false;
    opening.spmGoodsAniHandler = &showing;
    screen.m_aniSPMOpenAniHandler = &opening;
    components.insert(components.end(), {open, shown});
    return true;
}

bool PlaceBonusPopup(LobbyLayout& layout, Game::UIMissionStage& screen, std::vector<ScriptBehaviour*>& components) {
    GameObject* popup = layout.Place("Panel-SPMBonus");
    if (popup == nullptr || !layout.PopupGround(*popup, 520, 320, 10, kBonusDepth) ||
        !AddBonusOpening(layout, screen, components))
        return false;
    layout.Label("Panel-SPMBonus/Label_desc", "", 22, {0, 80, 460, 60, 11, kTextColor});
    layout.Sprite("Panel-SPMBonus/Sprite_goods", kSpriteButton, {0, 0, 64, 64, 11});
    PlaceButton(layout, "Panel-SPMBonus/Button_ok", "OK", 0, -110, 140);
    layout.Place("Panel-SPMBonus/Button_ok/Sprite_pressed");
    PlaceButton(layout, "Panel-SPMBonus/Button_close", "X", 220, 130, 56);
    layout.Place("Panel-SPMBonus/Button_close/Sprite_pressed");
    return true;
}

GameObject* PlaceCharacter(LobbyLayout& layout, const std::string& path, float x) {
    GameObject* character = layout.Place(path.c_str(), {x, -120});
    layout.Widget((path + "/GuideIcon").c_str(), {0, 0});
    layout.Widget((path + "/GuideIcon2").c_str(), {0, 0});
    return character;
}

bool PlaceTutorial(LobbyLayout& layout, Game::UIMissionStage& screen) {
    if (!PlacePanel(layout, "Panel-Tutorial", kTutorialDepth))
        return false;
    layout.Place("Panel-Tutorial/Touch", {0, 0, 1024, 768});
    layout.Sprite("Panel-Tutorial/Sprite_dim", kSpriteWhite, {0, 0, 1024, 768, 1, kDim});
    layout.Label("Panel-Tutorial/Label_comment", "", 24, {0, 200, 600, 100, 5, kWhiteText});
    GameObject* guide = PlaceCharacter(layout, "Panel-Tutorial/Character0", -330);
    GameObject* first = PlaceCharacter(layout, "Panel-Tutorial/Character1", 330);
    std::vector<OrvexEngine::GameObject> objects;
    for (int32_t number = 0; number < 3; ++number)
        objects.push_back(ObjectHandle(layout.Place(Numbered("Panel-Tutorial/Object", number).c_str(), {0, -250})));
    PlaceButton(layout, "Panel-Tutorial/Object1/Button_start", "Start", 0, 0, 160);
    PlaceButton(layout, "Panel-Tutorial/Object0/Button_finish", "Lobby", 0, 80, 160);
    screen.tutorialCharacter = ArrayOf(std::vector{ObjectHandle(guide), ObjectHandle(first)});
    screen.tutorialObject = ArrayOf(objects);
    return guide != nullptr && first != nullptr;
}

// One race entry: its backgrounds, thumbnail and texts on the left, the Go button on the right.
GameObject* AddEntryPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("MissionStageItem");
    ScriptBehaviour* entry = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "MissionStageItemManager");
    if (entry == nullptr)
        return nullptr;
    components.push_back(entry);
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kMissionStageItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(entry->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.Sprite("Sprite_bgClear", kSpriteWhite, {0, 0, 760, 110, 1, {0.5f, 0.5f, 0.55f, 1}});
    layout.Sprite("Sprite_bgClear/Sprite_check", kSpriteButton, {330, 30, 30, 30, 6, {0.3f, 0.9f, 0.3f, 1}});
    layout.Sprite("Sprite_bgOn", kSpriteWhite, {0, 0, 760, 110, 2, kBand});
    layout.Sprite("Sprite_bgDisable", kSpriteWhite, {0, 0, 760, 110, 2, {0.25f, 0.25f, 0.25f, 1}});
    // Sized, so that the track's picture shows once it has come, over the entry's grounds.
    if (ScriptBehaviour* thumb = layout.Widget("Texture_thumb", {-320, 0}))
        DemoData::Place(*thumb, {-320, 0, 90, 90, 3});
    layout.Label("Label_trackName", "", 22, {-100, 40, 300, 24, 4, kWhiteText});
    layout.Label("Label_lap", "LAP", 18, {-230, 4, 50, 20, 4, kWhiteText});
    layout.Label("Label_lapCount", "", 18, {-190, 4, 40, 20, 4, kWhiteText});
    layout.Sprite("Sprite_attribLeft", kSpriteButton, {-140, -30, 28, 28, 4});
    layout.Sprite("Sprite_attribRight", kSpriteButton, {-105, -30, 28, 28, 4});
    layout.Sprite("Sprite_hurdle", kSpriteButton, {-70, -30, 28, 28, 4});
    layout.Sprite("Sprite_rain", kSpriteButton, {-35, -30, 28, 28, 4});
    layout.Sprite("Sprite_new", "ms_new_track", {-360, 40, 40, 24, 5});
    // The goal's two lines start clear of the track's marks on their left.
    layout.Label("Label_mode", "", 18, {100, 4, 200, 20, 4, kWhiteText});
    layout.Label("Label_detail", "", 16, {100, -24, 200, 18, 4, kWhiteText});
    layout.Label("Label_recommend", "Car", 16, {170, 40, 60, 18, 4, kWhiteText});
    layout.Sprite("Sprite_recommendGrade", kSpriteButton, {220, 30, 28, 28, 4});
    layout.Label("Label_recommendLv", "LV", 16, {170, 0, 30, 18, 4, kWhiteText});
    layout.Label("Label_recommendLvCount", "", 16, {210, 0, 40, 18, 4, kWhiteText});
    GameObject* go = layout.Place("Button_go", {320, 0, 120, 80});
    layout.Sprite("Button_go/Sprite_bg", kSpriteButton, {0, 0, 120, 80, 5, {0.92f, 0.74f, 0, 1}});
    if (go != nullptr)
        layout.DecorationLabel(*go, "Label_caption", "Go", 30, {0, 0, 60, 34, 8, kTextColor});
    layout.Sprite("Sprite_goDisable", kSpriteWhite, {320, 0, 120, 80, 7, {0.3f, 0.3f, 0.3f, 1}});
    layout.Sprite("RankBadge", kSpriteDialog, {250, 0, 70, 70, 5});
    layout.Sprite("RankBadge/Sprite_bg", kSpriteButton, {0, 0, 60, 60, 6});
    layout.Sprite("RankBadge/Sprite_rank", kSpriteButton, {0, 0, 44, 44, 7});
    if (GameObject* reset = layout.Place("Button_reset", {320, -50, 100, 36}))
        layout.DecorationLabel(*reset, "Label_caption", "Reset", 16, {0, 0, 90, 18, 8, kWhiteText});
    // Kept off: the screen switches each copy on under its list.
    return builder.Finish() ? root : nullptr;
}

} // namespace MissionStageLayout

using namespace MissionStageLayout;

GameObject* AddMissionStageScreenPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("MissionStage");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "UIMissionStage");
    if (panel == nullptr || script == nullptr || !MissionArt::AddMissionArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*script, "atlasMission", *art.atlas))
        return nullptr;
    GameObject* entry = MissionStageLayout::AddEntryPrefab(prefab, art, components);
    if (entry == nullptr || !DemoContent::SetScriptReference(*script, "m_goMissionStageItem", *entry))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, script});
    MenuScreenContent content(prefab, components);
    auto& screen = DemoData::LayoutOf<Game::UIMissionStage>(*script);
    Game::ScreenBuilder builder(content, *root, Game::kUIMissionStageScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(script->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    layout.DecorationSprite(layout.Decoration("Ground", {0, 0}), "Sprite_bg", kSpriteDialog, {0, 0, 1024, 768, 0});
    const bool top = PlaceTop(layout, screen);
    layout.Place("Panel-Mid");
    layout.Place("Panel-Mid/ItemList");
    layout.Place("Panel-Bot");
    const bool placed = top && PlaceStageClear(layout, screen) && PlaceClearInfo(layout, screen) &&
                        PlaceBonusPopup(layout, screen, components) && PlaceTutorial(layout, screen);
    if (!placed || !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kStageDepth;
    root->SetActive(true);
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
