// Tools/GameServer/Tests/GarageRulesTests.cpp
// The peer's garage held to the garage's rules over its own tables and crew: a sale or compound
// priced otherwise, a compound no screen offers, a ninth tuning copy, a limit break with no step
// left, a build of a car held and a break or evolution of the title car or of the top grade are
// refused, a compound answers with the card it drew and an evolution with the card it gives, and a
// tuning grows the car.
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/PeerBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_rules_tests {

using Kind = GarageAnswers::Kind;
using Properties = GarageAnswers::Properties;
using Cards = std::vector<std::pair<int16_t, int32_t>>;

// Body states this coin balance in each request, so a test puts the peer's balances back after a
// request that earned or spent coins and before the next one.
constexpr int32_t kCoins = 100000;
constexpr int16_t kCostCoin = 366;
constexpr int16_t kSellCoin = 370;
constexpr int16_t kCarNo = 303;
constexpr int16_t kRawCardNo = 652;
constexpr int16_t kEvolveItem = 871;
constexpr int16_t kCardCount = 651;
constexpr int16_t kCarMaxLevel = 325;

// A request's body: its header in the client's key order, its card table when the pair has one,
// and the money record of the balances held.
std::vector<uint8_t> Body(Properties header, const Cards* cards = nullptr) {
    BodyWriter writer;
    // The header is taken by value, so this entry goes into a copy. It comes last, and callers
    // list just the entries before it.
    header.push_back({kCompressing, 1});
    PutProperties(writer, header);
    // A null pointer leaves the table out altogether, without even a zero count. That differs from
    // an empty table, which would still write its four-byte count.
    if (cards != nullptr) {
        writer.Put(static_cast<uint32_t>(cards->size()));
        for (const auto& [cardNo, count] : *cards)
            PutProperties(writer.Put(cardNo), {{kCardCount, count}});
    }
    PutProperties(writer, MoneyRecordOf({0, kCoins, 0, 0, 0, 0}));
    return writer.Take();
}

class GarageRulesTest : public testing::Test {
protected:
    GarageRulesTest() {
        m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
        // Twelve copies of each card let the tests run several requests in a row without running
        // short. Later counts start from here: 12 - 3 = 9 after a sale of three.
        for (const int16_t cardNo : {2011, 3011, 3012, 3021, 3031, 3998, 6011})
            m_Peer.SetCardCount(cardNo, 12);
    }
    // The fault the peer recorded for the request; empty when it was answered.
    std::string Fault(Kind kind, const std::vector<uint8_t>& body) {
        // The answer's bytes are dropped here, because the peer records a request whether it
        // grants or refuses it and the newest record holds the fault.
        m_Peer.AnswerBody(GarageAnswers::RequestId(kind), body);
        return m_Peer.GetRequests().back().fault;
    }
    std::string Sale(int32_t price, const Cards& cards) { return Fault(Kind::kCardSell, Body({{kSellCoin, price}}, &cards)); }
    std::string Compound(int32_t cost, const Cards& cards) {
        return Fault(Kind::kCardCompound, Body({{kCostCoin, cost}}, &cards));
    }

    GarageAnswers m_Peer;
};

TEST_F(GarageRulesTest, SaleMustAskThePriceOfTheCardsSoldWithTheEngineersBonus) {
    m_Peer.Rules().SetCardBasis(3011, 250);
    m_Peer.Rules().SetCardBasis(3021, 100);
    // Three copies at 250 and one at 100 make 850, which is added to the coins.
    EXPECT_EQ(Sale(3 * 250 + 100, {{3011, 3}, {3021, 1}}), "");
    EXPECT_EQ(m_Peer.GetCoin(), kCoins + 850);
    // The sale just paid 850 coins. Without this reset the next body's money record would no
    // longer match what the peer holds.
    m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
    EXPECT_EQ(Sale(3 * 250 + 101, {{3011, 3}, {3021, 1}}), "sale price differs");
    EXPECT_EQ(m_Peer.GetCardCount(3011), 9) << "a refused sale keeps the cards";
    // The bonus counts in ten-thousandths: 1000 is 10 %, so a card of basis 250 now sells for 275
    // and the plain 250 is refused.
    m_Peer.Rules().SetEngineer({{704, 1000}});
    EXPECT_EQ(Sale(250, {{3011, 1}}), "sale price differs");
    EXPECT_EQ(Sale(275, {{3011, 1}}), "");
}

// A card number's thousands digit gives its grade here, so 3011 and 2011 are of two grades. 3998
// is the exception: it begins with 3 and is still refused as a card of the top grade.
TEST_F(GarageRulesTest, CompoundTakesTwoOrThreeCardsOfOneGradeBelowTheTopAtItsPrice) {
    m_Peer.Rules().SetCompoundCost(3, 12000);
    // The cases share one peer and their order matters. The refused ones change neither cards nor
    // coins, and the one that is granted, with three copies in two entries, comes last because it
    // spends 12000.
    const struct {
        int32_t cost;
        Cards cards;
        const char* fault;
    } cases[] = {
        {12000, {{3011, 1}}, "compound of one card"},
        {12000, {{3011, 1}, {2011, 1}}, "compound of two grades"},
        {12000, {{6011, 2}}, "compound of a card of the top grade"},
        {12000, {{3011, 1}, {3998, 1}}, "compound of a card of the top grade"},
        {11999, {{3011, 1}, {3021, 1}}, "compound price differs"},
        {12000, {{3011, 2}, {3021, 1}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Compound(c.cost, c.cards), c.fault) << c.cost << " " << c.cards.size();
}

TEST_F(GarageRulesTest, CompoundAnswersTheCardItDrewAndHoldsIt) {
    // Fixing the draw makes the answer predictable. The card is one the fixture gave no copies of,
    // so a count of 1 afterwards comes from this compound.
    m_Peer.Rules().SetCompoundDraw(4031);
    const Cards cards = {{3011, 1}, {3021, 2}};
    // No compound cost was set in this test, and a stated price of 0 is accepted. The dereference
    // relies on the peer giving an answer body.
    const std::vector<uint8_t> answer = *m_Peer.AnswerBody(GarageAnswers::RequestId(Kind::kCardCompound), Body({{kCostCoin, 0}}, &cards));
    BodyReader reader(answer);
    int16_t result = 0;
    Properties header;
    // The result comes first and the header after it, so the reads have to keep this order.
    ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, header));
    EXPECT_EQ(result, kSuccess);
    EXPECT_EQ(PropertyOf(header, 302), 4031);
    EXPECT_EQ(m_Peer.GetCardCount(4031), 1);
    // Two of the twelve copies were spent.
    EXPECT_EQ(m_Peer.GetCardCount(3021), 10);
}

TEST_F(GarageRulesTest, TuningTakesAtMostEightCopiesAtTheirPrice) {
    m_Peer.SetCar(3011, {{324, 1}});
    const Cards eight = {{3021, 5}, {3031, 3}};
    // After the first tuning 7 copies of 3021 and 9 of 3031 are left, enough for these 5 and 4.
    // The refusal therefore comes from the limit of eight, not from missing cards.
    const Cards nine = {{3021, 5}, {3031, 4}};
    const auto tune = [&](int32_t cost, const Cards& cards) {
        return Fault(Kind::kCarTune, Body({{kCostCoin, cost}, {kCarNo, 3011}}, &cards));
    };
    EXPECT_EQ(tune(0, eight), "");
    EXPECT_EQ(tune(0, nine), "more than 8 tuning copies");
    // Level 11 adds 20 %: 1200 a copy of a 1000 basis, 1080 with a 10 % discount; 333 at level 1
    // of a 333 basis and 299 (299.7 truncated) with it.
    m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
    m_Peer.SetCar(3011, {{324, 11}});
    m_Peer.Rules().SetCardBasis(3021, 1000);
    m_Peer.Rules().SetCardBasis(3031, 333);
    // The second card costs 333 * 12 / 10 = 399, truncated from 399.6, so the whole price is 2400
    // + 399 = 2799.
    EXPECT_EQ(tune(2 * 1200 + 333 * 12 / 10, {{3021, 2}, {3031, 1}}), "");
    m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
    m_Peer.Rules().SetEngineer({{702, 1000}});
    // With the discount set, the price that was right a moment ago is refused, which shows that
    // the discount is required and not merely allowed.
    EXPECT_EQ(tune(1200, {{3021, 1}}), "tuning price differs");
    EXPECT_EQ(tune(1080, {{3021, 1}}), "");
    m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
    m_Peer.SetCar(3011, {{324, 1}});
    EXPECT_EQ(tune(299, {{3031, 1}}), "");
}

// Each copy gives its basis with the engineer's bonus, a unique card twice that; the level follows
// the experience to the car's cap.
TEST_F(GarageRulesTest, TuningGrowsTheCarsExperienceAndLevelToItsCap) {
    // Entry n is the experience at which level n + 1 begins: 0 for level 1, 100 for level 2, 300
    // for level 3 and 600 for level 4.
    m_Peer.Rules().SetCarLevels({0, 100, 300, 600});
    m_Peer.Rules().SetCardBasis(3021, 150);
    m_Peer.Rules().SetCardBasis(3012, 100);
    m_Peer.Rules().SetEngineer({{701, 1000}});
    const Cards cards = {{3021, 1}, {3012, 1}};
    // The bonus of 10 % turns 150 into 165 and 100 into 110, and the unique card 3012 counts
    // twice: 165 + 220 = 385. That lies between 300 and 600, so level 3. A cap of 2 holds the
    // level at 2 but leaves the experience at 385.
    const struct {
        int32_t cap, experience, level;
    } cases[] = {{10, 165 + 2 * 110, 3}, {2, 165 + 2 * 110, 2}};
    for (const auto& c : cases) {
        m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
        // Replacing the cars puts the experience back to 0, so the second case does not build on
        // the first.
        m_Peer.SetCars({{3011, {{324, 1}, {323, 0}, {kCarMaxLevel, c.cap}}}});
        // The price is the plain basis, 150 + 100 at level 1. The bonus raises the experience and
        // not the cost.
        EXPECT_EQ(Fault(Kind::kCarTune, Body({{kCostCoin, 250}, {kCarNo, 3011}}, &cards)), "") << c.cap;
        const Properties car = m_Peer.GetCars().at(3011);
        EXPECT_EQ(PropertyOf(car, 323), c.experience) << c.cap;
        EXPECT_EQ(PropertyOf(car, 324), c.level) << c.cap;
    }
}

TEST_F(GarageRulesTest, LimitBreakNeedsAStepLeftAndItsPrice) {
    // These are the caps a car of this model climbs through: one at 30 has the step to 40 left,
    // one at 40 has none.
    m_Peer.Rules().SetLevelCaps(3011, {30, 40});
    m_Peer.Rules().SetCardBasis(3011, 1500);
    const auto limitBreak = [&](int32_t cost) {
        return Fault(Kind::kCarLimit, Body({{kCostCoin, cost}, {kCarNo, 3011}, {kRawCardNo, 3011}}));
    };
    m_Peer.SetCar(3011, {{324, 30}, {kCarMaxLevel, 40}});
    // 3000 is the right price, twice the basis of 1500, so the missing step is what gets this
    // request refused.
    EXPECT_EQ(limitBreak(3000), "no limit break step left");
    EXPECT_EQ(Fault(Kind::kCarLimit, Body({{kCostCoin, 3000}, {kCarNo, 3011}, {kRawCardNo, 3012}})), "")
        << "the unique card turns the car into its unique form without a step";
    m_Peer.SetBalances({0, kCoins, 0, 0, 0, 0});
    // The cap goes back to 30, which leaves one step, and the requests below can then fail on
    // their price alone.
    m_Peer.SetCar(3011, {{324, 30}, {kCarMaxLevel, 30}});
    EXPECT_EQ(limitBreak(2999), "limit break price differs");
    m_Peer.Rules().SetEngineer({{703, 1000}});
    // The engineer's 10 % comes off the 3000.
    EXPECT_EQ(limitBreak(2700), "");
}

// The tank pays first, a coin a unit beyond it, less the manager's bonus, truncated.
TEST_F(GarageRulesTest, GasolineCostsTheUnitsTheTankLacks) {
    const struct {
        // The car holds 100 units, so at 40 it lacks 60. A tank of 100 covers them for nothing, a
        // tank of 25 leaves 35 to buy, and 10 % off makes 31.5, cut to 31. At 130 the car is over
        // its capacity and the price stays 0 instead of going negative.
        int32_t gasoline, tank, bonus, price;
    } cases[] = {{40, 100, 0, 0}, {40, 25, 0, 35}, {40, 25, 1000, 31}, {130, 0, 0, 0}};
    for (const auto& c : cases) {
        m_Peer.SetCar(3011, {{324, 1}, {722, 100}, {724, c.gasoline}});
        m_Peer.SetBalances({0, kCoins, c.tank, 0, 0, 0});
        m_Peer.Rules().SetManager({{708, c.bonus}});
        // The wrong price goes first because a refusal changes nothing. The right price fills the
        // car and spends the balances, so it has to come second.
        for (const int32_t asked : {c.price + 1, c.price}) {
            // Body cannot serve here, since it states an empty tank in the money record and this
            // request has to state the tank the case gives.
            BodyWriter writer;
            PutProperties(writer, {{kCarNo, 3011}, {kCostCoin, asked}, {725, c.tank}, {kCompressing, 1}});
            PutProperties(writer, MoneyRecordOf({0, kCoins, c.tank, 0, 0, 0}));
            EXPECT_EQ(Fault(Kind::kGasolineCharge, writer.Take()), asked == c.price ? "" : "gasoline price differs")
                << c.gasoline << " " << c.tank << " " << c.bonus << " " << asked;
        }
    }
}

TEST_F(GarageRulesTest, EvolutionAsksItsGradesPrice) {
    m_Peer.SetCar(3011, {{324, 1}});
    // The cost is set for a grade, not for a car: 3011 pays it as a car of grade 3.
    m_Peer.Rules().SetEvolveCost(3, 5000);
    const auto evolve = [&](int32_t cost) {
        return Fault(Kind::kCardEvolve, Body({{kCostCoin, cost}, {kCarNo, 3011}, {kEvolveItem, 0}}));
    };
    EXPECT_EQ(evolve(4999), "evolution price differs");
    EXPECT_EQ(evolve(5000), "");
}

TEST_F(GarageRulesTest, EvolutionAnswersAndHoldsTheCarsModelAGradeUpBelowTheTop) {
    m_Peer.SetCars({{3011, {{324, 1}}}, {6011, {{324, 1}}}});
    const auto evolve = [&](int16_t carNo) {
        const std::vector<uint8_t> answer = *m_Peer.AnswerBody(
            GarageAnswers::RequestId(Kind::kCardEvolve), Body({{kCostCoin, 0}, {kCarNo, carNo}, {kEvolveItem, 0}}));
        BodyReader reader(answer);
        int16_t result = 0;
        Properties header;
        // The check holds for the refused evolution too, so a refusal still carries a result and a
        // readable header.
        EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, header));
        return std::make_pair(result, PropertyOf(header, 302));
    };
    // The evolved card is the same model 1000 higher, 3011 to 4011. It is credited as a card, not
    // as a car.
    EXPECT_EQ(evolve(3011), std::make_pair(kSuccess, std::optional<int32_t>(4011)));
    EXPECT_EQ(m_Peer.GetCardCount(4011), 1);
    EXPECT_EQ(evolve(6011).first, GarageAnswers::kRefused);
    EXPECT_EQ(m_Peer.GetRequests().back().fault, "evolution of the top grade");
    // Adding 1000 to 6011 would give 7011, so this shows that the refused request credited
    // nothing.
    EXPECT_EQ(m_Peer.GetCardCount(7011), 0);
}

