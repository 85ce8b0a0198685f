/*
 * Runs the discovery as a small state machine on the main thread. A start call opens the socket
 * and sets the state; Update then drains the datagram queue, broadcasts at its interval and, while
 * searching, joins a ready server or holds the election. Datagrams cross from the completion
 * thread under the session's mutex, and the state is mirrored in an atomic for that thread to
 * read. Both outcomes leave through a delegate, after the state has gone back to NotActive.
 */
#include "Assets/race/localmatch/LANBroadcastService.h"

#include "Assets/race/localmatch/LANDiscoverySocket.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Network.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Time.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <array>
#include <charconv>
#include <limits>

namespace Game {
namespace {

constexpr const char* kBroadcastAddress = "255.255.255.255";
// An IPv4 address has at most twelve digits, so no readable one scores this high.
constexpr int64_t kUnreadableScore = std::numeric_limits<int64_t>::max();

// Each dotted part of an IPv4 text; false when it is not four numbers.
bool ReadOctets(const std::string& text, std::array<int32_t, 4>& octets) {
    const char* at = text.data();
    const char* end = at + text.size();
    for (size_t index = 0; index < octets.size(); ++index) {
        if (index > 0 && (at == end || *at++ != '.'))
            return false;
        const std::from_chars_result read = std::from_chars(at, end, octets[index]);
        // The number parser accepts a minus sign, hence the lower bound as well as the upper one.
        if (read.ec != std::errc() || octets[index] < 0 || octets[index] > 255)
            return false;
        at = read.ptr;
    }
    return at == end;
}

bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    return true;
}

} // namespace

void LANBroadcastService::Construct() {
    strMessage = Orvex::ManagedStringFromUTF8("");
    currentState = int32_t(enuState::NotActive);
    strServerNotReady = Orvex::ManagedStringFromUTF8("wanttobeaserver");
    strServerReady = Orvex::ManagedStringFromUTF8("iamaserver");
    fIntervalMessageSending = 1.0f;
    fTimeToSearch = 5.0f;
    strLocalIP = Orvex::ManagedStringFromUTF8("");
}

void LANBroadcastService::Start() {
    Received().clear();
}

void LANBroadcastService::OnDestroy() {
    if (objUDPClient.IsMade()) {
        // NotActive goes in before the socket closes, so a completion that still runs returns
        // without queueing or arming another receive.
        objUDPClient.Get().state.store(int32_t(enuState::NotActive));
        if (objUDPClient.Get().socket != nullptr)
            objUDPClient.Get().socket->Close();
    }
    objUDPClient.Release();
    lstReceivedMessages.Release();
}

void LANBroadcastService::SetState(enuState state) {
    currentState = int32_t(state);
    objUDPClient.Get().state.store(currentState);
}

void LANBroadcastService::SetMessage(const char* text) {
    strMessage = Orvex::ManagedStringFromUTF8(text);
}

std::string LANBroadcastService::OwnAddress() const {
    const std::string local = OrvexEngine::ToUTF8(strLocalIP);
    return local.empty() ? OrvexEngine::ToUTF8(OrvexEngine::Network::player().ipAddress()) : local;
}

void LANBroadcastService::StartSearchBroadCasting(delJoinServer* connectToServer, delStartServer* startServer) {
    delWhenServerFound = connectToServer;
    delWhenServerMustStarted = startServer;
    // The socket has to be there before the search starts: arming a receive without one returns at
    // once, and nothing would be heard.
    StartBroadcastingSession();
    StartSearching();
}

void LANBroadcastService::StartAnnounceBroadCasting() {
    StartBroadcastingSession();
    StartAnnouncing();
}

void LANBroadcastService::StartBroadcastingSession() {
    if (State() != enuState::NotActive)
        StopBroadCasting();
    LANDiscoverySocket& session = objUDPClient.Get();
    std::shared_ptr<Orvex::ManagedUdpSocket> socket = Orvex::ManagedUdpSocket::Open(OwnAddress(), kDiscoveryPort);
    // Opening can fail. The session then goes on with a null socket, sending and hearing nothing.
    if (socket != nullptr)
        socket->SetBroadcast(true);
    {
        // The completion thread reads the same pointer when it arms its next receive, so the swap
        // happens under the lock.
        std::lock_guard<std::mutex> lock(session.mutex);
        if (session.socket != nullptr)
            session.socket->Close();
        session.socket = std::move(socket);
    }
    // Counts as a broadcast just sent, so the first real one goes out a full interval later.
    fTimeLastMessageSent = OrvexEngine::Time::time();
}

void LANBroadcastService::StartSearching() {
    // The list and the queue are both emptied, or datagrams from an earlier search could decide
    // this one.
    Received().clear();
    objUDPClient.Get().ClearQueue();
    // Must precede the receive: a completion that finds NotActive drops its datagram and does not
    // arm the next.
    SetState(enuState::Searching);
    BeginAsyncReceive();
    fTimeSearchStarted = OrvexEngine::Time::time();
    SetMessage("Searching for other players...");
}

void LANBroadcastService::StopSearching() {
    SetMessage("Search stopped.");
    SetState(enuState::NotActive);
}

void LANBroadcastService::StartAnnouncing() {
    SetMessage("Announcing we are a server...");
    SetState(enuState::Announcing);
}

void LANBroadcastService::StopAnnouncing() {
    SetMessage("Announcements stopped.");
    SetState(enuState::NotActive);
}

