// Tools/ContentBuilder/GameContent/LobbyLayout.h
#pragma once
// The lobby prefab's layout as each of its topics places its described paths: an object, a label
// or a sprite at a path, drawn in the title's art. The prefab's builder calls one function a topic.
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <vector>

namespace Orvex {

class DemoContent;
class MenuScreenContent;

// Wider and taller than the UI camera sees on any screen: it sees 800 units high and the screen's
// aspect times that wide, so a ground this size covers a 4:3 screen and a phone's long one alike.
inline constexpr int32_t kScreenCoverWidth = 2048;
inline constexpr int32_t kScreenCoverHeight = 1536;
// The grey-blue a screen's panels stand on.
inline constexpr ColorLayout kScreenGroundColor{0.62f, 0.68f, 0.78f, 1};
// The name of a button's caption among the layout's own labels.
inline constexpr const char* kCaptionName = "Label_caption";

class LobbyLayout {
public:
    LobbyLayout(DemoContent& prefab, Game::ScreenBuilder& builder, MenuScreenContent& content,
                const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components)
        : m_Prefab(prefab), m_Builder(builder), m_Content(content), m_Art(art), m_Components(components) {}

    // The described path's object; null, with a line, for a path the description lacks.
    GameObject* Place(const char* path, const Game::ScreenLook& at = {});
    // The described label or sprite at the path, dressed; null, with a line, when it is not one. A
    // label named kCaptionName is its button's caption and stands in the middle of its width.
    ScriptBehaviour* Label(const char* path, const char* text, int32_t fontSize, const DemoData::WidgetLook& look);
    // The described label at the path as its button's caption, in the middle of its width.
    ScriptBehaviour* Caption(const char* path, const char* text, int32_t fontSize, const DemoData::WidgetLook& look);
    ScriptBehaviour* Sprite(const char* path, const char* spriteName, const DemoData::WidgetLook& look);
    // An object of the layout's own at a path no description names, where it stands.
    GameObject& Decoration(const char* path, const Game::ScreenLook& at);
    // A sprite or label of the layout's own, drawn under a placed object, that no description names;
    // a label named kCaptionName centred as above.
    ScriptBehaviour* DecorationSprite(GameObject& parent, const char* name, const char* spriteName,
                                      const DemoData::WidgetLook& look);
    ScriptBehaviour* DecorationLabel(GameObject& parent, const char* name, const char* text, int32_t fontSize,
                                     const DemoData::WidgetLook& look);
    // The label's text kept by its key in the language shown; false for no label.
    bool Localize(ScriptBehaviour* label, const char* key);
    // A pop-up's ground under the object: a panel of the size, framed, over the whole screen dimmed;
    // the panel at the depth, its frame and the dimming just under it. The pop-up draws as a UI panel
    // of its own at the panel depth, so that the lobby's texts stay under it; false when it cannot.
    bool PopupGround(GameObject& popup, int32_t width, int32_t height, int32_t depth, int32_t panelDepth);
    // The screen's ground, over the whole screen whatever its shape, in a panel of its own at the
    // depth, drawn before the screen's panels and lists; false when it cannot.
    bool ScreenGround(int32_t panelDepth);
    // A tap on the object, within the box about its centre, sends the message to the receiver, or
    // to the object's own scripts without one; false when it cannot.
    bool TapMessage(GameObject& object, const char* message, GameObject* receiver, float width, float height);
    // A ranking row's player: a tap on the object opens the profile of the player its trigger names.
    bool UserTap(GameObject* object, float width, float height);
    // The described widget at the path, undressed: a panel, a text input.
    ScriptBehaviour* Widget(const char* path, const Game::ScreenLook& at);
    Game::ScreenBuilder& Builder() { return m_Builder; }
    const DemoData::TitleArt& Art() const { return m_Art; }
    // For components a topic adds itself, which start switched on unless switched off; those the
    // prefab switches on once it is made go into Components() instead.
    DemoContent& Prefab() { return m_Prefab; }
    std::vector<ScriptBehaviour*>& Components() { return m_Components; }
    // The lobby's own controller, the target of what its assets call by name.
    ScriptBehaviour* Screen() const;

private:
    // The object's UI panel, or null.
    ScriptBehaviour* PanelOn(GameObject& object);
    // The object drawn as a UI panel of its own, shown, at the depth: its panel, or one added.
    bool DrawAsPanel(GameObject& object, int32_t depth);

    DemoContent& m_Prefab;
    Game::ScreenBuilder& m_Builder;
    MenuScreenContent& m_Content;
    const DemoData::TitleArt& m_Art;
    std::vector<ScriptBehaviour*>& m_Components;
};

// Each topic's paths; false when one could not be placed.
bool PlaceLobbyMenu(LobbyLayout& layout);
bool PlaceLobbyLeague(LobbyLayout& layout);
bool PlaceLobbyTutorial(LobbyLayout& layout);
bool PlaceLobbyTimeline(LobbyLayout& layout);
bool PlaceLobbyPolling(LobbyLayout& layout);
bool PlaceLobbyDaily(LobbyLayout& layout);
bool PlaceLobbyPacks(LobbyLayout& layout);
bool PlaceLobbyDialogs(LobbyLayout& layout);

} // namespace Orvex
