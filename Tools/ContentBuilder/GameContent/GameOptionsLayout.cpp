// Tools/ContentBuilder/GameContent/GameOptionsLayout.cpp
#include "Tools/ContentBuilder/GameContent/GameOptionsLayout.h"

#include "Assets/lobby/GameOptionsUIScreen.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui/UIWidget.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/PopupPanel.h"

#include <iterator>
#include <string>

namespace Orvex {
// Named apart from the lobby's layout helpers, which share its unity source.
namespace game_options_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;
using DemoData::LayoutOf;

// Over the lobby and under the common pop-up, which the screen opens over itself.
constexpr int32_t kOptionsDepth = 150;
// Ten above the options' own depth, so that the nickname pop-up lies over the screen that opens
// it.
constexpr int32_t kNickNameDepth = 160;
// Toggles that share a group exclude one another. Tabs, views and languages each have their own
// number, so a choice in one row does not clear another; toggles that stand alone pass group 0.
constexpr int32_t kTabGroup = 31;
constexpr int32_t kViewGroup = 32;
constexpr int32_t kLanguageGroup = 33;
constexpr int32_t kButtonWidth = 120;
constexpr int32_t kButtonHeight = 44;
constexpr int32_t kSliderWidth = 240;
// Far taller than the 12 high track, so that a finger need not hit the thin bar itself.
constexpr int32_t kSliderTouchHeight = 40;
constexpr ColorLayout kOffColor{0.6f, 0.6f, 0.6f, 1.0f};
constexpr ColorLayout kDim{0, 0, 0, 0.55f};
constexpr ColorLayout kFrameColor{0.22f, 0.3f, 0.45f, 1};
constexpr int32_t kDimWidth = 2048;
constexpr int32_t kDimHeight = 1536;
// The frame is 12 wider and 12 higher than the 900 by 560 ground drawn in PlacePanel, which leaves
// 6 showing on each side. Change both sizes together.
constexpr int32_t kFrameWidth = 912;
constexpr int32_t kFrameHeight = 572;

// The options' atlas: the title atlas's sprites, so that the layout's plain sprites keep their
// places, then the control modes' previews, the arrows between them and a chosen toggle's mark, each
// drawn.
constexpr const char* kOptionsSprites[] = {kSpriteWhite,        kSpriteButton,       kSpriteDialog,
                                           "comm_popup_notice", "comm_popup_non",    "opt_control_wheel",
                                           "opt_control_arrow", "opt_control_slider", "opt_arrow_prev",
                                           "opt_arrow_next",    "opt_toggle_on"};
// Cells are matched to kOptionsSprites by position. The assertion below compares only the counts,
// so a sprite inserted in the middle needs its cell at the same place. The arrows and the toggle's
// mark are white, so a tint laid on them shows as its own colour.
constexpr UIArtColor kOptionsCells[] = {{255, 255, 255, 255}, {240, 150, 40, 255}, {226, 230, 238, 255},
                                        {240, 200, 40, 255},  {150, 150, 160, 255}, {30, 36, 52, 255},
                                        {30, 36, 52, 255},    {30, 36, 52, 255},    {255, 255, 255, 255},
                                        {255, 255, 255, 255}, {255, 255, 255, 255}};
static_assert(std::size(kOptionsSprites) == std::size(kOptionsCells), "one cell a sprite");

// The languages go by their own names, which no language's texts change.
const char* const kLanguageCaptions[] = {"Korean", "Chinese", "Japanese", "English", "Français",
                                         "Deutsch", "Italiano", "Español", "Chinese (TW)"};

// A caption's text key, or a name that stays as it is.
struct Caption {
    const char* text;
    // True by default, so {"OPTION_FAQ"} is looked up as a key, while {"Google", false} keeps its
    // text in every language.
    bool localized = true;
};

// Builds the controls this screen repeats on top of the lobby's layout helpers, and points their
// events at the one screen script. It holds the layout and the screen by reference, so both must
// outlive it. Toggle and Slider return null when a needed piece could not be made, which the Place
// functions below turn into their result.
class OptionsLayout {
public:
    OptionsLayout(LobbyLayout& layout, ScriptBehaviour& screen) : m_Layout(layout), m_Screen(screen) {}

