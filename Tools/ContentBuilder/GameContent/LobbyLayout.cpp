/*
 * Places and dresses the lobby prefab's objects: a path goes to the screen builder, the script on
 * the resulting object is fetched, and the art helpers fill in that script's fields. Objects that
 * no description names come from Decoration or AddWidget instead. Failure travels as null or
 * false, so a topic can chain calls and test the last result. The component list is shared by
 * reference with the caller and is also what Screen searches, so the lobby's controller has to be
 * in it before Screen is called.
 */
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Assets/kit/ScriptCalls.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"
#include "Tools/ContentBuilder/GameContent/PopupPanel.h"

#include <cstring>

namespace Orvex {

GameObject* LobbyLayout::Place(const char* path, const Game::ScreenLook& at) {
    return m_Builder.Place(path, at);
}

// Null has two causes here: no object at the path, or an object without a script. Only the second
// is logged in this method; the first is left to Place.
ScriptBehaviour* LobbyLayout::Widget(const char* path, const Game::ScreenLook& at) {
    GameObject* object = m_Builder.Place(path, at);
    ScriptBehaviour* widget = object != nullptr ? m_Content.ScriptOn(*object) : nullptr;
    if (object != nullptr && widget == nullptr)
        PrintfConsole("UIMain/Main: %s holds no widget\n", path);
    return widget;
}

// The new script joins m_Components only once its touch box and target are set. On a false return
// it may still be attached to the object, but it is not in the list.
bool LobbyLayout::TapMessage(GameObject& object, const char* message, GameObject* receiver, float width, float height) {
    ScriptBehaviour* tap = m_Prefab.AddScript(object, Game::kUIAssemblyName, "", "UIButtonMessage");
    if (tap == nullptr || !DemoData::AddTouchBox(m_Prefab, object, width, height) ||
        (receiver != nullptr && !DemoContent::SetScriptReference(*tap, "target", *receiver)))
        return false;
    DemoData::LayoutOf<Game::UIButtonMessage>(*tap).functionName = OrvexEngine::String(message);
    m_Components.push_back(tap);
    return true;
}

// Puts two scripts on one object: the trigger that handles the click and the UIButtonMessage that
// calls it. With a null receiver TapMessage leaves the target unset. The method name is taken from
// the member pointer, so removing OnUserClicked breaks the build instead of the tap.
bool LobbyLayout::UserTap(GameObject* object, float width, float height) {
    ScriptBehaviour* user =
        object != nullptr ? m_Prefab.AddScript(*object, Game::kMissionsAssemblyName, "", "UserDetailInfoScrollItemTrigger")
                          : nullptr;
    if (user == nullptr)
        return false;
    m_Components.push_back(user);
    return TapMessage(*object, Game::ScriptMethodName<&Game::UserDetailInfoScrollItemTrigger::OnUserClicked>(), nullptr,
                      width, height);
}

ScriptBehaviour* LobbyLayout::Label(const char* path, const char* text, int32_t fontSize,
                                    const DemoData::WidgetLook& look) {
    ScriptBehaviour* label = Widget(path, {look.x, look.y});
    if (label == nullptr)
        return nullptr;
    DemoData::DressLabel(*label, m_Art, text, fontSize, look);
    // Compares the object's own name rather than the path, so the parents named before it play no
    // part.
    if (std::strcmp(label->GetGameObject()->GetName(), kCaptionName) == 0)
        DemoData::CentreText(*label);
    return label;
}

ScriptBehaviour* LobbyLayout::Caption(const char* path, const char* text, int32_t fontSize,
                                      const DemoData::WidgetLook& look) {
    // Label already centres an object named kCaptionName; the call below extends that to captions
    // with other names.
    ScriptBehaviour* label = Label(path, text, fontSize, look);
    if (label != nullptr)
        DemoData::CentreText(*label);
    return label;
}

ScriptBehaviour* LobbyLayout::Sprite(const char* path, const char* spriteName, const DemoData::WidgetLook& look) {
    ScriptBehaviour* sprite = Widget(path, {look.x, look.y});
    if (sprite != nullptr)
        DemoData::DressSprite(*sprite, m_Art, spriteName, look);
    return sprite;
}

GameObject& LobbyLayout::Decoration(const char* path, const Game::ScreenLook& at) {
    GameObject& object = m_Builder.Decoration(path);
    // Only x and y of the look are used; z is fixed at 0 and a size given in the look has no
    // effect.
    object.GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, 0.0f));
    return object;
}

