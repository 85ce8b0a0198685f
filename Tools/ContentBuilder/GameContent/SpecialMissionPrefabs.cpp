// Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/SpecialMissionPrefabs.h"

#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/SPMTrophycheckAnimationHandler.h"
#include "Assets/missions/SPMUnCheckAnimationHandler.h"
#include "Assets/missions/UISpecialMissionScreen.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/kit/ScriptCalls.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"
#include "Assets/ui_common/UICommonScripts.h"

#include <string>
#include <vector>

namespace Orvex {
// Named rather than anonymous: the area builds as one unit with the other mission layouts.
namespace SpecialMissionLayout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
namespace E = Game::SpecialMissionItemScreen;

// Over the lobby's panels and under the common pop-up's; the list's clipped panel above the screen.
constexpr int32_t kScreenDepth = 150;
constexpr int32_t kListDepth = 151;
constexpr ColorLayout kBar{0.23f, 0.31f, 0.45f, 0.95f};
constexpr ColorLayout kLight{1, 1, 1, 1};
// White at 0.4 opacity, laid over a button or an entry as its pressed look, so what lies beneath
// stays readable.
constexpr ColorLayout kPressed{1, 1, 1, 0.4f};
constexpr ColorLayout kCheck{0.3f, 0.6f, 1.0f, 1};
// The distance from one entry to the next. The ground and touch box are 10 lower, 160, which
// leaves a gap between entries.
constexpr float kEntryHeight = 170;

// The uncheck effect: the slot's sprite changes halfway, then the effect stops; the trophy's
// check stops at its end.
constexpr float kUnCheckSeconds = 0.6f;
constexpr float kTrophyCheckSeconds = 0.5f;

// Copies the items in order into a managed array of exactly their number, since a script's field
// cannot hold a std::vector. An empty vector gives an array of length 0.
template <typename Handle>
Game::ArrayOf<Handle>* SlotArray(const std::vector<Handle>& items) {
    auto* array = static_cast<Game::ArrayOf<Handle>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<Handle>(), static_cast<int32_t>(items.size())));
    Handle* slot = array->begin();
    for (const Handle& item : items)
        *slot++ = item;
    return array;
}

// Accepts a null object, so a caller can hand over the result of Place unchecked and test only the
// handler: a handler that is not null proves that the object exists too.
template <typename Handler>
Handler* AddEffect(DemoContent& prefab, GameObject* object, const char* className,
                   std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* script =
        object != nullptr ? prefab.AddScript(*object, Game::kMissionsAssemblyName, "", className) : nullptr;
    if (script == nullptr)
        return nullptr;
    // Joining the list is what gets the handler enabled at the end of
    // AddSpecialMissionScreenPrefab.
    components.push_back(script);
    return &DemoData::LayoutOf<Handler>(*script);
}

bool PlaceRaceSlots(DemoContent& prefab, LobbyLayout& layout, Game::SpecialMissionItemManager& item,
                    std::vector<ScriptBehaviour*>& components) {
    std::vector<OrvexEngine::GameObject> slots;
    for (int32_t number = 1; number <= E::kRaceSlots; ++number) {
        const std::string path = "Race" + std::to_string(number);
        // Slots are 96 wide at a step of 110, leaving 14 between them: slot 1 stands at -150, slot
        // 2 at -40, slot 3 at 70.
        const float x = -150.0f + 110.0f * static_cast<float>(number - 1);
        ScriptBehaviour* slot = layout.Sprite(path.c_str(), kSpriteButton, {x, -20, 96, 70, 3, {0.95f, 0.8f, 0.2f, 1}});
        // Tucked into the slot's upper right corner: 22 up with half its height of 13 reaches 35,
        // the slot's own top edge. At depth 6 it lies over the picture at 4.
        layout.Sprite((path + "/check_blue").c_str(), kSpriteButton, {30, 22, 26, 26, 6, kCheck});
        // Sized, so that the track's picture shows over the slot once it has come, under its check.
        if (ScriptBehaviour* thumbnail = layout.Widget((path + "/Texture_thumbnail").c_str(), {0, 0}))
            DemoData::Place(*thumbnail, {0, 0, 84, 58, 4});
        GameObject* unCheck = layout.Place((path + "/prefab_un_check").c_str());
        // The handler goes on the same object as the animator made below, because an animation
        // event calls its method on the scripts of the animator's own object.
        auto* handler = AddEffect<Game::SPMUnCheckAnimationHandler>(prefab, unCheck, "SPMUnCheckAnimationHandler",
                                                                    components);
        // The handler is tested before unCheck is dereferenced. The events come at 0.3 seconds,
        // where the sprite changes, and at 0.6, the clip's end, where the effect stops; both names
        // must be methods of the handler.
        if (slot == nullptr || handler == nullptr ||
            !AddEffectAnimator(prefab, *unCheck, "SPMUnCheck", kUnCheckSeconds,
                               {{kUnCheckSeconds / 2, "ChangeSpriteSignal"}, {kUnCheckSeconds, "Stop"}},
                               handler->thisAnimator))
            return false;
        // The handle is of the slot's object rather than its sprite script, as the entry's list
        // holds game objects.
        slots.push_back(DemoData::HandleOf<OrvexEngine::GameObject>(*slot->GetGameObject()));
    }
    // Set only when every slot has been made. Index 0 is "Race1", so the index is one less than
    // the number in the path.
    item.m_goRaceList = SlotArray(slots);
    return true;
}

