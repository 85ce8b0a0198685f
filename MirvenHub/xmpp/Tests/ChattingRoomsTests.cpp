// MirvenHub/xmpp/Tests/ChattingRoomsTests.cpp
// Rooms against Prosody: chat lines between two devices with the sender's user id from its real
// address, new-message registrations and their buffer, the public room's choice, the clan room,
// delay stamps and hostile bodies under them, entries while signed out, and what a room answers
// its fetches.
#include "MirvenHub/xmpp/Tests/ChatFixture.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/XMPP/XmlElement.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <ctime>

namespace Mirven {
namespace {

// The bare address of the room the chat enters under the name "lobby". The chat goes in by name
// and the second device by this address, so the two must stay in step. The part before the @ is
// the key that roomFor takes.
constexpr const char* kLobby = "abcdlobby@abcd.localhost";

// The outcome of one attempt to enter a room. A null error with calls at 1 means success, while
// calls at 0 means no answer yet, so tests look at calls before they look at error. Enter's
// handlers write here by reference, so an Entry has to stay in scope for as long as a test waits
// on it.
struct Entry {
    int calls = 0;
    MirvenError::Ptr error;
    std::vector<RoomManager::Json> batches;
};

class ChattingRoomsTest : public ChatFixture {
protected:
    // Passing no name asks for the public room, which the chat then chooses itself.
    void Enter(const std::optional<std::string>& name, Entry& entry) {
        ChattingManager::sharedInstance().enterRoomWithRoomName(
            name,
            [&entry](MirvenError::Ptr error) {
                // A count instead of a flag, so that an answer given twice shows up as a failure.
                ++entry.calls;
                entry.error = std::move(error);
            },
            [&entry](const RoomManager::Json& messages) { entry.batches.push_back(messages); }, nullptr, nullptr);
    }
    // Flattens the batches into their texts in order of arrival. The batch boundaries are lost
    // here, so a test that cares how lines were grouped looks at batches itself.
    static std::vector<std::string> Lines(const Entry& entry) {
        std::vector<std::string> lines;
        for (const auto& batch : entry.batches)
            for (const auto& record : batch)
                lines.push_back(record["msg"].get<std::string>());
        return lines;
    }
    // Sends the JSON as given, which leaves every field, including a false user id or absent
    // metadata, to the test.
    void Post(Orvex::XmppRoom& room, const Json& body) { room.SendMessageWithBody(body.dump()); }
};

TEST_F(ChattingRoomsTest, ChatLinesCarryTheSendersRealUserIdAndDropWhatIsNotAChatLine) {
    SignInChat();
    SignInOther("555");
    ChattingManager& chat = ChattingManager::sharedInstance();
    Entry lobby;
    Enter(std::string("lobby"), lobby);
    ASSERT_TRUE(Until([&] { return lobby.calls == 1; }));
    EXPECT_EQ(lobby.error, nullptr);
    Orvex::XmppRoom& other = m_Other.Join(kLobby, "555");
    // The second device has to be an occupant before the chat speaks, so that it gets the line
    // live and not as room history.
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 1; }));

    // The version and the nickname are set before the send because both are expected in the
    // metadata that goes out with the line.
    MVStatistics::statistics().setVersion("2.1");
    m_Auth->setGuestNickName(std::string("Pip"));
    chat.sendMessage("hi", std::string("lobby"));
    ASSERT_TRUE(Until([&] { return !m_Other.m_Received.empty(); }));
    Json sent = Json::parse(m_Other.m_Received.back());
    // The comparison covers the whole object, so userdata may hold nothing besides the message.
    // The two bytes of "hi" give three base64 characters and one pad, "aGk=".
    EXPECT_EQ(sent["userdata"], (Json{{"message", "aGk="}}));
    // Collecting the keys into a vector checks their order as well as their presence. The expected
    // order is not alphabetical, so Json has to keep keys in the order they were inserted.
    std::vector<std::string> keys;
    for (const auto& item : sent["metadata"].items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"localtime", "client_id", "user_id", "version", "os", "country",
                                              "language", "sdk_version", "package_name", "device", "visible",
                                              "nickname"}));
    EXPECT_EQ(sent["metadata"]["client_id"], kClientId);
    EXPECT_EQ(sent["metadata"]["user_id"], *m_Auth->getUserId());
    EXPECT_EQ(sent["metadata"]["version"], "2.1");
    EXPECT_EQ(sent["metadata"]["sdk_version"], "1.4.0.5778");
    EXPECT_EQ(sent["metadata"]["nickname"], "Pip");
    EXPECT_FALSE(sent.contains("timestamp"));

    // The body claims another user; the room's real address says who sent it.
    Post(other, Body("from bo", {{"user_id", "777"}, {"nickname", "Bo"}}));
    Post(other, Json{{"userdata", {{"message", MirvenString::base64String("no metadata")}}}});
    Post(other, Body("hidden", {{"user_id", "555"}, {"visible", false}}));
    // An empty metadata object is still enough for a chat line, unlike the body without metadata
    // above. Being sent after the two lines that must be dropped, this one also marks the point by
    // which they have been handled.
    Post(other, Body("last", Json::object()));
    // The size is tested first, because back() on an empty vector is undefined. Asking for at
    // least three lets the wait end even if a line that should be dropped got through; the exact
    // comparison below then reports it.
    ASSERT_TRUE(Until([&] { return Lines(lobby).size() >= 3 && Lines(lobby).back() == "last"; }));
    Settle();
    EXPECT_EQ(Lines(lobby), (std::vector<std::string>{"hi", "from bo", "last"}));
    // With a handler in place the lines are not gathered up: three lines make three batches of one
    // record.
    ASSERT_EQ(lobby.batches.size(), 3u);
    // The chat's own line comes back through the room and gets its user id in the same way as a
    // stranger's.
    EXPECT_EQ(lobby.batches[0][0]["user_id"], m_UserId);
    EXPECT_EQ(lobby.batches[1][0]["user_id"], "555");
    EXPECT_EQ(lobby.batches[1][0]["nickname"], "Bo");
    EXPECT_EQ(lobby.batches[2][0]["user_id"], "555");
    EXPECT_EQ(lobby.batches[2][0]["nickname"], "system");

    // Entering a room the player is in answers at once and keeps the first handlers.
    Entry again;
    Enter(std::string("lobby"), again);
    EXPECT_EQ(again.calls, 1);
    EXPECT_EQ(again.error, nullptr);
}

