// Tools/ContentBuilder/GameContent/GarageRaceItemsLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageRaceItemsLayout.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/RaceItemEntryScreen.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace race_items_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Sizes both tables below and sets how many covers, offered patterns and chosen patterns are
// built.
constexpr int32_t kItems = 4;
// Items are numbered in a run from here, so slot 0 holds 22601 and slot 3 holds 22604.
constexpr int32_t kFirstItemNo = 22601;
constexpr int32_t kEntrySize = 90;
// A face a little smaller than its cell, so that entries side by side stay apart.
constexpr int32_t kEntryFace = 84;
// Each entry's face names its item; the item last touched shows its full name and price above.
constexpr const char* kItemNames[kItems] = {"Gold ticket", "Charger", "Nitro tank", "Cheer"};
// Below the name, the item's picture, the one the cup's point rewards show for it.
constexpr const char* kItemIcons[kItems] = {"challpoint_item0", "challpoint_item1", "challpoint_item2",
                                            "challpoint_item3"};
// Partly see-through, so the entry under a cover stays faintly visible.
constexpr ColorLayout kCoverColor{0.1f, 0.1f, 0.12f, 0.8f};

// Finds the controller by class name among the components gathered so far. AddGarageScreenPrefab
// puts it in that list before any topic runs; null means it is not there.
ScriptBehaviour* ScreenOf(LobbyLayout& layout) {
    for (ScriptBehaviour* component : layout.Components())
        if (component->GetScriptClassName() == "GarageUIManager")
            return component;
    return nullptr;
}

// An entry on the object: its trigger holding the item, its face, and what its description adds.
bool PlaceEntry(LobbyLayout& layout, GameObject& entry, const Game::ScreenDescription& description, int32_t itemNo) {
    // The trigger comes first because the builder below is made on its managed instance.
    ScriptBehaviour* trigger = layout.Prefab().AddScript(entry, Game::kGarageScreensAssemblyName, "", "ItemTrigger");
    if (trigger == nullptr)
        return false;
    DemoData::LayoutOf<Game::ItemTrigger>(*trigger).selectedItemNo = itemNo;
    layout.Components().push_back(trigger);
    MenuScreenContent content(layout.Prefab(), layout.Components());
    Game::ScreenBuilder builder(content, entry, description,
                                *reinterpret_cast<ScriptBehaviourLayout*>(trigger->GetInstance()));
    // A second layout over the entry with its own builder, so "Toggle" and "Label-Count" belong to
    // this entry and not to the screen. It shares the component list, through which
    // AddGarageScreenPrefab later enables everything.
    LobbyLayout own(layout.Prefab(), builder, content, layout.Art(), layout.Components());
    own.Place("", {0, 0, kEntrySize, kEntrySize});
    // Depths stack the slot: face 62, picture and texts 63, cover 64, and the screen's focus
    // sprite 65 on top.
    own.DecorationSprite(entry, "Sprite_bg", kSpriteButton, {0, 0, kEntryFace, kEntryFace, 62});
    // Turns the number back into a table index: 22603 gives 2, the nitro tank. The number must not
    // be below kFirstItemNo, as a negative remainder would index before the tables.
    const int32_t item = (itemNo - kFirstItemNo) % kItems;
    own.DecorationSprite(entry, "Sprite_icon", kItemIcons[item], {0, -16, 40, 40, 63});
    if (ScriptBehaviour* name = own.DecorationLabel(entry, "Label_item", kItemNames[item], 14, {0, 12, 86, 18, 63, kTextColor}))
        DemoData::CentreText(*name);
    bool placed = true;
    // Compared by address, so the caller has to pass the shared description itself; a copy would
    // get neither the toggle nor the count.
    if (&description == &Game::kOfferedItemEntryScreen)
        placed = own.Widget("Toggle", {30, 30}) != nullptr &&
                 own.Label("Label-Count", "", 16, {0, -30, 60, 20, 63, kTextColor}) != nullptr;
    // Finish stands first so that it runs even when a widget could not be placed.
    return builder.Finish() && placed;
}

