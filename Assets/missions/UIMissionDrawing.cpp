// Assets/missions/UIMissionDrawing.cpp: the stage buttons, their rank marks and reward markers,
// and the ring around the current stage, built at run time when an area is drawn.
#include "Assets/data/ColorManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/MissionTables.h"
#include "Assets/missions/StageRewardPopupTrigger.h"
#include "Assets/missions/UIMission.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/missions/UIMissionScreen.h"
#include "Assets/net/Common/TutorialType.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/protocol/stage/StageClasses.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Assets/shop/RenderQueueModifier.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/UISoundEffectPlayer.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenScale.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cmath>
#include <string>

namespace Game {
namespace {

using Common::TutorialType;
using OrvexEngine::GameObject;
using ResultWidgets::Show;

// Builds the stage buttons from the stage table when an area is drawn, and places the ring on the
// current stage. DrawStageArea switches the area's parent on and picks its stages; DrawStageInfo
// builds a button for each, settles whether it is locked, open or cleared, and calls the helpers
// for rank mark, reward marker and clicks. Buttons and ring take their positions from one fixed
// table. Drawing only adds buttons and removes none, so drawing an area again would stack a second
// set on the first. While `m_NewStageNo` is above 0, the open stage looks locked and the ring is
// not placed.
constexpr int32_t kIconDepth = 5;
// Icon, rank and name stack as 5, 6 and 7. The tutorial stage to be played is lifted to 203 with
// its name at 204, so the name still stands in front of its icon.
constexpr int32_t kHighlightedIconDepth = 203;
constexpr int32_t kRankDepth = 6;
constexpr int32_t kNameDepth = 7;
constexpr int32_t kHighlightedNameDepth = 204;
constexpr int32_t kOpenFontSize = 35;
constexpr int32_t kFontSize = 20;
constexpr float kRewardBelow = -106.0f;
constexpr Orvex::Vector3Layout kClearedNameAt{-43, 35, 0};
constexpr Orvex::Vector3Layout kSparkleAt{73, 10, 0};
constexpr float kDotsY = -39.0f;
// The length of this array sets how many dots SetRankState builds, and its `6 - achieveCount`
// counts on there being five.
constexpr float kDotsX[] = {-37, -18, 1, 20, 39};
constexpr Orvex::ColorLayout kPressedColor{0.5f, 0.5f, 0.5f, 1};
constexpr float kDigitWidth = 0.64f;

GameObject NewChild(const GameObject& parent, const char* name) {
    const GameObject child{OrvexEngine::String(name)};
    // With false the child keeps its local transform, so it starts at the parent's origin and
    // later positions count from there.
    child.transform().SetParent(parent.transform(), false);
    return child;
}

UISprite* AddSprite(const GameObject& parent, const char* name, UIAtlas* atlas, const char* sprite, int32_t depth) {
    auto* widget = NewChild(parent, name).AddComponent<UISprite>();
    widget->atlas = atlas;
    widget->spriteName = Orvex::ManagedStringFromUTF8(sprite);
    widget->depth = depth;
    return widget;
}

// The label's box grows with its text, so that the number stands centred where it is placed: a
// digit of the kit's font is about two thirds of the size wide.
void FitToText(UILabel& label) {
    // Counts UTF-8 bytes, which equals the characters for the digits and single letters used as
    // stage names.
    const size_t characters = label.text != nullptr ? Orvex::ManagedStringToUTF8(label.text).size() : 0;
    // At size 35, "7" gives 22.4 and so a width of 22, and "10" gives 44.8 and so 45.
    label.width = static_cast<int32_t>(std::lround(label.fontSize * kDigitWidth * static_cast<float>(characters)));
    label.height = label.fontSize;
}

void Place(const GameObject& object, Orvex::Vector3Layout at) {
    object.transform().localPosition(at);
}

// The same two steps for which SetUpTutorial opens the comment layer; the two tests must agree, or
// the comments and the tutorial stages would not appear together.
bool IsMapTutorial(int32_t tutorial) {
    return tutorial == TutorialType::TUTORIAL_1 || tutorial == TutorialType::TUTORIAL_3;
}

} // namespace

// Stage 101 shares its place with stage 1. They do not meet, because area 1 draws either the
// tutorial stages or the numbered ones. A stage without an entry gets neither button nor ring.
const std::map<int32_t, std::pair<float, float>>& UIMission::stageAreaPos() {
    static const std::map<int32_t, std::pair<float, float>> positions = {
        {1, {430, 130}},   {2, {299, -35}},   {3, {477, -85}},    {4, {268, -215}},  {5, {50, -111}},
        {6, {100, 115}},   {7, {-135, 35}},   {8, {-170, -215}},  {9, {-370, -100}}, {10, {-390, 150}},
        {11, {-190, -215}}, {12, {-440, -205}}, {13, {-430, 100}}, {14, {-185, 190}}, {15, {-195, -35}},
        {16, {40, 60}},    {17, {330, 160}},  {18, {265, -30}},   {19, {105, -185}}, {20, {350, -200}},
        {21, {-405, -190}}, {22, {-472, 78}},  {23, {-330, 185}},  {24, {-110, 160}}, {25, {165, 140}},
        {26, {370, 55}},   {27, {225, -110}}, {28, {17, -50}},    {29, {-220, -80}}, {30, {-145, -260}},
        {31, {-260, 180}}, {32, {-480, 130}}, {33, {-390, -30}},  {34, {-190, -140}}, {35, {-110, 30}},
        {36, {90, -10}},   {37, {40, -250}},  {38, {250, -100}},  {39, {250, 110}},  {40, {420, 20}},
        {101, {430, 130}}, {102, {299, 16}},
    };
    return positions;
}

GameObject UIMission::AreaParent(int32_t area) const {
    switch (area) {
    case 1:
        return goStageArea1;
    case 2:
        return goStageArea2;
    case 3:
        return goStageArea3;
    case 4:
        return goStageArea4;
    default:
        return GameObject();
    }
}

void UIMission::DrawStageArea1() { DrawStageArea(1); }
void UIMission::DrawStageArea2() { DrawStageArea(2); }
void UIMission::DrawStageArea3() { DrawStageArea(3); }
void UIMission::DrawStageArea4() { DrawStageArea(4); }

void UIMission::DrawStageArea(int32_t area) {
    const GameObject parent = AreaParent(area);
    Show(parent, true);
    const StageState* stages = StageManager::GetState();
    if (stages == nullptr || stages->m_stage_table == nullptr)
        return;
    const int32_t tutorial = DataManager::GetStore()->tutorial;
    // Entry 2 holds the tutorial stages in place of area 1's own parent, and ShowTutorialComment
    // switches the same entry on. With fewer than three entries the parent stays empty, and
    // DrawStageInfo logs each stage and leaves it out.
    const GameObject tutorialParent =
        tutorialObject != nullptr && tutorialObject->end() - tutorialObject->begin() > 2 ? tutorialObject->begin()[2]
                                                                                          : GameObject();
    const int32_t lower = 10 * (area - 1) + 1;
    for (const auto& [key, stage] : stages->m_stage_table->GetStageTable()) {
        if (stage == nullptr)
            continue;
        const int32_t type = stage->GetPropTable(brask::prop::stage_type);
        if (area != 1) {
            // One comparison tests both ends, since a key below the area wraps to a large unsigned
            // number. In area 2, with `lower` 11, key 20 gives 9 and is drawn, key 21 gives 10 and
            // is not, and key 10 gives -1, which becomes 65535.
            if (static_cast<uint16_t>(key - lower) <= 9)
                DrawStageInfo(parent, key, type, key);
        } else if (IsMapTutorial(tutorial)) {
            if (type == MissionTables::kTutorialStage)
                DrawStageInfo(tutorialParent, key, MissionTables::kTutorialStage, key);
        } else if (key <= 10) {
            // Keys 101 and 102 lie above the limit, so the tutorial stages stay off the map
            // outside the tutorial.
            DrawStageInfo(parent, key, type, key);
        }
    }
}

void UIMission::DrawStageInfo(GameObject goStageArea, int16_t key, int32_t stage_type, int32_t stage_no) {
    const auto at = stageAreaPos().find(stage_no);
    if (!goStageArea || at == stageAreaPos().end()) {
        // A number the map has no place for is left off the map.
        Tovrel::Logging::Log::Error("UIMission: stage " + std::to_string(stage_no) + " has no place on the map");
        return;
    }
    const GameObject button = NewChild(goStageArea, std::to_string(key).c_str());
    UISprite* icon = AddSprite(button, "StageIcon", atlasMission, "ms_map_lock", kIconDepth);
    auto* name = NewChild(button, "StageName").AddComponent<UILabel>();
    GameSettings* settings = GameSettings::GetInstance();
    if (settings != nullptr)
        name->font = settings->defaultFont;
    name->depth = kNameDepth;
    name->fontSize = kFontSize;
    name->color = {0, 0, 0, 1};
    const GameObject nameObject = OrvexEngine::ScriptBehaviour(name).gameObject();
    const int32_t tutorial = DataManager::GetStore()->tutorial;
    // The text must be set before this is called, and the size before FitToText, which measures
    // with both.
    const auto styleName = [&](const Orvex::ColorLayout& colour, int32_t size) {
        name->color = colour;
        name->fontSize = size;
        FitToText(*name);
        Show(nameObject, true);
    };
    StageButtonState state = Locked;
    bool highlighted = false;
    if (stage_type == MissionTables::kTutorialStage) {
        if (!IsMapTutorial(tutorial))
            return;
        Place(button, {at->second.first, at->second.second, 0});
        name->text = Orvex::ManagedStringFromUTF8(stage_no == 102 ? "B" : stage_no == 101 ? "A" : "");
        // In TUTORIAL_1 stage 101 is open and 102 stays locked without a name; in TUTORIAL_3 stage
        // 102 is open and 101 shows as cleared.
        const int32_t playing = tutorial == TutorialType::TUTORIAL_1 ? 101 : 102;
        if (stage_no == playing) {
            styleName(ColorManager::blue, kOpenFontSize);
            name->depth = kHighlightedNameDepth;
            state = Open;
            highlighted = true;
        } else if (tutorial == TutorialType::TUTORIAL_3) {
            styleName(ColorManager::white, kFontSize);
            state = Cleared;
        } else {
            Show(nameObject, false);
        }
    } else if (stage_type == MissionTables::kNormalStage) {
        Place(button, {at->second.first, at->second.second, 0});
        name->text = Orvex::ManagedStringFromUTF8(std::to_string(stage_no).c_str());
        // Only the highest enabled stage can be open, and only while its count is 0. With a
        // highest stage of 7 and count 0, stages 1 to 6 are cleared, 7 is open and 8 onwards are
        // locked; once the count differs from 0, 7 is drawn as cleared too.
        const int32_t cc = MissionTables::CompleteCount(enablePlayerMaxStageNo);
        if (enablePlayerMaxStageNo < stage_no) {
            Show(nameObject, false);
        } else if (enablePlayerMaxStageNo == stage_no && cc == 0) {
            styleName(ColorManager::blue, kOpenFontSize);
            state = Open;
        } else {
            styleName(ColorManager::white, kFontSize);
            state = Cleared;
        }
    } else {
        return;
    }
    if (state == Open) {
        icon->spriteName = Orvex::ManagedStringFromUTF8("ms_map_unlock");
        Place(nameObject, {0, 0, 0});
        Show(nameObject, true);
        // A newly opened stage is still waiting for its unlocking, so the button wears the lock
        // and hides its name for now. `state` remains Open, so the reward marker and the click
        // handling are still added below.
        if (StageManager::GetState()->m_NewStageNo >= 1) {
            icon->spriteName = Orvex::ManagedStringFromUTF8("ms_map_lock");
            Show(nameObject, false);
        }
    } else if (state == Locked) {
        Show(nameObject, false);
    } else {
        icon->spriteName = Orvex::ManagedStringFromUTF8("ms_map_clear");
        Place(nameObject, kClearedNameAt);
        Show(nameObject, true);
    }
    // Comes before MakePixelPerfect, because the best rank swaps the icon's sprite and the size
    // has to be taken from the final one.
    if (const int32_t achieveNo = MissionTables::AchieveNo(stage_no); achieveNo >= 1)
        SetRankState(button, achieveNo, key);
    if (state != Cleared)
        DrawStageReward(button, stage_no);
    icon->MakePixelPerfect();
    icon->depth = highlighted ? kHighlightedIconDepth : kIconDepth;
    // Comes last, so that the collider is added once the icon has its final sprite and size. A
    // locked stage gets no collider and no click message.
    if (state != Locked)
        MakeClickable(button, icon);
}

void UIMission::MakeClickable(GameObject button, UISprite* icon) {
    UITools::AddWidgetCollider(button);
    UITools::AddMissingComponent<VuxSoundEffect::UISoundEffectPlayer>(button)->effectName =
        static_cast<int32_t>(VuxSoundEffect::EffectName::BASIC);
    auto* message = UITools::AddMissingComponent<UIButtonMessage>(button);
    message->target = OrvexEngine::ScriptBehaviour(this).gameObject();
    // The name is taken from the method itself, so renaming OnStageClick cannot leave the button
    // sending an old name.
    message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&UIMission::OnStageClick>());
    auto* press = UITools::AddMissingComponent<UIButton>(button);
    // The press colour goes to the icon's object, since the button's own object carries no sprite.
    press->tweenTarget = OrvexEngine::ScriptBehaviour(icon).gameObject();
    press->hover = {1, 1, 1, 1};
    press->pressed = kPressedColor;
}

