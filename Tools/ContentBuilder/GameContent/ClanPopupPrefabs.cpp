// Tools/ContentBuilder/GameContent/ClanPopupPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanInvitePopupScreen.h"
#include "Assets/clan/UIClanManageScreen.h"
#include "Assets/clan/UIClanMemberScreen.h"
#include "Assets/clan/UIClanMemberManageScreen.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <iterator>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

// The member management pop-up takes this width for its ground too, so a change here moves that
// pop-up's edges as well as the invite's, and shifts the invite's close button, whose place is
// worked out from it.
constexpr int32_t kInviteWidth = 560;
constexpr int32_t kInviteHeight = 300;
// The pop-ups' grounds start at this depth and their parts stand at offsets from it: toggle plates
// at 41 with captions at 42, button plates at 42 with captions at 43. A caption must stay above
// its own plate, so keep the order of the offsets when changing one.
constexpr int32_t kInviteDepth = 40;
// Also serves as the height of the label boxes that use it, so a larger font grows the box with
// it.
constexpr int32_t kInviteFontSize = 22;

// Puts the button's object at the path, then dresses it with a plate and, one depth higher, a
// caption box 20 narrower: a 160 wide button gets a 140 wide caption. When Place yields nothing,
// the dressing is skipped and no result tells the caller.
void PlaceInviteButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y, int32_t width) {
    if (GameObject* button = layout.Place(path, {x, y, static_cast<float>(width), 56})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, width, 56, kInviteDepth + 2});
        layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, width - 20, 24, kInviteDepth + 3, kTextColor});
    }
}

// A pop-up's root with its panel and controller, the builder of its description over them.
struct ClanPopupRoot {
    // Null marks a failed root. Callers test this one pointer before they dereference the
    // controller, because the two are filled together or not at all.
    GameObject* root = nullptr;
    ScriptBehaviour* controller = nullptr;
};

// Fills `art` as well as returning the root, so it has to run before a LobbyLayout is built from
// that art. The panel and the controller go into `components`, the list that ShowClanPopup
// switches on at the end.
ClanPopupRoot AddClanPopupRoot(DemoContent& prefab, const char* name, const char* controllerClass,
                               DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* controller = prefab.AddScript(*root, Game::kClanAssemblyName, "", controllerClass);
    // The art is added last in this test, so it is not touched when either script is missing. A
    // non-null root therefore also tells the caller that AddClanArt succeeded.
    if (panel == nullptr || controller == nullptr || !ClanArt::AddClanArt(prefab, *root, art))
        return {};
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, controller});
    return {root, controller};
}

// Views the controller's own instance as the layout that behaviours share; it is a reference into
// that instance, not a copy. The controller must be non-null, which callers settle by testing the
// root first.
ScriptBehaviourLayout& ControllerLayout(ScriptBehaviour& controller) {
    return *reinterpret_cast<ScriptBehaviourLayout*>(controller.GetInstance());
}

// The last step of each pop-up. `built` carries the outcome of the caller's layout and of Finish,
// both worked out before this call begins, so a failed layout returns null here without its
// scripts being enabled or its root activated.
GameObject* ShowClanPopup(GameObject& root, bool built, const std::vector<ScriptBehaviour*>& components) {
    if (!built)
        return nullptr;
    // The scripts are enabled before the root goes active, so the activation finds them already
    // on.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    root.SetActive(true);
    return &root;
}

// Adds the script whose managed class belongs to Layout and returns its instance as that same
// Layout, so the class and the view of its fields cannot drift apart. The script is entered in
// `components` here; on failure the list is left as it was and null comes back.
template <typename Layout>
Layout* AddWidgetScriptOf(DemoContent& prefab, GameObject& object, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* script =
        prefab.AddScript(object, reinterpret_cast<ScriptingClass&>(*Game::ManagedClassFor<Layout*>()));
    if (script == nullptr)
        return nullptr;
    components.push_back(script);
    return &DemoData::LayoutOf<Layout>(*script);
}