TEST_F(ChattingRoomsTest, ARegistrationAnnouncesUnseenLinesOnceAndDeliversThemOnReentry) {
    SignInChat();
    SignInOther("555");
    ChattingManager& chat = ChattingManager::sharedInstance();
    Entry lobby;
    Enter(std::string("lobby"), lobby);
    ASSERT_TRUE(Until([&] { return lobby.calls == 1; }));
    Orvex::XmppRoom& other = m_Other.Join(kLobby, "555");
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 1; }));

    int notices = 0;
    chat.registerNewMessageHandler(std::string("lobby"), [&notices] { ++notices; });
    m_Clock.Advance(2.0);
    Completion left;
    chat.leaveRoomWithRoomName(std::string("lobby"), Record(left));
    // The leave is answered, yet because of the registration the device stays in the room, as the
    // IsJoined check shows. That is what lets lines sent afterwards reach the buffer.
    EXPECT_EQ(left.calls, 1);
    RoomManager* manager = chat.roomFor("abcdlobby");
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->room()->IsJoined());

    Post(other, Body("one", Json::object()));
    ASSERT_TRUE(Until([&] { return notices == 1; }));
    Post(other, Body("two", Json::object()));
    // Waits on the buffer and not on the notices, since the second line must raise none: the count
    // stays at 1 while the buffer grows to 2.
    ASSERT_TRUE(Until([&] { return manager->messageArray().size() == 2; }));
    Settle();
    EXPECT_EQ(notices, 1);

    Entry back;
    Enter(std::string("lobby"), back);
    // There is no wait here, because re-entry hands over the buffer within the call. Both unseen
    // lines come as one batch, and the buffer is empty afterwards, so they are not delivered a
    // second time.
    ASSERT_EQ(back.batches.size(), 1u);
    EXPECT_EQ(Lines(back), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(manager->messageArray().empty());
}

