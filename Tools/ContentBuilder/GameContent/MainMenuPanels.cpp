/*
 * Builds the panels that hang under the main menu's camera: the common pop-up with its two forms,
 * the shop, and the car and user information pop-ups. AddMainMenuPanels makes the roots and their
 * manager scripts, then hands one component list to each builder in turn, so that the caller can
 * switch on the collected scripts together. For the pop-up, AddPopupForms joins a ScreenBuilder,
 * which places described paths, to a PopupLayout, which dresses what was placed. A failed step
 * ends the work with false, and what was made before it is not removed here.
 */
#include "Tools/ContentBuilder/GameContent/MainMenuPanels.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"

#include "Assets/shop/ShopScripts.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/CarInfoPopupPanel.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/PopupPanel.h"
#include "Tools/ContentBuilder/GameContent/ShopPanel.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <string>
#include <vector>

namespace Orvex {
namespace {

using DemoData::WidgetLook;

// Above every screen the main menu shows, below the request-error pop-up and the loading cover; and
// within the depths whose panels' draw calls keep queues of their own (below 200), so that the
// pop-up's texts draw over its background.
constexpr int32_t kPopupDepth = 190;
// The forms' panel holds their title, text, buttons and close, with a margin.
constexpr WidgetLook kBackground{0, 0, 460, 300, 1};

namespace P = Game::PopupUIScreen;

constexpr WidgetLook kTitle{0, 120, 400, 28, 2, DemoData::kTextColor};
// The one-button form's notice mark stands at the title's left, the title's text right of it.
constexpr WidgetLook kMark{-190, 120, 32, 32, 2};
// Centred on 20 and 360 wide, the title spans -160 to 200 and so clears the mark, which spans -206
// to -174. The plain title would start at -200 and run under it.
constexpr WidgetLook kMarkedTitle{20, 120, 360, 28, 2, DemoData::kTextColor};
// The text spans -40 to 80 in height, between the title's lower edge at 106 and the buttons' upper
// edge at -72. Moving or growing one of them means checking the others.
constexpr WidgetLook kDesc{0, 20, 400, 120, 2, DemoData::kTextColor};
constexpr WidgetLook kButton{0, -100, 140, 56, 2};
constexpr WidgetLook kClose{200, 120, 48, 48, 2};
constexpr Orvex::ColorLayout kPressedTint{0.6f, 0.6f, 0.6f, 1};

// The pop-up laid out from its description: where each described path stands and how it looks,
// the forms' and buttons' grounds being the layout's own.
class PopupLayout {
public:
    PopupLayout(DemoContent& content, MenuScreenContent& screens, Game::ScreenBuilder& builder,
                const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components)
        : m_Content(content), m_Screens(screens), m_Builder(builder), m_Art(art), m_Components(components) {}

    bool Form(const char* path) {
        GameObject* form = m_Builder.Place(path);
        // The form's frame grows with what it holds, a rect as the fitting finds it.
        return form != nullptr && DemoData::AddPopupPanel(m_Content, *form, m_Art, kBackground.width,
                                                          kBackground.height, kBackground.depth, m_Components,
                                                          DemoData::PopupFrame::Rect);
    }
    // False when the path can't be placed or the placed object has no script to dress.
    bool Label(const char* path, const WidgetLook& look, const char* text = "") {
        ScriptBehaviour* label = Widget(m_Builder.Place(path));
        if (label != nullptr)
            DemoData::DressLabel(*label, m_Art, text, 24, look);
        return label != nullptr;
    }
    // A button's caption, in the middle of its width.
    bool Caption(const char* path, const WidgetLook& look, const char* text) {
        ScriptBehaviour* label = Widget(m_Builder.Place(path));
        if (label != nullptr) {
            DemoData::DressLabel(*label, m_Art, text, 24, look);
            DemoData::CentreText(*label);
        }
        return label != nullptr;
    }
    bool Sprite(const char* path, const char* spriteName, const WidgetLook& look) {
        ScriptBehaviour* sprite = Widget(m_Builder.Place(path));
        if (sprite != nullptr)
            DemoData::DressSprite(*sprite, m_Art, spriteName, look);
        return sprite != nullptr;
    }
    // A button with its caption, and its pressed look where the description has one.
    bool Button(const char* path, const WidgetLook& look, bool pressed, const char* caption = "") {
        // The button's object takes the position, so its ground, pressed look and caption are all
        // placed around its own centre at 0, 0.
        GameObject* button = m_Builder.Place(path, {look.x, look.y, static_cast<float>(look.width),
                                                    static_cast<float>(look.height)});
        // The depths are fixed here whatever depth the look carries: ground 3, pressed look 4,
        // caption 5. The pressed look thus covers the ground but never the caption.
        if (button == nullptr || !Ground(*button, DemoData::kSpriteButton, {0, 0, look.width, look.height, 3}))
            return false;
        const std::string at = path;
        // The caption is 20 narrower than the button, leaving 10 on each side: 120 for a form's
        // 140 wide button, 28 for the 48 wide close.
        const bool captioned = Caption((at + "/Label").c_str(), {0, 0, look.width - 20, 28, 5, DemoData::kTextColor}, caption);
        // A button without a pressed look succeeds once its caption is made.
        return captioned && (!pressed || Sprite((at + "/Sprite_pressed").c_str(), DemoData::kSpriteButton,
                                                {0, 0, look.width, look.height, 4, kPressedTint}));
    }

private:
    // Passes a failed placement on as null, so that callers need a single check for both a missing
    // object and a missing script.
    ScriptBehaviour* Widget(GameObject* object) const { return object != nullptr ? m_Screens.ScriptOn(*object) : nullptr; }
    bool Ground(GameObject& parent, const char* spriteName, const WidgetLook& look) {
        ScriptBehaviour* ground =
            DemoData::AddWidget(m_Content, parent, "Sprite_bg", "UISprite", nullptr, nullptr, &m_Components);
        if (ground != nullptr)
            DemoData::DressSprite(*ground, m_Art, spriteName, look);
        return ground != nullptr;
    }

