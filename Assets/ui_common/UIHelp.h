// Assets/ui_common/UIHelp.h
#pragma once
// The main scene's paged help window: a topic's title, one page of its text, the page counter
// ("2/3") and the arrows, orange where they lead somewhere and grey where they do not. The clan
// screen hears "OnHelpShow" and "OnHelpClose" to move its chest camera out of the way. Shown over a
// screen, the window closes with it; the back key closes it as its close button does.
#include "Assets/kit/NativeHandle.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/ui_common/HelpTitle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <map>

namespace Game {

struct UILabel;

struct UIHelp : Orvex::ScriptBehaviourLayout {
    using PageCounts = std::map<HELP_TITLE, int16_t>;

    UILabel* labelTitle;
    UILabel* labelContents;
    UILabel* labelPage;
    // Each with a child sprite "Arrow".
    OrvexEngine::GameObject trLeftArrow;
    OrvexEngine::GameObject trRightArrow;
    OrvexEngine::GameObject trClose;
    // Shown only for topics of more than one page.
    OrvexEngine::GameObject trPage;
    bool isShowTip;
    NativeHandle<PageCounts> dicPageCount;
    int16_t maxPage;
    int16_t currentPage;
    bool enableClick;
    int32_t mHelpTitle;
    Orvex::ColorLayout orange;
    // The screen the window shows over; none for a window that stays until its close.
    OrvexEngine::GameObject m_goShownOver;
    // BackEvent as subscribed in Start, kept to take it off again.
    OnBackKeyEvent* m_onBackKey;

    void Construct();
    void Finalize() { dicPageCount.Release(); }
    void Start();
    void OnDestroy();
    // Closes the window once the screen it shows over is gone or hidden.
    void Update();

    // Opens the window on page 1 of the topic, over the screen given.
    void Show(HELP_TITLE helpTitle, OrvexEngine::GameObject over = {});
    // The current page again: counter, text, and clicks accepted.
    void Show();
    void OnLeft();
    void OnRight();
    void OnClose();
    // The back key while the window shows.
    void BackEvent();
    void ChangeButton();
    Orvex::ManagedCoroutine ChangeCloseButton();

private:
    void ShowPage();
};

} // namespace Game
