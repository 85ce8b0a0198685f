// Assets/garage_data/Tests/GarageRequestsTests.cpp
// The garage requests against the loopback lobby peer, which keeps its own balances, cars and
// cards and spends only what its player holds: what each request carries, how each answer is
// applied, and that a failure changes nothing.
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/data/MissionDataManager.h"
#include "Assets/protocol/account/gc_ls_player_ping_test_ans.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/clan/player_clan_rent_car_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>

namespace Game {
namespace {

using namespace brask::protocol;
using Kind = Orvex::GarageAnswers::Kind;
using Header = std::vector<std::pair<int16_t, int32_t>>;
using Gains = std::vector<std::pair<int16_t, int32_t>>;

// What the events and completions received, in order.
struct Raised {
    std::vector<std::string> events;
    // Holds the gains of the latest break only, while the events pile up over the whole test.
    Gains gains;
};

// Takes the place of the achievement service and keeps the numbers sent to it in order, so a test
// can tell both which were sent and how many.
class RecordingAchievements : public IAchieveDataManager {
public:
    void SendAchievement(int32_t achieveNo) override { sent.push_back(achieveNo); }
    std::vector<int32_t> sent;
};

class GarageRequestTest : public GarageTest {
protected:
    // Subscribes a recorder to the garage's events before a test sends anything. The delegates
    // capture a pointer to m_Raised, so no event may be raised after this fixture's members are
    // destroyed.
    GarageRequestTest() {
        // Starts the peer at 1500 coins. A test that spends calls this again before its next
        // request, so that each expected balance can be worked out from 1500.
        HoldMoney(Peer());
        Orvex::InstallModuleInterface<IAchieveDataManager>(&m_Achievements);
        Raised* raised = &m_Raised;
        const auto note = [raised](const char* name) { raised->events.emplace_back(name); };
        Garage().add_changeTitleCarSuccess(MakeDelegate<ChangeTitleCarSuccess>([note] { note("title"); }));
        Garage().add_overLimitResultSuccess(MakeDelegate<OverLimitResultSuccess>(
            [raised](bool unique) { raised->events.push_back(unique ? "over-limit unique" : "over-limit"); }));
        Garage().add_breakResultSuccess(MakeDelegate<BreakResultSuccess>([raised](CardGainDic* gains) {
            raised->events.emplace_back("break");
            // Replacing the list instead of appending to it is what lets a second break show that
            // it gained nothing.
            raised->gains.assign(gains->Get()->begin(), gains->Get()->end());
        }));
        Garage().add_sellCardSuccess(MakeDelegate<SellCardSuccess>([note] { note("sell"); }));
        Garage().add_buildCardSuccess(MakeDelegate<BuildCardSuccess>([note] { note("build"); }));
        Garage().add_chargeGasolineSuccess(MakeDelegate<ChargeGasolineSuccess>([note] { note("gasoline"); }));
        Garage().add_tuningResultSuccess(MakeDelegate<TuningResultSuccess>([note] { note("tuning"); }));
        Garage().add_compoundResultSuccess(MakeDelegate<CompoundResultSuccess>(
            [raised](int16_t cardNo) { raised->events.push_back("compound " + std::to_string(cardNo)); }));
        Garage().add_errorResult(
            MakeDelegate<ErrorResult>([raised](int32_t code) { raised->events.push_back("error " + std::to_string(code)); }));
    }
    // The registry holds a plain pointer to m_Achievements. It has to be cleared here, in the
    // destructor body, because the member is destroyed right after it.
    ~GarageRequestTest() override { Orvex::InstallModuleInterface<IAchieveDataManager>(nullptr); }