bool PlaceTrophySlots(DemoContent& prefab, LobbyLayout& layout, Game::SpecialMissionItemManager& item,
                      std::vector<ScriptBehaviour*>& components) {
    std::vector<OrvexEngine::GameObject> slots;
    for (int32_t number = 1; number <= E::kTrophySlots; ++number) {
        const std::string path = "Trophy" + std::to_string(number);
        // Slots are 30 wide at a step of 34: 280, 314, 348 and so on. At y 40 they stand above the
        // race slots, whose top edge is at 15, so a long row of either does not run into the
        // other.
        GameObject* slot = layout.Place(path.c_str(), {280.0f + 34.0f * static_cast<float>(number - 1), 40});
        if (slot == nullptr)
            return false;
        layout.DecorationSprite(*slot, "Sprite_bg", kSpriteDialog, {0, 0, 30, 30, 3});
        // The lasting check mark. The animated one below has the same size and colour but lies one
        // depth higher, so it covers this one exactly while it plays.
        layout.Sprite((path + "/check_blue").c_str(), kSpriteButton, {0, 0, 22, 22, 4, kCheck});
        GameObject* check = layout.Place((path + "/check_ani").c_str());
        auto* handler = AddEffect<Game::SPMTrophycheckAnimationHandler>(prefab, check, "SPMTrophycheckAnimationHandler",
                                                                        components);
        // A single event at the clip's last moment, 0.5 seconds, ends the effect. The null test
        // must stay first, since it also vouches for the check object and for the handler's field.
        if (handler == nullptr || !AddEffectAnimator(prefab, *check, "SPMTrophyCheck", kTrophyCheckSeconds,
                                                     {{kTrophyCheckSeconds, "Stop"}}, handler->thisAnimator))
            return false;
        layout.DecorationSprite(*check, "Sprite", kSpriteButton, {0, 0, 22, 22, 5, kCheck});
        slots.push_back(DemoData::HandleOf<OrvexEngine::GameObject>(*slot));
    }
    // As with the races, index 0 is "Trophy1", and a failed slot leaves the field untouched.
    item.m_goTrophyList = SlotArray(slots);
    return true;
}

// The clock's sand glass turns beside the labels it writes.
bool AddClock(DemoContent& prefab, GameObject* object, Game::UILabel* hour, Game::UILabel* minute,
              std::vector<ScriptBehaviour*>& components) {
    // A null object and a script that cannot be added both end in a null clock, so one check
    // serves for the two.
    ScriptBehaviour* clock =
        object != nullptr ? prefab.AddScript(*object, Game::kUICommonAssemblyName, "", "SendClockManager") : nullptr;
    if (clock == nullptr)
        return false;
    auto& layout = DemoData::LayoutOf<Game::SendClockManager>(*clock);
    // These point at the labels' own instances, so both labels must belong to the same entry as
    // the clock; otherwise one entry's time would be written into another.
    layout.labelHour = hour;
    layout.labelMinute = minute;
    components.push_back(clock);
    return true;
}

