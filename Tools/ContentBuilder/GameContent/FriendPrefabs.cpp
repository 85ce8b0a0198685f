// Tools/ContentBuilder/GameContent/FriendPrefabs.cpp
#include "Tools/ContentBuilder/GameContent/FriendPrefabs.h"
#include "Tools/ContentBuilder/GameContent/CollectionLayoutParts.h"
#include "Tools/ContentBuilder/GameContent/GarageCardsLayout.h"

#include "Assets/crew/CrewScripts.h"
#include "Assets/crew/FriendUIScreen.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITable.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace friend_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kTextColor;

// Builds the friend screen as one prefab: a root with its panel and controller scripts, an atlas,
// four nested templates and the panels with their pop-ups. AddFriendScreenPrefab drives it, making
// the atlas first, then the templates that draw with it, then each panel through one shared
// layout. The panel functions return whether their pieces were placed and push the objects the
// controller needs into vectors the caller owns. The caller checks those vectors after the builder
// finishes and only then writes them into the controller's arrays. A failed check on the way makes
// the whole result null.
constexpr const char* kAtlasName = "FriendAtlas";
// Over the lobby's panels and under the common pop-up's.
constexpr int32_t kScreenDepth = 150;
// Under the screen's panels and its invited list's.
constexpr int32_t kFriendGroundDepth = -100;
// A pop-up's ground under everything it holds, whose widgets start at depth 2.
constexpr int32_t kPopupGroundDepth = 1;
// The pop-ups over the screen, each over the one it opens from, and under the common pop-up's 190:
// within the depths whose draw order the panels keep, each a step of ten render queues above 3000.
constexpr int32_t kChannelDepth = 160;
constexpr int32_t kContentDepth = 165;
constexpr int32_t kInviteDepth = 170;
// The ground drawn inside a reward row is 6 units shorter, 64 of these 70.
constexpr int32_t kRewardRowHeight = 70;
// What the two notices say while nobody has joined through the player's invitations.
constexpr const char* kEmptyNoticeTexts[] = {"No friend has joined through your invitations yet.",
                                             "Press Invite: each friend who joins brings you a reward."};

// A button with its caption: a touch box the size of its ground; null when it cannot be placed.
GameObject* PlaceButton(LobbyLayout& layout, MenuScreenContent& content, const char* path, const char* caption,
                        float x, float y, float width = 150, float height = 52) {
    // The position belongs to the object, while the ground, caption and touch box are sized from
    // the same width and height, so what is seen and what is touched agree. At the default 150 by
    // 52 the caption gets 140 units, 10 less than the ground. The later arguments matter for small
    // buttons: the arrows pass 60 by 60, which leaves their caption 50.
    GameObject* button = layout.Place(path, {x, y, width, height});
    if (button == nullptr)
        return nullptr;
    layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, int32_t(width), int32_t(height), 12});
    layout.DecorationLabel(*button, "Label_caption", caption, 20, {0, 0, int32_t(width) - 10, 24, 14, kTextColor});
    return content.AddTouchBox(*button, width, height) ? button : nullptr;
}

// The parts of the screen's own description a nested prefab lays out, below its own root.
struct Nested {
    // Holds references only, so the prefab, the art and the screen script must outlive it.
    // AddFriendScreenPrefab fills it from its own locals and passes it by value to the template
    // functions, which run before those locals go away.
    DemoContent& prefab;
    const DemoData::TitleArt& art;
    ScriptBehaviour& screen;
};

// A row of the invited list: the nickname and the channel's icon.
GameObject* AddFriendItemPrefab(Nested nested) {
    // The template is a game object of its own with its own component list, content, builder and
    // layout, so its paths start at the item and not at the screen's root. What it shares with the
    // screen is the prefab, the art and the screen script's instance, which the builder is given
    // as its layout.
    std::vector<ScriptBehaviour*> components;
    GameObject* item = nested.prefab.AddGameObject("FriendItem");
    MenuScreenContent content(nested.prefab, components);
    Game::ScreenBuilder builder(content, *item, Game::kFriendItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(nested.screen.GetInstance()));
    LobbyLayout layout(nested.prefab, builder, content, nested.art, components);
    layout.DecorationSprite(*item, "Sprite_bg", kSpriteDialog, {200, 0, 420, 56, 1});
    bool placed = layout.Sprite("SNSIcon", "", {30, 0, 40, 40, 3}) != nullptr;
    // The call stands left of the && on purpose: the label is made even when the icon failed, and
    // the earlier failure is still carried on. The other placing functions chain their results the
    // same way.
    placed = layout.Label("Label-Name", "", 22, {230, 12, 300, 26, 3, kTextColor}) && placed;
    // Kept off: the list switches each copy on once it sits under the grid.
    item->SetActive(false);
    // Finish runs only when each tracked piece was placed, and its own failure makes the result
    // null too.
    return placed && builder.Finish() ? item : nullptr;
}

