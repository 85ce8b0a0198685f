// Tools/GameServer/Tests/CrewSaleTests.cpp: the peer prices a crew sale from the crew it holds and
// answers with the crew that remains and the team without the member sold.
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/ItemAnswers.h"
#include "Tools/GameServer/PeerBody.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Named apart from the keys of the other peer tests, which share its unity source.
constexpr int16_t kSaleCoinKey = 370;
constexpr int16_t kSaleCrewKey = 681;
constexpr int16_t kSaleCompressingKey = 5;

std::vector<uint8_t> SaleBody(int32_t price, int32_t crewNo, const std::vector<int32_t>& balances) {
    BodyWriter writer;
    PutProperties(writer, {{kSaleCoinKey, price}, {kSaleCrewKey, crewNo}, {kSaleCompressingKey, 1}});
    PutProperties(writer, MoneyRecordOf(balances));
    return writer.Take();
}

struct CrewSale : ::testing::Test {
    void SetUp() override {
        garage.UseCrewOf(&items);
        garage.SetBalances({0, 100, 0, 0, 0, 0});
        garage.SetCrewSet({{688, 11101}, {689, 12301}, {690, 0}, {691, 0}});
        for (const auto& [crewNo, level] : {std::pair<int16_t, int32_t>{11101, 1}, {11102, 1}, {12301, 2}, {13501, 3}})
            items.SetCrewLevel(crewNo, level);
    }
    std::string Fault(int32_t price, int32_t crewNo) {
        garage.AnswerBody(GarageAnswers::RequestId(GarageAnswers::Kind::kCrewSell), SaleBody(price, crewNo, garage.GetBalances()));
        return garage.GetRequests().back().fault;
    }

    ItemAnswers items;
    GarageAnswers garage;
};

TEST_F(CrewSale, RefusesAMemberNotHeldAStartingMemberAndAnotherPrice) {
    const struct {
        int32_t price, crewNo;
        const char* fault;
    } cases[] = {
        {1500, 12302, "crew member not held"},
        {1000, 11102, "a starting crew member"},
        {1500, 12301, "crew sale at another price"},
        {9001, 13501, "crew sale at another price"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fault(c.price, c.crewNo), c.fault) << c.crewNo << " at " << c.price;
    EXPECT_EQ(garage.GetCoin(), 100);
    EXPECT_EQ(items.GetCrewLevel(12301), 2);
}

TEST_F(CrewSale, PaysLevelTimesTheGradesFactorAndTakesTheMemberOutOfTheTeam) {
    // Level 2 of grade 3: 2 × 1500.
    EXPECT_EQ(Fault(3000, 12301), "");
    EXPECT_EQ(garage.GetCoin(), 3100);
    EXPECT_EQ(items.GetCrew().count(12301), 0u);
    EXPECT_EQ(garage.GetCrewSet(), (GarageAnswers::Properties{{688, 11101}, {689, 0}, {690, 0}, {691, 0}}));
}

} // namespace
} // namespace Orvex
