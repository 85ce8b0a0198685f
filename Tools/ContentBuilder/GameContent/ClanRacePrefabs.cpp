// Tools/ContentBuilder/GameContent/ClanRacePrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanRacePrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanPracticeRaceScreen.h"
#include "Assets/clan/UIClanRaceScreen.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kTextColor;

// Over the lobby's panels and under the common pop-up's, as the other clan screens.
constexpr int32_t kRaceDepth = 150;

// Where a path stands below its parent, its size and, for a button, its caption.
struct RaceLook {
    const char* path;
    // The offset is to the middle of the object, from its parent's middle.
    // "Panel/DefenceRaceInfo/Track/TrackName", 200 wide at 90, starts at -10, while the thumbnail
    // beside it, 120 wide at -80, ends at -20.
    float x, y;
    // Zero means no size given; PlaceDescribed then falls back to 100 by 26 for a widget.
    int32_t width = 0, height = 0;
    // A null caption also means no button plate: PlaceDescribed draws the two together or not at
    // all.
    const char* caption = nullptr;
};

// Paths below the prefab root, or below an entry's template after the template's own path.
constexpr RaceLook kRaceLooks[] = {
    {"Top", 0, 290, 1000, 60, "Clan battle"},
    {"Bottom", 0, -290, 1000, 60},
    {"Bottom/Back", -420, 0, 120, 50, "Back"},
    {"Panel/RemainTime", 330, 230, 300, 40},
    {"Panel/RemainTime/SandGlass", -40, 0, 30, 30},
    {"Panel/RemainTime/Sprite/Hour", 20, 0, 60, 26},
    {"Panel/RemainTime/Sprite/Min", 80, 0, 60, 26},
    {"Panel/Tab", -300, 230, 360, 50},
    {"Panel/Tab/Sprite", 0, -26, 340, 6},
    {"Panel/Tab/Attack", -90, 0, 160, 46, "Attack"},
    {"Panel/Tab/Defence", 90, 0, 160, 46, "Defence"},
    {"Panel/ClanInfo", 0, 170, 900, 50},
    {"Panel/ClanInfo/MyClan/Name", -380, 0, 240, 26},
    {"Panel/ClanInfo/MyClan/Point", -160, 0, 100, 26},
    {"Panel/ClanInfo/EnemyClan/Name", 160, 0, 240, 26},
    {"Panel/ClanInfo/EnemyClan/Point", 380, 0, 100, 26},
    {"Panel/ClanInfo/Detail", 0, 0, 120, 46, "Detail"},
    {"Panel/UnavailablePlayer", 0, 0, 600, 40, "You are not entered in this battle."},
    {"Panel/DefenceRaceInfo", -300, 0, 360, 300},
    {"Panel/DefenceRaceInfo/Car/CarIcon", 0, 80, 160, 80},
    {"Panel/DefenceRaceInfo/Car/Name", 20, 20, 260, 26},
    {"Panel/DefenceRaceInfo/Car/Lv", -150, 20, 40, 26},
    {"Panel/DefenceRaceInfo/Car/Grade", 165, 20, 24, 24},
    {"Panel/DefenceRaceInfo/RaceTime", 0, -20, 200, 26},
    {"Panel/DefenceRaceInfo/Track/Thumb", -80, -90, 120, 70},
    {"Panel/DefenceRaceInfo/Track/LapCount", 60, -70, 60, 26},
    // Its left edge, where the name starts, clear of the thumbnail's right edge.
    {"Panel/DefenceRaceInfo/Track/TrackName", 90, -100, 200, 26},
    {"Panel/DefenceRaceInfo/Track/Road1", 40, -130, 24, 24},
    {"Panel/DefenceRaceInfo/Track/Road2", 70, -130, 24, 24},
    {"Panel/Scroll", 150, -40, 600, 400},
    // The grid lines its entries up at its own x, whatever x they were given: the list's middle.
    {"Panel/Scroll/UIGrid", 0, 120},
    // An attack entry, 900 wide.
    {"Left/Flag", -410, 0, 40, 28},
    {"Left/Name", -300, 0, 160, 26},
    {"Left/Unknown", -300, 0, 160, 26, "?"},
    {"Car/CarIcon", -130, 0, 100, 60},
    {"Car/Lv", -60, 20, 50, 24},
    {"Car/Grade", -60, -20, 24, 24},
    {"Car/Unknown", -130, 0, 100, 60, "?"},
    {"Mid/Thumb", 40, 0, 100, 60},
    {"Mid/Road1", 110, 15, 24, 24},
    {"Mid/Road2", 110, -15, 24, 24},
    {"Mid/UnknownThumb", 40, 0, 100, 60, "?"},
    {"Mid/UnknownRoad1", 110, 15, 24, 24},
    {"Mid/UnknownRoad2", 110, -15, 24, 24},
    {"Result", 260, 0, 140, 50},
    {"Result/Label", 10, 0, 100, 24},
    {"Result/Sprite", -50, 0, 24, 24},
    {"Go", 260, 0, 120, 50, "Go"},
    {"RemainCount", 380, 0, 100, 40},
    {"RemainCount/Count", 0, 10, 40, 24},
    {"RemainCount/CountSprite1", -20, -12, 12, 12},
    {"RemainCount/CountSprite2", 0, -12, 12, 12},
    {"RemainCount/CountSprite3", 20, -12, 12, 12},
    {"Point", 170, 0, 80, 26},
    // A defence entry, 560 wide: its parts inside the defence list's clipped width.
    {"Templates/DefenceItem/Left/Flag", -250, 0, 40, 28},
    {"Templates/DefenceItem/Left/Name", -150, 0, 140, 26},
    {"Templates/DefenceItem/Car/CarIcon", -20, 0, 90, 56},
    {"Templates/DefenceItem/Car/Lv", 45, 15, 40, 24},
    {"Templates/DefenceItem/Car/Grade", 45, -15, 24, 24},
    {"Templates/DefenceItem/Car/Unknown", -20, 0, 90, 56, "?"},
    {"Templates/DefenceItem/Result", 225, 0, 110, 50},
    {"Templates/DefenceItem/Result/Label", 15, 0, 80, 24},
    {"Templates/DefenceItem/Result/Sprite", -35, 0, 24, 24},
    {"RevengeButton", 120, 0, 100, 50, "Revenge"},
    {"RevengeResult", 120, 0, 100, 50},
    {"RevengeResult/RevengePoint", 0, 0, 80, 26},
    // The practice screen.
    {"Panel/Racetime", 300, -200, 200, 26},
    {"Panel/Start", 300, -240, 160, 50, "Start"},
    {"Panel/EntryCount", 300, -160, 200, 30},
    {"Panel/EntryCount/Value/Label", 0, 0, 120, 26},
    {"Panel/RemainTime/Hour", 20, 0, 60, 26},
    {"Panel/RemainTime/Min", 80, 0, 60, 26},
    {"Panel/RaceInfo", 300, 60, 300, 200},
    {"Panel/RaceInfo/TrackName", 0, -60, 260, 26},
    {"Panel/RaceInfo/LapCount", 40, -90, 60, 26},
    {"Panel/RaceInfo/Road1", -40, -90, 24, 24},
    {"Panel/RaceInfo/Road2", -10, -90, 24, 24},
    {"Panel/RaceInfo/Thumb", 0, 30, 200, 110},
    {"Panel/RaceInfo/Lap", 80, -90, 40, 24, "Laps"},
    {"Scroll", -160, -20, 620, 480},
    {"Scroll/UIGrid", 0, 200},
    // A record entry, 600 wide: its parts inside the records' clipped width.
    {"Templates/RecordItem/Left/Flag", -268, 15, 36, 24},
    {"Templates/RecordItem/Left/Name", -160, 15, 160, 26},
    {"Templates/RecordItem/Left/Rank/Label", -268, -15, 40, 24},
    {"Templates/RecordItem/Left/Authority", -228, -15, 24, 24},
    {"Templates/RecordItem/Left/Authority/Label", 70, 0, 100, 24},
    {"Templates/RecordItem/Car/CarIcon", 120, 0, 90, 56},
    {"Templates/RecordItem/Car/Lv", 190, 15, 40, 24},
    {"Templates/RecordItem/Car/Grade", 190, -15, 24, 24},
    {"Left/RaceTime", 0, 0, 140, 26},
    {"Right/TrackThumb", 255, 0, 70, 44},
    {"Dim", 0, 0, 600, 70},
};