// A reward row: the invitations it needs with its tick, then the reward; a car card shows its grade,
// its unique mark and its picture, the others their icon and amount.
GameObject* AddRewardItemPrefab(Nested nested, const char* name, bool card, const char* icon) {
    // One function serves the three reward rows: card picks the description and the pieces that
    // differ, while the count, its tick, the ground and the icon are common to both kinds. The
    // description chosen here has to match the branch taken below, since the paths placed there
    // belong to it.
    std::vector<ScriptBehaviour*> components;
    GameObject* item = nested.prefab.AddGameObject(name);
    MenuScreenContent content(nested.prefab, components);
    Game::ScreenBuilder builder(content, *item, card ? Game::kFriendRewardCardScreen : Game::kFriendRewardItemScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(nested.screen.GetInstance()));
    LobbyLayout layout(nested.prefab, builder, content, nested.art, components);
    bool placed = layout.Place("CountBG", {-120, 0}) != nullptr;
    GameObject* ground = layout.Place("RewardBG", {60, 0});
    placed = layout.Label("CountBG/Label-UserCount", "", 22, {0, 12, 80, 26, 3, kTextColor}) && placed;
    placed = layout.Sprite("CountBG/CheckIcon", "check", {40, 0, 24, 24, 4}) && placed;
    // The decoration needs the object, so it is skipped when the ground is missing; the line after
    // turns that missing ground into a failure.
    if (ground != nullptr)
        layout.DecorationSprite(*ground, "Sprite_bg", kSpriteDialog, {0, 0, 240, kRewardRowHeight - 6, 1});
    placed = ground != nullptr && placed;
    placed = layout.Sprite("RewardBG/Icon", icon, {-80, 0, 40, 40, 3}) && placed;
    if (card) {
        placed = layout.Sprite("RewardBG/Unique", "unique", {-50, 20, 20, 20, 5}) && placed;
        // The picture is made as a bare widget with no sprite name, then given its rectangle: 90
        // by 54 at depth 4, over the ground at 1 and the icon at 3 but under the unique mark at 5.
        if (ScriptBehaviour* picture = layout.Widget("RewardBG/CarIcon", {20, 0}))
            DemoData::Place(*picture, {20, 0, 90, 54, 4});
        else
            placed = false;
    } else {
        placed = layout.Label("RewardBG/Label-Count", "", 22, {30, 12, 140, 26, 3, kTextColor}) && placed;
    }
    // Left off like the invited list's item; the screen keeps hold of it through the controller's
    // rewardTable.
    item->SetActive(false);
    return placed && builder.Finish() ? item : nullptr;
}