// Adds the marker for a stage that has a reward in the table; without a table, a prefab or an
// entry the stage simply goes without. The button must already be in place, as the marker's
// position is worked out from it.
void UIMission::DrawStageReward(GameObject button, int32_t stage_no) {
    const StageState* stages = StageManager::GetState();
    std::shared_ptr<brask::protocol::game_item_info> reward;
    if (stages->m_stage_reward_table == nullptr || !m_preStageReward ||
        !stages->m_stage_reward_table->GetStageRewardTable(static_cast<int16_t>(stage_no), reward) || reward == nullptr)
        return;
    // The marker is the button's sibling, so the button's local position can be reused directly:
    // stage 3 at (477, -85) puts its marker at (477, -191).
    const GameObject marker = UITools::AddChild(button.transform().parent().gameObject(), m_preStageReward);
    const Orvex::Vector3Layout at = button.transform().localPosition();
    Place(marker, {at.x, at.y + kRewardBelow, at.z});
    // Hidden until the car's picture has loaded; without a bundle manager or a thumbnail widget it
    // stays so.
    Show(marker, false);
    int16_t carNo = 0;
    // Each entry overwrites the one before, so the last item of the table supplies the car number,
    // and an empty table leaves 0.
    for (const auto& [item, count] : reward->GetItemTable())
        carNo = item;
    if (auto* trigger = marker.GetComponent<StageRewardPopupTrigger>()) {
        trigger->stageNo = stage_no;
        trigger->rewardCarNo = carNo;
    }
    auto* grade = UITools::FindChildComponent<UISprite>(marker, "Sprite_grade");
    // The sprite's number is one below the grade: grade 3 takes "popup_c2".
    if (grade != nullptr)
        grade->spriteName = Orvex::ManagedStringFromUTF8(
            ("popup_c" + std::to_string(GarageDataManager::GetCarGrade(carNo) - 1)).c_str());
    auto* thumb = UITools::FindChildComponent<UITexture>(marker, "Texture_thumb");
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || thumb == nullptr)
        return;
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::ScriptBehaviour txCar(thumb);
    const OrvexEngine::ScriptBehaviour spGrade(grade);
    // Runs when the load ends, by which time the screen or the marker may have been destroyed. It
    // therefore holds object handles and tests them first; the grade sprite is optional and tested
    // on its own.
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([self, txCar, spGrade, marker](OrvexEngine::Texture2D texture) {
        if (!self || !txCar || !marker)
            return;
        auto* car = static_cast<UITexture*>(txCar.GetLayout());
        // Each thumbnail gets a material of its own, because setting the texture on a shared one
        // would change the picture on every marker using it.
        car->material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        car->material.mainTexture(texture);
        txCar.gameObject().SetActive(true);
        if (spGrade)
            spGrade.gameObject().SetActive(true);
        marker.SetActive(true);
        if (auto* message = marker.GetComponent<UIButtonMessage>())
            message->target = self.gameObject();
    });
    const std::string resource = "parts_car_" + std::to_string(carNo);
    self.StartCoroutine(bundles
                            ->LoadTexture(Orvex::ManagedStringFromUTF8("PartsCar"),
                                          Orvex::ManagedStringFromUTF8(resource.c_str()), loaded)
                            .ToManagedObject());
}