    // The method of the screen the widget's list calls by name.
    void Calls(ScriptBehaviour* widget, Game::EventDelegate::List*& list, const char* method) {
        // The method is kept as text, so renaming it on the screen without changing the string
        // here still compiles and only the call is lost. A null widget adds nothing to the list.
        if (widget != nullptr)
            Game::EventDelegate::AddStored(list, OrvexEngine::ScriptBehaviour(&LayoutOf<ScriptBehaviourLayout>(m_Screen)),
                                           method);
    }
    // A toggle of the group captioned by its text's key (a language by its own name), its change
    // calling the method when one is named.
    ScriptBehaviour* Toggle(const char* path, const Caption& caption, float x, float y, int32_t group,
                            bool startsActive, const char* method) {
        ScriptBehaviour* toggle = m_Layout.Widget(path, {x, y, float(kButtonWidth), float(kButtonHeight)});
        if (toggle == nullptr)
            return nullptr;
        GameObject& object = *toggle->GetGameObject();
        ScriptBehaviour* ground = m_Layout.DecorationSprite(
            object, "Sprite_bg", kSpriteButton, {0, 0, kButtonWidth, kButtonHeight, 2, kOffColor});
        // The mark's centre is -120 / 2 + 9 = -51. At 10 wide it spans -56 to -46, which leaves 4
        // between it and the button's left edge at -60.
        ScriptBehaviour* mark = m_Layout.DecorationSprite(object, "Sprite_on", "opt_toggle_on",
                                                          {-kButtonWidth / 2 + 9, 0, 10, 10, 3});
        // The caption's text starts right of the mark; the longest language name still ends inside.
        ScriptBehaviour* label = m_Layout.DecorationLabel(object, "Label_caption", caption.text, 15,
                                                          {2, 0, kButtonWidth - 24, 18, 3, kTextColor});
        // A fixed caption skips this step and keeps the text it was drawn with; a keyed one that
        // cannot be localized fails the whole toggle.
        if (caption.localized && !m_Layout.Localize(label, caption.text))
            return nullptr;
        auto& layout = LayoutOf<Game::UIToggle>(*toggle);
        layout.group = group;
        layout.startsActive = startsActive;
        if (ground == nullptr || mark == nullptr ||
            !DemoData::AddTouchBox(m_Layout.Prefab(), object, kButtonWidth, kButtonHeight))
            return nullptr;
        // The toggle shows this widget only while it is on, so the ground stays visible in both
        // states and just the mark comes and goes.
        layout.activeSprite = &LayoutOf<Game::UIWidget>(*mark);
        if (method != nullptr)
            Calls(toggle, layout.onChange, method);
        return toggle;
    }
    // A slider captioned by its text's key. Its own track is the widget a press or drag is measured
    // on, under a box that takes them; its fill shows the value.
    ScriptBehaviour* Slider(const char* path, const char* caption, float x, float y, const char* method) {
        ScriptBehaviour* slider = m_Layout.Widget(path, {x, y});
        if (slider == nullptr)
            return nullptr;
        GameObject& object = *slider->GetGameObject();
        // The sprite goes on the slider's own object, not on a child, because the press is
        // measured on that object's widget.
        ScriptBehaviour* track = m_Layout.Prefab().AddScript(object, Game::kUIAssemblyName, "", "UISprite");
        if (track == nullptr || !DemoData::AddTouchBox(m_Layout.Prefab(), object, kSliderWidth, kSliderTouchHeight))
            return nullptr;
        // The track is added through the prefab instead of a layout helper, so it has to be put
        // among the components by hand.
        m_Layout.Components().push_back(track);
        // The track shares the slider's object, so its look repeats the slider's x and y. The fill
        // below is a separate object under it and therefore stands at 0, 0.
        DemoData::DressSprite(*track, m_Layout.Art(), kSpriteWhite, {x, y, kSliderWidth, 12, 2, kOffColor});
        ScriptBehaviour* fill = m_Layout.DecorationSprite(object, "Sprite_fill", kSpriteWhite,
                                                          {0, 0, kSliderWidth, 12, 3, kFrameColor});
        // Centred at -200 and 140 wide, the caption ends at -130, 10 short of the track's left
        // edge at -120.
        ScriptBehaviour* label = m_Layout.DecorationLabel(object, "Label_caption", caption, 16,
                                                          {-200, 0, 140, 18, 3, kTextColor});
        if (fill == nullptr || !m_Layout.Localize(label, caption))
            return nullptr;
        // The fill has the track's full size and lies one depth above it, so a full value covers
        // the track exactly and a lower one uncovers its off colour.
        LayoutOf<Game::UIProgressBar>(*slider).foregroundWidget = &LayoutOf<Game::UIWidget>(*fill);
        if (method != nullptr)
            Calls(slider, LayoutOf<Game::UIProgressBar>(*slider).onChange, method);
        return slider;
    }
    // A button captioned by its text's key (the Google row by the service's name).
    void Button(const char* path, const Caption& caption, float x, float y) {
        // Only the look and the caption are made here; no handler is attached, so a button whose
        // tap the layout must wire is built separately, as the nickname button is.
        if (GameObject* button = m_Layout.Place(path, {x, y, float(kButtonWidth), float(kButtonHeight)})) {
            m_Layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, kButtonWidth, kButtonHeight, 2});
            ScriptBehaviour* label = m_Layout.DecorationLabel(*button, "Label_caption", caption.text, 16,
                                                              {0, 0, kButtonWidth - 12, 18, 3, kTextColor});
            if (caption.localized)
                m_Layout.Localize(label, caption.text);
        }
    }
    LobbyLayout& Layout() { return m_Layout; }