// A toggle of the group at the path: a plate with its caption that takes a finger; false when the
// description holds no toggle there or the finger's box cannot be added.
bool PlaceGroupToggle(LobbyLayout& layout, DemoContent& prefab, const char* path, const char* caption, float x, float y,
                      int32_t width, int32_t group) {
    ScriptBehaviour* widget = layout.Widget(path, {x, y});
    if (widget == nullptr)
        return false;
    // Toggles that exclude each other carry the same number. The numbers in use here are 1 for
    // roles, 2 for open or closed, 3 for battles, 4 for leave or stay and 5 for the member
    // screen's tabs; toggles without a partner get 0.
    DemoData::LayoutOf<Game::UIToggle>(*widget).group = group;
    GameObject& object = *widget->GetGameObject();
    layout.DecorationSprite(object, "Sprite_bg", kSpriteDialog, {0, 0, width, 44, kInviteDepth + 1});
    layout.DecorationLabel(object, "Label_caption", caption, 20, {0, 0, width - 20, 24, kInviteDepth + 2, kTextColor});
    // The touch box has the plate's size, width by 44, so the part that takes a finger is the part
    // that is drawn.
    return DemoData::AddTouchBox(prefab, object, static_cast<float>(width), 44);
}

// The member screen's two tabs, one group, and its join-request page: six rows, each with its
// accept and deny buttons calling the row's own trigger, and the page buttons below them.
// A texture widget of a row, at its place and size.
void PlacePicture(LobbyLayout& layout, const std::string& path, const DemoData::WidgetLook& look) {
    // The widget is first found and positioned through the layout, then given the whole look,
    // which adds its size and depth. A path with no widget is passed over without a result.
    if (ScriptBehaviour* picture = layout.Widget(path.c_str(), {look.x, look.y}))
        DemoData::Place(*picture, look);
}