// How an entry's template draws: its plate's sprite and tint, and its texts' colour.
struct RowLook {
    // Drawn at depth 3, below the entry's own widgets, which start from depth 4.
    const char* plate;
    Orvex::ColorLayout plateColor;
    // Handed to PlaceDescribed for the entry's labels; button captions keep kTextColor whatever
    // the row, since they stand on their own plate.
    Orvex::ColorLayout textColor;
};
// The match's entries: dark texts on the panels' pale plate.
constexpr RowLook kPaleRow{DemoData::kSpriteDialog, {1, 1, 1, 1}, kTextColor};
// The records: the player's own row writes its name and level in white, so every record stands on
// a dark plate with light texts, and the others' rows dim under their "Dim".
constexpr RowLook kDarkRow{DemoData::kSpriteWhite, {0.22f, 0.26f, 0.34f, 1}, {0.86f, 0.88f, 0.92f, 1}};
// Black at 35 percent, so that the row stays readable through it.
constexpr Orvex::ColorLayout kDimColor{0, 0, 0, 0.35f};

// Compares whole paths and returns the first match, so a second line with the same path would
// never be used. The pointer is into the constant table and stays valid; null means that the path
// has no line there.
const RaceLook* RaceLookOf(const std::string& path) {
    for (const RaceLook& look : kRaceLooks)
        if (path == look.path)
            return &look;
    return nullptr;
}