private:
    LobbyLayout& m_Layout;
    ScriptBehaviour& m_Screen;
};

// The account tab. Its group is set 40 below the panel's centre and its children are placed
// relative to the group, so a label at 180 stands at 140 in the panel.
bool PlaceCommon(OptionsLayout& options) {
    LobbyLayout& layout = options.Layout();
    layout.Place("Panel-Options/Common", {0, -40});
    layout.Label("Panel-Options/Common/Label_playerID", "", 20, {-300, 180, 200, 22, 3, kTextColor});
    layout.Label("Panel-Options/Common/Label_nickname", "", 20, {-300, 140, 160, 22, 3, kTextColor});
    // The nickname button: the screen places it after the name and calls ShowNickNamePopup on its tap.
    ScriptBehaviour* nickname = layout.Widget("Panel-Options/Common/Button_nickname", {-70, 140});
    layout.Sprite("Panel-Options/Common/Button_nickname/Background", kSpriteButton, {0, 0, kButtonWidth, 36, 3});
    // The box has the background's 120 by 36, so that the area that takes the tap is the area that
    // is seen. The caption is drawn at depth 4 to stay over the background's 3.
    if (nickname == nullptr || !DemoData::AddTouchBox(layout.Prefab(), *nickname->GetGameObject(), kButtonWidth, 36) ||
        !layout.Localize(layout.DecorationLabel(*nickname->GetGameObject(), "Label_caption", "", 16,
                                                {0, 0, kButtonWidth - 12, 18, 4, kTextColor}),
                         "POPUP_NICKNAME_CHANGE_TITLE"))
        return false;
    options.Calls(nickname, LayoutOf<Game::UIButton>(*nickname).onClick, "ShowNickNamePopup");
    layout.Place("Panel-Options/Common/Languages", {-260, 60});
    bool placed = true;
    // Each index reads kLanguageCaptions, so that table needs at least kLanguageCount names, in
    // the order of the toggles' numbers. The paths count from 1 while the index counts from 0.
    for (int32_t at = 0; at < Game::GameOptionsUIManager::kLanguageCount; ++at) {
        const std::string path = "Panel-Options/Common/Languages/Toggle_" + std::to_string(at + 1);
        // Five toggles a row, 130 apart and 52 down, which leaves gaps of 10 and 8 round a 120 by
        // 44 button. Index 7 gives x = 2 * 130 = 260 and y = -52. None starts chosen. The toggle
        // is made before placed is tested, so one failure does not skip the rest.
        placed = options.Toggle(path.c_str(), {kLanguageCaptions[at], false}, float(at % 5 * 130),
                                float(-(at / 5) * 52), kLanguageGroup, false, "OnLanguageChange") != nullptr &&
                 placed;
    }
    layout.Place("Panel-Options/Common/Push", {0, -80});
    // The four buttons of this row stand 130 apart from -260 to 130, so 10 is left between
    // neighbours.
    options.Button("Panel-Options/Common/Facebook", {"", false}, -260, -140);
    layout.Caption("Panel-Options/Common/Facebook/Label", "", 16, {0, 0, kButtonWidth - 12, 18, 4, kTextColor});
    options.Button("Panel-Options/Common/Google", {"Google", false}, -130, -140);
    options.Button("Panel-Options/Common/Button_question", {"OPTION_FAQ"}, 0, -140);
    options.Button("Panel-Options/Common/Button_leave", {"OPTION_LEAVE"}, 130, -140);
    return placed;
}