TEST(RoomManager, KeepsTheNewest25UnseenLinesAndTheSystemSenderWithoutARealAddress) {
    // Work the manager wants done later is parked here and not run, so the checks below rest on
    // what handleIncomingMessage does at once.
    std::vector<std::function<void()>> later;
    RoomManager manager([&later](double, std::function<void()> block) { later.push_back(std::move(block)); });
    // Sends 26 lines, "0" to "25", to a manager without handlers, so they are buffered. The limit
    // is 25, so "0" falls out and "1" becomes the oldest, with its timestamp 1000 * 1 as msg_time.
    for (int i = 0; i < 26; ++i)
        manager.handleIncomingMessage(
            RoomManager::Json{{"metadata", {{"user_id", "777"}}},
                              {"userdata", {{"message", MirvenString::base64String(std::to_string(i))}}},
                              {"timestamp", 1000 * i}}
                .dump(),
            std::nullopt);
    const RoomManager::Json buffer = manager.messageArray();
    ASSERT_EQ(buffer.size(), 25u);
    EXPECT_EQ(buffer.front()["msg"], "1");
    EXPECT_EQ(buffer.front()["msg_time"], 1000);
    EXPECT_EQ(buffer.back()["msg"], "25");
    // The body claimed "777", but without a real address the claim is not used and the line gets
    // the system sender's id.
    EXPECT_EQ(buffer.back()["user_id"], "000000000");
    EXPECT_EQ(buffer.back()["nickname"], "system");
}

struct PublicRoom {
    const char* name;
    // At most 2, because occupant i is played by entry i of a two-element device array.
    int occupants;
    // A closed room needs at least one occupant: m_Other, the first to join, is the one who sets
    // the closing subject.
    bool closed;
};

struct PublicCase {
    const char* title;
    std::vector<PublicRoom> rooms;
    // Null: the entry fails with 909. A single candidate is entered closed as it is: no query.
    const char* entered;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PublicCase. Without it a failing case would be printed as raw bytes instead of its title.
void PrintTo(const PublicCase& c, std::ostream* out) { *out << c.title; }

class ChattingPublicRoomTest : public ChattingRoomsTest, public testing::WithParamInterface<PublicCase> {};

TEST_P(ChattingPublicRoomTest, EntersTheEmptiestOpenRoomOfTheCountryElseTheGlobalOnes) {
    const PublicCase& c = GetParam();
    // Sets the country before the chat looks for a room. With "KR" the candidates are the rooms
    // whose names start with kr_, and the 00__ rooms are the global ones.
    MVDeviceUtils::locationChanged(std::string("KR"));
    OtherDevice second;
    SignInOther("601");
    ASSERT_TRUE(second.SignIn(m_Chat, std::string("i") + kClientId + "602",
                              [this](std::function<bool()> done) { return Until(done); }));
    OtherDevice* devices[] = {&m_Other, &second};
    for (const PublicRoom& room : c.rooms) {
        const std::string jid = std::string(room.name) + "@abcd-channel.localhost";
        for (int i = 0; i < room.occupants; ++i) {
            // The join count runs on across rooms, so the wait is for one more than before. When
            // m_Other enters its second room, for instance, it waits for 2.
            const int joins = devices[i]->m_Joins;
            devices[i]->Join(jid, "n" + std::to_string(i));
            ASSERT_TRUE(Until([&] { return devices[i]->m_Joins == joins + 1; }));
        }
        // Closing a room means changing its subject to "close". The message carries no body, which
        // is how a groupchat message becomes a subject change.
        if (room.closed) {
            Orvex::XmlElement::Ptr subject = Orvex::XmlElement::Make("message");
            subject->SetAttribute("to", jid).SetAttribute("type", "groupchat");
            subject->AddChild("subject").SetText("close");
            m_Other.m_Stream->SendElement(subject);
        }
    }
    Settle();
    // The chat signs in last, so that the rooms, their occupants and their subjects are in place
    // when it makes its choice.
    SignInChat();
    ChattingManager& chat = ChattingManager::sharedInstance();
    Entry entry;
    Enter(std::nullopt, entry);
    ASSERT_TRUE(Until([&] { return entry.calls > 0; }));
    if (!c.entered) {
        ASSERT_NE(entry.error, nullptr);
        EXPECT_EQ(entry.error->code(), 909);
        // A failed choice leaves no manager behind under the public room's key.
        EXPECT_EQ(chat.roomFor(chat.publicRoomKey()), nullptr);
        // The second device is local to this test, so the early return has to close it too.
        second.Close();
        return;
    }
    EXPECT_EQ(entry.error, nullptr);
    RoomManager* manager = chat.roomFor(chat.publicRoomKey());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->room()->GetRoomJid().Bare(), std::string(c.entered) + "@abcd-channel.localhost");
    second.Close();
}