// Places the main panel with its buttons, counters, notices and reward table. It stops at once
// without the panel, since the decorations are hung on that object. The notices go out through the
// vector, one entry for each path in kEmptyNotices.
bool PlaceMainPanel(LobbyLayout& layout, MenuScreenContent& content, std::vector<GameObject*>& notices) {
    GameObject* panel = layout.Place("Panel_friend", {0, 0});
    if (panel == nullptr)
        return false;
    // Narrower than a 4:3 screen, 1066 units wide.
    layout.DecorationSprite(*panel, "Sprite_bg", kSpriteDialog, {0, 0, 1040, 620, 0});
    if (ScriptBehaviour* title =
            layout.DecorationLabel(*panel, "Label_title", "Friends", 30, {0, 290, 300, 36, 1, kTextColor}))
        DemoData::CentreText(*title);
    bool placed = PlaceButton(layout, content, "Panel_friend/Button_back", "Back", -430, 280) != nullptr;
    placed = PlaceButton(layout, content, "Panel_friend/Button_invite", "Invite", 430, 280) && placed;
    layout.DecorationLabel(*panel, "Label_count_caption", "Friends joined", 20, {-400, 220, 200, 24, 1, kTextColor});
    placed = layout.Label("Panel_friend/Label_success_count", "", 28, {-400, 185, 120, 32, 2, kTextColor}) && placed;
    layout.DecorationLabel(*panel, "Label_reward_caption", "Reward per friend", 20, {-400, 130, 220, 24, 1, kTextColor});
    placed = layout.Label("Panel_friend/Label_reward_per_invite", "", 28, {-400, 95, 160, 32, 2, kTextColor}) && placed;
    // The same index picks the notice's path and its text, so kEmptyNotices and kEmptyNoticeTexts
    // must keep equal lengths. The first notice stands at y 60 and the next at -20: 80 apart and
    // 60 high, they leave 20 units between them.
    for (size_t at = 0; at < std::size(Game::FriendUIScreen::kEmptyNotices); ++at) {
        const std::string path = Game::FriendUIScreen::kEmptyNotices[at];
        ScriptBehaviour* notice =
            layout.Sprite(path.c_str(), "white", {225, at == 0 ? 60.0f : -20.0f, 540, 60, 2, {0.85f, 0.87f, 0.92f, 1}});
        if (notice != nullptr)
            layout.DecorationLabel(*notice->GetGameObject(), "Label", kEmptyNoticeTexts[at], 18,
                                   {0, 12, 520, 24, 3, kTextColor});
        // A notice that could not be made is pushed as null, which keeps the others at their own
        // index. It does not change the return value here; the caller finds it when it checks the
        // whole vector.
        notices.push_back(notice != nullptr ? notice->GetGameObject() : nullptr);
    }
    // The reward rows stand one under another, each step's below the last.
    GameObject* table = layout.Place("Panel_friend/Table", {-400, 40});
    // Place hands back the object and not its scripts, so the table script is looked up among the
    // layout's components by object and class name. The class name must match before LayoutOf,
    // which reads the instance as a UITable. One column with 4 units of vertical padding stacks
    // the rows.
    for (ScriptBehaviour* script : layout.Components())
        if (table != nullptr && script->GetGameObject() == table && script->GetScriptClassName() == "UITable") {
            DemoData::LayoutOf<Game::UITable>(*script).columns = 1;
            DemoData::LayoutOf<Game::UITable>(*script).padding = {0, 4};
        }
    return placed && table != nullptr;
}

// Places the channel pop-up. The channel buttons go out through the vector, while the iMessage and
// close buttons are only counted in the result and stay switched on.
bool PlaceChannelPanel(LobbyLayout& layout, MenuScreenContent& content, std::vector<GameObject*>& buttons) {
    GameObject* panel = layout.Place(Game::FriendUIScreen::kChannelPanel, {0, 0});
    if (panel == nullptr || !layout.PopupGround(*panel, 900, 320, kPopupGroundDepth, kChannelDepth))
        return false;
    // Indexed together with FriendUIScreen::kChannelButtons, so the order here must follow the
    // paths there. There are seven captions, and FriendUIManager::kChannelButtons must not grow
    // past them.
    static constexpr const char* kCaptions[] = {"Kakao", "Facebook", "LINE", "E-mail", "SMS", "WeChat", "WhatsApp"};
    bool placed = true;
    for (int32_t at = 0; at < Game::FriendUIManager::kChannelButtons; ++at) {
        // All of these buttons are placed at the same spot, x 0 and y 30, and are switched off
        // below. A null is pushed as well, so an index always means the same channel; the caller's
        // check of the vector catches it, not the value returned here.
        buttons.push_back(PlaceButton(layout, content, Game::FriendUIScreen::kChannelButtons[at], kCaptions[at], 0, 30));
        // Shown only for the channels the server switched on.
        if (buttons.back() != nullptr)
            buttons.back()->SetActive(false);
    }
    placed = PlaceButton(layout, content, Game::FriendUIScreen::kIMessageButton, "iMessage", 0, -80) && placed;
    placed = PlaceButton(layout, content, "Panel_channel/Button_close", "Close", 380, 120, 100, 44) && placed;
    return placed;
}

