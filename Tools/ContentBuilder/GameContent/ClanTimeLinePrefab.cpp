// Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.cpp
#include "Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/clan/UIClanTimeLineScreen.h"
#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/startup/TweenRotation360.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ClanArt.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// The chat window over the clan main screen's right half, in the UI camera's units: between the
// screen's top and bottom bars, whose buttons stay in sight while the chat stands.
constexpr int32_t kChatWidth = 620;
// Used only to find the chat's place: (1000 - 620) / 2 - 6 = 184. From there half the chat, 310,
// and the frame's 6 reach 500, which is the clan screen's right edge.
constexpr int32_t kClanScreenWidth = 1000;
// The rows at the top and bottom are measured from half of it, 240: the close button stands at
// 206, the sending row at -140 and the input at -200.
constexpr int32_t kChatHeight = 480;
// Added on every side, so a framed ground grows by twice this value in width and height.
constexpr int32_t kChatFrame = 6;
constexpr int32_t kRowWidth = 560;
constexpr int32_t kRowHeight = 60;
// Between the close button at the top and the sending row over the input at the bottom.
constexpr int32_t kListHeight = 280;
// With a height of 280 the list runs from -110 to 170. The close button's lower edge is at 184 and
// the resend button's upper edge at -116, so there is little room to grow either way.
constexpr float kListY = 30;
constexpr int32_t kFontSize = 20;
// Around its middle at -60 the field runs from -270 to 150, and the send button begins at 190. The
// sending mark sits in that gap, so a wider field would run under it.
constexpr int32_t kChatInputWidth = 420;
constexpr int32_t kChatInputHeight = 48;
// The chat opens over the clan's main screen (its panel at 150), under the clan's pop-ups (170) and
// the common pop-up its sending error opens; its list clips in a panel of its own just above it.
constexpr int32_t kChatDepth = 160;
// Has to stay between the chat's own panel and the clan pop-ups at 170, so that the lines lie over
// the chat's ground but not over a pop-up.
constexpr int32_t kListDepth = kChatDepth + 1;
constexpr ColorLayout kChatFrameColour{0.22f, 0.3f, 0.45f, 1};

// Finds the script class from the layout type, adds it to the object and returns its fields for
// direct writing. A script added here also joins `components` and so is enabled at the end of the
// build; a caller that wants it off must take it out again. Null, with nothing recorded, when the
// script can't be added.
template <typename Layout>
Layout* AddWidgetScript(DemoContent& prefab, GameObject& object, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* script =
        prefab.AddScript(object, reinterpret_cast<ScriptingClass&>(*Game::ManagedClassFor<Layout*>()));
    if (script == nullptr)
        return nullptr;
    components.push_back(script);
    return &DemoData::LayoutOf<Layout>(*script);
}

// Both templates share this layout and differ only in the background. The depths 32 to 34 lie over
// the chat's ground at 30. The time label hangs on the row itself and not on "Bg", unlike the
// icon, the message and the nickname.
void PlaceRow(LobbyLayout& layout, const std::string& row, const char* background) {
    layout.Place(row.c_str());
    layout.Sprite((row + "/Bg").c_str(), background, {0, 0, kRowWidth, kRowHeight, 32});
    layout.Sprite((row + "/Bg/Icon").c_str(), kSpriteWhite, {-kRowWidth / 2 + 16, 0, 24, 24, 33});
    layout.Label((row + "/Bg/msg").c_str(), "", kFontSize, {0, -8, kRowWidth - 40, kFontSize, 34, kTextColor});
    layout.Label((row + "/Bg/nickname").c_str(), "", kFontSize, {0, 16, kRowWidth - 40, kFontSize, 34, kTextColor});
    layout.Label((row + "/ago").c_str(), "", kFontSize, {kRowWidth / 2 - 60, 16, 100, kFontSize, 34, kTextColor});
}