// In the tie, kr_0000003 wins although kr_0000004 is listed first, so the address decides and not
// the order of creation. kr_0000005 is taken with two occupants while a global room has one: the
// country comes before the head count. A lone country candidate is entered although it is closed
// and a global room is open. When kr_0000002 and kr_0000003 are both closed, the chat goes to
// kr_0000001, which nobody had made. A us_ room is no candidate for KR, so that case ends in 909.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ChattingPublicRoomTest,
    testing::Values(
        PublicCase{"fewer occupants", {{"kr_0000001", 2, false}, {"kr_0000002", 1, false}}, "kr_0000002"},
        PublicCase{"equal: lower address", {{"kr_0000004", 1, false}, {"kr_0000003", 1, false}}, "kr_0000003"},
        PublicCase{"country over global",
                   {{"00__0000001", 1, false}, {"kr_0000005", 2, false}, {"kr_0000006", 2, false}},
                   "kr_0000005"},
        PublicCase{"one candidate", {{"kr_0000007", 1, true}, {"00__0000001", 1, false}}, "kr_0000007"},
        PublicCase{"all closed", {{"kr_0000002", 1, true}, {"kr_0000003", 1, true}}, "kr_0000001"},
        PublicCase{"none", {{"us_0000001", 1, false}}, nullptr}));

TEST_F(ChattingRoomsTest, SignedOutEntriesFailWith910AndLeavesAreAlwaysAnswered) {
    ChattingManager& chat = ChattingManager::sharedInstance();
    Entry entry;
    Enter(std::string("lobby"), entry);
    // Checked without waiting: the refusal arrives inside the call to enter.
    ASSERT_EQ(entry.calls, 1);
    EXPECT_EQ(entry.error->code(), 910);
    Completion left;
    // Leaving a room that was not entered, or giving no name at all, still completes, so a caller
    // waiting on the answer does not hang.
    chat.leaveRoomWithRoomName(std::string("never"), Record(left));
    chat.leaveRoomWithRoomName(std::nullopt, Record(left));
    EXPECT_EQ(left.calls, 2);

    // The clan room tries five more times, two seconds apart, then says it failed.
    Completion clan;
    chat.enterClanRoomWithClanId("C9", Record(clan));
    // The first try fails at 0 s and the retries fall at 2, 4, 6 and 8 s, so after four steps
    // there is still no answer. The fifth retry, at 10 s, brings the 910. The clock is the test's
    // own, so no real time passes.
    for (int retry = 0; retry < 4; ++retry)
        m_Clock.Advance(2.0);
    EXPECT_EQ(clan.calls, 0);
    m_Clock.Advance(2.0);
    ASSERT_EQ(clan.calls, 1);
    ASSERT_NE(clan.error, nullptr);
    EXPECT_EQ(clan.error->code(), 910);
}

TEST_F(ChattingRoomsTest, ARoomAnswersItsOwnersFetchesAndRefusesAnOccupantItsForm) {
    using Orvex::XmppRoomFetch;
    SignInChat();
    SignInOther("555");
    Entry lobby;
    Enter(std::string("lobby"), lobby); // the chat's device makes the room, so owns it
    ASSERT_TRUE(Until([&] { return lobby.calls == 1; }));
    Orvex::XmppRoom& occupied = m_Other.Join(kLobby, "555");
    // Nobody else has entered this room, so joining makes the second device its owner. In the
    // lobby it is a mere occupant, and the two handles let one device ask in both roles.
    Orvex::XmppRoom& owned = m_Other.Join("abcdfetched@abcd.localhost", "555");
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 2; }));

    owned.FetchConfigurationForm();
    owned.FetchBanList();
    owned.FetchMembersList();
    owned.FetchModeratorsList();
    // Answers are stored by kind of fetch, so four entries mean that all four kinds were answered.
    ASSERT_TRUE(Until([&] { return m_Other.m_Fetched.size() == 4; }));
    for (const auto& [fetch, answer] : m_Other.m_Fetched) {
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->Attribute("type"), "result") << static_cast<int>(fetch);
    }
    const Orvex::XmlElement* form = m_Other.m_Fetched[XmppRoomFetch::ConfigurationForm]->Child("query", Orvex::XmppRoom::kMucOwnerNs);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->Child("x", "jabber:x:data"), nullptr);
    const Orvex::XmlElement* moderators = m_Other.m_Fetched[XmppRoomFetch::ModeratorsList]->Child("query", Orvex::XmppRoom::kMucAdminNs);
    ASSERT_NE(moderators, nullptr);
    ASSERT_NE(moderators->Child("item"), nullptr);
    // The room's maker is listed among its moderators under the nickname it joined with.
    EXPECT_EQ(moderators->Child("item")->Attribute("nick"), "555");

    // The earlier form answer sits under the same key. Clearing the map makes a size of 1 mean
    // that the new answer has come.
    m_Other.m_Fetched.clear();
    occupied.FetchConfigurationForm();
    ASSERT_TRUE(Until([&] { return m_Other.m_Fetched.size() == 1; }));
    ASSERT_NE(m_Other.m_Fetched[XmppRoomFetch::ConfigurationForm], nullptr);
    // A refusal is delivered as an answer of type "error"; it is not left as silence or a null
    // answer.
    EXPECT_EQ(m_Other.m_Fetched[XmppRoomFetch::ConfigurationForm]->Attribute("type"), "error");
}