    Orvex::GarageAnswers& Peer() { return m_Lobby->Garage(); }
    // Counts the requests that reached the peer, which shows whether the garage refused one before
    // sending it.
    size_t Sent() { return Peer().GetRequests().size(); }
    // Steps until something was raised beyond the first `events`.
    bool RunUntilRaised(size_t events) {
        // Comparing with a count taken earlier keeps an old event from ending the wait. Passing 0
        // therefore fits only while a test has raised nothing.
        return RunUntil([&] { return m_Raised.events.size() > events; });
    }
    // Needs at least one request at the peer, since back() on an empty vector is undefined. Call
    // it after a wait has succeeded.
    Orvex::GarageAnswers::Request Last() { return Peer().GetRequests().back(); }
    // The peer and the store both hold the car; the peer also holds the cards.
    void BothHoldCar(int16_t carNo, Properties properties = {{324, 1}}) {
        HoldCar(carNo, properties);
        Peer().SetCar(carNo, Header(properties.begin(), properties.end()));
    }
    // Both sides need the count: the garage checks the store before it sends, and the peer checks
    // its own cards before it spends.
    void BothHoldCard(int16_t cardNo, int32_t count) {
        HoldCard(cardNo, count);
        Peer().SetCardCount(cardNo, count);
    }
    int32_t StoreCardCount(int16_t cardNo) { return Garage().GetCardCount(cardNo); }

    RecordingAchievements m_Achievements;
    Raised m_Raised;
};

// Builds a scripted answer with the given result and info entries. Its card and car tables stay
// empty, and a successful answer replaces the store's tables with them, so a test that scripts
// result 1 must expect the store's cards or cars to vanish.
template <typename Answer>
std::shared_ptr<Answer> Answered(int16_t result, Header info) {
    auto answer = Answer::New();
    answer->SetResult(result);
    for (const auto& [key, value] : info)
        answer->GetAnswerInfo()->SetPropTable(key, value);
    return answer;
}

TEST_F(GarageRequestTest, OverLimitSendsTheCardItSpends) {
    BothHoldCar(3231);
    BothHoldCard(3231, 1);
    BothHoldCard(3232, 1);
    BothHoldCard(3989, 1);
    struct Case {
        bool joker;
        bool unique;
        int32_t rawCardNo;
        const char* event;
    };
    // The joker is the player's card of the grade ending in 9, not a fixed number.
    const Case cases[] = {{false, false, 3231, "over-limit"},
                          {false, true, 3232, "over-limit unique"},
                          {true, true, 3989, "over-limit unique"}};
    for (const Case& c : cases) {
        // Taken before the request, so the wait below needs a new event and not one from an
        // earlier case.
        const size_t before = m_Raised.events.size();
        Garage().StartOverLimiteCar(3231, 100, c.joker, c.unique);
        ASSERT_TRUE(RunUntilRaised(before)) << c.rawCardNo;
        // Header is a vector, so the order of the entries is checked too. The cost comes first
        // under 366, then the car under 303 and the card under 652. The car stays 3231 even when
        // the unique card or the joker is spent.
        EXPECT_EQ(Last().header, (Header{{366, 100}, {303, 3231}, {652, c.rawCardNo}, {5, 1}}));
        EXPECT_EQ(Last().money, Money());
        EXPECT_EQ(m_Raised.events.back(), c.event);
        EXPECT_EQ(Garage().mIsUniqueCard, c.unique);
        // Each case spends a different card, held once on both sides, so 1 - 1 leaves 0.
        EXPECT_EQ(StoreCardCount(static_cast<int16_t>(c.rawCardNo)), 0) << "the cards held replaced by the peer's";
        // Brings back the 100 coins just spent. Without it the later cases would start lower and
        // the final check for 1500 would fail.
        HoldMoney(Peer());
    }
    EXPECT_EQ(Peer().GetCoin(), 1500);
}

TEST_F(GarageRequestTest, EvolveSendsItsBoosterOnlyWhenOneIsUsed) {
    BothHoldCar(3231);
    std::vector<int32_t> completed;
    // Runs one successful evolve and waits for its completion, because success raises no event
    // here. A failed ASSERT_TRUE leaves only this lambda, not the test, and skips the refill of
    // the money.
    const auto evolve = [&](int32_t booster) {
        const size_t before = completed.size();
        Garage().RequestEvolveCar(3231, 50, 2, booster, [&](int32_t cardNo) { completed.push_back(cardNo); });
        ASSERT_TRUE(RunUntil([&] { return completed.size() > before; }));
        HoldMoney(Peer());
    };
    // With booster 0 the header has no entry 872 at all, not one set to 0. The peer answers by
    // itself here and turns 3231 into 4231.
    evolve(0);
    EXPECT_EQ(Last().header, (Header{{366, 50}, {303, 3231}, {871, 2}, {5, 1}}));
    // 4232 differs both from the result 1 and from the 4231 the peer gives by itself, so the
    // completion's number can only have come from this entry.
    auto evolved = Answered<gc_ls_player_card_evolve_ans>(1, {{302, 4232}});
    Peer().SetAnswer(Kind::kCardEvolve, Encode(*evolved));
    evolve(5);
    EXPECT_EQ(Last().header, (Header{{366, 50}, {303, 3231}, {871, 2}, {872, 5}, {5, 1}}));
    EXPECT_EQ(completed, (std::vector<int32_t>{4231, 4232})) << "the answer's card_no, not its result";
    EXPECT_TRUE(Store().playerCarDictionary.Empty()) << "the answer's empty car table replaces the cars";

    Peer().SetAnswer(Kind::kCardEvolve, Encode(*Answered<gc_ls_player_card_evolve_ans>(22003, {})));
    // The answer before emptied the store's cars, so the car is put back; the last check needs it
    // to show that a failure leaves it in place.
    HoldCar(3231, {{324, 1}});
    Garage().RequestEvolveCar(3231, 50, 2, 0, [&](int32_t cardNo) { completed.push_back(cardNo); });
    ASSERT_TRUE(RunUntilRaised(0));
    // The whole list is compared, which also proves that the two successful evolves raised no
    // event.
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"error 22003"}));
    EXPECT_EQ(completed.size(), 2u) << "no completion after a failure";
    EXPECT_TRUE(Garage().IsExistCar(3231));
}