void LANBroadcastService::StopBroadCasting() {
    // When nothing is running the message stays as it is, so a last word such as "We will join" is
    // kept.
    if (State() == enuState::Announcing)
        SetMessage("Announcements stopped.");
    else if (State() == enuState::Searching)
        SetMessage("Search stopped.");
    SetState(enuState::NotActive);
    LANDiscoverySocket& session = objUDPClient.Get();
    std::lock_guard<std::mutex> lock(session.mutex);
    if (session.socket != nullptr) {
        session.socket->Close();
        session.socket = nullptr;
    }
}

void LANBroadcastService::setLocalIP(Orvex::ManagedString* strIP) {
    strLocalIP = strIP;
}

int64_t LANBroadcastService::ScoreOfIP(const std::string& strIP) {
    std::string digits;
    for (const char c : strIP)
        if (c != '.')
            digits += c;
    int64_t score = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), score);
    // Parsing stops at the first character that is not a digit, so the end pointer is checked too;
    // otherwise "12a" would score 12.
    if (digits.empty() || read.ec != std::errc() || read.ptr != digits.data() + digits.size()) {
        OrvexEngine::Debug::LogWarning(
            Orvex::ManagedStringFromUTF8(("The address \"" + strIP + "\" does not read as a number").c_str()));
        return kUnreadableScore;
    }
    return score;
}

bool LANBroadcastService::WinsElection(const std::string& strIP, const std::string& candidate) {
    const int64_t score = ScoreOfIP(strIP);
    const int64_t candidateScore = ScoreOfIP(candidate);
    if (score != candidateScore || strIP == candidate)
        return score < candidateScore;
    std::array<int32_t, 4> octets{}, candidateOctets{};
    return ReadOctets(strIP, octets) && ReadOctets(candidate, candidateOctets) && octets < candidateOctets;
}

void LANBroadcastService::BeginAsyncReceive() {
    LANDiscoverySocket::Arm(objUDPClient.Share());
}

void LANBroadcastService::SendAnnouncement() {
    const std::string text = OrvexEngine::ToUTF8(State() == enuState::Announcing ? strServerReady : strServerNotReady);
    std::shared_ptr<Orvex::ManagedUdpSocket> socket;
    {
        LANDiscoverySocket& session = objUDPClient.Get();
        std::lock_guard<std::mutex> lock(session.mutex);
        // Sharing the pointer keeps the socket alive after the lock is let go, so the completion
        // thread need not wait for the send.
        socket = session.socket;
    }
    if (socket != nullptr && IsAscii(text))
        socket->SendTo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kBroadcastAddress, kDiscoveryPort);
}

void LANBroadcastService::CollectReceived() {
    const std::string local = OrvexEngine::ToUTF8(strLocalIP);
    const std::string ready = OrvexEngine::ToUTF8(strServerReady);
    ReceivedMessages& received = Received();
    // The queue is drained even when the discovery is not active, which throws late datagrams
    // away.
    for (HeardDatagram& heard : objUDPClient.Get().TakeQueue()) {
        if (State() == enuState::NotActive || heard.payload.empty() || heard.from == local ||
            received.size() >= kMaxReceivedMessages)
            continue;
        received.push_back({-1.0f, std::move(heard.from), heard.payload == ready});
    }
}

void LANBroadcastService::SearchForReadyServer() {
    for (const ReceivedMessage& message : Received()) {
        if (!message.bIsReady)
            continue;
        // State and message are set before the callback, so nothing it starts is overwritten
        // afterwards. The return matters as well: a search restarted from the callback clears the
        // list this loop is walking.
        SetState(enuState::NotActive);
        SetMessage("We will join");
        if (delWhenServerFound != nullptr)
            delWhenServerFound->Invoke(Orvex::ManagedStringFromUTF8(message.strIP.c_str()));
        return;
    }
}

void LANBroadcastService::HoldElection() {
    const std::string own = OrvexEngine::ToUTF8(OrvexEngine::Network::player().ipAddress());
    std::string candidate = own;
    for (const ReceivedMessage& message : Received())
        if (WinsElection(message.strIP, candidate))
            candidate = message.strIP;
    // The next round counts only what is heard from now on, so a winner that has gone silent
    // cannot win again.
    Received().clear();
    if (candidate == own) {
        StopSearching();
        SetMessage("We will start server.");
        if (delWhenServerMustStarted != nullptr)
            delWhenServerMustStarted->Invoke();
        return;
    }
    SetMessage("Found server. Waiting for server to get ready...");
    // Gives the winner another full search time to announce itself before the election is
    // repeated.
    fTimeSearchStarted = OrvexEngine::Time::time();
}

void LANBroadcastService::Update() {
    // Collecting comes first, so a ready server heard in the very frame the search time runs out
    // is joined and no election is held.
    CollectReceived();
    const float now = OrvexEngine::Time::time();
    if ((State() == enuState::Searching || State() == enuState::Announcing) &&
        now > fTimeLastMessageSent + fIntervalMessageSending) {
        SendAnnouncement();
        fTimeLastMessageSent = now;
    }
    if (State() != enuState::Searching)
        return;
    SearchForReadyServer();
    // The state is read again because the search just above may have ended with a server found.
    if (State() == enuState::Searching && now > fTimeSearchStarted + fTimeToSearch)
        HoldElection();
}

} // namespace Game