// Places the content pop-up with its title icon, two arrows and the rows of its list. Rows go out
// as objects and arrows as their UIButton scripts, because the controller's btnArrow holds
// widgets.
bool PlaceContentPanel(LobbyLayout& layout, MenuScreenContent& content, std::vector<GameObject*>& rows,
                       std::vector<ScriptBehaviour*>& arrows) {
    GameObject* panel = layout.Place("Panel_content", {0, 0});
    if (panel == nullptr || !layout.PopupGround(*panel, 600, 520, kPopupGroundDepth, kContentDepth))
        return false;
    bool placed = layout.Sprite("Panel_content/Sprite_title_icon", "sms", {0, 220, 48, 48, 3}) != nullptr;
    GameObject* arrowObjects[] = {PlaceButton(layout, content, Game::FriendUIScreen::kArrows[0], "<", -250, 0, 60, 60),
                                  PlaceButton(layout, content, Game::FriendUIScreen::kArrows[1], ">", 250, 0, 60, 60)};
    placed = PlaceButton(layout, content, "Panel_content/Button_close", "Close", 230, 220, 100, 44) && placed;
    // The outer loop goes over the arrows and not over the components, so the left arrow's script
    // comes before the right one's whatever order the components are in. An arrow that was not
    // made adds nothing, and the caller notices by asking for exactly two.
    for (GameObject* arrow : arrowObjects)
        for (ScriptBehaviour* script : layout.Components())
            if (arrow != nullptr && script->GetGameObject() == arrow && script->GetScriptClassName() == "UIButton")
                arrows.push_back(script);
    placed = layout.Place("Panel_content/List", {0, 140}) != nullptr && placed;
    for (int32_t at = 0; at < int32_t(std::size(Game::FriendUIScreen::kContentRows)); ++at) {
        const std::string row = Game::FriendUIScreen::kContentRows[at];
        // Each row stands 70 units below the last: row 0 at 0, row 1 at -70, row 2 at -140. With
        // grounds 56 high that leaves 14 between them, so neighbouring touch boxes do not overlap.
        GameObject* object = layout.Place(row.c_str(), {0, -70.0f * at});
        placed = object != nullptr && placed;
        if (object == nullptr)
            continue;
        layout.DecorationSprite(*object, "Sprite_bg", "white", {0, 0, 400, 56, 2, {0.9f, 0.92f, 0.95f, 1}});
        placed = layout.Label((row + "/Label-Name").c_str(), "", 22, {0, 12, 380, 26, 3, kTextColor}) && placed;
        placed = content.AddTouchBox(*object, 400, 56) && placed;
        rows.push_back(object);
    }
    return placed;
}

// Places the invitation pop-up. The ground belongs to the outer panel, while the icon, the fields
// and the buttons sit under the inner object at kPopup, which is why their paths are built from
// it.
bool PlaceInvitePopup(LobbyLayout& layout, MenuScreenContent& content) {
    GameObject* panel = layout.Place("Panel_invite_popup", {0, 0});
    if (panel == nullptr || !layout.PopupGround(*panel, 640, 420, kPopupGroundDepth, kInviteDepth))
        return false;
    const std::string popup = Game::FriendUIScreen::kPopup;
    bool placed = layout.Place(popup.c_str(), {0, 0}) != nullptr;
    placed = layout.Sprite((popup + "/Icon").c_str(), "iMessage", {0, 160, 48, 48, 3}) && placed;
    for (const auto& [name, y] : {std::pair<const char*, float>{"Input_nickname", 70}, {"Input_comment", -20}}) {
        const std::string path = popup + "/" + name;
        ScriptBehaviour* input = layout.Widget(path.c_str(), {0, y});
        ScriptBehaviour* label = layout.Label((path + "/Label").c_str(), "", 22, {-250, 12, 500, 28, 8, kTextColor});
        // Both are dereferenced right below, so a missing one ends the function here instead of
        // only clearing the flag.
        if (input == nullptr || label == nullptr)
            return false;
        // The input is pointed straight at its label's instance. The label is drawn at depth 8,
        // over the field's white ground at 7.
        DemoData::LayoutOf<Game::UIInput>(*input).label = &DemoData::LayoutOf<Game::UILabel>(*label);
        layout.DecorationSprite(*input->GetGameObject(), "Sprite_bg", DemoData::kSpriteWhite, {0, 0, 520, 44, 7});
        placed = content.AddTouchBox(*input->GetGameObject(), 520, 44) && placed;
    }
    placed = PlaceButton(layout, content, (popup + "/Button_send").c_str(), "Send", 0, -130) && placed;
    placed = PlaceButton(layout, content, (popup + "/Button_close").c_str(), "Close", 250, 170, 100, 44) && placed;
    return placed;
}

} // namespace friend_layout

