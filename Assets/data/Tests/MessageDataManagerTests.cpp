// Assets/data/Tests/MessageDataManagerTests.cpp
// The mailbox manager's fetch and reads against the loopback mailbox peer: the split by category,
// the rewards a read applies, the garage's effect car, and the events it raises.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/MessageDataManager.h"
#include "Assets/protocol/garage/player_card_info.h"
#include "Assets/protocol/item/game_item_info.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace mailbox_tests {

using MailKind = Orvex::MailAnswers::Kind;
using Properties = std::vector<std::pair<int16_t, int32_t>>;

// What the events delivered, in order: "box", "read <key:count of each item>", "all", "error <code>".
struct Raised {
    std::vector<std::string> events;
};

// Adds nothing to the interface, whose own targetEffectCarNo setter and getter are enough to hold
// the number the tests look at.
class RecordingGarage : public IGarageDataManager {};

class MailboxTest : public DataStoreTest {
protected:
    // Message 10 is an ordinary one with 500 coins and two of an item, 11 is the exchange message
    // with two cards, and 12 carries a text and one card. The tests count on this split: two
    // ordinary messages, one exchange message.
    MailboxTest() {
        HoldMoney(m_Lobby->Mail());
        Orvex::InstallModuleInterface<IGarageDataManager>(&m_Garage);
        // A starting value that no card in the three messages has, so a read that changes it and
        // one that leaves it can be told apart.
        m_Garage.targetEffectCarNo(1011);
        m_Lobby->Mail().SetMessage(10, {1, {}, {{315, 500}}, {}, {{16013, 2}}, {}});
        m_Lobby->Mail().SetMessage(11, {5, {}, {}, {{1203, 1}, {1207, 1}}, {}, {}});
        m_Lobby->Mail().SetMessage(12, {3, {{15203, u"hello"}}, {}, {{2035, 1}}, {}, {}});
    }
    // The registry holds a plain pointer to m_Garage. The destructor's body runs before the
    // members are destroyed, so the pointer is taken back while the garage still exists.
    ~MailboxTest() override { Orvex::InstallModuleInterface<IGarageDataManager>(nullptr); }

    MessageDataManager& Mailbox() { return *MessageDataManager::get_instance(); }
    // The count runs from the start of the test, so after one Fetch the first read is request 2.
    size_t Answered() { return m_Lobby->Mail().GetRequests().size(); }
    // The peer's request count alone would not show that the manager has handled the answer, so
    // this waits for an event too. It therefore needs Subscribe first, and m_Raised.events cleared
    // between two reads, or an old event would end the wait early.
    bool RunUntilAnswered(size_t count) {
        return RunUntil([&] { return Answered() == count && !m_Raised.events.empty(); });
    }
    void Subscribe() {
        Raised* raised = &m_Raised;
        Mailbox().add_messageBoxInfoResultSuccess(
            MakeDelegate<MessageBoxInfoResultSuccess>([raised] { raised->events.push_back("box"); }));
        Mailbox().add_messageBoxReadResultSuccess(MakeDelegate<MessageBoxReadResultSuccess>([raised](MessageItemInfo* items) {
            std::string read = "read";
            for (const auto& [key, count] : items->Get()->GetItemTable())
                read += " " + std::to_string(key) + ":" + std::to_string(count);
            raised->events.push_back(read);
        }));
        Mailbox().add_messageBoxReadAllResultSuccess(MakeDelegate<MessageBoxReadAllResultSuccess>(
            [raised](MessageItemInfo*) { raised->events.push_back("all"); }));
        Mailbox().add_errorResult(MakeDelegate<ErrorResult>(
            [raised](int32_t code) { raised->events.push_back("error " + std::to_string(code)); }));
    }
    // A fetch replaces the dictionary, so a changed pointer marks its end, with or without
    // subscribers. Holding the old one in "before" keeps its address in use, so the new dictionary
    // cannot be mistaken for it.
    void Fetch() {
        const std::shared_ptr<MessageDic> before = Mailbox().messageInfoDic();
        Mailbox().RequestMessageBox();
        ASSERT_TRUE(RunUntil([&] { return Mailbox().messageInfoDic() != before; }));
    }

