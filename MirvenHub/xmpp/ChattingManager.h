// MirvenHub/xmpp/ChattingManager.h
#pragma once
#include "MirvenHub/MVAuth/ChattingRooms.h"
#include "MirvenHub/MVAuth/TimelineChat.h"
#include "MirvenHub/xmpp/RoomManager.h"
#include "Platform/XMPP/XmppMUC.h"
#include "Platform/XMPP/XmppRoom.h"
#include "Platform/XMPP/XmppStream.h"
#include "Platform/XMPP/XmppStreamDelegate.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Orvex {
class XmppReconnect;
}

namespace Mirven {

class MVAuth;

// The game chat: the device's one XMPP stream, signed in with an account made from the hub
// identity (registered on the server when it does not exist), kept alive by reconnection, and
// the rooms on it: named, public and clan rooms, chat lines in and out, and the choice of the
// emptiest public room. Everything runs on the main queue but the public room choice's answers.
class ChattingManager : public Orvex::XmppStreamDelegate,
                        public Orvex::XmppMUCDelegate,
                        public Orvex::XmppRoomDelegate,
                        public TimelineChat,
                        public ChattingRooms {
public:
    using Json = nlohmann::ordered_json;
    using Handler = std::function<void(MirvenError::Ptr error)>;
    using Scheduler = Orvex::XmppStream::Scheduler;

    static constexpr const char* kResource = "MirvenHubChat";
    static constexpr double kConnectTimeoutSeconds = 20.0;
    static constexpr int32_t kClanRoomRetries = 5;

    // Made on first use, when it installs itself as the hub client's chat: its sign-in and
    // sign-out doors, its rooms and its clan room.
    static ChattingManager& sharedInstance();
    // Reconnection and every delay of the chat run on this clock (the main queue's timers unless a
    // test steps its own); takes effect for streams set up afterwards.
    static void setScheduler(Scheduler scheduler);

    void initMember();

    void loginWithHandler(Handler handler);
    void logoutWithHandler(Handler handler);
    void setupStream();
    void teardownStream();
    bool connect();
    void disconnect();
    void goOnline();
    void goOffline();

    // Rooms (an absent name is the public room).
    void enterRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler enterHandler,
                               MessagesHandler incomingMessageHandler, Notice disconnectedHandler,
                               Notice reconnectedHandler) override;
    void enterRoomWithRoomJID(const std::string& roomJid, const std::string& key);
    void leaveRoomWithRoomName(const std::optional<std::string>& roomName, ErrorHandler handler) override;
    void registerNewMessageHandler(const std::optional<std::string>& roomName, Notice handler) override;
    void unregisterNewMessageHandler(const std::optional<std::string>& roomName) override;
    void sendMessage(const std::string& message, const std::optional<std::string>& roomName) override;
    void setNewMessageInterval(double interval, const std::optional<std::string>& roomName);

    // The clan room.
    void setTimelineDelegate(TimelineMessageDelegate* delegate) override { m_TimelineDelegate = delegate; }
    void enterClanRoomWithClanId(const std::string& clanId, RoomHandler handler) override;
    void leaveClanRoomWithHandler(RoomHandler handler) override;
    void sendClanMessage(const std::string& message) override;

    // The public room choice.
    static Json parseRoomInfoIqToDictionary(const Orvex::XmlElement& iq);
    void enterPublicRoomUsingRoomInfoQueryResult();

