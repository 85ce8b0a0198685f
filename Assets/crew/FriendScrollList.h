// Assets/crew/FriendScrollList.h
#pragma once
// The friend screen's list of the players who joined through the player's invitations, on the grid
// below its scroll view: one row an entry of the server's invited list, in its order, with the
// player's nickname and the icon of the channel the hub says the player came by. Each build
// replaces the last and ends with scrollListComplete.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <string>

namespace Game {

struct FriendScrollList : Orvex::ScriptBehaviourLayout {
    struct ScrollListComplete : Delegate<void()> {};

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    float ratioScaleX;
    float ratioScaleY;
    int32_t scrollItemCount;
    int32_t curScrollItemIndex;
    ScrollListComplete* scrollListComplete;

    void Start() {}
    void InitInstance();
    void RemoveScrollList();
    void ShowInviteScrollList();
    void OnDestroy();
    void add_scrollListComplete(ScrollListComplete* value) { AddHandler(scrollListComplete, value); }
    void remove_scrollListComplete(ScrollListComplete* value) { RemoveHandler(scrollListComplete, value); }

    // The row icon of an inflow channel code (1 SMS to 8 WhatsApp); the empty name for any other.
    static std::string ChannelIcon(int32_t code);

private:
    void PlaceList();
};

} // namespace Game
