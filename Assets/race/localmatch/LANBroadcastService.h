// Assets/race/localmatch/LANBroadcastService.h
#pragma once
// Finding the other device of a local match and agreeing which one hosts it: once a second each
// device broadcasts that it would like to be the server ("wanttobeaserver") or that it is a ready
// one ("iamaserver"). A searching device that hears a ready server reports its address; one that
// hears none within the search time holds an election over the addresses it heard, and either
// starts the server itself or waits for the winner to announce. The datagrams arrive on the
// socket's completion thread, which hands them to Update through a locked queue.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game {

enum class enuState : int32_t { NotActive = 0, Searching = 1, Announcing = 2 };

struct ReceivedMessage {
    float fTime;
    std::string strIP;
    bool bIsReady;
};

struct delJoinServer : Delegate<void(Orvex::ManagedString*)> {};
struct delStartServer : Delegate<void()> {};

struct LANDiscoverySocket;
using ReceivedMessages = std::vector<ReceivedMessage>;

struct LANBroadcastService : Orvex::ScriptBehaviourLayout {
    static constexpr uint16_t kDiscoveryPort = 25001;
    // Between two clears; later datagrams are dropped.
    static constexpr size_t kMaxReceivedMessages = 64;

    Orvex::ManagedString* strMessage;
    int32_t currentState;
    NativeHandle<LANDiscoverySocket> objUDPClient;
    NativeHandle<ReceivedMessages> lstReceivedMessages;
    delJoinServer* delWhenServerFound;
    delStartServer* delWhenServerMustStarted;
    Orvex::ManagedString* strServerNotReady;
    Orvex::ManagedString* strServerReady;
    float fTimeLastMessageSent;
    float fIntervalMessageSending;
    float fTimeToSearch;
    float fTimeSearchStarted;
    Orvex::ManagedString* strLocalIP;

    void Construct();
    Orvex::ManagedString* Message() { return strMessage; }
    void Start();
    void Update();
    void OnDestroy();

    void StartSearchBroadCasting(delJoinServer* connectToServer, delStartServer* startServer);
    void StartAnnounceBroadCasting();
    void StartBroadcastingSession();
    void StartSearching();
    void StopSearching();
    void StartAnnouncing();
    void StopAnnouncing();
    void StopBroadCasting();
    void setLocalIP(Orvex::ManagedString* strIP);
    // The address with its dots deleted, read as a decimal number; text that does not read so
    // scores the most, with a log line, so it never wins an election.
    static int64_t ScoreOfIP(const std::string& strIP);
    // The election's rule, the same on every device: the lower score wins, and of two different
    // addresses with the same digits the one whose octets are lower, compared as numbers.
    static bool WinsElection(const std::string& strIP, const std::string& candidate);
    void BeginAsyncReceive();

private:
    enuState State() const { return static_cast<enuState>(currentState); }
    void SetState(enuState state);
    void SetMessage(const char* text);
    std::string OwnAddress() const;
    void SendAnnouncement();
    // What the completion thread queued since the last frame, as the rules of receipt keep it.
    void CollectReceived();
    void SearchForReadyServer();
    void HoldElection();
    ReceivedMessages& Received() { return lstReceivedMessages.Get(); }
};

} // namespace Game
