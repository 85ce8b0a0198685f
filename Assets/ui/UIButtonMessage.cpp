// Assets/ui/UIButtonMessage.cpp
#include "Assets/ui/UIButtonMessage.h"

#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Compares each click, press or release with the one trigger set for the component and, on a
// match, passes it on through Send.
void UIButtonMessage::OnClick() {
    if (trigger == static_cast<int32_t>(UIButtonTrigger::OnClick))
        Send();
}

// A press matches trigger 3 and a release 4; with trigger 0 neither does, and the event is left to
// OnClick.
void UIButtonMessage::OnPress(bool isPressed) {
    if (trigger == static_cast<int32_t>(isPressed ? UIButtonTrigger::OnPress : UIButtonTrigger::OnRelease))
        Send();
}

void UIButtonMessage::Send() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (!self.enabled() || functionName == nullptr)
        return;
    const OrvexEngine::GameObject pressedObject = self.gameObject();
    const OrvexEngine::GameObject receiver = target ? target : pressedObject;
    receiver.SendMessage(functionName, pressedObject.ToManagedObject(),
                         OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

} // namespace Game
