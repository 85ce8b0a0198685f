// Tools/ContentBuilder/GameContent/RequestErrorPopup.h
#pragma once
// The request-error pop-up every scene of the game carries: the handler on "RequestErrorHandler",
// its full-screen blocker, and the pop-up with its text and its Retry, ReLogin and OK buttons, each
// button a collider whose click sends the handler's own method by name; the pop-up is the kit's
// modal. The first scene's handler is kept across loads; a later scene's finds it and goes. The root
// is a panel above every screen's and the common pop-up's, with an atlas of its own below it, so
// that it draws in every scene it outlives: the handler puts it before the scene's front-most event
// camera, on that camera's layer, as it shows.
#include "Assets/race_ui/hud/RaceHudDisplayScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>
#include <vector>

namespace Orvex::DemoData {

// Above every screen's panels and the common pop-up's, which reach 190 (a screen's views stand
// above 150), so that a screen never hides the pop-up that holds back every later request; below
// the loading cover and within the depths whose draw calls keep queues of their own (below 200).
constexpr int32_t kRequestErrorPanelDepth = 195;
constexpr WidgetLook kRequestErrorBackground{0, 0, 400, 280, 0};
constexpr WidgetLook kRequestErrorButton{0, -90, 140, 56, 1};
constexpr WidgetLook kRequestErrorText{0, 35, 360, 140, 2, kTextColor};

// The content is the builder's scene content (its AddGameObject, AddScript, AddObject and
// SetScriptReference); false, with a line, when a script or a field is missing.
template <typename Content>
bool AddRequestErrorPopup(Content& content) {
    GameObject* root = content.AddGameObject("RequestErrorHandler");
    GameObject* blocker = content.AddGameObject("DisableScreen", root);
    GameObject* popup = content.AddGameObject("ErrorPopup", root);
    GameObject* desc = content.AddGameObject("Desc", popup);
    GameObject* background = content.AddGameObject("Background", popup);
    TitleArt art;
    ScriptBehaviour* handler = content.AddScript(*root, Game::kRaceHudDisplaysAssemblyName, "", "RequestErrorHandler");
    ScriptBehaviour* panel = content.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* text = content.AddScript(*desc, Game::kUIAssemblyName, "", "UILabel");
    ScriptBehaviour* ground = content.AddScript(*background, Game::kUIAssemblyName, "", "UISprite");
    // The kit's modal while it shows: a press reaches its own buttons and nothing beside them.
    ScriptBehaviour* modal = content.AddScript(*popup, Game::kUIAssemblyName, "", "UIModal");
    if (handler == nullptr || panel == nullptr || text == nullptr || ground == nullptr || modal == nullptr ||
        !AddTitleArt(content, *root, art) || !Content::SetScriptReference(*handler, "m_lbDesc", *text) ||
        !Content::SetScriptReference(*handler, "m_goDisableScreen", *blocker) ||
        !Content::SetScriptReference(*handler, "m_goErrorPopup", *popup) ||
        !Content::SetScriptField(*panel, "depth", kRequestErrorPanelDepth))
        return false;
    SetPanelShown(*panel);
    DressSprite(*ground, art, kSpriteDialog, kRequestErrorBackground);
    DressLabel(*text, art, "", 24, kRequestErrorText);
    std::vector<GameObject*> objects{root, blocker, popup, desc, background};
    std::vector<ScriptBehaviour*> scripts{handler, panel, text, ground, modal};
    const struct {
        const char* name;
        const char* field;
        const char* method;
        const char* text;
        // About the text's own width, so that the text, set from its left edge, sits in the middle.
        int32_t textWidth;
    } buttons[] = {{"Retry", "m_goRetryBtn", "OnRetryBtnClicked", "retry", 68},
                   {"ReLogin", "m_goReLoginBtn", "OnReLoginBtnClicked", "re-login", 108},
                   {"OK", "m_goOkBtn", "OnOkBtnClicked", "OK", 42}};
    for (const auto& button : buttons) {
        GameObject* object = content.AddGameObject(button.name, popup);
        GameObject* labelObject = content.AddGameObject("Label", object);
        ScriptBehaviour* message = content.AddScript(*object, Game::kUIAssemblyName, "", "UIButtonMessage");
        ScriptBehaviour* face = content.AddScript(*object, Game::kUIAssemblyName, "", "UISprite");
        ScriptBehaviour* label = content.AddScript(*labelObject, Game::kUIAssemblyName, "", "UILabel");
        if (message == nullptr || face == nullptr || label == nullptr ||
            !AddTouchBox(content, *object, kRequestErrorButton.width, kRequestErrorButton.height) ||
            !Content::SetScriptReference(*handler, button.field, *object) ||
            !Content::SetScriptReference(*message, "target", *root) ||
            !Content::SetScriptReference(*message, "functionName", ManagedStringFromUTF8(button.method)))
            return false;
        DressSprite(*face, art, kSpriteButton, kRequestErrorButton);
        // Placed by its button, the label's own place is its offset.
        DressLabel(*label, art, button.text, 28, {0, 0, button.textWidth, 36, kRequestErrorText.depth, kTextColor});
        CentreText(*label);
        objects.insert(objects.end(), {object, labelObject});
        scripts.insert(scripts.end(), {message, face, label});
    }
    for (GameObject* object : objects)
        object->SetActive(true);
    for (ScriptBehaviour* script : scripts)
        script->SetEnabled(true);
    return true;
}

} // namespace Orvex::DemoData
