// Assets/clan/UINonClanner.h
#pragma once
// The clan entry of a player without a clan, "UIClan"/"NonClanner": found a clan, look for one, or
// go back to the lobby. Opening it clears the client's record of a clan.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct UINonClanner : ClanScreen<UINonClanner> {
    OrvexEngine::Transform trPanel;
    OrvexEngine::Transform trTop;

    void Start2();
    void Refill() {}
    void BackEvent() { OnBack(); }

    void OnClanCreate();
    void OnClanRecommend();
    void OnBack();

    Orvex::ManagedCoroutine ChangeClanCreateButton() { return LoadPanel(kClanBundle, "ClanCreate"); }
    Orvex::ManagedCoroutine ChangeClanRecommendButton() { return LoadPanel(kClanBundle, "ClanRecommend"); }
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kMainBundle, kMainAsset); }
};

} // namespace Game
