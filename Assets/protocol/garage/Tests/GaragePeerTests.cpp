// Assets/protocol/garage/Tests/GaragePeerTests.cpp
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/garage/GarageRequests.h"
#include "Assets/protocol/garage/Tests/PeerExchange.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/ItemAnswers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brask::protocol {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_peer_tests {

using Kind = Orvex::GarageAnswers::Kind;
using Record = std::shared_ptr<Tovrel::Wave::IObjectBase>;

// Turns a record into its wire bytes, for the checks that call AnswerBody directly instead of
// going through PeerExchange.
const auto Bytes = RecordBody;


// Each test starts with a fresh peer holding the state from SetUp. The requests come from
// GarageRequests, go to the peer as bytes, and change what the peer holds, so within one test a
// later request meets the state the earlier ones left.
class GaragePeer : public ::testing::Test {
protected:
    void SetUp() override {
        // The second number is the coin. Held() repeats the other five as literals, so both places
        // must change together or the peer refuses the money record.
        m_Peer.SetBalances({3, 1500, 20, 0, 2, 9});
        m_Peer.SetCar(1011, {{324, 5}, {724, 40}});
        m_Peer.SetCardCount(1011, 2);
        // Eight cards cover the 3 tuned, 1 sold and 2 compounded in the first test, and fall one
        // short of the refused sale of 9.
        m_Peer.SetCardCount(2035, 8);
        // A grade 4 crew member at level 1, who sells for 2500.
        m_Peer.UseCrewOf(&m_Items);
        m_Items.SetCrewLevel(13401, 1);
        // The client's record carries no count: the request builder writes the count to spend into
        // its own copy.
        m_Owned.SetCardTable(2035, player_card_info::New());
    }
    // What the client holds, as it would have taken it from the last answers.
    PlayerBalances Held() { return {3, m_Peer.GetCoin(), 20, 0, 2, 9}; }

    // SetUp hands this object's address to m_Peer. Declared first, it is destroyed after the peer.
    Orvex::ItemAnswers m_Items;
    Orvex::GarageAnswers m_Peer;
    // The client's own card records, from which the builders fill a request's raw card table. The
    // tests leave it unchanged after SetUp.
    player_card_table_info m_Owned;
};

// Sends one request of each kind through a single peer, so the cases form a sequence and not
// independent checks.
TEST_F(GaragePeer, AnswersEveryPairOfTheGarage) {
    struct Case {
        Kind kind;
        // A function, not a finished request: it runs just before sending, so the money record
        // carries the coin left by the case before.
        std::function<Record(const PlayerBalances&)> request;
        Record answer;
    };
    // The order matters. Car 1011 is tuned, raised, fuelled and evolved before the split removes
    // it, and car 2035 must be made before it can become the title car.
    const Case cases[] = {
        {Kind::kCarTune, [&](auto& b) { return GarageRequests::CarTune(1011, 300, {{2035, 3}}, m_Owned, b); },
         gc_ls_player_car_tune_ans::New()},
        {Kind::kCarLimit, [](auto& b) { return GarageRequests::CarLimit(1011, 50, 1011, b); },
         gc_ls_player_car_limit_ans::New()},
        {Kind::kGasolineCharge, [](auto& b) { return GarageRequests::GasolineCharge(1011, 10, 1, b); },
         gc_ls_player_car_gasoline_charge_ans::New()},
        {Kind::kCardSell, [&](auto& b) { return GarageRequests::CardSell(70, {{2035, 1}}, m_Owned, b); },
         gc_ls_player_card_sell_ans::New()},
        {Kind::kCardCompound, [&](auto& b) { return GarageRequests::CardCompound(80, {{2035, 2}}, m_Owned, b); },
         gc_ls_player_card_compound_ans::New()},
        {Kind::kCardEvolve, [](auto& b) { return GarageRequests::CardEvolve(1011, 90, 2, 6, b); },
         gc_ls_player_card_evolve_ans::New()},
        {Kind::kCrewSell, [](auto& b) { return GarageRequests::CrewSell(2500, 13401, b); },
         gc_ls_player_crew_sell_ans::New()},
        {Kind::kCrewSet, [](auto& b) { return GarageRequests::CrewSet({11101, 0, 13101, 14101}, b); },
         gc_ls_player_crew_set_ans::New()},
        {Kind::kCarCollection, [](auto& b) { return GarageRequests::CarCollection(b); },
         gc_ls_player_car_collection_ans::New()},
        {Kind::kCarMake, [](auto& b) { return GarageRequests::CarMake(2035, b); },
         gc_ls_player_car_make_ans::New()},
        {Kind::kCarSplit, [](auto& b) { return GarageRequests::CarSplit(1011, b); },
         gc_ls_player_car_split_ans::New()},
        // Last, on the car just built: the title car can be neither evolved nor broken up.
        {Kind::kTitleCarSet, [](auto& b) { return GarageRequests::TitleCarSet(2035, b); },
         gc_ls_player_title_car_set_ans::New()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeerExchange(m_Peer, c.kind, *c.request(Held()), *c.answer), 1) << static_cast<int>(c.kind);
    // A granted request is recorded with an empty fault, so a refusal shows its reason here and
    // not just a wrong code.
    for (const Orvex::GarageAnswers::Request& request : m_Peer.GetRequests())
        EXPECT_EQ(request.fault, "") << static_cast<int>(request.kind);
    // The running coin is 1200, 1150, 1140, 1210, 1130, 1040 and at last 3540. Collection, crew
    // set, make, split and title car leave it alone.
    EXPECT_EQ(m_Peer.GetCoin(), 1500 - 300 - 50 - 10 + 70 - 80 - 90 + 2500);

    // The cost of 10 is well within the 3540 coins and no cards are spent, which leaves the
    // missing car as the reason for 20002.
    gc_ls_player_car_tune_ans tuned;
    EXPECT_EQ(PeerExchange(m_Peer, Kind::kCarTune, *GarageRequests::CarTune(1011, 10, {}, m_Owned, Held()), tuned), 20002)
        << "the car was broken up";
}

TEST_F(GaragePeer, AnswersWithTheStateItHolds) {
    gc_ls_player_car_tune_ans answer;
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kCarTune, *GarageRequests::CarTune(1011, 300, {{2035, 3}}, m_Owned, Held()), answer), 1);
    // 1500 coins less the cost of 300.
    EXPECT_EQ(answer.GetMoneyInfo()->GetPropTable(315), 1200);
    std::shared_ptr<player_card_info> card;
    ASSERT_TRUE(answer.GetCardTableInfo()->GetCardTable(2035, card));
    // Property 651 is the card count: 8 held less 3 spent.
    EXPECT_EQ(card->GetPropTable(651), 5);
    std::shared_ptr<player_car_info> car;
    ASSERT_TRUE(answer.GetCarTableInfo()->GetCarTable(1011, car));
    // The value given in SetUp comes back in the answer, unchanged by the tuning.
    EXPECT_EQ(car->GetPropTable(324), 5);

    gc_ls_player_title_car_set_ans title;
    // Held() is asked again here: the tuning took the coin to 1200, and a record still saying 1500
    // would be refused.
    ASSERT_EQ(PeerExchange(m_Peer, Kind::kTitleCarSet, *GarageRequests::TitleCarSet(1011, Held()), title), 1);
    EXPECT_EQ(title.GetAnswerInfo()->GetPropTable(555), 1011);
}