// A lower number is a better rank. 1 shows neither dots nor rank sprite but changes the icon
// itself; 2 to 5 show 6 less the number in dots and the rank sprite numbered one lower, so 2 gives
// four dots and "ms_rank_1", and 5 gives one dot and "ms_rank_4". From 6 on, all five dots and
// "ms_rank_0" stay.
void UIMission::SetRankState(GameObject goStage, int32_t achieveCount, int32_t) {
    UISprite* rank = AddSprite(goStage, "SpriteRank", atlasCommon, "ms_rank_0", kRankDepth);
    UISprite* dots[std::size(kDotsX)];
    for (size_t at = 0; at < std::size(kDotsX); ++at) {
        dots[at] = AddSprite(goStage, "", atlasMission, "ms_map_clear_dot", kNameDepth);
        Place(OrvexEngine::ScriptBehaviour(dots[at]).gameObject(), {kDotsX[at], kDotsY, 0});
    }
    const auto showDots = [&dots](size_t shown) {
        // The argument is how many dots remain: those from that position on are hidden, so the row
        // empties from the right.
        for (size_t at = shown; at < std::size(kDotsX); ++at)
            Show(OrvexEngine::ScriptBehaviour(dots[at]).gameObject(), false);
    };
    if (achieveCount == 1) {
        showDots(0);
        Show(OrvexEngine::ScriptBehaviour(rank).gameObject(), false);
        // Found by name, so this must match the name DrawStageInfo gives the icon. The sprite set
        // here replaces the state's own.
        UISprite* icon = UITools::FindChildComponent<UISprite>(goStage, "StageIcon");
        if (icon != nullptr) {
            icon->spriteName = Orvex::ManagedStringFromUTF8("add_ms_map_clear_s");
            if (m_goSrankParticle)
                AddSparkle(*icon);
        }
    } else if (achieveCount >= 2 && achieveCount <= 5) {
        showDots(static_cast<size_t>(6 - achieveCount));
        rank->spriteName = Orvex::ManagedStringFromUTF8(("ms_rank_" + std::to_string(achieveCount - 1)).c_str());
    }
    Place(OrvexEngine::ScriptBehaviour(rank).gameObject(), {0, 0, 0});
    // The rank has a fixed size, so a change of rank sprite does not change it; the dots take
    // theirs from the sprite.
    rank->width = 85;
    rank->height = 96;
    rank->depth = kRankDepth;
    for (UISprite* dot : dots)
        dot->MakePixelPerfect();
}

