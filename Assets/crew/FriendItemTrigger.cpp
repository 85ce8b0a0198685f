// Assets/crew/FriendItemTrigger.cpp
#include "Assets/crew/FriendItemTrigger.h"

#include "Assets/crew/FriendUIManager.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Makes a contact row clickable and passes its contact on to the friend screen. Start finds the
// manager if none was assigned and adds a click message aimed at SelectFriend, which must
// therefore stay registered under that name below. A message component already on the row is left
// as it is.
void FriendItemTrigger::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    if (friendUIManager == nullptr)
        if (const OrvexEngine::GameObject screen = OrvexEngine::GameObject::Find("Friend(Clone)"))
            friendUIManager = screen.GetComponent<FriendUIManager>();
    // The row's click reaches this component through a message to its own object.
    if (self.gameObject().GetComponent<UIButtonMessage>() == nullptr)
        if (UIButtonMessage* message = self.gameObject().AddComponent<UIButtonMessage>()) {
            message->target = self.gameObject();
            message->functionName = Orvex::ManagedStringFromUTF8(ScriptMethodName<&FriendItemTrigger::SelectFriend>());
        }
}

void FriendItemTrigger::SelectFriend() {
    // A row with a null or empty address ignores the click.
    if (address == nullptr || Orvex::ManagedStringToUTF8(address).empty())
        return;
    // The second test catches a manager whose pointer is still set but whose object no longer
    // exists.
    if (friendUIManager != nullptr && OrvexEngine::ScriptBehaviour(friendUIManager))
        friendUIManager->SelectFriend(address, nickName);
}

ORVEX_SCRIPT_CLASS(FriendItemTrigger) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "FriendItemTrigger")
        ORVEX_FIELD(friendUIManager)
        ORVEX_FIELD(address)
        ORVEX_FIELD(nickName)
        ORVEX_METHOD(SelectFriend);
}

} // namespace Game