    // The stream's delegate.
    void xmppStreamSocketDidConnect(Orvex::XmppStream&) override;
    void xmppStreamDidSecure(Orvex::XmppStream&) override;
    void xmppStreamDidConnect(Orvex::XmppStream&) override;
    void xmppStreamDidAuthenticate(Orvex::XmppStream&) override;
    void xmppStreamDidNotAuthenticate(Orvex::XmppStream&, const Orvex::XmlElement& failure) override;
    void xmppStreamDidRegister(Orvex::XmppStream&) override;
    void xmppStreamDidNotRegister(Orvex::XmppStream&, const Orvex::XmlElement& error) override;
    void xmppStreamDidDisconnect(Orvex::XmppStream&, const std::string& reason) override;
    // The rooms' and the multi-user-chat module's.
    void xmppRoomDidJoin(Orvex::XmppRoom& room) override;
    void xmppRoomDidReceiveMessage(Orvex::XmppRoom& room, const Orvex::XmlElement& message,
                                   const std::string& senderRealJid) override;
    void xmppMUCDidDiscoverRooms(Orvex::XmppMUC&, const std::vector<Orvex::XmlElement::Ptr>& items,
                                 const std::string& service) override;
    void xmppMUCFailedToDiscoverRooms(Orvex::XmppMUC&, const std::string& service, const std::string& error) override;
    void xmppMUCDidQueryRoomInfo(Orvex::XmppMUC&, Orvex::XmlElement::Ptr answer, const std::string& roomJid) override;

    bool isXmppConnected() const { return m_IsXmppConnected; }
    const std::string& xmppDomain() const { return m_XmppDomain; }
    const std::string& publicRoomKey() const { return m_PublicRoomKey; }
    const std::shared_ptr<Orvex::XmppStream>& xmppStream() const { return m_XmppStream; }
    const std::string& defaultEnterRoomName() const { return m_DefaultEnterRoomName; }
    RoomManager* roomFor(const std::string& key) const;
    RoomManager* cachedRoomFor(const std::string& key) const;

    // Room keys and addresses.
    std::string client4() const;
    std::string roomKeyFor(const std::optional<std::string>& roomName) const;
    std::string roomJidFor(const std::string& key) const;
    std::string publicServiceName() const;
    std::string clanRoomJidFor(const std::string& clanId) const;

private:
    ChattingManager();
    ~ChattingManager() override;

    // A value of the shared hub client; empty without one.
    static std::string hubText(std::optional<std::string> (MVAuth::*read)() const);
    void CompleteLogin(MirvenError::Ptr error);
    void StartRegistration();
    void Authenticate(bool afterRegistration);
    RoomManager& TakeOrCreateRoom(const std::string& key);
    RoomManager* FindRoomForJoin(const std::string& roomUser);
    void StartPublicDiscovery();
    void FailPublicEntry(long code, const std::string& domain);
    std::optional<std::string> UserIdOfSender(const std::string& senderRealJid) const;
    std::string AddDelayStamp(const Orvex::XmlElement& message, const std::string& body) const;
    void After(double seconds, std::function<void()> block);

    TimelineMessageDelegate* m_TimelineDelegate = nullptr;
    std::unique_ptr<Orvex::XmppMUC> m_XmppMUC;
    std::shared_ptr<Orvex::XmppStream> m_XmppStream;
    std::shared_ptr<Orvex::XmppRoom> m_ClanXmppRoom;
    std::unique_ptr<Orvex::XmppReconnect> m_XmppReconnect;
    std::string m_Password;
    std::string m_XmppDomain;
    bool m_AllowSelfSignedCertificates = false;
    bool m_AllowSSLHostNameMismatch = false;
    bool m_IsXmppConnected = false;
    std::map<std::string, std::unique_ptr<RoomManager>> m_RoomHash;
    std::map<std::string, std::unique_ptr<RoomManager>> m_CachedRoomHash;
    int32_t m_RoomInfoQueryCount = 0;
    Handler m_LoginHandler;
    Handler m_LogoutHandler;
    int32_t m_XmppPort = 0;
    std::string m_PublicRoomKey;
    Json m_RoomListForEnter = Json::array();
    std::string m_ClanId;
    std::string m_DefaultEnterRoomName;
    // The public service of the current choice, read off the main queue under the module's lock.
    std::string m_ChoiceService;
    int32_t m_EnterClanRoomRetryCount = 0;
};

} // namespace Mirven
