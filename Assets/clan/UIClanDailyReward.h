// Assets/clan/UIClanDailyReward.h
#pragma once
// The pop-up "UIClan"/"ClanDailyRewardPopup" that tells a clan member the badges the clan's daily
// reward brought; the clan main screen adds it over itself with the text in place. OK, close or the
// back key close it once, telling the opener when it is still there.
#include "Assets/startup/ScreenControllerLayout.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

namespace Game {

struct UIClanner;

struct UIClanDailyReward : ScreenControllerLayout {
    bool enableClick;
    UIClanner* clanner;

    void Start();
    void Update() {}
    void OnDestroy() { RemoveBackKey(); }

    void OnOk();
    void OnClose();
    void BackEvent() { OnClose(); }
    void Close();

    Orvex::ManagedCoroutine ChangeOkButton();
    Orvex::ManagedCoroutine ChangeCloseButton();
};

} // namespace Game