ScriptBehaviour* LobbyLayout::DecorationSprite(GameObject& parent, const char* name, const char* spriteName,
                                              const DemoData::WidgetLook& look) {
    // AddWidget is handed the component list itself, so nothing is pushed here, unlike after
    // AddScript.
    ScriptBehaviour* sprite = DemoData::AddWidget(m_Prefab, parent, name, "UISprite", nullptr, nullptr, &m_Components);
    if (sprite != nullptr)
        DemoData::DressSprite(*sprite, m_Art, spriteName, look);
    return sprite;
}

ScriptBehaviour* LobbyLayout::DecorationLabel(GameObject& parent, const char* name, const char* text,
                                             int32_t fontSize, const DemoData::WidgetLook& look) {
    ScriptBehaviour* label = DemoData::AddWidget(m_Prefab, parent, name, "UILabel", nullptr, nullptr, &m_Components);
    if (label == nullptr)
        return nullptr;
    DemoData::DressLabel(*label, m_Art, text, fontSize, look);
    if (std::strcmp(name, kCaptionName) == 0)
        DemoData::CentreText(*label);
    return label;
}

// Accepting null lets a caller pass a label call's result straight in, as PlaceMenuButton does
// with DecorationLabel.
bool LobbyLayout::Localize(ScriptBehaviour* label, const char* key) {
    ScriptBehaviour* localize =
        label != nullptr ? m_Prefab.AddScript(*label->GetGameObject(), Game::kUIAssemblyName, "", "UILocalize") : nullptr;
    if (localize == nullptr)
        return false;
    DemoData::LayoutOf<Game::UILocalize>(*localize).key = OrvexEngine::String(key);
    m_Components.push_back(localize);
    return true;
}

bool LobbyLayout::PopupGround(GameObject& popup, int32_t width, int32_t height, int32_t depth, int32_t panelDepth) {
    return DemoData::AddPopupPanel(m_Prefab, popup, m_Art, width, height, depth, m_Components) &&
           DrawAsPanel(popup, panelDepth);
}

bool LobbyLayout::ScreenGround(int32_t panelDepth) {
    GameObject& ground = Decoration("Ground", {0, 0});
    // The sprite is centred on the ground's origin, so 2048 by 1536 reaches 1024 units to each
    // side and 768 up and down.
    return DrawAsPanel(ground, panelDepth) &&
           DecorationSprite(ground, "Sprite_ground", DemoData::kSpriteWhite,
                            {0, 0, kScreenCoverWidth, kScreenCoverHeight, 0, kScreenGroundColor}) != nullptr;
}

bool LobbyLayout::DrawAsPanel(GameObject& object, int32_t depth) {
    // An existing panel is reused and not listed again; only one added here is pushed. Shown state
    // and depth are then written either way, so a repeated call just replaces the depth.
    ScriptBehaviour* panel = PanelOn(object);
    if (panel == nullptr) {
        panel = m_Prefab.AddScript(object, Game::kUIAssemblyName, "", "UIPanel");
        if (panel == nullptr) {
            PrintfConsole("UIMain/Main: %s cannot draw as a panel\n", object.GetName());
            return false;
        }
        m_Components.push_back(panel);
    }
    DemoData::SetPanelShown(*panel);
    DemoData::LayoutOf<Game::UIPanel>(*panel).depth = depth;
    return true;
}

ScriptBehaviour* LobbyLayout::PanelOn(GameObject& object) {
    ScriptBehaviour* widget = m_Content.ScriptOn(object);
    // The class name is checked because DrawAsPanel writes through the UIPanel layout, which would
    // overwrite unrelated fields in a label or sprite.
    return widget != nullptr && widget->GetScriptClassName() == "UIPanel" ? widget : nullptr;
}

ScriptBehaviour* LobbyLayout::Screen() const {
    for (ScriptBehaviour* component : m_Components)
        if (component->GetScriptClassName() == "UIMain")
            return component;
    return nullptr;
}

} // namespace Orvex