GameObject* AddFriendScreenPrefab(DemoContent& prefab) {
    using namespace friend_layout;
    // Comes first, as the screen's script is added below by its class name from the crew assembly.
    Game::RegisterCrewScripts();
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("Friend");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = prefab.AddScript(*root, Game::kCrewAssemblyName, "", "FriendUIManager");
    // The order of these tests matters: the scripts must exist before the atlas is set on the
    // screen, and art.atlas is read only after AddCellArt has succeeded.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(prefab, *root, art, kAtlasName, kFriendAtlasSprites, kFriendAtlasCells) ||
        !DemoContent::SetScriptReference(*screen, "atlasFriends", *art.atlas))
        return nullptr;
    art.atlas->GetGameObject()->SetName(kAtlasName);
    const Nested nested{prefab, art, *screen};
    // The templates come before the screen's own layout, because the list is given its item and
    // the controller its reward rows further down. They draw with the atlas made above.
    GameObject* item = AddFriendItemPrefab(nested);
    GameObject* rewards[] = {AddRewardItemPrefab(nested, "RewardCurrency", false, "comm_class_coin"),
                             AddRewardItemPrefab(nested, "RewardExpCard", false, "comm_class_c4"),
                             AddRewardItemPrefab(nested, "RewardCarCard", true, "popup_c0")};
    if (item == nullptr || rewards[0] == nullptr || rewards[1] == nullptr || rewards[2] == nullptr)
        return nullptr;
    DemoData::SetPanelShown(*panel);
    // The root's two scripts were added by hand and not through the layout, so they join the list
    // here; otherwise the loop at the end would not enable them.
    components.insert(components.end(), {panel, screen});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kFriendUIScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(screen->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    std::vector<GameObject*> notices, buttons, rows;
    std::vector<ScriptBehaviour*> arrows;
    // Without the ground the main panel is not tried at all, and the notices stay empty.
    bool placed = layout.ScreenGround(kFriendGroundDepth) && PlaceMainPanel(layout, content, notices);
    GameObject* view = layout.Place("Panel_scroll_view", {0, 0});
    GameObject* grid = layout.Place("Panel_scroll_view/Grid");
    ScriptBehaviour* list = nullptr;
    // The grid object carries two scripts of interest, told apart by class name: the scroll list,
    // kept to receive its item, and the grid, whose cells are set 64 high so that the item's
    // ground of 56 leaves 8 units between rows.
    for (ScriptBehaviour* script : components) {
        if (grid == nullptr || script->GetGameObject() != grid)
            continue;
        if (script->GetScriptClassName() == "FriendScrollList")
            list = script;
        if (script->GetScriptClassName() == "UIGrid")
            DemoData::LayoutOf<Game::UIGrid>(*script).cellHeight = 64;
    }
    // The list cannot fill itself without its template, so a missing list or a reference that does
    // not take ends the build here.
    if (view == nullptr || list == nullptr || !DemoContent::SetScriptReference(*list, "Item", *item))
        return nullptr;
    placed = PlaceChannelPanel(layout, content, buttons) && placed;
    placed = PlaceContentPanel(layout, content, rows, arrows) && placed;
    placed = PlaceInvitePopup(layout, content) && placed;
    // The flag alone is not enough, since notices, channel buttons and arrows can be missing
    // without clearing it. The counts and the null checks close that gap before anything is
    // written into the controller.
    if (!placed || !builder.Finish() || notices.size() != 2 || arrows.size() != 2 ||
        !CollectionLayoutParts::AllMade(notices) || !CollectionLayoutParts::AllMade(buttons) ||
        !CollectionLayoutParts::AllMade(rows))
        return nullptr;
    Game::FriendUIManager& controller = DemoData::LayoutOf<Game::FriendUIManager>(*screen);
    controller.objEmptyList = GarageObjectArray(notices);
    controller.channelButtonObj = GarageObjectArray(buttons);
    controller.objContentList = GarageObjectArray(rows);
    // The order is fixed by this line: 0 is the currency row, 1 the experience card row and 2 the
    // car card row.
    controller.rewardTable = GarageObjectArray({rewards[0], rewards[1], rewards[2]});
    controller.btnArrow = CollectionLayoutParts::WidgetArray<Game::UIButton>(arrows);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kScreenDepth;
    root->SetActive(true);
    // Reaches only the screen's own components. Those of the item and the reward rows were
    // gathered in lists local to their functions and are not touched here.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    return root;
}

} // namespace Orvex
