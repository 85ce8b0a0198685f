// Tools/ContentBuilder/GameContent/HelpAndNoticePanels.cpp
#include "Tools/ContentBuilder/GameContent/HelpAndNoticePanels.h"

#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/UIRealTimeNotificationScreen.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/PopupPanel.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>

namespace Orvex {
// Named apart from the other panels' helpers, which share its unity source.
namespace help_notice_panels {

using DemoData::WidgetLook;

// Below the common pop-up (190), above the screens.
constexpr int32_t kHelpDepth = 180;
constexpr int32_t kNoticeDepth = 170;
constexpr int32_t kFontSize = 22;
// The window holds its title at the top, a page's line of text below it (the longest page draws
// about 640 units wide), and the arrows and counter at the bottom.
constexpr int32_t kHelpWidth = 760;
constexpr int32_t kHelpHeight = 440;
constexpr WidgetLook kArrowLook{0, 0, 56, 56, 3, {0.5f, 0.5f, 0.5f, 1}};
// The banner's strip over the lobby's top edge, between its player bar (top at 362) and the top of
// the 800 units every window shows, so that it covers none of the lobby; a notice slides down into
// it from its resting place above, which the strip's clip hides.
constexpr float kStripY = 381.0f;
constexpr int32_t kStripWidth = 1000;
constexpr int32_t kStripHeight = 34;
// Where the banner's script rests a notice in view, in its list's space.
constexpr float kItemInViewY = 339.0f;

class PanelBuilder {
public:
    PanelBuilder(DemoContent& content, const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components)
        : m_Content(content), m_Art(art), m_Components(components) {}

    ScriptBehaviour* Widget(GameObject& parent, const char* name, const char* widgetClass) {
        return DemoData::AddWidget(m_Content, parent, name, widgetClass, nullptr, nullptr, &m_Components);
    }
    bool Sprite(GameObject& parent, const char* name, const char* sprite, const WidgetLook& look) {
        ScriptBehaviour* widget = Widget(parent, name, "UISprite");
        if (widget != nullptr)
            DemoData::DressSprite(*widget, m_Art, sprite, look);
        return widget != nullptr;
    }
    // A label the owner's field refers to, when a field is named.
    bool Label(GameObject& parent, const char* name, ScriptBehaviour* owner, const char* field, const WidgetLook& look,
               const char* text = "") {
        ScriptBehaviour* label = Widget(parent, name, "UILabel");
        if (label == nullptr || (field != nullptr && !DemoContent::SetScriptReference(*owner, field, *label)))
            return false;
        DemoData::DressLabel(*label, m_Art, text, kFontSize, look);
        return true;
    }
    // A button's caption, in its middle.
    bool Caption(GameObject& button, const char* text, const WidgetLook& look) {
        ScriptBehaviour* label = Widget(button, "Label", "UILabel");
        if (label == nullptr)
            return false;
        DemoData::DressLabel(*label, m_Art, text, kFontSize, look);
        DemoData::CentreText(*label);
        return true;
    }
    // A button sending the owner's method, its object in the owner's field, its look the sprite
    // "Arrow" or a plain one.
    GameObject* Button(GameObject& parent, const char* name, ScriptBehaviour& owner, const char* method,
                       const char* field, const char* spriteName, const WidgetLook& at) {
        ScriptBehaviour* button = Widget(parent, name, "UIButton");
        if (button == nullptr)
            return nullptr;
        GameObject& object = *button->GetGameObject();
        object.GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, 0.0f));
        if (!Sprite(object, spriteName, DemoData::kSpriteButton, {0, 0, at.width, at.height, at.depth, at.color}) ||
            !DemoData::AddTouchBox(m_Content, object, static_cast<float>(at.width), static_cast<float>(at.height)) ||
            !DemoContent::SetScriptReference(owner, field, object))
            return nullptr;
        Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*button).onClick,
                                       OrvexEngine::ScriptBehaviour(&DemoData::LayoutOf<ScriptBehaviourLayout>(owner)),
                                       method);
        return &object;
    }

private:
    DemoContent& m_Content;
    const DemoData::TitleArt& m_Art;
    std::vector<ScriptBehaviour*>& m_Components;
};