    RecordingGarage m_Garage;
    Raised m_Raised;
};

TEST_F(MailboxTest, FetchSplitsExchangeMessagesAndCountsRewardsWithoutSubscribers) {
    EXPECT_EQ(Mailbox().messageInfoDic(), nullptr);
    Fetch();
    const auto sent = m_Lobby->Mail().GetRequests().at(0);
    EXPECT_EQ(sent.kind, MailKind::kMessageBox);
    EXPECT_EQ(sent.header, (Properties{{5, 1}}));
    EXPECT_EQ(sent.money, Money());
    ASSERT_NE(Mailbox().messageExchangeInfoDic(), nullptr);
    EXPECT_EQ(Mailbox().messageInfoDic()->Count(), 2u);
    EXPECT_EQ(Mailbox().messageExchangeInfoDic()->Count(), 1u);
    EXPECT_NE(Mailbox().messageExchangeInfoDic()->Find(11), nullptr);
    // Message 12 is not counted either, though it carries a card: the count falls to 0 below once
    // 10 is removed, while 12 is still there.
    EXPECT_EQ(Mailbox().GetRewardMessageCount(), 1) << "the exchange message is not counted";

    // No message has number 99, so both dictionaries keep their entries: 2 + 1 = 3.
    Mailbox().RemoveMessage(99);
    EXPECT_EQ(Mailbox().messageInfoDic()->Count() + Mailbox().messageExchangeInfoDic()->Count(), 3u);
    // One call serves both dictionaries: 11 leaves the exchange one and 10 the ordinary one.
    Mailbox().RemoveMessage(11);
    Mailbox().RemoveMessage(10);
    EXPECT_EQ(Mailbox().messageExchangeInfoDic()->Count(), 0u);
    EXPECT_EQ(Mailbox().GetRewardMessageCount(), 0);

    const std::shared_ptr<MessageDic> first = Mailbox().messageInfoDic();
    Subscribe();
    Fetch();
    EXPECT_NE(Mailbox().messageInfoDic(), first) << "replaced as a whole";
    // Message 10 is back, because RemoveMessage changed the local dictionary and not the peer's
    // mailbox.
    EXPECT_EQ(Mailbox().messageInfoDic()->Count(), 2u);
    // Fetch does not wait for events, so "box" has to be raised by the time the new dictionary can
    // be seen.
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"box"});
}

TEST_F(MailboxTest, AnExchangeReadSetsTheEffectCarFromItsFirstCardAndANormalReadLeavesIt) {
    Fetch();
    Subscribe();
    // The flag is true for this ordinary message and false for the exchange message read below.
    Mailbox().RequestMessageRead(10, true);
    ASSERT_TRUE(RunUntilAnswered(2));
    // The message number goes out under 571, ahead of the pair that the fetch also sends.
    EXPECT_EQ(m_Lobby->Mail().GetRequests().back().header, (Properties{{571, 10}, {5, 1}}));
    EXPECT_EQ(Store().playerCoin(), 1500 + 500);
    EXPECT_EQ(m_Garage.targetEffectCarNo(), 1011) << "a normal read";
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"read 315:500 16013:2"}) << "the coins credited and the item";
    EXPECT_NE(Mailbox().messageInfoDic()->Find(10), nullptr) << "a read does not remove its message";

    m_Raised.events.clear();
    Mailbox().RequestMessageRead(11, false);
    ASSERT_TRUE(RunUntilAnswered(3));
    // The message lists 1203 before 1207, and the first one replaces 1011.
    EXPECT_EQ(m_Garage.targetEffectCarNo(), 1203);
    ASSERT_NE(Store().playerCardDictionary.Find(1207), nullptr);
    EXPECT_EQ((*Store().playerCardDictionary.Find(1207))->GetPropTable(651), 1);
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"read 1203:1 1207:1"}) << "the cards credited";
}

