// Assets/hub/MirvenAPIListener.h
#pragma once
// The game's one hub listener: the start-up's answers from initialisation through login, local
// user and invited-user reward to the bundle check, the re-logins, the invitation and contact
// answers for the friend screens, the article marks and the timeline for the registered timeline
// screen. The operations it does not override do nothing.
#include "Assets/hub/MirvenAPIInterface.h"

#include <cstdint>
#include <string>

namespace Game {

class ITimeline;
struct VUXMirvenHubListener;

class MirvenAPIListener : public MirvenAPIInterface {
public:
    explicit MirvenAPIListener(VUXMirvenHubListener* parent) : parent(parent) {}

    // One slot: a later registration replaces the earlier one.
    void RegisterTimeline(ITimeline* timeline) { uiTimeline = timeline; }
    void UnregisterTimeline() { uiTimeline = nullptr; }

    // Switches to another hub user and starts the whole start-up again.
    static void SwitchUser(int64_t playerID, bool directReLogin);
    // A login guide's answer: the page's own ("onShowLoginGuidePage") switches to a new id directly;
    // the guide's message to the listener's object ("onLoginGuidePage") also when "isMatched" is
    // false, and not directly.
    static void AnswerLoginGuide(const std::string& msg, bool fromGuidePage);

    void onInitialize(const std::string& msg) override;
    void onFailedToInitialize(const std::string& msg) override;
    void onValidSession(const std::string& msg) override;
    void onInvalidSession(const std::string& msg) override;
    void onLogin(const std::string& msg) override;
    void onFailedToLogin(const std::string& msg) override;
    void onLogout(const std::string& msg) override;
    void onLocalUser(const std::string& msg) override;
    void onFailedToLocalUser(const std::string& msg) override;
    void onQueryInvitedUserReward(const std::string& msg) override;
    void onSystemPopup(const std::string& msg) override;
    void onReconnectRequired(const std::string& msg) override;

    void onStoreLinkUrl(const std::string& msg) override;
    void onFailedToStoreLinkUrl(const std::string& msg) override;
    void onSendSms(const std::string& msg) override;
    void onFailedToSendSms(const std::string& msg) override;
    void onInviteByIMessage(const std::string& msg) override;
    void onFailedToInviteByIMessage(const std::string& msg) override;
    void onFailedToSendInvitationMessage(const std::string& msg) override;
    void onGetInvitationList(const std::string& msg) override;
    void onGetInflowFriends(const std::string& msg) override;
    void onGetFriendRequestList(const std::string& msg) override;
    void onRandomGameUserList(const std::string& msg) override;

    void onHasNewArticle(const std::string& msg) override;
    void onHasNewClanArticle(const std::string& msg) override;
    void onShowLoginGuidePage(const std::string& msg) override;
    void onSendTimelineMessage(const std::string& msg) override;
    void onFailedToSendTimelineMessage(const std::string& msg) override;
    void onGetTimelineList(const std::string& msg) override;
    void onNewTimeline(const std::string& msg) override;
    void onRefreshTimeline(const std::string& msg) override;
    void onInitTimeline(const std::string& msg) override;

    VUXMirvenHubListener* parent;
    ITimeline* uiTimeline = nullptr;
};

} // namespace Game