// The best rank's sparkle on the icon, its renderers kept drawing just in front of the icon's batch.
void UIMission::AddSparkle(UISprite& icon) {
    const GameObject sparkle = UITools::AddChild(OrvexEngine::ScriptBehaviour(&icon).gameObject(), m_goSrankParticle);
    if (!sparkle)
        return;
    // The prefab is kept off: each copy is switched on under its icon.
    UITools::SetActive(sparkle, true);
    Place(sparkle, kSparkleAt);
    // The true argument takes in inactive children as well, so a renderer that is switched on
    // later also has its target.
    auto* modifiers =
        static_cast<ArrayOf<RenderQueueModifier*>*>(sparkle.GetComponentsInChildren<RenderQueueModifier>(true));
    if (modifiers != nullptr)
        for (RenderQueueModifier* modifier : *modifiers)
            modifier->m_target = &icon;
}

// Places and starts the ring, or returns and leaves it as it stands; hiding it is the work of
// DestroyCircle. The early returns cover a stage still to be unlocked, a map not zoomed to an area
// and a stage outside the zoomed one.
void UIMission::DrawCircle() {
    const StageState* stages = StageManager::GetState();
    if (stages == nullptr || stages->m_NewStageNo > 0 || !goCircle)
        return;
    goCircle.transform().localScale({1, 1, 1});
    const MissionEnlargeState area = stages->mMissionEnlargeStage;
    if (area == MissionEnlargeState::None)
        return;
    // The available stage has precedence but must lie in the zoomed area: stage 12 gets no ring
    // while area 1 is shown. Below 1 it counts as unset, and the state's current stage is used
    // without that test.
    int32_t s = availableStageNo;
    if (availableStageNo < 1)
        s = stages->m_stageNo;
    else if (AreaOf(availableStageNo) != area)
        return;
    const auto at = stageAreaPos().find(s);
    if (at == stageAreaPos().end()) {
        Tovrel::Logging::Log::Error("UIMission: no ring for stage " + std::to_string(s));
        return;
    }
    // The ring sits one unit right of and one below the button's place: stage 12 at (-440, -205)
    // gives (-439, -206).
    goCircle.transform().localPosition({at->second.first + 1, at->second.second - 1, 0});
    const GameObject ring = UITools::FindChild(goCircle, "Circle1");
    if (!ring)
        return;
    ring.SetActive(true);
    // Tweens already on the ring are reused, so drawing it again does not pile up further ones.
    UITools::AddMissingComponent<TweenScale>(ring)->PlayForward();
    UITools::AddMissingComponent<TweenAlpha>(ring)->PlayForward();
}

void UIMission::DestroyCircle() {
    if (goCircle)
        Show(UITools::FindChild(goCircle, "Circle1"), false);
}

} // namespace Game