// Adds the script whose managed class belongs to Layout and returns its fields for the caller to
// fill in. The script also joins components, which is what gets it enabled in ShowRace; one added
// without that would not be switched on there. Null when the script could not be added, and
// components is then unchanged.
template <typename Layout>
Layout* AddRaceWidget(DemoContent& prefab, GameObject& object, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* script = prefab.AddScript(object, reinterpret_cast<ScriptingClass&>(*Game::ManagedClassFor<Layout*>()));
    if (script == nullptr)
        return nullptr;
    components.push_back(script);
    return &DemoData::LayoutOf<Layout>(*script);
}

// The objects placed by path, and the widgets on them.
struct Placed {
    // Keyed by the full path from the prefab root, such as "Templates/AttackItem/Left/Name", so
    // that two templates can hold the same inner paths. A null value is an object that could not
    // be placed.
    std::map<std::string, GameObject*> objects;
    // Holds only paths that got a script in PlaceDescribed; plain objects and buttons are in
    // objects alone.
    std::map<std::string, ScriptBehaviour*> widgets;

    // Reading a path that is not there adds it with null, and count then reports it as placed, so
    // PlaceDescribed would skip it. Look a path up only after the step that places it.
    GameObject*& operator[](const std::string& path) { return objects[path]; }
    size_t count(const std::string& path) const { return objects.count(path); }
};