TEST_F(GarageRulesTest, BuildIsRefusedForACarHeldInEitherVariant) {
    const auto build = [&] { return Fault(Kind::kCarMake, Body({{kRawCardNo, 3011}})); };
    m_Peer.SetCar(3012, {{324, 1}});
    EXPECT_EQ(build(), "car held in either variant");
    // SetCars replaces the whole garage, so 3012 is gone. 3021 is another model of the same grade
    // and does not block the build.
    m_Peer.SetCars({{3021, {{324, 1}}}});
    EXPECT_EQ(build(), "");
    EXPECT_EQ(build(), "car held in either variant") << "the car just built";
}

TEST_F(GarageRulesTest, TheTitleCarIsNeitherBrokenNorEvolved) {
    m_Peer.SetCars({{3011, {{324, 1}}}, {3021, {{324, 1}}}});
    m_Peer.Rules().SetTitleCar(3011);
    const auto evolve = [&](int16_t carNo) {
        return Fault(Kind::kCardEvolve, Body({{kCostCoin, 0}, {kCarNo, carNo}, {kEvolveItem, 0}}));
    };
    // Both refusals leave 3011 in the garage, which the evolution further down needs.
    EXPECT_EQ(Fault(Kind::kCarSplit, Body({{kCarNo, 3011}})), "the title car");
    EXPECT_EQ(evolve(3011), "the title car");
    // Moving the title by request frees 3011 and protects 3021 in its place, so the same two
    // operations now give the opposite outcome.
    EXPECT_EQ(Fault(Kind::kTitleCarSet, Body({{555, 3021}})), "");
    EXPECT_EQ(evolve(3011), "");
    EXPECT_EQ(Fault(Kind::kCarSplit, Body({{kCarNo, 3021}})), "the title car");
}

} // namespace garage_rules_tests
} // namespace Orvex