// The controls tab: the view choice, the control mode with its arrows, previews and sensitivity,
// then the two switches. A failed toggle or slider is remembered in placed while the others are
// still made.
bool PlaceControls(OptionsLayout& options) {
    LobbyLayout& layout = options.Layout();
    layout.Place("Panel-Options/Controls", {0, -40});
    // The top view starts chosen and the one behind does not, so the group opens with exactly one
    // choice.
    bool placed = options.Toggle("Panel-Options/Controls/Toggle_top", {"OPTION_VIEW_TOP"}, -300, 180, kViewGroup, true,
                                 "OnCamearaTop") != nullptr;
    placed = options.Toggle("Panel-Options/Controls/Toggle_behind", {"OPTION_VIEW_BEHIND"}, -170, 180, kViewGroup, false,
                            "OnCamearaBehind") != nullptr && placed;
    // The view samples' pictures come with the game's art; here they stand empty.
    for (const char* path : {"Panel-Options/Controls/Texture_top", "Panel-Options/Controls/Texture_behind"})
        layout.Place(path, {200, 140});
    // The arrows, previews and sensitivity slider lie under this group, so moving it moves them
    // together. The slider's 0, -60 comes to -120, -20 in the controls' group.
    layout.Place("Panel-Options/Controls/ControlMode", {-120, 40});
    // The arrows are their buttons' pictures, which the screen tints as the mode can go their way.
    options.Button("Panel-Options/Controls/ControlMode/Button_pre", {"", false}, -180, 0);
    layout.Sprite("Panel-Options/Controls/ControlMode/Button_pre/Arrow", "opt_arrow_prev", {0, 0, 28, 28, 4});
    options.Button("Panel-Options/Controls/ControlMode/Button_next", {"", false}, 180, 0);
    layout.Sprite("Panel-Options/Controls/ControlMode/Button_next/Arrow", "opt_arrow_next", {0, 0, 28, 28, 4});
    const struct {
        const char* path;
        const char* preview;
    } modes[] = {{"Panel-Options/Controls/ControlMode/Wheel", "opt_control_wheel"},
                 {"Panel-Options/Controls/ControlMode/Arrow", "opt_control_arrow"},
                 {"Panel-Options/Controls/ControlMode/Slider", "opt_control_slider"}};
    // The previews are given no position of their own, so the three share one spot at the middle
    // of the mode group, between the arrows at -180 and 180.
    for (const auto& mode : modes)
        if (GameObject* preview = layout.Place(mode.path))
            layout.DecorationSprite(*preview, "Sprite_preview", mode.preview, {0, 0, 200, 60, 2});
    placed = options.Slider("Panel-Options/Controls/ControlMode/Slider_sensitivity", "OPTION_SENSITIVITY", 0, -60,
                             "OnSensitivityChange") !=
                 nullptr && placed;
    // Group 0 leaves this switch and the next independent, so both can be on at once. No method is
    // named, so a change calls nothing on the screen through their lists.
    placed = options.Toggle("Panel-Options/Controls/Toggle_flip", {"OPTION_FLIP"}, -300, -140, 0, false, nullptr) != nullptr &&
             placed;
    return options.Toggle("Panel-Options/Controls/Toggle_mph", {"OPTION_MPH"}, -170, -140, 0, false, nullptr) != nullptr &&
           placed;
}

