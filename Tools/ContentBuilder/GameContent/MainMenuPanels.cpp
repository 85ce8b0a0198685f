#include "Tools/ContentBuilder/GameContent/MainMenuPanels.h"

#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/ShopPanel.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

namespace Orvex {
namespace {

using DemoData::WidgetLook;

// Above every screen the main menu shows and the request-error pop-up, below the loading cover; and
// within the depths whose panels' draw calls keep queues of their own (below 200), so that the
// pop-up's texts draw over its background.
constexpr int32_t kPopupDepth = 190;
constexpr WidgetLook kBackground{0, 0, 460, 300, 1};
constexpr WidgetLook kButton{0, -100, 140, 56, 2};

class PopupBuilder {
public:
    PopupBuilder(DemoContent& content, ScriptBehaviour& manager, const DemoData::TitleArt& art,
                 std::vector<ScriptBehaviour*>& components)
        : m_Content(content), m_Manager(manager), m_Art(art), m_Components(components) {}

    // A form of the pop-up, hidden, its background drawn; the manager's field refers to it.
    GameObject* Form(GameObject& parent, const char* name, const char* field) {
        GameObject* form = m_Content.AddGameObject(name, &parent);
        ScriptBehaviour* background = Widget(*form, "Sprite_bg", "UISprite");
        if (background == nullptr || !DemoContent::SetScriptReference(m_Manager, field, *form))
            return nullptr;
        DemoData::DressSprite(*background, m_Art, DemoData::kSpriteDialog, kBackground);
        return form;
    }
    bool Label(GameObject& parent, const char* name, const char* field, const WidgetLook& look) {
        ScriptBehaviour* label = Widget(parent, name, "UILabel");
        if (label == nullptr || !DemoContent::SetScriptReference(m_Manager, field, *label))
            return false;
        DemoData::DressLabel(*label, m_Art, "", 24, look);
        return true;
    }
    // A button sending the manager's method, with its caption label in the manager's field.
    bool Button(GameObject& parent, const char* name, const char* method, const char* captionField, float x) {
        ScriptBehaviour* button = Widget(parent, name, "UIButton");
        if (button == nullptr)
            return false;
        GameObject& object = *button->GetGameObject();
        ScriptBehaviour* sprite = Widget(object, "Sprite_bg", "UISprite");
        if (sprite == nullptr || !DemoData::AddTouchBox(m_Content, object, kButton.width, kButton.height))
            return false;
        object.GetTransformComponent()->SetLocalPosition(Vector3f(x, kButton.y, 0.0f));
        DemoData::DressSprite(*sprite, m_Art, DemoData::kSpriteButton, {0, 0, kButton.width, kButton.height, 3});
        Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*button).onClick,
                                       OrvexEngine::ScriptBehaviour(&DemoData::LayoutOf<ScriptBehaviourLayout>(m_Manager)),
                                       method);
        return captionField == nullptr ||
               Label(object, "Label", captionField, {0, 14, 120, 28, 4, DemoData::kTextColor});
    }

private:
    ScriptBehaviour* Widget(GameObject& parent, const char* name, const char* widgetClass) {
        return DemoData::AddWidget(m_Content, parent, name, widgetClass, nullptr, nullptr, &m_Components);
    }

    DemoContent& m_Content;
    ScriptBehaviour& m_Manager;
    const DemoData::TitleArt& m_Art;
    std::vector<ScriptBehaviour*>& m_Components;
};

bool AddPopupForms(PopupBuilder& popup, GameObject& root) {
    constexpr WidgetLook kTitle{0, 120, 400, 28, 2, DemoData::kTextColor};
    constexpr WidgetLook kDesc{0, 20, 400, 120, 2, DemoData::kTextColor};
    GameObject* single = popup.Form(root, "SinglePopup", "goSinglePopup");
    GameObject* choose = popup.Form(root, "ChoosePopup", "goChoosePopup");
    if (single == nullptr || choose == nullptr)
        return false;
    const bool made = popup.Label(*single, "Label_title", "labelSingleTitle", kTitle) &&
                      popup.Label(*single, "Label_desc", "labelSingleDesc", kDesc) &&
                      popup.Button(*single, "Button", "PushSinglePopupBtn", "labelSingleButton", 0) &&
                      popup.Button(*single, "Button_close", "PushPopupCloseBtn", nullptr, 200) &&
                      popup.Label(*choose, "Label_title", "labelChooseTitle", kTitle) &&
                      popup.Label(*choose, "Label_desc", "labelChooseDesc", kDesc) &&
                      popup.Button(*choose, "Button_left", "PushChoosePopupLeftBtn", "labelChooseLeftButton", -90) &&
                      popup.Button(*choose, "Button_right", "PushChoosePopupRightBtn", "labelChooseRightButton", 90) &&
                      popup.Button(*choose, "Button_close", "PushPopupCloseBtn", nullptr, 200);
    // Each form shows only while it is open.
    single->SetActive(false);
    choose->SetActive(false);
    return made;
}

} // namespace

bool AddMainMenuPanels(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    GameObject* popupRoot = content.AddGameObject("Panel-Popup", &camera);
    GameObject* shopRoot = content.AddGameObject("Panel-Shop", &camera);
    ScriptBehaviour* panel = content.AddScript(*popupRoot, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* manager = content.AddScript(*popupRoot, Game::kRaceResultsAssemblyName, "", "PopupUIManager");
    ScriptBehaviour* shop = content.AddScript(*shopRoot, Game::kShopAssemblyName, "", "ShopUIManager");
    DemoData::TitleArt art;
    if (panel == nullptr || manager == nullptr || shop == nullptr || !DemoData::AddTitleArt(content, *popupRoot, art) ||
        !DemoContent::SetScriptField(*panel, "depth", kPopupDepth))
        return false;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, manager, shop});
    PopupBuilder popup(content, *manager, art, components);
    if (!AddPopupForms(popup, *popupRoot) || !AddShopPanel(content, *shopRoot, *shop, components))
        return false;
    popupRoot->SetActive(true);
    shopRoot->SetActive(true);
    return true;
}

} // namespace Orvex