bool PlaceList(LobbyLayout& layout, DemoContent& prefab, std::vector<ScriptBehaviour*>& components) {
    GameObject* scroll = layout.Place("ChatBase/Scroll", {0, kListY});
    // The table's origin is the list's top left corner, (-280, 140) from the scroll's middle, and
    // not the middle itself.
    GameObject* grid = layout.Place("ChatBase/Scroll/Grid", {-kRowWidth / 2.0f, kListHeight / 2.0f});
    if (scroll == nullptr || grid == nullptr)
        return false;
    // The panel and the scroll view share one object, as the view scrolls by moving the panel it
    // sits on.
    auto* panel = AddWidgetScript<Game::UIPanel>(prefab, *scroll, components);
    auto* view = AddWidgetScript<Game::UIScrollView>(prefab, *scroll, components);
    GameObject& bar = layout.Decoration("ChatBase/ScrollBar", {kChatWidth / 2.0f - 20, kListY});
    auto* barWidget = AddWidgetScript<Game::UIProgressBar>(prefab, bar, components);
    auto* table = AddWidgetScript<Game::UIClanTimeLineTable>(prefab, *grid, components);
    // Tested together before the first field is written. Scripts already recorded do no harm on
    // failure, as the false return makes the whole build give null.
    if (panel == nullptr || view == nullptr || barWidget == nullptr || table == nullptr)
        return false;
    panel->alpha = 1;
    panel->depth = kListDepth;
    panel->clipping = true;
    // 20 wider than a row, so 10 stay free on each side of its 560.
    panel->clipRange = {0, 0, kRowWidth + 20, kListHeight};
    view->movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
    view->dragEffect = static_cast<int32_t>(Game::UIScrollDragEffect::MomentumAndSpring);
    view->disableDragIfFits = true;
    // Ties the bar to the view, which otherwise has no link to it: the bar lies beside the list
    // under "ChatBase", not under the scroll.
    view->verticalScrollBar = barWidget;
    // One column stacks the lines below each other. With hideInactive set, a line that is switched
    // off takes up no space.
    table->columns = 1;
    table->sorted = true;
    table->hideInactive = true;
    return true;
}

bool PlaceInput(LobbyLayout& layout, DemoContent& prefab, ScriptBehaviour& controller,
                std::vector<ScriptBehaviour*>& components) {
    GameObject* object = layout.Place("ChatBase/Input", {-60, -kChatHeight / 2.0f + 40});
    if (object == nullptr)
        return false;
    auto* input = AddWidgetScript<Game::UIInput>(prefab, *object, components);
    // Added by hand and not through AddWidgetScript, because DressLabel needs the script and not
    // its layout. It therefore has to be recorded in `components` separately, or it would stay out
    // of the enabling at the end.
    ScriptBehaviour* label = prefab.AddScript(*object, *reinterpret_cast<ScriptingClass*>(Game::ManagedClassFor<Game::UILabel*>()));
    if (input == nullptr || label == nullptr)
        return false;
    components.push_back(label);
    // The label sits on the input's own object, so its rectangle repeats that object's place: -60
    // and -480 / 2 + 40 = -200. Moving the field means changing both.
    DemoData::DressLabel(*label, layout.Art(), "", kFontSize,
                         {-60, -kChatHeight / 2 + 40, kChatInputWidth, kFontSize, 35, kTextColor});
    input->label = &DemoData::LayoutOf<Game::UILabel>(*label);
    // The field's own ground, framed apart from the chat's pale one, so the player sees where to type
    // while it is empty.
    layout.DecorationSprite(
        *object, "Sprite_frame", kSpriteWhite,
        {0, 0, kChatInputWidth + 2 * kChatFrame, kChatInputHeight + 2 * kChatFrame, 33, kChatFrameColour});
    // Drawn over the frame at 33 and under the text at 35. The frame is 432 by 60 and this ground
    // 420 by 48, so a border of 6 stays visible.
    layout.DecorationSprite(*object, "Sprite_bg", kSpriteWhite,
                            {0, 0, kChatInputWidth, kChatInputHeight, 34});
    // The controller's method is stored by name, so a rename of OnInput has to be repeated in this
    // string.
    Game::EventDelegate::AddStored(input->onSubmit,
                                   OrvexEngine::ScriptBehaviour(reinterpret_cast<Orvex::ScriptBehaviourLayout*>(
                                       controller.GetInstance())),
                                   "OnInput");
    // A button that can't be placed doesn't change this method's answer; that is left to
    // builder.Finish(). The same goes for the close button.
    if (GameObject* send = layout.Place("ChatBase/Send", {kChatWidth / 2.0f - 70, -kChatHeight / 2.0f + 40, 100, 48})) {
        layout.DecorationSprite(*send, "Sprite_bg", kSpriteButton, {0, 0, 100, 48, 35});
        layout.DecorationLabel(*send, "Label_caption", "Send", kFontSize, {0, 0, 88, kFontSize, 36, kTextColor});
    }
    // At the chat's left top.
    if (GameObject* close = layout.Place("ChatBase/Close", {-kChatWidth / 2.0f + 70, kChatHeight / 2.0f - 34, 100, 44})) {
        layout.DecorationSprite(*close, "Sprite_bg", kSpriteButton, {0, 0, 100, 44, 35});
        layout.DecorationLabel(*close, "Label_caption", "Close", kFontSize, {0, 0, 88, kFontSize, 36, kTextColor});
    }
    // As large as the field's inner ground, so a touch on the frame around it doesn't count. The
    // input needs the box to be touched at all, so its result is the method's.
    return DemoData::AddTouchBox(prefab, *object, kChatInputWidth, kChatInputHeight);
}