TEST_F(GarageRequestTest, TutorialStepSendsWhetherItWasCancelled) {
    std::vector<int32_t> results;
    // Cancelled is sent as 1 and not cancelled as 2, and tutorialEx ends with the same number. The
    // completion receives the answer's result, which is 1 both times.
    Garage().RequestTutorialTuning(true, [&](int32_t result) { results.push_back(result); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(Last().header, (Header{{762, 1}, {5, 1}}));
    EXPECT_EQ(Store().tutorialEx, 1);
    Garage().RequestTutorialTuning(false, [&](int32_t result) { results.push_back(result); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(Last().header, (Header{{762, 2}, {5, 1}}));
    EXPECT_EQ(Store().tutorialEx, 2);
    EXPECT_EQ(results, (std::vector<int32_t>{1, 1}));
}

TEST_F(GarageRequestTest, BreakReportsTheCardsGained) {
    BothHoldCar(3231);
    // The gains are the peer's counts minus the store's. 1231 goes from 1 to 3 and gains 2; 2231
    // stays at 4 and is left out; 4231 is new but 0 and is left out; 5231 is new with 2; 6231 goes
    // from 1 to -1 and is reported as -2.
    HoldCard(1231, 1);
    Peer().SetCardCount(1231, 3);
    BothHoldCard(2231, 4);
    Peer().SetCardCount(4231, 0);
    Peer().SetCardCount(5231, 2);
    Peer().SetCardCount(6231, -1);
    HoldCard(6231, 1);
    Garage().StartBreakCar(3231);
    // The target is set as soon as the break is requested, before any answer, and returns to 0
    // once the car has been removed.
    EXPECT_EQ(Garage().breakTargetCarNo, 3231);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(Last().header, (Header{{303, 3231}, {5, 1}}));
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"break"}));
    EXPECT_EQ(m_Raised.gains, (Gains{{1231, 2}, {5231, 2}, {6231, -2}}))
        << "unchanged and new empty cards left out, a lower count negative";
    EXPECT_FALSE(Garage().IsExistCar(3231));
    EXPECT_EQ(Garage().breakTargetCarNo, 0);
    EXPECT_EQ(StoreCardCount(1231), 3);

    // The store no longer holds the broken car: nothing is removed and the target stays.
    Peer().SetCar(3241, {{324, 1}});
    Garage().StartBreakCar(3241);
    // The break event is raised even though the store had no such car to remove.
    ASSERT_TRUE(RunUntilRaised(1));
    EXPECT_EQ(Garage().breakTargetCarNo, 3241);
    // The first answer brought the store's cards level with the peer's, so this comparison finds
    // no difference.
    EXPECT_TRUE(m_Raised.gains.empty());
}

TEST_F(GarageRequestTest, TitleCarComesFromItsKeyAndIsReportedOnce) {
    BothHoldCar(3231);
    Garage().RequestChangeTitleCar(3231);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(Last().header, (Header{{555, 3231}, {5, 1}}));
    EXPECT_EQ(Store().titleCarNo, 3231);

    struct Case {
        Header info;
        int32_t titleCar;
    };
    // title_car_no wins wherever it stands; without it the last entry does.
    const Case cases[] = {{{{555, 4231}, {999, 7}}, 4231}, {{{998, 5}, {999, 7}}, 7}};
    for (const Case& c : cases) {
        // Both answers carry two entries, so a handler that raised its event for each entry would
        // be caught by the count below.
        Peer().SetAnswer(Kind::kTitleCarSet, Encode(*Answered<gc_ls_player_title_car_set_ans>(1, c.info)));
        const size_t before = m_Raised.events.size();
        Garage().RequestChangeTitleCar(3231);
        ASSERT_TRUE(RunUntilRaised(before));
        // The condition never holds, so this runs to its limit and gives a second event time to
        // arrive before the count is checked.
        RunUntil([] { return false; }, 20);
        EXPECT_EQ(Store().titleCarNo, c.titleCar);
        EXPECT_EQ(m_Raised.events.size(), before + 1) << "raised once, not once per entry";
    }

    Peer().SetAnswer(Kind::kTitleCarSet, Encode(*Answered<gc_ls_player_title_car_set_ans>(1, {})));
    const size_t sent = Sent();
    Garage().RequestChangeTitleCar(3231);
    // An answer with no entries raises no event, so the wait is for the request to reach the peer;
    // the steps after it let the answer come in.
    ASSERT_TRUE(RunUntil([&] { return Sent() > sent; }));
    RunUntil([] { return false; }, 40);
    // 7 is left from the last case above.
    EXPECT_EQ(Store().titleCarNo, 7) << "an empty answer changes nothing";
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"title", "title", "title"}));
}