// Makes the template that the list copies, as a root of its own beside the screen. It has its own
// builder, bound to the entry's script rather than the screen's, and is finished before the
// screen's layout starts.
GameObject* AddEntryPrefab(DemoContent& prefab, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject("SpecialMissionItem");
    ScriptBehaviour* entry = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "SpecialMissionItemManager");
    if (entry == nullptr)
        return nullptr;
    components.push_back(entry);
    MenuScreenContent content(prefab, components);
    auto& item = DemoData::LayoutOf<Game::SpecialMissionItemManager>(*entry);
    Game::ScreenBuilder builder(content, *root, Game::kSpecialMissionItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(entry->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* bg = layout.Place("Bg");
    // The box covers the whole visible ground, 900 by 160, so a press anywhere on the entry
    // counts.
    if (bg == nullptr || !DemoData::AddTouchBox(prefab, *bg, 900, kEntryHeight - 10))
        return nullptr;
    layout.DecorationSprite(*bg, "Sprite_bg", kSpriteDialog, {0, 0, 900, int32_t(kEntryHeight) - 10, 1});
    ScriptBehaviour* message = prefab.AddScript(*bg, Game::kUIAssemblyName, "", "UIButtonMessage");
    if (message == nullptr)
        return nullptr;
    // Only the method's name is stored here and no target. The method belongs to
    // UISpecialMissionMain, not to a script of the entry.
    DemoData::LayoutOf<Game::UIButtonMessage>(*message).functionName =
        OrvexEngine::String(Game::ScriptMethodName<&Game::UISpecialMissionMain::OnMissionSelected>());
    components.push_back(message);
    // Depth 8 is the highest in the entry, above the race checks at 6 and the trophy effects at 5,
    // so the pressed look veils everything in it.
    layout.Sprite("Bg/Sprite_pressed", kSpriteWhite, {0, 0, 900, int32_t(kEntryHeight) - 10, 8, kPressed});
    layout.Sprite("Sprite_difficulty", kSpriteButton, {-380, 20, 80, 80, 3});
    layout.Label("Label_difficulty", "", 28, {-380, 36, 70, 30, 4, kTextColor});
    // The timer's parts are placed relative to this point. Its bar, 120 wide and 40 to the right,
    // covers -400 to -280 and so ends before the first race slot, whose left edge is at -198.
    layout.Decoration("Timer", {-380, -50});
    layout.Sprite("Timer/Sprite_bg", kSpriteWhite, {40, 0, 120, 30, 3, kBar});
    ScriptBehaviour* hour = layout.Label("Timer/Label_hour", "", 18, {20, 10, 50, 20, 4, kLight});
    ScriptBehaviour* minute = layout.Label("Timer/Label_min", "", 18, {70, 10, 50, 20, 4, kLight});
    ScriptBehaviour* glass = layout.Sprite("Timer/SendClock", kSpriteButton, {-20, 0, 24, 24, 4});
    // The three pointers are tested before AddClock takes references through them, and the slots
    // are added only once the clock is complete. Any failure drops the entry, and with it the
    // screen.
    if (hour == nullptr || minute == nullptr || glass == nullptr ||
        !AddClock(prefab, glass->GetGameObject(), &DemoData::LayoutOf<Game::UILabel>(*hour),
                  &DemoData::LayoutOf<Game::UILabel>(*minute), components) ||
        !PlaceRaceSlots(prefab, layout, item, components) || !PlaceTrophySlots(prefab, layout, item, components))
        return nullptr;
    // The root is not switched on here; the list's copies come from a template that is itself not
    // meant to be seen.
    return builder.Finish() ? root : nullptr;
}

bool PlaceTop(LobbyLayout& layout, Game::UISpecialMissionMain& screen) {
    GameObject* top = layout.Place("Panel_top", {0, 330});
    if (top == nullptr)
        return false;
    layout.DecorationSprite(*top, "Sprite_bar", kSpriteWhite, {0, 0, 1000, 64, 1, kBar});
    // A missing button skips only its decoration and the function goes on. The panel, the sand
    // glass, its labels and its clock are what it insists on.
    if (GameObject* back = layout.Place("Panel_top/Button_back", {-440, 0})) {
        layout.DecorationSprite(*back, "Sprite_bg", kSpriteButton, {0, 0, 100, 48, 2});
        layout.DecorationLabel(*back, "Label_caption", "Back", 20, {0, 0, 80, 24, 3, kTextColor});
    }
    layout.Sprite("Panel_top/Button_back/Sprite_pressed", kSpriteWhite, {0, 0, 100, 48, 3, kPressed});
    if (GameObject* trophy = layout.Place("Panel_top/Trophy", {250, 0}))
        layout.DecorationSprite(*trophy, "Sprite_bg", kSpriteButton, {0, 0, 160, 48, 2});
    layout.Sprite("Panel_top/Trophy/Sprite_pressed", kSpriteWhite, {0, 0, 160, 48, 3, kPressed});
    layout.Label("Panel_top/Trophy/Label_count", "", 22, {0, 12, 140, 24, 4, kTextColor});
    if (GameObject* help = layout.Place("Panel_top/Button_help", {440, 0}))
        layout.DecorationSprite(*help, "Sprite_bg", kSpriteButton, {0, 0, 48, 48, 2});
    layout.Decoration("Panel_top/Reset", {-60, 0});
    ScriptBehaviour* hour = layout.Label("Panel_top/Reset/Label_hour", "", 20, {0, 11, 60, 22, 2, kLight});
    ScriptBehaviour* minute = layout.Label("Panel_top/Reset/Label_min", "", 20, {60, 11, 60, 22, 2, kLight});
    GameObject* glass = layout.Place("Panel_top/Reset/SandClock", {-50, 0});
    // The reset clock's script is not added here, as AddClock does for an entry, but is expected
    // in m_scmSandClock by now. That is why the field is tested, and after the glass has been
    // placed.
    if (glass == nullptr || hour == nullptr || minute == nullptr || screen.m_scmSandClock == nullptr)
        return false;
    layout.DecorationSprite(*glass, "Sprite", kSpriteButton, {0, 0, 24, 24, 2});
    // The clock writes into these two labels, so they must be the reset labels made above, hour
    // and minute not swapped.
    screen.m_scmSandClock->labelHour = &DemoData::LayoutOf<Game::UILabel>(*hour);
    screen.m_scmSandClock->labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minute);
    return true;
}