// Keeps the strings exactly as the chat hands them over, so a test can tell whether a message was
// altered on the way.
class TimelineRecorder : public TimelineMessageDelegate {
public:
    void onIncommingMessage(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

TEST_F(ChattingRoomsTest, EveryClanRoomMessageReachesTheTimelineAsSent) {
    SignInChat();
    SignInOther("555");
    ChattingManager& chat = ChattingManager::sharedInstance();
    TimelineRecorder timeline;
    chat.setTimelineDelegate(&timeline);
    Completion clan;
    chat.enterClanRoomWithClanId("C9", Record(clan));
    // Entering the clan room while signed in completes within the call, so no wait is needed.
    ASSERT_EQ(clan.calls, 1);
    EXPECT_EQ(clan.error, nullptr);
    // The clan room's address ends in the clan id, C9, and lives on another service than the
    // lobby.
    Orvex::XmppRoom& other = m_Other.Join("abcd1234C9@conference.localhost", "555");
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 1; }));
    // This body has neither metadata nor userdata, so it would not pass as a chat line; the
    // timeline must get it all the same.
    other.SendMessageWithBody("{\"article\":1}");
    ASSERT_TRUE(Until([&] { return timeline.messages.size() == 1; }));
    chat.sendClanMessage("mine");
    ASSERT_TRUE(Until([&] { return timeline.messages.size() == 2; }));
    EXPECT_EQ(timeline.messages, (std::vector<std::string>{"{\"article\":1}", "mine"}));
}

// Milliseconds since 1970 for a time in UTC: Gmt(1970, 1, 1, 0, 0, 1) is 1000. timegm is used
// because mktime would read the fields in the machine's own time zone. The struct counts years
// from 1900 and months from 0, hence the subtractions, and the cast comes before the
// multiplication so that the product is computed in 64 bits.
int64_t Gmt(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return static_cast<int64_t>(timegm(&time)) * 1000;
}

