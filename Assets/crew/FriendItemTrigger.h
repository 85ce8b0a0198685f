// Assets/crew/FriendItemTrigger.h
#pragma once
// A contact row of the friend screen's contact page: the address and the name the page put on it;
// a click on a row with an address chooses that contact.
#include "OrvexEngine/BehaviourClasses.h"

namespace Orvex {
struct ManagedString;
}

namespace Game {

struct FriendUIManager;

struct FriendItemTrigger : Orvex::ScriptBehaviourLayout {
    FriendUIManager* friendUIManager;
    Orvex::ManagedString* address;
    Orvex::ManagedString* nickName;

    void Start();
    void SelectFriend();
};

} // namespace Game