// The scroll view's clipped panel and its grid, one entry a row.
bool PlaceList(DemoContent& prefab, LobbyLayout& layout, GameObject& entry, std::vector<ScriptBehaviour*>& components) {
    // The view and its grid take their paths from the screen's own constants, so the layout and
    // the screen's description cannot drift apart.
    GameObject* view = layout.Place(Game::UISpecialMissionScreen::kScrollView, {0, -30});
    GameObject* grid = layout.Place(Game::UISpecialMissionScreen::kGrid);
    if (view == nullptr || grid == nullptr)
        return false;
    ScriptBehaviour* panel = prefab.AddScript(*view, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* scroll = prefab.AddScript(*view, Game::kUIAssemblyName, "", "UIScrollView");
    ScriptBehaviour* layoutGrid = prefab.AddScript(*grid, Game::kUIAssemblyName, "", "UIGrid");
    ScriptBehaviour* list = prefab.AddScript(*grid, Game::kMissionsAssemblyName, "", "UISpecialMissionScrollList");
    if (panel == nullptr || scroll == nullptr || layoutGrid == nullptr || list == nullptr)
        return false;
    DemoData::SetPanelShown(*panel);
    auto& clip = DemoData::LayoutOf<Game::UIPanel>(*panel);
    // One above the screen's 150, so the entries draw over the screen's ground. The clip belongs
    // to this panel alone, and the top bar, which is in the root's panel, is not cut by it.
    clip.depth = kListDepth;
    clip.clipping = true;
    DemoData::LayoutOf<Game::UIScrollView>(*scroll).movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    auto& rows = DemoData::LayoutOf<Game::UIGrid>(*layoutGrid);
    rows.arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
    // A cell is as wide as an entry and 170 high. With maxPerLine at 0 the grid starts no second
    // column, so the entries form one column of any length.
    rows.cellHeight = kEntryHeight;
    rows.cellWidth = 900;
    rows.maxPerLine = 0;
    components.insert(components.end(), {panel, scroll, layoutGrid, list});
    // Comes last, as the list makes its rows from this entry; a failed reference fails the whole
    // list.
    return DemoContent::SetScriptReference(*list, "prefScrollItem", entry);
}

} // namespace SpecialMissionLayout