TEST_F(GarageRequestTest, CardsNoLongerHeldAreNotSent) {
    BothHoldCar(3231);
    BothHoldCard(2231, 4);
    // Asks for 5 of a card held 4 times, so holding the card is not enough: the count has to cover
    // the sale.
    Garage().RequestSellCard(100, [] {
        CardCountDic cards;
        cards.Set(2231, 5);
        return cards;
    }());
    // 2231 is covered by the 4 held and 2241 is missing. One missing card refuses the whole
    // request.
    CardCountDic gone;
    gone.Set(2231, 1);
    gone.Set(2241, 1);
    Garage().RequestTuning(3231, gone, 10);
    Garage().RequestCompound(gone, 10);
    const std::string notHeld = "error " + std::to_string(static_cast<int32_t>(10041));
    // Checked before the lobby runs another step, since a refusal by the garage itself raises its
    // error during the call.
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{notHeld, notHeld, notHeld}));
    // Gives a request sent in spite of the error time to reach the peer before the count is
    // checked.
    RunUntil([] { return false; }, 40);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(StoreCardCount(2231), 4);
}

TEST_F(GarageRequestTest, SaleBeyondThePeersCardsIsRefusedAndChangesNothing) {
    // The two sides disagree on purpose: the store's 4 cards let a sale of 3 through the garage's
    // own check, and the peer's single card makes it refuse.
    HoldCard(2231, 4);
    Peer().SetCardCount(2231, 1);
    CardCountDic sale;
    sale.Set(2231, 3);
    Garage().RequestSellCard(300, sale);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"error 20002"}));
    EXPECT_EQ(Last().fault, "cards beyond those held");
    EXPECT_EQ(StoreCardCount(2231), 4);
    // The balance stays at 1500 because the price of 300 is not added until a sale succeeds.
    EXPECT_EQ(Store().playerCoin(), 1500);
    EXPECT_EQ(Peer().GetCardCount(2231), 1);

    // The raw card table carries copies of the held record with the count to sell.
    Store().playerCardDictionary.Find(2231)->get()->SetPropTable(654, 9);
    sale.Set(2231, 1);
    Garage().RequestSellCard(300, sale);
    ASSERT_TRUE(RunUntilRaised(1));
    EXPECT_EQ(m_Raised.events.back(), "sell");
    ASSERT_EQ(Last().rawCards.size(), 1u);
    EXPECT_EQ(Last().rawCards[0].first, 2231);
    // 651 is the count to sell, 1, and not the 4 the store holds. 654 shows that the record's
    // other entries travel along unchanged.
    EXPECT_EQ(Last().rawCards[0].second, (Header{{651, 1}, {654, 9}}));
    EXPECT_EQ(Peer().GetCoin(), 1800);
    EXPECT_EQ(Store().playerCoin(), 1800);
    // The peer's 1 - 1 = 0 is taken over. Counting down in the store would have left 4 - 1 = 3.
    EXPECT_EQ(StoreCardCount(2231), 0) << "the peer's cards replace the store's";
}

