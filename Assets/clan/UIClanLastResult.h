// Assets/clan/UIClanLastResult.h
#pragma once
// The clan's latest battle, "UIClan"/"ClanLastResult": both clans side by side with grade, name,
// points and their change, rank and its change, record and streak, the result's word, the score
// and how many seasons ago it was. It asks the server nothing: the clan answer left it all in the
// clan manager. Its detail button opens the battle's member by member detail, which comes back
// here. Its widgets are declared in UIClanLastResultScreen.h.
#include "Assets/clan/ClanFrame.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct ClanManager;

struct UIClanLastResult : ClanScreen<UIClanLastResult> {
    ClanManager* clanMgr;
    OrvexEngine::Transform trPanelTop;
    OrvexEngine::Transform trPanel;

    void Start2();
    // No request fills it: nothing to repeat.
    void Refill() {}
    void BackEvent() { OnBack(); }

    void OnBack() { Gated<&UIClanLastResult::ChangeBackButton>(); }
    void OnClanDetail() { Gated<&UIClanLastResult::ChangeClanDetailButton>(); }
    Orvex::ManagedCoroutine ChangeBackButton() { return LoadPanel(kClanBundle, kClannerAsset); }
    Orvex::ManagedCoroutine ChangeClanDetailButton();
};

} // namespace Game