// The sound tab. The chain stops at the first control that fails, so the ones after it are not
// made. The volume sliders name no method, while the mutes each call one. A slider's track ends at
// -60 + 120 = 60, well clear of its mute button, which begins at 140.
bool PlaceSound(OptionsLayout& options) {
    options.Layout().Place("Panel-Options/Sound", {0, -40});
    return options.Slider("Panel-Options/Sound/Slider_bgm", "OPTION_MUSIC", -60, 120, nullptr) != nullptr &&
           options.Slider("Panel-Options/Sound/Slider_sound", "OPTION_EFFECTS", -60, 40, nullptr) != nullptr &&
           options.Toggle("Panel-Options/Sound/Mute_bgm", {"OPTION_MUTE"}, 200, 120, 0, false, "OnBGMMute") != nullptr &&
           options.Toggle("Panel-Options/Sound/Mute_sound", {"OPTION_MUTE"}, 200, 40, 0, false, "OnSoundMute") != nullptr;
}

// The pop-up's path lies beside Panel-Options, not under it, and it gets a ground and depth of its
// own, so it does not depend on which tab is showing.
bool PlaceNickNamePopup(OptionsLayout& options) {
    LobbyLayout& layout = options.Layout();
    GameObject* popup = layout.Place("Panel-NickName");
    if (popup == nullptr || !layout.PopupGround(*popup, 460, 300, 2, kNickNameDepth))
        return false;
    ScriptBehaviour* input = layout.Widget("Panel-NickName/Input", {0, 40});
    ScriptBehaviour* text = layout.Label("Panel-NickName/Input/Label", "", 22, {0, 12, 300, 26, 4, kTextColor});
    // The input is tied to its text through the field named "label", and the touch box matches the
    // 320 by 40 field drawn below, so a press anywhere on the visible field reaches the input.
    if (input == nullptr || text == nullptr || !DemoData::AddTouchBox(layout.Prefab(), *input->GetGameObject(), 320, 40) ||
        !DemoContent::SetScriptReference(*input, "label", *text))
        return false;
    layout.DecorationSprite(*input->GetGameObject(), "Sprite_field", kSpriteWhite, {0, 0, 320, 40, 3});
    layout.Label("Panel-NickName/Label_warning", "", 18, {0, 110, 420, 40, 4, kTextColor});
    layout.Label("Panel-NickName/Label_cost", "", 18, {0, -30, 200, 20, 4, kTextColor});
    options.Button("Panel-NickName/Button_ok", {"OK"}, -80, -100);
    options.Button("Panel-NickName/Button_close", {"OPTION_CLOSE"}, 80, -100);
    return true;
}