// A panel object under the parent with its script, its panel handed back when asked; null when
// either is missing.
GameObject* AddPanel(DemoContent& content, GameObject& parent, const char* name, const char* assembly,
                     const char* script, int32_t depth, ScriptBehaviour*& controller,
                     std::vector<ScriptBehaviour*>& components, ScriptBehaviour** panelOut = nullptr) {
    GameObject* root = content.AddGameObject(name, &parent);
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    controller = content.AddScript(*root, assembly, "", script);
    if (panel == nullptr || controller == nullptr || !DemoContent::SetScriptField(*panel, "depth", depth))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, controller});
    if (panelOut != nullptr)
        *panelOut = panel;
    return root;
}

} // namespace help_notice_panels

bool AddHelpPopup(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    using namespace help_notice_panels;
    const std::string path = Game::MainMenuManager::kHelpPopupPath;
    ScriptBehaviour* help = nullptr;
    GameObject* root = AddPanel(content, camera, path.substr(path.rfind('/') + 1).c_str(), Game::kUICommonAssemblyName,
                                "UIHelp", kHelpDepth, help, components);
    DemoData::TitleArt art;
    if (root == nullptr || !DemoData::AddTitleArt(content, *root, art))
        return false;
    // A press beside the window reaches nothing behind it.
    ScriptBehaviour* modal = content.AddScript(*root, Game::kUIAssemblyName, "", "UIModal");
    if (modal == nullptr)
        return false;
    components.push_back(modal);
    PanelBuilder build(content, art, components);
    GameObject* page = content.AddGameObject("Page", root);
    page->SetActive(true);
    // A label draws its text from its box's top left corner.
    GameObject* close = nullptr;
    const bool made =
        DemoData::AddPopupPanel(content, *root, art, kHelpWidth, kHelpHeight, 1, components) &&
        build.Label(*root, "Label_title", help, "labelTitle", {-30, 185, 640, 30, 2, DemoData::kTextColor}) &&
        build.Label(*root, "Label_contents", help, "labelContents", {0, 30, 700, 240, 2, DemoData::kTextColor}) &&
        DemoContent::SetScriptReference(*help, "trPage", *page) &&
        build.Label(*page, "Label_page", help, "labelPage", {12, -170, 60, 26, 2, DemoData::kTextColor}) &&
        build.Button(*root, "Button_left", *help, "OnLeft", "trLeftArrow", "Arrow", {-120, -170, 56, 56, 3}) &&
        build.Button(*root, "Button_right", *help, "OnRight", "trRightArrow", "Arrow", {120, -170, 56, 56, 3}) &&
        (close = build.Button(*root, "Button_close", *help, "OnClose", "trClose", "Sprite_bg", {345, 185, 48, 48, 3})) !=
            nullptr &&
        build.Caption(*close, "X", {0, 0, 30, 26, 4, DemoData::kTextColor});
    root->SetActive(false);
    return made;
}

bool AddNoticeBanner(DemoContent& content, GameObject& lobby, std::vector<ScriptBehaviour*>& components) {
    using namespace help_notice_panels;
    ScriptBehaviour* banner = nullptr;
    ScriptBehaviour* panel = nullptr;
    GameObject* root = AddPanel(content, lobby, "Panel-RealTimeNotification", Game::kLobbyAssemblyName,
                                "UIRealTimeNotificationManager", kNoticeDepth, banner, components, &panel);
    DemoData::TitleArt art;
    if (root == nullptr || !DemoData::AddTitleArt(content, *root, art))
        return false;
    Game::UIPanel& strip = DemoData::LayoutOf<Game::UIPanel>(*panel);
    strip.clipping = true;
    strip.clipRange = {0, kStripY, float(kStripWidth), float(kStripHeight)};
    PanelBuilder build(content, art, components);
    GameObject* list = content.AddGameObject("MessageList", root);
    list->GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, kStripY - kItemInViewY, 0.0f));
    GameObject* item = content.AddGameObject("NoticeItem", root);
    // A label's box is centred on its x and its text starts at the box's left edge.
    const bool made = DemoContent::SetScriptReference(*banner, "goMessageList", *list) &&
                      DemoContent::SetScriptReference(*banner, "prefebItem", *item) &&
                      build.Sprite(*item, "Sprite_bg", DemoData::kSpriteDialog, {0, 0, kStripWidth, kStripHeight, 1}) &&
                      build.Label(*item, Game::UIRealTimeNotificationScreen::kItemLabel, nullptr, nullptr,
                                  {0, 0, kStripWidth - 20, 26, 2, DemoData::kTextColor});
    // The item is copied for each notice; the list shows while the banner runs.
    list->SetActive(false);
    item->SetActive(false);
    root->SetActive(true);
    return made;
}

} // namespace Orvex
