// Tools/ContentBuilder/DemoData/RequestErrorPopup.h
#pragma once
// The request-error pop-up every scene of the game carries: the handler on "RequestErrorHandler",
// its full-screen blocker, and the pop-up with its text and its Retry, ReLogin and OK buttons, each
// button a collider whose click sends the handler's own method by name. The first scene's handler
// is kept across loads; a later scene's finds it and goes.
#include "Assets/race_hud/RaceHudDisplayScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <string>
#include <vector>

namespace Orvex::DemoData {

// The content is the builder's scene content (its AddGameObject, AddScript, AddObject and
// SetScriptReference); false, with a line, when a script or a field is missing.
template <typename Content>
bool AddRequestErrorPopup(Content& content) {
    GameObject* root = content.AddGameObject("RequestErrorHandler");
    GameObject* blocker = content.AddGameObject("DisableScreen", root);
    GameObject* popup = content.AddGameObject("ErrorPopup", root);
    GameObject* desc = content.AddGameObject("Desc", popup);
    ScriptBehaviour* handler = content.AddScript(*root, Game::kRaceHudDisplaysAssemblyName, "", "RequestErrorHandler");
    ScriptBehaviour* text = content.AddScript(*desc, Game::kUIAssemblyName, "", "UILabel");
    if (handler == nullptr || text == nullptr || !Content::SetScriptReference(*handler, "m_lbDesc", *text) ||
        !Content::SetScriptReference(*handler, "m_goDisableScreen", *blocker) ||
        !Content::SetScriptReference(*handler, "m_goErrorPopup", *popup))
        return false;
    std::vector<GameObject*> objects{root, blocker, popup, desc};
    std::vector<ScriptBehaviour*> scripts{handler, text};
    const struct {
        const char* name;
        const char* field;
        const char* method;
    } buttons[] = {{"Retry", "m_goRetryBtn", "OnRetryBtnClicked"},
                   {"ReLogin", "m_goReLoginBtn", "OnReLoginBtnClicked"},
                   {"OK", "m_goOkBtn", "OnOkBtnClicked"}};
    for (const auto& button : buttons) {
        GameObject* object = content.AddGameObject(button.name, popup);
        GameObject* labelObject = content.AddGameObject("Label", object);
        std::string error;
        auto* collider = static_cast<BoxCollider*>(object->ProduceAndAttachComponent(BoxCollider::kClassID, error));
        if (collider == nullptr) {
            PrintfConsole("The %s button's collider cannot be added: %s\n", button.name, error.c_str());
            return false;
        }
        content.AddObject(*collider);
        ScriptBehaviour* message = content.AddScript(*object, Game::kUIAssemblyName, "", "UIButtonMessage");
        ScriptBehaviour* label = content.AddScript(*labelObject, Game::kUIAssemblyName, "", "UILabel");
        if (message == nullptr || label == nullptr || !Content::SetScriptReference(*handler, button.field, *object) ||
            !Content::SetScriptReference(*message, "target", *root) ||
            !Content::SetScriptReference(*message, "functionName", ManagedStringFromUTF8(button.method)))
            return false;
        objects.insert(objects.end(), {object, labelObject});
        scripts.insert(scripts.end(), {message, label});
    }
    for (GameObject* object : objects)
        object->SetActive(true);
    for (ScriptBehaviour* script : scripts)
        script->SetEnabled(true);
    return true;
}

} // namespace Orvex::DemoData