// Builds the join page in two grades of failure. A missing tab, row trigger or button object ends
// it at once, since the next lines dereference it; a missing caption or sprite only clears `made`,
// and the rest is still laid out. The calls stand left of `&& made` so that they run even after an
// earlier failure.
bool PlaceClanJoinPage(LobbyLayout& layout, MenuScreenContent& content) {
    namespace S = Game::UIClanMemberScreen;
    // Paired by index with S::kTabs and S::kTabLabels. The loop runs to the length of S::kTabs, so
    // a tab added there needs its caption here.
    const char* tabCaptions[] = {"Members", "Requests"};
    bool made = true;
    for (size_t index = 0; index < std::size(S::kTabs); ++index) {
        // The tabs stand at -120 and 120; being 220 wide, they leave a gap of 20 in the middle.
        const float x = -120.0f + 240.0f * static_cast<float>(index);
        ScriptBehaviour* tab = layout.Widget(S::kTabs[index], {x, 240, 220, 44});
        if (tab == nullptr)
            return false;
        DemoData::LayoutOf<Game::UIToggle>(*tab).group = 5;
        // The screen turns the open tab's caption white and the other's grey: both read on the
        // buttons' ground, neither on the pale dialog's.
        layout.DecorationSprite(*tab->GetGameObject(), "Sprite_bg", kSpriteButton, {0, 0, 220, 44, 4});
        ScriptBehaviour* caption = layout.Label(S::kTabLabels[index], tabCaptions[index], 20, {0, 0, 200, 24, 5, kTextColor});
        if (caption != nullptr)
            DemoData::CentreText(*caption);
        made = caption != nullptr && made;
    }
    made = layout.Sprite(S::kJoinBadge, DemoData::kSpriteWhite, {96, 16, 16, 16, 6, {1, 0.3f, 0.2f, 1}}) != nullptr && made;
    layout.Place("Join", {0, -20});
    for (int32_t row = 0; row < S::kJoinRowCount; ++row) {
        // Rows step down by 70 from 170: row 0 stands at 170, row 1 at 100, row 5 at -180. The
        // plates are 64 high, which leaves 6 between neighbours.
        const float y = 170.0f - 70.0f * static_cast<float>(row);
        const std::string at = S::kJoinRows[row];
        ScriptBehaviour* trigger = layout.Widget(S::kJoinRows[row], {0, y});
        if (trigger == nullptr)
            return false;
        layout.DecorationSprite(*trigger->GetGameObject(), "Sprite_bg", kSpriteDialog, {0, 0, 900, 64, 3});
        layout.Label((at + "/Left/Rank").c_str(), "", 20, {-400, 10, 60, 24, 4, kTextColor});
        layout.Label((at + "/Left/Name").c_str(), "", 22, {-255, 10, 220, 26, 4, kTextColor});
        layout.Label((at + "/Left/LastLogin").c_str(), "", 20, {-40, 10, 160, 24, 4, kTextColor});
        PlacePicture(layout, at + "/" + S::kFlag, {-130, 0, 30, 20, 4});
        PlacePicture(layout, at + "/" + S::kCarIcon, {60, 0, 44, 28, 4});
        layout.Label((at + "/Car/Lv").c_str(), "", 20, {120, 10, 60, 24, 4, kTextColor});
        layout.Sprite((at + "/Car/Grade").c_str(), DemoData::kSpriteWhite, {180, 0, 24, 24, 4});
        // The buttons send their message to this row's trigger, not to the screen's controller,
        // which is how a press is tied to its row. The method names below are plain strings, so
        // renaming the trigger's methods means changing them here as well.
        auto& target = DemoData::LayoutOf<Orvex::ScriptBehaviourLayout>(*trigger);
        const struct {
            const char* path;
            const char* caption;
            const char* method;
            float x;
        } buttons[] = {{S::kAccept, "Accept", "AcceptPlayer", 280}, {S::kDeny, "Deny", "DenyPlayer", 390}};
        for (const auto& button : buttons) {
            GameObject* placed = layout.Place((at + "/" + button.path).c_str(), {button.x, 0});
            if (placed == nullptr)
                return false;
            layout.DecorationSprite(*placed, "Sprite_bg", kSpriteButton, {0, 0, 100, 48, 5});
            made = layout.Label((at + "/" + button.path + "/Label_caption").c_str(), button.caption, 20,
                                {0, 0, 90, 24, 6, kTextColor}) != nullptr && made;
            // The message button takes the plate's 100 by 48 as its size; change the two together.
            made = content.AddMessageButton(*placed, target, button.method, 100, 48) && made;
        }
    }
    const char* arrows[] = {"<", ">"};
    for (size_t index = 0; index < std::size(S::kPageButtons); ++index) {
        const std::string at = S::kPageButtons[index];
        // The page buttons stand at -90 and 90, and `arrows` is paired with S::kPageButtons by the
        // same index.
        const float x = -90.0f + 180.0f * static_cast<float>(index);
        layout.Place(S::kPageButtons[index], {x, -260, 80, 48});
        made = layout.Sprite((at + "/Background").c_str(), kSpriteButton, {0, 0, 80, 48, 4}) != nullptr && made;
        made = layout.Caption((at + "/Label").c_str(), arrows[index], 24, {0, 0, 60, 28, 5, kTextColor}) != nullptr && made;
    }
    return made;
}

} // namespace