TEST_F(MailboxTest, AFailedReadRaisesOnlyTheErrorAndChangesNothing) {
    Fetch();
    Subscribe();
    // The peer holds no message 77, so it answers with an error.
    Mailbox().RequestMessageRead(77, false);
    ASSERT_TRUE(RunUntilAnswered(2));
    // The condition is never met, so the loop runs on to its limit of 5. A further event arriving
    // late would then show in the list below.
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"error 20002"});
    EXPECT_EQ(Store().playerCoin(), 1500);
    EXPECT_EQ(Store().playerCardDictionary.Count(), 0u);
    EXPECT_EQ(Store().playerCarDictionary.Count(), 0u);
    EXPECT_EQ(m_Garage.targetEffectCarNo(), 1011);
    EXPECT_EQ(Mailbox().messageInfoDic()->Count(), 2u);
}

TEST_F(MailboxTest, ReadAllAppliesTheOrdinaryRewardsAndRemovedListenersHearNothing) {
    Fetch();
    Raised* raised = &m_Raised;
    // The same delegate is added twice and removed once. A removal takes out one subscription, so
    // the read-all is heard once.
    auto* twice = MakeDelegate<MessageBoxReadAllResultSuccess>([raised](MessageItemInfo*) { raised->events.push_back("all"); });
    Mailbox().add_messageBoxReadAllResultSuccess(twice);
    Mailbox().add_messageBoxReadAllResultSuccess(twice);
    Mailbox().remove_messageBoxReadAllResultSuccess(twice);
    Mailbox().RequestMessageReadAll();
    ASSERT_TRUE(RunUntilAnswered(2));
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"all"}) << "one of the two subscriptions left";
    EXPECT_EQ(Store().playerCoin(), 2000);
    EXPECT_NE(Store().playerCardDictionary.Find(2035), nullptr);
    EXPECT_EQ(Store().playerCardDictionary.Find(1203), nullptr) << "the exchange message waits for its own read";
    EXPECT_EQ(m_Garage.targetEffectCarNo(), 1011);
    // The peer has used up 10 and 12 and keeps only the exchange message.
    EXPECT_EQ(m_Lobby->Mail().GetMessageNumbers(), std::vector<int32_t>{11});

    Mailbox().remove_messageBoxReadAllResultSuccess(twice);
    m_Raised.events.clear();
    Mailbox().RequestMessageReadAll();
    // No listener is left, so RunUntilAnswered would wait for an event that cannot come. The
    // request count is the only sign here.
    ASSERT_TRUE(RunUntil([&] { return Answered() == 3; }));
    RunUntil([] { return false; }, 5);
    EXPECT_TRUE(m_Raised.events.empty());
}

// The peer credits a message once; the standalone mailbox holds three messages.
TEST_F(MailboxTest, ThePeerRefusesASecondReadAndKeepsADefaultMailbox) {
    Fetch();
    Subscribe();
    Mailbox().RequestMessageRead(10, true);
    ASSERT_TRUE(RunUntilAnswered(2));
    m_Raised.events.clear();
    // A message already read gets the same error code as a number that the mailbox does not hold.
    Mailbox().RequestMessageRead(10, true);
    ASSERT_TRUE(RunUntilAnswered(3));
    EXPECT_EQ(m_Raised.events, std::vector<std::string>{"error 20002"});
    EXPECT_EQ(Store().playerCoin(), 2000) << "credited once";

    Orvex::MailAnswers standalone;
    standalone.SetDefaultMailbox();
    EXPECT_EQ(standalone.GetMessageNumbers(), (std::vector<int32_t>{1, 2, 3, Orvex::MailAnswers::kDefaultInvitation}));
}

} // namespace mailbox_tests
} // namespace Game