// Every path of the description not placed yet: labels and sprites dressed, other widgets sized,
// buttons and captioned objects on a plate, each where its look puts it; each object noted.
bool PlaceDescribed(LobbyLayout& layout, const Game::ScreenDescription& description, const std::string& prefix,
                    int32_t depth, Placed& placed, const Orvex::ColorLayout& textColor = kTextColor) {
    // A failure is remembered but does not end the loops, so the remaining paths are still placed.
    bool made = true;
    // The full path is tried first, then the path inside the entry. "Left/Flag" of
    // "Templates/DefenceItem/" finds its own line at -250, while for "Templates/AttackItem/" there
    // is none and the shared "Left/Flag" at -410 applies. A new line with the full path therefore
    // overrides the shared one for that template only.
    const auto lookOf = [&](const char* path) {
        const RaceLook* look = RaceLookOf(prefix + path);
        return look != nullptr ? look : RaceLookOf(path);
    };
    const auto plate = [&](GameObject& object, const RaceLook* look) {
        if (look == nullptr || look->caption == nullptr)
            return;
        // Both parts are centred on the object. For "Bottom/Back", 120 wide, the caption gets 110,
        // which leaves 5 at either side, and it lies one depth above the plate.
        layout.DecorationSprite(object, "Sprite_bg", DemoData::kSpriteButton, {0, 0, look->width, look->height, depth});
        layout.DecorationLabel(object, "Label_caption", look->caption, 20,
                               {0, 0, look->width - 10, 24, depth + 1, kTextColor});
    };
    for (const Game::ScreenWidget& widget : description.widgets) {
        const std::string path = prefix + widget.path;
        // Keeps what the caller placed by hand, such as "Top", "Panel" or an entry's root, from
        // being placed again with the table's values.
        if (placed.count(path) != 0)
            continue;
        const RaceLook* look = lookOf(widget.path);
        // A path with no line in the table stands at its parent's middle.
        const float x = look != nullptr ? look->x : 0, y = look != nullptr ? look->y : 0;
        const int32_t width = look != nullptr && look->width > 0 ? look->width : 100;
        const int32_t height = look != nullptr && look->height > 0 ? look->height : 26;
        // A widget without a class is a bare object that the screen only needs to find by its
        // path.
        Orvex::ManagedClass* type = widget.widgetClass != nullptr ? widget.widgetClass() : nullptr;
        ScriptBehaviour* script = nullptr;
        GameObject* object = nullptr;
        if (type == Game::ManagedClassFor<Game::UILabel*>()) {
            // Labels lie at depth + 2 and pictures at depth + 1, so a text stays readable over a
            // picture it overlaps. With the screens' depth of 6 that is 8 and 7, with the entries'
            // depth of 4 it is 6 and 5.
            script = layout.Label(path.c_str(), "", 22, {x, y, width, height, depth + 2, textColor});
        } else if (type == Game::ManagedClassFor<Game::UISprite*>()) {
            script = layout.Sprite(path.c_str(), DemoData::kSpriteWhite, {x, y, width, height, depth + 1});
        } else if (type != nullptr) {
            // Other scripts get a position only; of these just a texture is sized afterwards, so
            // the size in the table has no effect on the rest.
            script = layout.Widget(path.c_str(), {x, y});
            if (script != nullptr && type == Game::ManagedClassFor<Game::UITexture*>())
                DemoData::Place(*script, {x, y, width, height, depth + 1});
        } else {
            object = layout.Place(path.c_str(), {x, y});
            if (object != nullptr)
                plate(*object, look);
        }
        if (script != nullptr) {
            object = script->GetGameObject();
            placed.widgets[path] = script;
        }
        made = object != nullptr && made;
        // Noted even when null, so that later lookups see the failure and can refuse to go on.
        placed[path] = object;
    }
    // Unlike a bare object, a button passes its size to Place along with its position. A button's
    // plate is still drawn only if its look has a caption.
    for (const Game::ScreenButton& button : description.buttons) {
        const std::string path = prefix + button.path;
        const RaceLook* look = lookOf(button.path);
        GameObject* object =
            look != nullptr ? layout.Place(path.c_str(), {look->x, look->y, static_cast<float>(look->width),
                                                          static_cast<float>(look->height)})
                            : layout.Place(path.c_str());
        if (object != nullptr)
            plate(*object, look);
        made = object != nullptr && made;
        placed[path] = object;
    }
    return made;
}

// Both members are null when the root could not be completed, so callers need to test only root.
struct RaceRoot {
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
};

// Makes the root with its panel and its controller, and fills art, which the caller then hands to
// LobbyLayout. The order of the tests matters: art.atlas is read only once AddClanArt has
// succeeded.
RaceRoot AddRaceRoot(DemoContent& prefab, const char* name, const char* controller, DemoData::TitleArt& art,
                     std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* script = prefab.AddScript(*root, Game::kClanAssemblyName, "", controller);
    if (panel == nullptr || script == nullptr || !ClanArt::AddClanArt(prefab, *root, art) ||
        !DemoContent::SetScriptReference(*script, "atlasClan", *art.atlas))
        return {};
    DemoData::SetPanelShown(*panel);
    // AddScroll counts its own depth from this one, so the two have to move together.
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kRaceDepth;
    // These are the first entries in components, so ShowRace enables the panel before the
    // controller.
    components.insert(components.end(), {panel, script});
    return {root, script};
}

