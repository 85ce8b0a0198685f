// Assets/clan/Tests/ClanScene.h
#pragma once
// The clan screens as a player reaches them: the lobby's main scene on the loopback peer, with the
// clan prefabs the content builder makes; the lobby's clan button opens "Clanner" for a member of a
// clan and "NonClanner" for a player without one, as the peer's polling tells.
//
//     ClanScene scene;
//     scene.Peer().Clan().SetClan(...);        // seeded before the lobby starts
//     ASSERT_TRUE(scene.Open(true));           // the clan main screen stands, filled
//     EXPECT_EQ(scene.Probe<UIClanner>().Text<&UIClanner::...>(), "...");
#include "Assets/clan/ClanScreenLayout.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace Game {

struct BackKeyEventHandler;
struct UIHelp;

class ClanScene {
public:
    ClanScene();
    ~ClanScene();

    LobbyScene& Lobby() { return m_Lobby; }
    Orvex::LobbyListener& Peer() { return m_Lobby.Peer(); }
    // The lobby started at a level the clan is open at, the player a member of a clan or not as the
    // polling tells; false, with a failure, when the lobby never takes a press.
    bool ShowLobby(bool member);
    // The lobby's clan button pressed; true once a clan screen stands filled, the lobby gone.
    bool PressClan();
    bool Open(bool member) { return ShowLobby(member) && PressClan(); }

    // The clan screen on its panel, "<asset>(Clone)"; null when none stands.
    template <typename Screen>
    Screen* Find(const char* asset) const {
        const OrvexEngine::GameObject object = m_Lobby.Find((std::string(asset) + "(Clone)").c_str());
        return object ? object.GetComponent<Screen>() : nullptr;
    }
    // Frames run until that screen stands filled and the one before it is gone.
    bool WaitFor(const char* asset);
    // The common pop-up's text and its OK pressed.
    std::string PopupText() const;
    bool PopupShown() const;
    bool PressPopupOk();
    // The panel loader's screens under the UI camera, by object name.
    std::vector<std::string> Screens() const;
    // A ping sent now over the lobby's link, and the frames run until its answer: the peer has then
    // read every request sent before it, so a count of them taken next misses none still on its way.
    bool PeerHeardAllBefore();

    // The help window's title while it shows; -1 while it does not.
    int32_t HelpShown() const;
    // The help window closed by a press on its close button; true once it is gone, and at once when
    // none shows (the scene's player has read the clan main screen's help).
    bool CloseHelp();
    // The back key as the input hands it to the back-key handler; false while the key is off.
    bool PressBackKey();
    // The back key pressed through the input over a pop-up with the first visit's help in front:
    // once to close the help alone, again to close the pop-up, neither time reaching a screen
    // behind, which hears the key once the pop-up is gone. False, with the failure, when one fails.
    bool BackKeyClosesTheHelpThenThePopup(const OrvexEngine::ScriptBehaviour& popup);
    // A press that may open the clan info card beside the screen: true once a card stands, false
    // once the screen takes presses again without one.
    bool OpensClanInfo(const ClanScreenLayout& screen, const std::function<void()>& press);

private:
    UIHelp* Help() const;

    LobbyScene m_Lobby;
    int32_t m_ClanMission = -1;
    BackKeyEventHandler* m_Keys = nullptr;
};

} // namespace Game