TEST_F(GarageRequestTest, TuningAppliesItsAnswerInOrder) {
    BothHoldCar(3231);
    BothHoldCard(2035, 3);
    BothHoldCard(1011, 1);
    // Starts from a value other than 0 so that the reset by the answer can be seen.
    Store().tutorial = 4;
    CardCountDic slots;
    slots.Set(2035, 3);
    slots.Set(1011, 1);
    Garage().RequestTuning(3231, slots, 300);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"tuning"}));
    EXPECT_EQ(Last().header, (Header{{366, 300}, {303, 3231}, {5, 1}}));
    ASSERT_EQ(Last().rawCards.size(), 2u);
    // The cards go out in the order in which the slots were filled, 2035 before 1011, not sorted
    // by number.
    EXPECT_EQ(Last().rawCards[0].first, 2035);
    EXPECT_EQ(Last().rawCards[1].first, 1011);
    EXPECT_EQ(Store().tutorial, 0) << "an answer without tutorial sets 0";
    EXPECT_EQ(Store().playerCoin(), 1200);
    EXPECT_EQ(StoreCardCount(2035), 0);

    // The first tuning used up the money and the cards on both sides. Without the cards the garage
    // would refuse the second request before sending it.
    HoldMoney(Peer());
    BothHoldCard(2035, 3);
    BothHoldCard(1011, 1);
    // Entry 15235 makes the garage send its value as an achievement number, and 761 sets the
    // tutorial step.
    Peer().SetAnswer(Kind::kCarTune, Encode(*Answered<gc_ls_player_car_tune_ans>(1, {{15235, 3}, {761, 6}})));
    Garage().RequestTuning(3231, slots, 300);
    ASSERT_TRUE(RunUntilRaised(1));
    // The list holds just this one number after two tunings, so the first answer, which had no
    // such entry, sent none.
    EXPECT_EQ(m_Achievements.sent, (std::vector<int32_t>{3}));
    EXPECT_EQ(Store().tutorial, 6);
    EXPECT_TRUE(Store().playerCardDictionary.Empty()) << "an empty card table replaces the cards";
}

