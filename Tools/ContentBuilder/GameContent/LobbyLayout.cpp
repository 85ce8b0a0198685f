#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

namespace Orvex {

GameObject* LobbyLayout::Place(const char* path, const Game::ScreenLook& at) {
    return m_Builder.Place(path, at);
}

ScriptBehaviour* LobbyLayout::Widget(const char* path, const Game::ScreenLook& at) {
    GameObject* object = m_Builder.Place(path, at);
    ScriptBehaviour* widget = object != nullptr ? m_Content.ScriptOn(*object) : nullptr;
    if (object != nullptr && widget == nullptr)
        PrintfConsole("UIMain/Main: %s holds no widget\n", path);
    return widget;
}

ScriptBehaviour* LobbyLayout::Label(const char* path, const char* text, int32_t fontSize,
                                    const DemoData::WidgetLook& look) {
    ScriptBehaviour* label = Widget(path, {look.x, look.y});
    if (label != nullptr)
        DemoData::DressLabel(*label, m_Art, text, fontSize, look);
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
    object.GetTransformComponent()->SetLocalPosition(Vector3f(at.x, at.y, 0.0f));
    return object;
}

ScriptBehaviour* LobbyLayout::DecorationSprite(GameObject& parent, const char* name, const char* spriteName,
                                              const DemoData::WidgetLook& look) {
    ScriptBehaviour* sprite = DemoData::AddWidget(m_Prefab, parent, name, "UISprite", nullptr, nullptr, &m_Components);
    if (sprite != nullptr)
        DemoData::DressSprite(*sprite, m_Art, spriteName, look);
    return sprite;
}

ScriptBehaviour* LobbyLayout::DecorationLabel(GameObject& parent, const char* name, const char* text,
                                             int32_t fontSize, const DemoData::WidgetLook& look) {
    ScriptBehaviour* label = DemoData::AddWidget(m_Prefab, parent, name, "UILabel", nullptr, nullptr, &m_Components);
    if (label != nullptr)
        DemoData::DressLabel(*label, m_Art, text, fontSize, look);
    return label;
}

} // namespace Orvex