// The client's money record, costs, cars and cards are its word: what the held state does not cover
// is refused and recorded, and changes nothing.
TEST_F(GaragePeer, RefusesWhatTheHeldStateDoesNotCover) {
    // Differs from the held state in the coin alone. The cost of 100 sent with it is covered
    // either way, so it is the record that causes the refusal.
    PlayerBalances lying = Held();
    lying.coin = 99999;
    struct Case {
        Kind kind;
        Record request;
        // Every refusal here has the same code, 20002, so this text is what tells the reasons
        // apart.
        const char* fault;
    };
    // These requests can be built up front because a refusal changes nothing, so Held() stays true
    // for all of them. The cost of 1501 and the sale of 9 cards each lie one past what is held.
    const Case cases[] = {
        {Kind::kCarTune, GarageRequests::CarTune(1011, 1501, {}, m_Owned, Held()), "cost beyond the coin held"},
        {Kind::kCarTune, GarageRequests::CarTune(1011, 100, {}, m_Owned, lying), "money record differs from the balances held"},
        {Kind::kCardSell, GarageRequests::CardSell(-5, {}, m_Owned, Held()), "negative sale"},
        {Kind::kCarSplit, GarageRequests::CarSplit(3021, Held()), "car not held"},
        {Kind::kCarMake, GarageRequests::CarMake(3021, Held()), "card not held"},
        {Kind::kCardSell, GarageRequests::CardSell(70, {{2035, 9}}, m_Owned, Held()), "cards beyond those held"},
    };
    for (const Case& c : cases) {
        const std::optional<std::vector<uint8_t>> body =
            m_Peer.AnswerBody(Orvex::GarageAnswers::RequestId(c.kind), Bytes(*c.request));
        ASSERT_TRUE(body.has_value()) << c.fault;
        // The result is the first two bytes, low byte first: 22 4E in hex is 0x4E22, or 20002.
        EXPECT_EQ((*body)[0] | ((*body)[1] << 8), 20002) << c.fault;
        EXPECT_EQ(m_Peer.GetRequests().back().fault, c.fault);
    }
    EXPECT_EQ(m_Peer.GetCoin(), 1500);
    // Refused requests are recorded too, one for each case.
    EXPECT_EQ(m_Peer.GetRequests().size(), 6u);

    // Three bytes cannot hold even the four-byte property count that opens a request header. The
    // peer still answers and records the fault.
    const std::vector<uint8_t> broken = {1, 0, 0};
    ASSERT_TRUE(m_Peer.AnswerBody(Orvex::GarageAnswers::RequestId(Kind::kCarTune), broken).has_value());
    EXPECT_EQ(m_Peer.GetRequests().back().fault, "undecodable body");
}

} // namespace garage_peer_tests
} // namespace brask::protocol