    // These are references, so what they name must outlive the layout. AddPopupForms declares its
    // layout last, after the screens and the builder, and so destroys it first.
    DemoContent& m_Content;
    MenuScreenContent& m_Screens;
    Game::ScreenBuilder& m_Builder;
    const DemoData::TitleArt& m_Art;
    std::vector<ScriptBehaviour*>& m_Components;
};

bool AddSingleForm(PopupLayout& popup, Game::ScreenBuilder& builder) {
    constexpr WidgetLook kGift{0, 60, 64, 64, 2, {0.9f, 0.7f, 0.2f, 1}};
    // The holders are only placed; they get no look of their own.
    for (const char* holder : {P::kTrophyHolder, P::kNormalHolder, P::kSingleCloseNon})
        builder.Place(holder);
    // The chain stops at the first piece that fails. The trophy and normal buttons share one rect,
    // and only the normal one has a pressed look.
    return popup.Form(P::kSingle) && popup.Label(P::kSingleTitle, kMarkedTitle) && popup.Label(P::kSingleDesc, kDesc) &&
           popup.Sprite(P::kGiftBox, DemoData::kSpriteWhite, kGift) &&
           popup.Sprite(P::kNoticeMark, "comm_popup_notice", kMark) && popup.Button(P::kTrophyButton, kButton, false) &&
           popup.Button(P::kNormalButton, kButton, true) && popup.Button(P::kSingleClose, kClose, true, "X");
}

bool AddChooseForm(PopupLayout& popup) {
    // With a width of 140, the left button spans -160 to -20 and the right one 20 to 160, which
    // leaves a gap of 40 between them.
    constexpr WidgetLook kLeft{-90, -100, 140, 56, 2};
    constexpr WidgetLook kRight{90, -100, 140, 56, 2};
    return popup.Form(P::kChoose) && popup.Label(P::kChooseTitle, kTitle) && popup.Label(P::kChooseDesc, kDesc) &&
           popup.Button(P::kLeftButton, kLeft, true) && popup.Button(P::kRightButton, kRight, true) &&
           popup.Button(P::kChooseClose, kClose, true, "X");
}

bool AddPopupForms(DemoContent& content, GameObject& root, ScriptBehaviour& manager, const DemoData::TitleArt& art,
                   std::vector<ScriptBehaviour*>& components) {
    MenuScreenContent screens(content, components);
    Game::ScreenBuilder builder(screens, root, Game::kPopupUIScreen, DemoData::LayoutOf<ScriptBehaviourLayout>(manager));
    PopupLayout popup(content, screens, builder, art, components);
    const bool made = AddSingleForm(popup, builder) && AddChooseForm(popup);
    // Finish stands first so that it runs even when a form failed; swapping the operands would
    // skip it in that case.
    return builder.Finish() && made;
}

} // namespace

bool AddMainMenuPanels(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    GameObject* popupRoot = content.AddGameObject("Panel-Popup", &camera);
    GameObject* shopRoot = content.AddGameObject("Panel-Shop", &camera);
    ScriptBehaviour* panel = content.AddScript(*popupRoot, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* manager = content.AddScript(*popupRoot, Game::kUICommonAssemblyName, "", "PopupUIManager");
    ScriptBehaviour* shop = content.AddScript(*shopRoot, Game::kShopAssemblyName, "", "ShopUIManager");
    DemoData::TitleArt art;
    // The three scripts are tested before anything dereferences them, and the art is filled in
    // before the forms that draw with it are built.
    if (panel == nullptr || manager == nullptr || shop == nullptr || !DemoData::AddTitleArt(content, *popupRoot, art) ||
        !DemoContent::SetScriptField(*panel, "depth", kPopupDepth))
        return false;
    DemoData::SetPanelShown(*panel);
    // The panel and the managers join the list ahead of the widgets that the calls below append.
    components.insert(components.end(), {panel, manager, shop});
    if (!AddPopupForms(content, *popupRoot, *manager, art, components) ||
        !AddShopPanel(content, *shopRoot, *shop, components))
        return false;
    // The roots are switched on only after the pop-up's forms and the shop are complete; an
    // earlier failure returns with them untouched.
    popupRoot->SetActive(true);
    shopRoot->SetActive(true);
    // Car collection and car reveal
    return AddCarInfoPopupPanel(content, camera, components) && AddUserInfoPopupPanel(content, camera, components);
}

} // namespace Orvex
