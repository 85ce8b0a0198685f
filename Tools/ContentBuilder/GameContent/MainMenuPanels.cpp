#include "Tools/ContentBuilder/GameContent/MainMenuPanels.h"

#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

namespace Orvex {
namespace {

using DemoData::WidgetLook;

// Above every screen the main menu shows and the request-error pop-up, below the loading cover; and
// within the depths whose panels' draw calls keep queues of their own (below 200), so that the
// pop-up's texts draw over its background.
constexpr int32_t kPopupDepth = 190;
constexpr WidgetLook kBackground{0, 0, 460, 300, 1};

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
    // A label, in the manager's field when one is named.
    bool Label(GameObject& parent, const char* name, const char* field, const WidgetLook& look, const char* text = "") {
        ScriptBehaviour* label = Widget(parent, name, "UILabel");
        if (label == nullptr || (field != nullptr && !DemoContent::SetScriptReference(m_Manager, field, *label)))
            return false;
        DemoData::DressLabel(*label, m_Art, text, 24, look);
        return true;
    }
    // A sprite, in the manager's field when one is named.
    ScriptBehaviour* Sprite(GameObject& parent, const char* name, const char* field, const char* spriteName,
                            const WidgetLook& look) {
        ScriptBehaviour* sprite = Widget(parent, name, "UISprite");
        if (sprite == nullptr || (field != nullptr && !DemoContent::SetScriptReference(m_Manager, field, *sprite)))
            return nullptr;
        DemoData::DressSprite(*sprite, m_Art, spriteName, look);
        return sprite;
    }
    // An object below the form that only holds others.
    GameObject& Holder(GameObject& parent, const char* name) {
        GameObject* holder = m_Content.AddGameObject(name, &parent);
        holder->SetActive(true);
        return *holder;
    }
    // A button sending the manager's method, with its caption "Label" and its pressed look, hidden,
    // in the manager's field when one is named.
    bool Button(GameObject& parent, const char* name, const char* method, const char* pressedField,
                const WidgetLook& look, const char* caption = "") {
        ScriptBehaviour* button = Widget(parent, name, "UIButton");
        if (button == nullptr)
            return false;
        GameObject& object = *button->GetGameObject();
        if (Sprite(object, "Sprite_bg", nullptr, DemoData::kSpriteButton, {0, 0, look.width, look.height, 3}) ==
                nullptr ||
            !DemoData::AddTouchBox(m_Content, object, look.width, look.height))
            return false;
        object.GetTransformComponent()->SetLocalPosition(Vector3f(look.x, look.y, 0.0f));
        Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*button).onClick,
                                       OrvexEngine::ScriptBehaviour(&DemoData::LayoutOf<ScriptBehaviourLayout>(m_Manager)),
                                       method);
        if (!Label(object, "Label", nullptr, {0, 14, look.width - 20, 28, 5, DemoData::kTextColor}, caption))
            return false;
        if (pressedField == nullptr)
            return true;
        constexpr Orvex::ColorLayout kPressedTint{0.6f, 0.6f, 0.6f, 1};
        ScriptBehaviour* pressed = Sprite(object, "Sprite_pressed", pressedField, DemoData::kSpriteButton,
                                          {0, 0, look.width, look.height, 4, kPressedTint});
        if (pressed == nullptr)
            return false;
        pressed->GetGameObject()->SetActive(false);
        return true;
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

bool AddSingleForm(PopupBuilder& popup, GameObject& single) {
    constexpr WidgetLook kTitle{0, 120, 400, 28, 2, DemoData::kTextColor};
    constexpr WidgetLook kDesc{0, 20, 400, 120, 2, DemoData::kTextColor};
    constexpr WidgetLook kMark{-190, 120, 32, 32, 2, {0.9f, 0.3f, 0.2f, 1}};
    constexpr WidgetLook kGift{0, 60, 64, 64, 2, {0.9f, 0.7f, 0.2f, 1}};
    constexpr WidgetLook kButton{0, -100, 140, 56, 2};
    constexpr WidgetLook kClose{200, 120, 48, 48, 2};
    GameObject& trophy = popup.Holder(single, "TrophyBtn");
    GameObject& normal = popup.Holder(single, "NormalBtn");
    GameObject& closeNon = popup.Holder(single, "Button-Close-Non");
    const bool made = popup.Label(single, "Label-Title", nullptr, kTitle) &&
                      popup.Label(single, "Label-Desc", nullptr, kDesc) &&
                      popup.Sprite(single, "Sprite_gift_box", nullptr, DemoData::kSpriteWhite, kGift) != nullptr &&
                      popup.Sprite(single, "Sprite_exclamation_mark", nullptr, DemoData::kSpriteWhite, kMark) != nullptr &&
                      popup.Button(trophy, "Button-Trophy", "ClickSingleBtn", nullptr, kButton) &&
                      popup.Button(normal, "Button", "ClickSingleBtn", "m_spSingleOkButton_Pressed", kButton) &&
                      popup.Button(single, "Button-Close", "ClosePopupBtn", "m_spSingleCloseButton_Pressed", kClose,
                                   "X");
    // Each open decides which of these shows.
    trophy.SetActive(false);
    closeNon.SetActive(false);
    return made;
}

bool AddChooseForm(PopupBuilder& popup, GameObject& choose) {
    constexpr WidgetLook kTitle{0, 120, 400, 28, 2, DemoData::kTextColor};
    constexpr WidgetLook kDesc{0, 20, 400, 120, 2, DemoData::kTextColor};
    constexpr WidgetLook kLeft{-90, -100, 140, 56, 2};
    constexpr WidgetLook kRight{90, -100, 140, 56, 2};
    constexpr WidgetLook kClose{200, 120, 48, 48, 2};
    return popup.Label(choose, "Label-Title", nullptr, kTitle) && popup.Label(choose, "Label-Desc", nullptr, kDesc) &&
           popup.Button(choose, "Button-Left", "ClickChooseLeftBtn", "m_spChooseCancleButton_Pressed", kLeft) &&
           popup.Button(choose, "Button-Right", "ClickChooseRightBtn", "m_spChooseOkButton_Pressed", kRight) &&
           popup.Button(choose, "Button-Close", "ClosePopupBtn", "m_spChooseCloseButton_Pressed", kClose, "X");
}

bool AddPopupForms(PopupBuilder& popup, GameObject& root) {
    GameObject* single = popup.Form(root, "SinglePopup", "singlePopup");
    GameObject* choose = popup.Form(root, "ChoosePopup", "choosePopup");
    if (single == nullptr || choose == nullptr)
        return false;
    const bool made = AddSingleForm(popup, *single) && AddChooseForm(popup, *choose);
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
    ScriptBehaviour* manager = content.AddScript(*popupRoot, Game::kUICommonAssemblyName, "", "PopupUIManager");
    ScriptBehaviour* shop = content.AddScript(*shopRoot, Game::kShopAssemblyName, "", "ShopUIManager");
    DemoData::TitleArt art;
    if (panel == nullptr || manager == nullptr || shop == nullptr || !DemoData::AddTitleArt(content, *popupRoot, art) ||
        !DemoContent::SetScriptField(*panel, "depth", kPopupDepth))
        return false;
    DemoData::SetPanelShown(*panel);
    components.insert(components.end(), {panel, manager, shop});
    PopupBuilder popup(content, *manager, art, components);
    if (!AddPopupForms(popup, *popupRoot))
        return false;
    popupRoot->SetActive(true);
    shopRoot->SetActive(true);
    return true;
}

} // namespace Orvex