// Makes the ground that the three tabs stand on, with the tab toggles and the close button. Depths
// run from the dim at -2 through the frame at -1 and the ground at 1 to the controls from 2 up, so
// each layer covers the one before it.
bool PlacePanel(OptionsLayout& options) {
    LobbyLayout& layout = options.Layout();
    GameObject* panel = layout.Place("Panel-Options");
    if (panel == nullptr)
        return false;
    // A panel of its own over the lobby: a dim wider than any window under a framed ground, so
    // that the lobby's buttons no longer show through beside the options' own.
    layout.DecorationSprite(*panel, "Sprite_dim", kSpriteWhite, {0, 0, kDimWidth, kDimHeight, -2, kDim});
    // The frame a ring round the ground, as a pop-up's is.
    DemoData::ForEachFrameSide(kFrameWidth, kFrameHeight, DemoData::kPopupFrameRing, -1, kFrameColor,
                               [&](const char* name, const DemoData::WidgetLook& look) {
                                   layout.DecorationSprite(*panel, name, kSpriteWhite, look);
                               });
    layout.DecorationSprite(*panel, "Sprite_bg", kSpriteDialog, {0, 0, 900, 560, 1});
    // The result is kept, so the close button is still placed when a tab fails. The account tab
    // alone starts chosen.
    const bool tabs =
        options.Toggle("Panel-Options/Tab_common", {"OPTION_TAB_ACCOUNT"}, -260, 240, kTabGroup, true, "OnCommonlTab") != nullptr &&
        options.Toggle("Panel-Options/Tab_controls", {"OPTION_TAB_CONTROLS"}, -130, 240, kTabGroup, false, "OnControlTab") != nullptr &&
        options.Toggle("Panel-Options/Tab_sound", {"OPTION_TAB_SOUND"}, 0, 240, kTabGroup, false, "OnSoundTab") != nullptr;
    // The close button's caption is described, so that its language can be read.
    GameObject* close = layout.Place("Panel-Options/Button_close", {360, 240, float(kButtonWidth), float(kButtonHeight)});
    if (close == nullptr)
        return false;
    layout.DecorationSprite(*close, "Sprite_bg", kSpriteButton, {0, 0, kButtonWidth, kButtonHeight, 2});
    // The caption is localized before tabs is tested, so a failed tab does not leave the close
    // button without its text.
    return layout.Localize(layout.Label("Panel-Options/Button_close/Label_caption", "OPTION_CLOSE", 16,
                                         {0, 0, kButtonWidth - 12, 18, 3, kTextColor}),
                            "OPTION_CLOSE") &&
           tabs;
}

} // namespace game_options_layout

// Sets up the root with its panel and screen scripts and its art, then lets the Place functions
// fill it through the layout, and finally has the builder compare the result with the screen's
// description.
bool AddGameOptions(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    GameObject* root = content.AddGameObject("GameOptions", &camera);
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* screen = content.AddScript(*root, Game::kLobbyAssemblyName, "", "GameOptionsUIManager");
    DemoData::TitleArt art;
    // Both scripts are tested here because the lines below write into them. The art must also be
    // in place before the layout that draws from it is made.
    if (panel == nullptr || screen == nullptr ||
        !DemoData::AddCellArt(content, *root, art, "Options Atlas", game_options_layout::kOptionsSprites,
                              game_options_layout::kOptionsCells))
        return false;
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = game_options_layout::kOptionsDepth;
    // The panel and the screen were added straight through the content, so they are listed here by
    // hand.
    components.insert(components.end(), {panel, screen});
    MenuScreenContent screenContent(content, components);
    Game::ScreenBuilder builder(screenContent, *root, Game::kGameOptionsUIScreen,
                                DemoData::LayoutOf<ScriptBehaviourLayout>(*screen));
    LobbyLayout layout(content, builder, screenContent, art, components);
    using namespace game_options_layout;
    OptionsLayout options(layout, *screen);
    // PlacePanel comes first because it makes Panel-Options, under which the next three put their
    // groups. The chain stops at the first part that fails.
    const bool placed = PlacePanel(options) && PlaceCommon(options) && PlaceControls(options) && PlaceSound(options) &&
                        PlaceNickNamePopup(options);
    // Shown by the lobby's option button.
    root->SetActive(false);
    // Finish runs only when every part was placed; after a failed part the result is false without
    // it. The root is hidden either way.
    return placed && builder.Finish();
}

} // namespace Orvex