// An entry's template: its plate, its paths, the profile trigger on its root and the car detail
// trigger on its car picture.
bool PlaceEntryTemplate(LobbyLayout& layout, DemoContent& prefab, const char* path, const Game::ScreenDescription& entry,
                        int32_t width, std::vector<ScriptBehaviour*>& components, Placed& placed,
                        const RowLook& look = kPaleRow) {
    GameObject* row = layout.Place(path);
    if (row == nullptr)
        return false;
    // The root itself is noted too, so the screen's description, placed later, leaves it alone.
    placed[path] = row;
    // The plate is 84 high and the list's cells are 90, which leaves a gap of 6 between
    // neighbouring entries.
    layout.DecorationSprite(*row, "Sprite_bg", look.plate, {0, 0, width, 84, 3, look.plateColor});
    const std::string prefix = std::string(path) + "/";
    if (!PlaceDescribed(layout, entry, prefix, 4, placed, look.textColor) ||
        AddRaceWidget<Game::UserDetailInfoScrollItemTrigger>(prefab, *row, components) == nullptr)
        return false;
    // Looked up only after PlaceDescribed has run for this prefix; an entry whose description has
    // no "Car/CarIcon" gives null here and fails the template.
    GameObject* car = placed[prefix + "Car/CarIcon"];
    return car != nullptr && AddRaceWidget<Game::CarDetailInfoScrollItemTrigger>(prefab, *car, components) != nullptr;
}

// Makes scroll a clipping panel and grid a single column of entries. Takes null for either object,
// and then returns false without setting any field. Width and height are those of the scroll's
// line in kRaceLooks and have to be changed in both places.
bool AddScroll(DemoContent& prefab, GameObject* scroll, GameObject* grid, float width, float height,
               std::vector<ScriptBehaviour*>& components) {
    auto* clip = scroll != nullptr ? AddRaceWidget<Game::UIPanel>(prefab, *scroll, components) : nullptr;
    auto* rows = grid != nullptr ? AddRaceWidget<Game::UIGrid>(prefab, *grid, components) : nullptr;
    if (clip == nullptr || rows == nullptr)
        return false;
    clip->alpha = 1;
    // 155, above the screen's own panel at 150, so that the entries draw over the ground.
    clip->depth = kRaceDepth + 5;
    clip->clipping = true;
    // Centred on the scroll object: a width of 600 shows -300 to 300, so a defence entry of 560,
    // from -280 to 280, fits inside.
    clip->clipRange = {0, 0, width, height};
    // Has to stay above the plate's height of 84, or neighbouring entries would overlap.
    rows->cellHeight = 90;
    // One entry to a line makes the list a single column.
    rows->maxPerLine = 1;
    rows->sorted = true;
    return true;
}

// The screen's ground, title and bars; then the rest of its description.
bool PlaceRaceScreen(LobbyLayout& layout, const Game::ScreenDescription& screen, const char* title, Placed& placed) {
    // "Top" and "Panel" are placed before the description and noted, so that PlaceDescribed skips
    // them. Left to the table, "Top" would carry the caption "Clan battle" on the records screen
    // as well, instead of the title passed in.
    if (GameObject* top = layout.Place("Top", {0, 290})) {
        layout.DecorationSprite(*top, "Sprite_bg", DemoData::kSpriteDialog, {0, 0, 1000, 60, 0});
        layout.DecorationLabel(*top, "Label_title", title, 28, {-300, 10, 400, 30, 2, kTextColor});
        placed["Top"] = top;
    }
    if (GameObject* body = layout.Place("Panel")) {
        // 520 high around 0, the ground reaches from -260 to 260. The top bar, 60 high at 290,
        // starts at 260, and the bottom one at -290 ends at -260, so the three meet without
        // overlapping.
        layout.DecorationSprite(*body, "Sprite_bg", DemoData::kSpriteDialog, {0, 0, 1000, 520, 0});
        placed["Panel"] = body;
    }
    // The prefix is empty, so paths count from the prefab root, and depth 6 keeps the widgets
    // above the ground at 0.
    return PlaceDescribed(layout, screen, "", 6, placed);
}

// The clock writes the time left into the two labels.
bool WireClock(Placed& placed, const char* clock, const char* hour, const char* minute) {
    // The paths must have been placed as widgets beforehand. One that was not gives null, and the
    // function returns false before it touches the clock.
    ScriptBehaviour* sand = placed.widgets[clock];
    ScriptBehaviour* hours = placed.widgets[hour];
    ScriptBehaviour* minutes = placed.widgets[minute];
    if (sand == nullptr || hours == nullptr || minutes == nullptr)
        return false;
    auto& fields = DemoData::LayoutOf<Game::SendClockManager>(*sand);
    // The clock keeps pointers to the labels' fields, not to their objects, so the labels have to
    // be the ones of this same prefab.
    fields.labelHour = &DemoData::LayoutOf<Game::UILabel>(*hours);
    fields.labelMinute = &DemoData::LayoutOf<Game::UILabel>(*minutes);
    return true;
}

