// Assets/hub/VUXMirvenHubListener.h
#pragma once
// The persistent owner of the game's hub listener, and the screens' entry to the hub's event
// pop-up page, the new-article marks, the login guide and the timeline: one instance lives for
// the run, found in the scene or made on its own object.
#include "Assets/hub/MirvenAPIListener.h"
#include "Assets/kit/PersistentSingleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Orvex {
class ManagedImage;
struct ManagedString;
} // namespace Orvex

namespace Game {

class ITimeline;

struct VUXMirvenHubListener : PersistentSingleton<VUXMirvenHubListener> {
    // The local user's hub id as the hub reported it; empty before the local user's answer.
    static inline std::string hubPlayerID;
    // Ends the application at the hub's status 954; tests put a recorder in its place.
    static inline std::function<void()> quitApplication;

    // The run's listener: the owner lives for the run and the callback manager's stack shares it.
    static inline std::shared_ptr<MirvenAPIListener> listener;

    static VUXMirvenHubListener* get_instance();

    // The first instance stays and answers the clan manager's article question; a later one goes.
    void Awake();
    void OnDestroy();

    // The system pop-up's listener, then a new listener on the callback manager's stack, before
    // the hub is initialised, so the first answer finds it.
    void Init();
    static void SetMirvenHubNickName(const std::string& nickName);

    void RegisterTimeline(ITimeline* timeline);
    void UnregisterTimeline();
    static void ShowEventPopup();
    static void ShowClanArticle(int32_t clanNo);
    // Each asks only while its mark is clear: a mark set stays until an answer clears it.
    static void HasNewArticle();
    static void HasNewClanArticle(int32_t clanNo);
    // Opens the sign-in for an account linked to neither outside login; the flag changes nothing.
    static void ShowLogInGuidePage(bool isDirect);
    // Reached by name on this object.
    void onLoginGuidePage(Orvex::ManagedString* msg);
};

void DefineVUXMirvenHubListener(Orvex::ManagedImage& image, const char* nameSpace);

} // namespace Game