// Shows the order the pop-ups here share: the root first, since it yields the controller and the
// art, then content, builder and layout over it, then the parts, and Finish last. The same
// `components` list is passed to each of these and finally to ShowClanPopup.
GameObject* AddClanMemberManagePrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot popup = AddClanPopupRoot(prefab, "ClanMemberManagePopup", "UIClanMemberManage", art, components);
    if (popup.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *popup.root, Game::kClanMemberManageScreen, ControllerLayout(*popup.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* body = layout.Place("Panel");
    // The ground needs the placed body, so a missing one ends the build here, before the parts are
    // laid.
    if (body == nullptr || !layout.PopupGround(*body, kInviteWidth, 420, kInviteDepth, kInviteDepth))
        return nullptr;
    layout.Place("Panel/Nickname", {0, 160});
    layout.Label("Panel/Nickname/Label", "", 26, {0, 160, 440, 30, kInviteDepth + 1, kTextColor});
    const char* captions[] = {"Master", "Sub-master", "High class", "Member"};
    bool made = true;
    // The four toggles come out at 90, 38, -14 and -66. The step of 52 leaves 8 between plates 44
    // high.
    float y = 90;
    // One exclusive group: a role is one of the four.
    for (size_t index = 0; index < std::size(Game::UIClanMemberManageScreen::kToggles); ++index) {
        // Captions and S::kToggles-style paths are matched by index, so the order of `captions`
        // decides which role a toggle is labelled with.
        made = PlaceGroupToggle(layout, prefab, Game::UIClanMemberManageScreen::kToggles[index], captions[index], 0, y, 300, 1) &&
               made;
        y -= 52;
    }
    // Across a ground reaching from -280 to 280, the buttons span -230 to -70, -50 to 110 and 140
    // to 260, so there is little room to widen a caption's button without moving its neighbours.
    PlaceInviteButton(layout, "Panel/Kick", "Remove", -150, -170, 160);
    PlaceInviteButton(layout, "Panel/Cancel", "Cancel", 30, -170, 160);
    PlaceInviteButton(layout, "Panel/Close", "OK", 200, -170, 120);
    // Finish is not called once a toggle has failed, and ShowClanPopup then returns null.
    return ShowClanPopup(*popup.root, made && builder.Finish(), components);
}

// Lays out the member row as a template, then the clipped list, the top bar and the join page. All
// of it has to be in place before the builder's Finish at the end.
GameObject* AddClanMemberPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot screen = AddClanPopupRoot(prefab, "ClanMember", "UIClanMember", art, components);
    // The atlas is dereferenced only after the root test has passed, because a failed root may
    // have left `art` unfilled.
    if (screen.root == nullptr || !DemoContent::SetScriptReference(*screen.controller, "atlasClan", *art.atlas))
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *screen.root, Game::kClanMemberScreen, ControllerLayout(*screen.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The row: level and name on the left, the role's badge and caption, the last login, the car's
    // level and grade, and the edit button with its disabled look.
    if (GameObject* row = layout.Place("Templates/MemberItem"))
        layout.DecorationSprite(*row, "Sprite_bg", kSpriteDialog, {0, 0, 900, 70, 3});
    // The row's columns are counted from its middle, on a plate from -450 to 450: the level's box
    // spans -430 to -370 and the name's -365 to -145.
    layout.Label("Templates/MemberItem/Left/Rank", "", 20, {-400, 10, 60, 24, 4, kTextColor});
    layout.Label("Templates/MemberItem/Left/Name", "", 22, {-255, 10, 220, 26, 4, kTextColor});
    layout.Sprite("Templates/MemberItem/Left/Authority", DemoData::kSpriteWhite, {-60, 0, 24, 24, 4});
    layout.Label("Templates/MemberItem/Left/Authority/Label", "", 20, {82, 10, 140, 24, 5, kTextColor});
    layout.Label("Templates/MemberItem/Left/LastLogin", "", 20, {170, 10, 120, 24, 4, kTextColor});
    // The flag and car icon paths are relative to a row and are shared with the join rows, so a
    // change to either constant affects both kinds of row.
    PlacePicture(layout, std::string("Templates/MemberItem/") + Game::UIClanMemberScreen::kFlag, {-110, 0, 30, 20, 4});
    PlacePicture(layout, std::string("Templates/MemberItem/") + Game::UIClanMemberScreen::kCarIcon, {250, 0, 44, 28, 4});
    // Both marks take the same spot, so showing the two together would draw one over the other.
    for (const char* mark : {"Templates/MemberItem/Left/Entry", "Templates/MemberItem/Left/New"})
        if (GameObject* placed = layout.Place(mark, {-440, 24}))
            layout.DecorationSprite(*placed, "Sprite_mark", kSpriteButton, {0, 0, 16, 16, 6});
    // At depth 7 the shade covers the row's plate and contents, which reach up to 6, but stays
    // under the edit button at 8, so the button keeps its own look.
    if (GameObject* dim = layout.Place("Templates/MemberItem/Left/Dim"))
        layout.DecorationSprite(*dim, "Sprite_dim", DemoData::kSpriteWhite, {0, 0, 900, 70, 7, {0, 0, 0, 0.25f}});
    layout.Label("Templates/MemberItem/Car/Lv", "", 20, {300, 10, 60, 24, 4, kTextColor});
    layout.Sprite("Templates/MemberItem/Car/Grade", DemoData::kSpriteWhite, {360, 0, 24, 24, 4});
    if (GameObject* edit = layout.Place("Templates/MemberItem/Edit", {420, 0, 70, 50}))
        layout.DecorationSprite(*edit, "Sprite_bg", kSpriteButton, {0, 0, 70, 50, 8});
    // The button's disabled look is a separate shade one depth above its plate, independent of the
    // row's own shade.
    if (GameObject* dim = layout.Place("Templates/MemberItem/Edit/Dim"))
        layout.DecorationSprite(*dim, "Sprite_dim", DemoData::kSpriteWhite, {0, 0, 70, 50, 9, {0.3f, 0.3f, 0.3f, 0.8f}});
    layout.Place("Panel");
    GameObject* scroll = layout.Place("Panel/Scroll", {0, -40});
    GameObject* grid = layout.Place("Panel/Scroll/UIGrid", {0, 220});
    auto* clip = scroll != nullptr ? AddWidgetScriptOf<Game::UIPanel>(prefab, *scroll, components) : nullptr;
    auto* rows = grid != nullptr ? AddWidgetScriptOf<Game::UIGrid>(prefab, *grid, components) : nullptr;
    // Both layouts are written to below, so a missing object or script must end the build here.
    if (clip == nullptr || rows == nullptr)
        return nullptr;
    // The clip is 940 wide around rows of 900, leaving 20 free on each side.
    clip->alpha = 1;
    clip->depth = 5;
    clip->clipping = true;
    clip->clipRange = {0, 0, 940, 520};
    // A cell of 76 holds a plate of 70 and a gap of 6; one item per line makes the list a single
    // column.
    rows->cellHeight = 76;
    rows->maxPerLine = 1;
    rows->sorted = true;
    // The top bar stands where the clan screens' bars do; its parts are placed within it.
    layout.Place("Top", {0, 280});
    layout.Place("Top/MemberCount", {-300, 0});
    layout.Place("Top/MemberCount/Sprite");
    layout.Label("Top/MemberCount/Sprite/Label", "", 24, {0, 0, 120, 28, 4, kTextColor});
    PlaceInviteButton(layout, "Top/Invite", "Invite", 300, 0, 160);
    PlaceInviteButton(layout, "Top/Back", "Back", -420, 0, 120);
    // The join page is laid out while this call's arguments are worked out, ahead of Finish, which
    // is skipped if the page fails.
    return ShowClanPopup(*screen.root, PlaceClanJoinPage(layout, content) && builder.Finish(), components);
}

// The two lambdas below place a part and record its failure in `made`, so one missing part does
// not stop the others from being laid out; the outcome is judged once, at the end.
GameObject* AddClanManagePrefab(DemoContent& prefab) {
    namespace S = Game::UIClanManageScreen;
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot popup = AddClanPopupRoot(prefab, "ClanManage", "UIClanManage", art, components);
    if (popup.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *popup.root, Game::kClanManageScreen, ControllerLayout(*popup.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* body = layout.Place("Panel");
    if (body == nullptr || !layout.PopupGround(*body, 640, 560, kInviteDepth, kInviteDepth))
        return nullptr;
    bool made = true;
    // An input whose own label shows what is typed.
    const auto input = [&](const char* path, const char* labelPath, float y, int32_t width) {
        ScriptBehaviour* field = layout.Widget(path, {0, y});
        layout.Place(labelPath);
        ScriptBehaviour* label = layout.Label(labelPath, "", kInviteFontSize, {0, y, width, kInviteFontSize, kInviteDepth + 2, kTextColor});
        // Both pointers are dereferenced below, so the lambda leaves here after recording the
        // failure.
        if (field == nullptr || label == nullptr) {
            made = false;
            return;
        }
        // Ties the input to the label's own instance rather than to a copy of its text, so the
        // label must be a script of this same prefab.
        DemoData::LayoutOf<Game::UIInput>(*field).label = &DemoData::LayoutOf<Game::UILabel>(*label);
        made = DemoData::AddTouchBox(prefab, *field->GetGameObject(), static_cast<float>(width), 44) && made;
    };
    input("Panel/Welcome", "Panel/Welcome/Label", 200, 520);
    // Has the same box as the welcome label, so the remaining time is meant to stand in its place
    // and not beside it.
    layout.Label("Panel/Welcome/RemainBreakUpTime", "", kInviteFontSize, {0, 200, 520, kInviteFontSize, kInviteDepth + 2, kTextColor});
    layout.Place("Panel/ClanLimitLevel", {0, 140});
    input(S::kLevelInput, "Panel/ClanLimitLevel/Input/Label", 140, 120);
    // Toggles are 240 wide here; a pair at -130 and 130 spans -250 to -10 and 10 to 250.
    const auto toggle = [&](const char* path, const char* caption, float x, float y, int32_t group) {
        made = PlaceGroupToggle(layout, prefab, path, caption, x, y, 240, group) && made;
    };
    toggle("Panel/Public", "Open", -130, 80, 2);
    toggle("Panel/Private", "Closed", 130, 80, 2);
    toggle("Panel/Participation", "Battles", -130, 20, 3);
    toggle("Panel/Absence", "No battles", 130, 20, 3);
    // The break-up, leave and cancel-break-up choices are stacked at the same height, -50. They
    // are alternatives, and showing two at once would overlap them.
    layout.Place("Panel/BreakUp", {0, -50});
    toggle("Panel/BreakUp/Yes", "Break up", 0, -50, 0);
    layout.Place("Panel/Leave", {0, -50});
    toggle("Panel/Leave/Yes", "Leave", -130, -50, 4);
    toggle("Panel/Leave/No", "Stay", 130, -50, 4);
    layout.Place("Panel/CancelBreakUp", {0, -50});
    toggle("Panel/CancelBreakUp/Yes", "Keep the clan", 0, -50, 0);
    PlaceInviteButton(layout, "Panel/Cancel", "Cancel", -100, -220, 160);
    PlaceInviteButton(layout, "Panel/Close", "OK", 100, -220, 160);
    return ShowClanPopup(*popup.root, made && builder.Finish(), components);
}

// Unlike the management pop-up's inputs, this one carries its label on the input's own object, so
// the label is added and dressed by hand rather than through the layout.
GameObject* AddClanInvitePopupPrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    const ClanPopupRoot popup = AddClanPopupRoot(prefab, "ClanInvitePopup", "UIClanInvitePopup", art, components);
    if (popup.root == nullptr)
        return nullptr;
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *popup.root, Game::kClanInvitePopupScreen, ControllerLayout(*popup.controller));
    LobbyLayout layout(prefab, builder, content, art, components);
    GameObject* body = layout.Place("Panel");
    if (body == nullptr || !layout.PopupGround(*body, kInviteWidth, kInviteHeight, kInviteDepth, kInviteDepth))
        return nullptr;
    layout.DecorationLabel(*body, "Label_title", "Invite a player", 26, {-240, 110, 480, 30, kInviteDepth + 1, kTextColor});
    ScriptBehaviour* input = layout.Widget("Panel/Nickname", {0, 20});
    ScriptBehaviour* label = nullptr;
    if (input != nullptr) {
        label = prefab.AddScript(*input->GetGameObject(),
                                 *reinterpret_cast<ScriptingClass*>(Game::ManagedClassFor<Game::UILabel*>()));
    }
    // Covers two failures at once: with no input the label was never added and is still null. Past
    // this line both pointers can be dereferenced.
    if (label == nullptr)
        return nullptr;
    // The label was added directly through the prefab, so it has to be entered in the list by hand
    // for ShowClanPopup to enable it.
    components.push_back(label);
    DemoData::DressLabel(*label, art, "", kInviteFontSize, {0, 20, 400, kInviteFontSize, kInviteDepth + 2, kTextColor});
    auto& field = DemoData::LayoutOf<Game::UIInput>(*input);
    field.label = &DemoData::LayoutOf<Game::UILabel>(*label);
    field.characterLimit = 20;
    // Kept until the end so that the buttons are still laid out when the touch box fails.
    const bool touch = DemoData::AddTouchBox(prefab, *input->GetGameObject(), 400, 48);
    PlaceInviteButton(layout, Game::UIClanInvitePopupScreen::kInvite, "Invite", 0, -90, 200);
    // 560 / 2 - 40 gives 240, so the 60 wide button spans 210 to 270, just inside the ground's
    // edge at 280.
    PlaceInviteButton(layout, "Panel/Close", "X", kInviteWidth / 2.0f - 40, 110, 60);
    return ShowClanPopup(*popup.root, touch && builder.Finish(), components);
}

} // namespace Orvex