// Puts an animator on the effect that plays a timeline whose work is to call the given methods at
// the given seconds. Each call makes a clip and controller of its own, so slots sharing a name
// like "SPMUnCheck" do not share objects. The handle is written only on success.
bool AddEffectAnimator(DemoContent& prefab, GameObject& effect, const char* name, float seconds,
                       std::initializer_list<std::pair<float, const char*>> keys, OrvexEngine::Animator& handle) {
    std::vector<AnimationEvent> events;
    // For the uncheck effect this gives two events, at 0.3 and 0.6 seconds. The times should not
    // exceed the clip's length, or the event would lie past its end.
    for (const auto& [time, method] : keys) {
        AnimationEvent event;
        event.time = time;
        event.functionName = method;
        events.push_back(event);
    }
    AnimationClip* clip = MakeTimelineClip(name, seconds, events);
    // A failed clip leads to a null controller, so the check below stands for both, and nothing
    // has yet been added to the prefab.
    AnimatorController* controller = clip != nullptr ? MakeOnceController(name, *clip) : nullptr;
    if (controller == nullptr)
        return false;
    // The clip and the controller join the prefab as objects of their own, because the animator
    // only refers to them.
    prefab.AddObject(*clip);
    prefab.AddObject(*controller);
    controller->OnLoaded(0);
    std::string error;
    // The animator is an engine component, not a managed script, so it is added by its class name
    // and then handed to the prefab separately with AddObject.
    auto* animator = static_cast<Animator*>(AddComponentByName(effect, "Animator", error));
    if (animator == nullptr) {
        PrintfConsole("The effect %s cannot be made: %s\n", name, error.c_str());
        return false;
    }
    prefab.AddObject(*animator);
    // Refers to the controller by instance ID, not by pointer.
    animator->SetController(PPtr<RuntimeAnimatorController>(controller->GetInstanceID()));
    handle = DemoData::HandleOf<OrvexEngine::Animator>(*animator);
    return true;
}


// Follows the order its parts need: art, entry prefab, then the screen whose list refers to the
// entry. A null return comes before anything is enabled here, though objects already added stay in
// the prefab.
GameObject* AddSpecialMissionScreenPrefab(DemoContent& prefab) {
    namespace L = SpecialMissionLayout;
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("UISpecialMissionMain");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kMissionsAssemblyName, "", "UISpecialMissionMain");
    // AddMissionArt must come before the reference, because it fills art.atlas, which is
    // dereferenced there.
    if (panel == nullptr || script == nullptr || !MissionArt::AddMissionArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*script, "missionAtlas", *art.atlas))
        return nullptr;
    GameObject* entry = L::AddEntryPrefab(prefab, art, components);
    if (entry == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, script});
    MenuScreenContent content(prefab, components);
    auto& screen = DemoData::LayoutOf<Game::UISpecialMissionMain>(*script);
    Game::ScreenBuilder builder(content, *root, Game::kUISpecialMissionScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(script->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // Drawn in the root's own panel at depth 0, so every other widget of that panel needs a depth
    // of 1 or more to be seen over it.
    layout.DecorationSprite(layout.Decoration("Ground", {0, 0}), "Sprite_bg", DemoData::kSpriteDialog,
                            {0, 0, 1024, 768, 0});
    // PlaceList needs the finished entry, and Finish closes the layout only after both parts have
    // succeeded.
    if (!L::PlaceTop(layout, screen) || !L::PlaceList(prefab, layout, *entry, components) ||
        !builder.Finish())
        return nullptr;
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = L::kScreenDepth;
    root->SetActive(true);
    // Enables the entry's scripts along with the screen's, since both were gathered in one list.
    // The entry's own root stays as it was made.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