// Enables the collected scripts first and activates the root last, so the object becomes active
// with its scripts already on. When built is false nothing is enabled or activated, and the caller
// gets null.
GameObject* ShowRace(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components) {
    if (!built)
        return nullptr;
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    root.SetActive(true);
    return &root;
}

} // namespace

// Builds the battle screen: root, entry templates, screen, list, clock. The later steps look up
// objects that the earlier ones noted in placed, so this order has to be kept. Returns the active
// root, or null if a step reported failure.
GameObject* AddClanRacePrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const RaceRoot screen = AddRaceRoot(prefab, "ClanRace", "UIClanRace", art, components);
    if (screen.root == nullptr)
        return nullptr;
    // The builder takes content, and the layout takes both, so the three are declared in this
    // order and share one components list.
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *screen.root, Game::kClanRaceScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen.controller->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    namespace R = Game::UIClanRaceScreen;
    Placed placed;
    // The second template is not tried when the first one fails.
    bool made = PlaceEntryTemplate(layout, prefab, "Templates/AttackItem", R::kAttackItem, 900, components, placed) &&
                PlaceEntryTemplate(layout, prefab, "Templates/DefenceItem", R::kDefenceItem, 560, components, placed);
    // Placed by hand 20 above the middle, ahead of the screen's description: the table has no line
    // for this path, so PlaceDescribed would put it at 0, 0.
    placed["Panel/AttackRaceInfo"] = layout.Place("Panel/AttackRaceInfo", {0, 20});
    // The call stands before "&& made" so that it runs even after an earlier failure; the other
    // way round, the first failure would skip the rest.
    made = PlaceRaceScreen(layout, Game::kClanRaceScreen, "Clan battle", placed) && made;
    made = AddScroll(prefab, placed["Panel/Scroll"], placed["Panel/Scroll/UIGrid"], 600, 400, components) && made;
    made = WireClock(placed, "Panel/RemainTime/SandGlass", "Panel/RemainTime/Sprite/Hour", "Panel/RemainTime/Sprite/Min") &&
           made;
    // Finish runs only if the steps before it succeeded, and before ShowRace enables anything,
    // because it is part of the argument.
    return ShowRace(*screen.root, made && builder.Finish(), components);
}

// Goes through the same steps as AddClanRacePrefab, with a single template on the dark row look
// and a dimming sprite laid over it.
GameObject* AddClanPracticeRacePrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const RaceRoot screen = AddRaceRoot(prefab, "PracticeRace", "UIClanPracticeRace", art, components);
    if (screen.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *screen.root, Game::kClanPracticeRaceScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen.controller->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    namespace P = Game::UIClanPracticeRaceScreen;
    Placed placed;
    bool made =
        PlaceEntryTemplate(layout, prefab, "Templates/RecordItem", P::kRecordItem, 600, components, placed, kDarkRow);
    // Over the row's widgets, so that the whole of another member's row dims.
    GameObject* dim = placed["Templates/RecordItem/Dim"];
    // Depth 8 lies over the entry's labels at 6 and pictures at 5. The height is the plate's 84,
    // not the 70 that the table gives "Dim", so no strip of the plate stays bright.
    made = dim != nullptr && layout.DecorationSprite(*dim, "Sprite_dim", DemoData::kSpriteWhite, {0, 0, 600, 84, 8, kDimColor}) &&
           made;
    made = PlaceRaceScreen(layout, Game::kClanPracticeRaceScreen, "Clan records", placed) && made;
    // The list hangs directly below the root here, not below "Panel", and its 620 leaves 10 free
    // at either side of a 600 wide record.
    made = AddScroll(prefab, placed["Scroll"], placed["Scroll/UIGrid"], 620, 480, components) && made;
    // The two labels stand directly below "Panel/RemainTime" on this screen, without the "Sprite"
    // level of the battle screen.
    made = WireClock(placed, "Panel/RemainTime/SandGlass", "Panel/RemainTime/Hour", "Panel/RemainTime/Min") && made;
    return ShowRace(*screen.root, made && builder.Finish(), components);
}

} // namespace Orvex
