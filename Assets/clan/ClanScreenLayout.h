// Assets/clan/ClanScreenLayout.h
#pragma once
// The fields every clan screen shares, defined once as the managed class "ClanScreen" that each
// clan screen's class derives from: the one guard of its buttons, the common pop-up and the clan
// atlas, and what the screen holds while it lives: its pop-up handlers and the pop-up it opened and
// still waits on; the back-key handler is the screen controllers' own.
#include "Assets/startup/ScreenControllerLayout.h"
#include "Assets/ui_common/PopupSubscription.h"

#include <cstdint>

namespace Game {

struct PopupUIManager;
struct UIAtlas;

struct ClanScreenLayout : ScreenControllerLayout {

    bool enableClick;
    PopupUIManager* popupUIManager;
    UIAtlas* atlasClan;
    PopupSubscription m_popupSubscription;
    // The common pop-up this screen opened, as its type plus 1; 0 while none waits on an answer.
    // The pop-up tells every listening screen, and each acts only on its own.
    int32_t m_openedPopup;

    void NoteOwnPopup(int32_t popupType) { m_openedPopup = popupType + 1; }
    // True, once, when the answered pop-up is the one this screen opened.
    bool TakeOwnPopup(int32_t popupType);
};

} // namespace Game
