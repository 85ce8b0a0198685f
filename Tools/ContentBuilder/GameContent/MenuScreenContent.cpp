/*
 * Gives a screen's object a UIButton and a touch box, and stores the target's method name in the
 * button's click list. The class is looked up in the UI assembly at run time, so each lookup may
 * come back null.
 */
#include "Tools/ContentBuilder/GameContent/MenuScreenContent.h"

#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptBehaviour.h"

namespace Orvex {

bool MenuScreenContent::AddMessageButton(GameObject& object, ScriptBehaviourLayout& target, const char* method,
                                          float width, float height) {
    ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly(Game::kUIAssemblyName);
    ManagedClass* buttonClass = image != nullptr ? image->FindClass("", "UIButton") : nullptr;
    ScriptBehaviour* button = buttonClass != nullptr ? AddScreenScript(object, *buttonClass) : nullptr;
    // A null from the assembly, class or script lookup falls through to this one test, and the
    // touch box is added only once the button exists.
    if (button == nullptr || !AddTouchBox(object, width, height))
        return false;
    auto* layout = reinterpret_cast<Game::UIButton*>(button->GetInstance());
    Game::EventDelegate::AddStored(layout->onClick, OrvexEngine::ScriptBehaviour(&target), method);
    return true;
}

} // namespace Orvex