TEST_F(ChattingRoomsTest, HistoryLinesTakeTheirTimeFromEitherDelayStampLegacyFirst) {
    SignInChat();
    ChattingManager& chat = ChattingManager::sharedInstance();
    Entry lobby;
    Enter(std::string("lobby"), lobby);
    ASSERT_TRUE(Until([&] { return lobby.calls == 1; }));
    // This object is not joined and only carries the address. The lines still reach the lobby's
    // handler, so the chat finds its room by address and not by object.
    Orvex::XmppRoom room(Orvex::XmppJid::Parse(kLobby));
    struct Case {
        const char* legacy;
        const char* current;
        int64_t expected;
    };
    const int64_t five = Gmt(2026, 12, 18, 5, 0, 0);
    // The second case loses its fraction: .123 does not show in the expected time. In the third,
    // 06:30 at an offset of +01:30 is 05:00 in UTC. In the last the two stamps disagree, and the
    // legacy one wins over the one from 2020.
    const Case cases[] = {
        {"20261218T05:00:00", nullptr, five},
        {nullptr, "2026-12-18T05:00:00.123Z", five},
        {nullptr, "2026-12-18T06:30:00+01:30", five},
        {"20261218T05:00:00", "2020-01-01T00:00:00Z", five},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that batches[0] belongs to the message just handed in.
        lobby.batches.clear();
        Orvex::XmlElement message("message", "jabber:client");
        message.SetAttribute("from", std::string(kLobby) + "/555").SetAttribute("type", "groupchat");
        message.AddChild("body").SetText(Body("old", Json::object()).dump());
        if (c.legacy)
            message.AddChild("x", "jabber:x:delay").SetAttribute("stamp", c.legacy);
        if (c.current)
            message.AddChild("delay", "urn:xmpp:delay").SetAttribute("stamp", c.current);
        chat.xmppRoomDidReceiveMessage(room, message, "");
        ASSERT_EQ(lobby.batches.size(), 1u) << (c.legacy ? c.legacy : c.current);
        EXPECT_EQ(lobby.batches[0][0]["msg_time"], c.expected) << (c.legacy ? c.legacy : c.current);
    }

    // The server's own history, as the chat receives it on entering: the stamp the server wrote
    // (seen by another device) is the line's time.
    SignInOther("555");
    const std::string hist = "abcdhist@abcd.localhost";
    Orvex::XmppRoom& other = m_Other.Join(hist, "555");
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 1; }));
    Post(other, Body("earlier", Json::object()));
    // The room's echo shows that the server has taken the line, so whoever joins from now on gets
    // it as history.
    ASSERT_TRUE(Until([&] { return m_Other.m_Received.size() == 1; }));
    // Notes the server's stamps and nothing else. Live messages carry no delay element and are
    // passed over.
    struct Capture : OtherDevice {
        void xmppRoomDidReceiveMessage(Orvex::XmppRoom&, const Orvex::XmlElement& message, const std::string&) override {
            if (const Orvex::XmlElement* delay = message.Child("delay", "urn:xmpp:delay"))
                stamps.push_back(delay->Attribute("stamp"));
        }
        std::vector<std::string> stamps;
    } late;
    ASSERT_TRUE(late.SignIn(m_Chat, std::string("i") + kClientId + "556", [this](std::function<bool()> d) { return Until(d); }));
    late.Join(hist, "556");
    ASSERT_TRUE(Until([&] { return !late.stamps.empty(); }));
    int year, month, day, hour, minute, second;
    // Reads down to whole seconds and ignores whatever follows, which matches the precision
    // expected of msg_time. The result must be 6, or some of the variables would be left unset.
    ASSERT_EQ(std::sscanf(late.stamps.back().c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute,
                          &second), 6);
    Entry history;
    Enter(std::string("hist"), history);
    ASSERT_TRUE(Until([&] { return Lines(history).size() == 1; }));
    EXPECT_EQ(history.batches[0][0]["msg"], "earlier");
    EXPECT_EQ(history.batches[0][0]["user_id"], "555");
    EXPECT_EQ(history.batches[0][0]["msg_time"], Gmt(year, month, day, hour, minute, second));
    late.Close();
}

// The room's history reaches every later joiner with the server's delay stamp. A member's body
// nested 120,000 levels deep (240 KB, under the stanza cap) is refused with one line; the lines
// after it still arrive.
TEST_F(ChattingRoomsTest, AStoredLineNestedPastTheBoundIsRefusedWithOneLineAndTheRoomGoesOn) {
    SignInChat();
    SignInOther("555");
    Orvex::XmppRoom& other = m_Other.Join("abcddeep@abcd.localhost", "555");
    ASSERT_TRUE(Until([&] { return m_Other.m_Joins == 1; }));
    const size_t levels = 120000;
    // The text is put together by hand, so that no Json value of this depth has to be built or
    // written out.
    other.SendMessageWithBody("{\"metadata\":{},\"userdata\":" + std::string(levels, '[') + std::string(levels, ']') + "}");
    Post(other, Body("after", Json::object()));
    ASSERT_TRUE(Until([&] { return m_Other.m_Received.size() == 2; }));
    // Shows that the server passed the deep body on whole: 2 * 120000 brackets plus the object
    // around them.
    ASSERT_GT(m_Other.m_Received.front().size(), 240000u);

    // Capturing starts before the room is entered, because the refusal is printed while the
    // history comes in.
    Orvex::ConsoleCapture console;
    Entry room;
    Enter(std::string("deep"), room);
    ASSERT_TRUE(Until([&] { return !Lines(room).empty(); }));
    Settle();
    EXPECT_EQ(Lines(room), (std::vector<std::string>{"after"}));
    const std::string text = console.GetText();
    const std::string line = "delayed chat message: JSON nested deeper than 64 levels is refused\n";
    EXPECT_NE(text.find(line), std::string::npos) << text;
    // The first and the last "refused" are at the same place, so the word was printed once.
    EXPECT_EQ(text.find("refused"), text.rfind("refused")) << text;
}

} // namespace
} // namespace Mirven