TEST_F(GarageRequestTest, BuildGasolineAndCompound) {
    BothHoldCard(3231, 1);
    Garage().RequestBuildCard(3231);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(Last().header, (Header{{652, 3231}, {5, 1}}));
    // The store had no such car before the answer, so level 1 can only have come from the peer.
    EXPECT_EQ(Garage().GetCarLevel(3231), 1) << "the peer's new car merged";

    HoldMoney(Peer());
    Garage().RequestChargeGasoline(3231, 20, 5);
    ASSERT_TRUE(RunUntilRaised(1));
    // The second argument is the cost, sent under 366, and the third goes out under 725. The car
    // stands before the cost here, unlike in the over-limit header.
    EXPECT_EQ(Last().header, (Header{{303, 3231}, {366, 20}, {725, 5}, {5, 1}}));
    EXPECT_EQ(Store().playerCoin(), 1480);

    HoldMoney(Peer());
    BothHoldCard(2231, 2);
    Peer().SetAnswer(Kind::kCardCompound, Encode(*Answered<gc_ls_player_card_compound_ans>(1, {{302, 3232}})));
    CardCountDic compound;
    compound.Set(2231, 2);
    Garage().RequestCompound(compound, 30);
    ASSERT_TRUE(RunUntilRaised(2));
    EXPECT_EQ(Last().header, (Header{{366, 30}, {5, 1}}));
    // The list covers all three requests, so an event raised twice or by the wrong request would
    // show up here.
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"build", "gasoline", "compound 3232"}));
}

TEST_F(GarageRequestTest, FailuresChangeNothing) {
    BothHoldCard(2231, 2);
    // An answer that cannot be decoded arrives as lobby_req_deserialize_fail.
    Peer().SetAnswer(Kind::kCardCompound, Bytes{0x01});
    CardCountDic compound;
    compound.Set(2231, 2);
    Garage().RequestCompound(compound, 30);
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(m_Raised.events, (std::vector<std::string>{"error 10025"}));
    EXPECT_EQ(StoreCardCount(2231), 2);

    // The peer spent what the lost answer cost; the store still holds its balances and cards.
    EXPECT_EQ(Peer().GetCoin(), 1470);
    HoldMoney(Peer());
    BothHoldCard(2241, 1);
    Peer().SetAnswer(Kind::kCarMake, Encode(*Answered<gc_ls_player_car_make_ans>(22003, {})));
    Garage().RequestBuildCard(2241);
    ASSERT_TRUE(RunUntilRaised(1));
    EXPECT_EQ(m_Raised.events.back(), "error 22003");
    // A failed build must neither add the car nor take the card, so both are checked.
    EXPECT_FALSE(Garage().IsExistCar(2241));
    EXPECT_EQ(StoreCardCount(2241), 1);
    EXPECT_EQ(StoreCardCount(2231), 2);
}

TEST_F(GarageRequestTest, CollectionTableKeptAfterAFailedAnswer) {
    // The collection list filters by spec, which it reads from the car table, so the car has to be
    // entered there too.
    TableCar(2231, {{472, 1}});
    Peer().SetCollection(1, {{2231, 1}, {2232, 1}});
    std::vector<int32_t> results;
    Garage().RequestCollectionList([&](int32_t result) { results.push_back(result); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 1; }));
    EXPECT_EQ(Last().header, (Header{{5, 1}}));
    const auto states = Garage().GetCollectionCarList(1, {2}, {1});
    // The peer holds both the base car and its unique version, which merge into state 2 under
    // 2231.
    const Gains expected = {{2231, 2}};
    EXPECT_EQ(Gains(states.begin(), states.end()), expected);

    // A second pointer to the same table. Comparing pointers later shows that the table itself was
    // kept, not replaced by an equal one.
    const auto held = Garage().State().mCollectionDic;
    Peer().SetAnswer(Kind::kCarCollection, Encode(*Answered<gc_ls_player_car_collection_ans>(22003, {})));
    Garage().RequestCollectionList([&](int32_t result) { results.push_back(result); });
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }));
    // The completion runs on failure too and receives the failing result, unlike that of an evolve
    // request, which is not called after a failure.
    EXPECT_EQ(results, (std::vector<int32_t>{1, 22003}));
    EXPECT_EQ(Garage().State().mCollectionDic, held);
    EXPECT_EQ(Garage().GetCollectionCarList(1, {2}, {1}).Count(), 1u);
}