// Copies the objects in order into a new managed array. Each pointer is dereferenced, so the
// caller rules out nulls first.
Game::ArrayOf<OrvexEngine::GameObject>* Handed(const std::vector<GameObject*>& objects) {
    auto* array = reinterpret_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(objects.size())));
    for (size_t at = 0; at < objects.size(); ++at)
        array->begin()[at] = DemoData::HandleOf<OrvexEngine::GameObject>(*objects[at]);
    return array;
}

void PlaceGo(LobbyLayout& layout, const char* path, const char* caption, float x) {
    if (GameObject* button = layout.Place(path, {x, 0, 120, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 12});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 13, kTextColor});
    }
}

} // namespace race_items_layout

// Runs after PlaceRaceTopic, which sets up the shop's panel and tables, and before the screen's
// builder finishes.
bool PlaceRaceItemsTopic(LobbyLayout& layout) {
    using namespace race_items_layout;
    ScriptBehaviour* screen = ScreenOf(layout);
    if (screen == nullptr)
        return false;
    std::vector<GameObject*> covers, offered, chosen;
    layout.Place("Panel-BuyItem/Patterns");
    for (int32_t at = 0; at < kItems; ++at) {
        const std::string number = std::to_string(at + 1);
        // Centres run -425, -335, -245, -155, so the first cover's left edge is at -470, in line
        // with the table of chosen items.
        GameObject* cover = layout.Place(("Panel-BuyItem/Lock" + number).c_str(), {-425.0f + kEntrySize * at, -150, kEntrySize, kEntrySize});
        if (cover != nullptr)
            layout.DecorationSprite(*cover, "Sprite_cover", kSpriteWhite, {0, 0, kEntryFace, kEntryFace, 64, kCoverColor});
        covers.push_back(cover);
        offered.push_back(layout.Place(("Panel-BuyItem/Patterns/Offered" + number).c_str()));
        chosen.push_back(layout.Place(("Panel-BuyItem/Patterns/Chosen" + number).c_str()));
    }
    // Nulls were collected along with the rest; they must be caught here, before the entries and
    // Handed dereference them.
    for (const std::vector<GameObject*>* objects : {&covers, &offered, &chosen})
        for (GameObject* object : *objects)
            if (object == nullptr)
                return false;
    // The offered and chosen patterns at one index carry the same item number.
    for (int32_t at = 0; at < kItems; ++at)
        if (!PlaceEntry(layout, *offered[at], Game::kOfferedItemEntryScreen, kFirstItemNo + at) ||
            !PlaceEntry(layout, *chosen[at], Game::kChosenItemEntryScreen, kFirstItemNo + at))
            return false;
    // Offset 3 makes this 22604, the cheer, matching the fourth offered entry.
    GameObject* greyed = layout.Place("Panel-BuyItem/DisableTeamBuffItem");
    if (greyed == nullptr || !PlaceEntry(layout, *greyed, Game::kGreyedItemEntryScreen, kFirstItemNo + 3))
        return false;
    // The controller's arrays are filled only once every entry is built, and index n means the
    // same slot in all three.
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(*screen);
    garage.lockedObj = Handed(covers);
    garage.raceItemObj = Handed(offered);
    garage.selectRaceItemObj = Handed(chosen);
    PlaceGo(layout, "Panel-BuyItem/NormalDrive/Button-Go", "GO", 0);
    PlaceGo(layout, "Panel-BuyItem/AutoDrive/Button-Go", "GO", 0);
    // At 120 wide, centres 140 apart leave a gap of 20 between AUTO and GO.
    PlaceGo(layout, "Panel-BuyItem/AutoDrive/Button-Auto", "AUTO", -140);
    return true;
}

} // namespace Orvex
