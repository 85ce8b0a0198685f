// Assets/clan/UIClanResultPopup.h
#pragma once
// The pop-up "UIClan"/"ClanResultPopup" the clan main screen adds beside itself once a season: the
// last battle's two clans side by side with grade, name, points and their change, rank and its
// change, record and streak, and the result with the score or the note of a battle won or lost
// unraced. It reads the clan manager as the clan answer left it. Close or the back key close it,
// telling the main screen when it still stands.
#include "Assets/startup/ScreenControllerLayout.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

struct ClanManager;
struct UIClanner;

struct UIClanResultPopup : ScreenControllerLayout {
    OrvexEngine::Transform trPanel;
    ClanManager* clanMgr;
    UIClanner* clanner;

    void Start();
    void Update() {}
    void OnDestroy() { RemoveBackKey(); }

    void BackEvent() { OnClose(); }
    void OnClose();
};

// The pop-up loaded and added beside the clan main screen, told its opener; the screen hears its
// close, or at once when the prefab does not come. True: the pop-up is on its way.
bool OpenClanResultPopup(UIClanner& clanner);

} // namespace Game