bool PlaceSendingRow(LobbyLayout& layout, DemoContent& prefab, std::vector<ScriptBehaviour*>& components) {
    layout.Place("ChatBase/SendingMsg", {0, -kChatHeight / 2.0f + 100});
    // Measured from the sending row: it runs from -260 to 180, and the resend button from 226 to
    // 274.
    layout.Label("ChatBase/SendingMsg/msg", "", kFontSize, {-40, 0, 440, kFontSize, 35, kTextColor});
    if (GameObject* resend = layout.Place("ChatBase/SendingMsg/resend", {kRowWidth / 2.0f - 30, 0, 48, 48}))
        layout.DecorationSprite(*resend, "Sprite_bg", kSpriteButton, {0, 0, 48, 48, 35});
    // The spinner is a child of the resend button, drawn one depth above its ground, so only the
    // mark turns and not the button.
    ScriptBehaviour* spinner = layout.Sprite("ChatBase/SendingMsg/resend/Sprite", kSpriteWhite, {0, 0, 24, 24, 36});
    if (spinner == nullptr)
        return false;
    // Off until a resend spins it.
    auto* spin = AddWidgetScript<Game::TweenRotation360>(prefab, *spinner->GetGameObject(), components);
    if (spin == nullptr)
        return false;
    // Takes out the tween that AddWidgetScript has just added, so the enabling loop at the end
    // passes it over. This has to come after the null test and before anything else is recorded,
    // or another script would be dropped and stay off.
    components.pop_back();
    return true;
}

} // namespace

GameObject* AddClanTimeLinePrefab(DemoContent& prefab) {
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    GameObject* root = prefab.AddGameObject("ClanTimeLine");
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* controller = prefab.AddScript(*root, Game::kClanAssemblyName, "", "UIClanTimeLine");
    if (panel == nullptr || controller == nullptr || !ClanArt::AddClanArt(prefab, *root, art))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = kChatDepth;
    components.insert(components.end(), {panel, controller});
    MenuScreenContent content(prefab, components);
    Game::ScreenBuilder builder(content, *root, Game::kUIClanTimeLineScreen,
                                *reinterpret_cast<ScriptBehaviourLayout*>(controller->GetInstance()));
    LobbyLayout layout(prefab, builder, content, art, components);
    // The player's own lines on the buttons' orange, the others' on the panels' grey.
    PlaceRow(layout, "Templates/OtherMsg", kSpriteDialog);
    PlaceRow(layout, "Templates/MyMsg", kSpriteButton);
    // Its right edge on the clan screen's, which stands within the narrowest window.
    // Framed, as its ground is the clan screen's.
    if (GameObject* chat = layout.Place("ChatBase", {(kClanScreenWidth - kChatWidth) / 2.0f - kChatFrame, 0})) {
        // At depth 29 it lies behind the ground at 30, so only the 6 wide border shows.
        layout.DecorationSprite(*chat, "Sprite_frame", kSpriteWhite,
                                {0, 0, kChatWidth + 2 * kChatFrame, kChatHeight + 2 * kChatFrame, 29, kChatFrameColour});
        layout.DecorationSprite(*chat, "Sprite_bg", kSpriteDialog, {0, 0, kChatWidth, kChatHeight, 30});
    }
    // A failure here is only remembered, so the remaining parts are still placed and can report
    // their own faults.
    bool made = PlaceList(layout, prefab, components);
    if (GameObject* waiting = layout.Place("ChatBase/Initializing"))
        layout.DecorationSprite(*waiting, "Sprite_mark", kSpriteWhite, {0, 0, 48, 48, 37, {0.6f, 0.6f, 0.6f, 1}});
    // Between the input and the send button.
    if (GameObject* sending = layout.Place("ChatBase/Sending", {kChatWidth / 2.0f - 140, -kChatHeight / 2.0f + 40}))
        layout.DecorationSprite(*sending, "Sprite_mark", kSpriteButton, {0, 0, 32, 32, 37});
    // The call stands left of the && so that it runs even when `made` is already false. The other
    // way round, an earlier failure would skip it.
    made = PlaceInput(layout, prefab, *controller, components) && made;
    made = PlaceSendingRow(layout, prefab, components) && made;
    // Finish is asked only when the three parts were made, and the root isn't activated on either
    // failure.
    if (!made || !builder.Finish())
        return nullptr;
    // Reaches the scripts recorded along the way, the panel and the controller first. The root is
    // activated only after this, so it comes up with its scripts already on.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    root->SetActive(true);
    return root;
}

} // namespace Orvex