TEST_F(GarageRequestTest, PingCompletesOnceWhateverItsResult) {
    int completions = 0;
    Garage().RequestPingTest([&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(Last().header, (Header{{5, 1}}));
    Peer().SetAnswer(Kind::kPingTest, Encode(*Answered<gc_ls_player_ping_test_ans>(20011, {})));
    Garage().RequestPingTest([&] { ++completions; });
    ASSERT_TRUE(RunUntil([&] { return completions == 2; }));
    // Runs on for a while so that a second completion from either ping would be counted.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(completions, 2);
    // Result 20011 raises no error event; a ping reports nothing but that it has completed.
    EXPECT_TRUE(m_Raised.events.empty());
}

TEST_F(GarageRequestTest, RentCarListReplacesTheRentTables) {
    Orvex::ClanAnswers& clan = m_Lobby->Clan();
    HoldMoney(clan);
    Orvex::ClanAnswers::Entry ownClan;
    // The peer needs a clan for this player: once SetNoClan removes it, the same request is
    // refused.
    ownClan.properties = {{15100, 12}};
    clan.SetClan(ownClan);
    Orvex::ClanAnswers::Entry lender;
    lender.playerNo = 900;
    lender.properties = {{555, 3221}, {324, 7}};
    Orvex::ClanAnswers::Entry second;
    second.playerNo = 700;
    second.properties = {{555, 4231}};
    clan.SetList(Orvex::ClanAnswers::List::kRentCars, {lender, second});
    // 15116 and 15117 reach the completion as its first and second numbers.
    clan.SetAnswerKeys(Orvex::ClanAnswers::Kind::kRentCarTable, {{15116, 2}, {15117, 5}});
    std::vector<std::pair<int32_t, int32_t>> completed;
    Garage().RequestRentCarList([&](int32_t rent, int32_t max) { completed.emplace_back(rent, max); });
    ASSERT_TRUE(RunUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(completed[0], (std::pair<int32_t, int32_t>{2, 5}));
    ASSERT_NE(Garage().get_rentCarUserList(), nullptr);
    // The list keeps the order of the peer's answer, 900 before 700, where sorting would turn it
    // round.
    EXPECT_EQ(*Garage().get_rentCarUserList(), (std::vector<int64_t>{900, 700}));
    ASSERT_NE(Garage().GetRentCarInfo(900), nullptr);
    // The lender's whole record is kept, so entries beyond the car number, such as 324, can be
    // read from it.
    EXPECT_EQ(Garage().GetRentCarInfo(900)->GetPropTable(324), 7);

    // A refused list reports the error, calls no completion and keeps the tables.
    clan.SetNoClan();
    const auto held = Garage().get_rentCarTableDic();
    Garage().RequestRentCarList([&](int32_t rent, int32_t max) { completed.emplace_back(rent, max); });
    ASSERT_TRUE(RunUntilRaised(0));
    EXPECT_EQ(m_Raised.events.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this checks the prefix and
    // leaves the error code open.
    EXPECT_EQ(m_Raised.events[0].rfind("error ", 0), 0u);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(Garage().get_rentCarTableDic(), held);
}

} // namespace
} // namespace Game
