// Tools/GameServer/Tests/SharedCarsTests.cpp
// The new player of the standalone peer and the one car table the garage and stage families share:
// a stage race start is checked against the car the garage holds and takes its grade's fuel, which
// the garage's next answer shows.
#include "Tools/GameServer/LobbyListener.h"

#include "Tools/GameServer/StandalonePeer.h"
#include "Tools/GameServer/Tests/PeerClient.h"

#include <gtest/gtest.h>

#include <map>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace shared_cars_tests {

using Bytes = std::vector<uint8_t>;
using Cars = std::map<int16_t, PeerProperties>;

const PeerFrame::Key kKey = {3, 1, 4, 1, 5, 9, 2, 6};
// The standalone player's stars and coins, as its requests' money record states them.
const PeerProperties kNewPlayerMoney = {{314, 20}, {315, 5000}, {725, 0}, {321, 0}, {320, 0}, {730, 0}};

Bytes PlayerInfoRequest() {
    BodyWriter writer;
    PutProperties(writer, {{855, 0}, {5, 1}});
    return writer.Take();
}

// A stage race start of stage 1, race 1, the own car with the level and fuel the client states.
Bytes StageStart(int16_t carNo, int32_t level, int32_t gasoline) {
    BodyWriter writer;
    PutProperties(writer, {{724, gasoline}, {601, 1}, {307, 1}, {211, 11}, {303, carNo}, {324, level}, {628, 0}, {5, 1}});
    PutProperties(writer, kNewPlayerMoney);
    writer.Put(uint32_t{0}).Put(int64_t{0});  // no items, no rented car
    return writer.Take();
}

// A tuning of the car with no cards at no cost: the garage's answer of every car it holds.
Bytes GarageTune(int16_t carNo) {
    BodyWriter writer;
    PutProperties(writer, {{366, 0}, {303, carNo}, {5, 1}});
    writer.Put(uint32_t{0});
    PutProperties(writer, kNewPlayerMoney);
    return writer.Take();
}

int16_t ResultOf(const Bytes& answer) { return static_cast<int16_t>(answer[0] | answer[1] << 8); }

// The player-information answer's cars and cards: after the result, header, texts, level and money.
std::pair<Cars, Cars> PlayerCarsAndCards(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties skipped;
    uint32_t texts = 0;
    std::pair<Cars, Cars> tables;
    EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, skipped) && reader.Read(texts) && texts == 0 &&
                ReadProperties(reader, skipped) && ReadProperties(reader, skipped) &&
                ReadPropertyTables(reader, tables.first) && ReadPropertyTables(reader, tables.second));
    return tables;
}

// The car table of the tuning answer: after the result, header, levels and money.
Cars TunedCars(const Bytes& answer) {
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties skipped;
    uint32_t levels = 0;
    Cars cars;
    EXPECT_TRUE(reader.Read(result) && result == kSuccess && ReadProperties(reader, skipped) && reader.Read(levels) &&
                ReadProperties(reader, skipped) && ReadPropertyTables(reader, cars));
    return cars;
}

class SharedCarsTest : public testing::Test {
protected:
    SharedCarsTest() : m_Lobby(m_Server, kKey, [](uint32_t, uint32_t) { return true; }) { SetUpStandalone(m_Lobby); }
    ~SharedCarsTest() override { m_Server.Stop(); }

    Bytes StartAnswer(int16_t carNo, int32_t level, int32_t gasoline) {
        return *m_Client.Exchange(StageAnswers::RequestId(StageAnswers::Kind::kStageRaceStart),
                                  StageStart(carNo, level, gasoline));
    }
    int16_t Start(int16_t carNo, int32_t level, int32_t gasoline) { return ResultOf(StartAnswer(carNo, level, gasoline)); }
    int32_t GarageFuel(int16_t carNo) {
        const Cars cars = TunedCars(*m_Client.Exchange(GarageAnswers::RequestId(GarageAnswers::Kind::kCarTune), GarageTune(carNo)));
        return cars.count(carNo) != 0 ? ValueOf(cars.at(carNo), 724) : -1;
    }

    GameServer m_Server;
    LobbyListener m_Lobby;
    PeerClient m_Client{m_Lobby.GetPort(), kKey};
};

// The collection's brand tables: every model of the car table, collected where the new player holds
// it.
TEST_F(SharedCarsTest, TheCollectionListsEveryModelAndMarksTheHeldOnes) {
    BodyWriter request;
    PutProperties(request, {{5, 1}});
    PutProperties(request, kNewPlayerMoney);
    const Bytes answer = *m_Client.Exchange(GarageAnswers::RequestId(GarageAnswers::Kind::kCarCollection), request.Take());
    BodyReader reader(answer);
    int16_t result = 0;
    PeerProperties header;
    Cars brands;
    ASSERT_TRUE(reader.Read(result) && result == kSuccess && ReadProperties(reader, header) &&
                ReadPropertyTables(reader, brands));
    const Cars expected = {{1, {{1011, 1}, {2011, 1}, {2021, 0}}}};
    EXPECT_EQ(brands, expected);
}

TEST_F(SharedCarsTest, NewPlayerHoldsTwoFuelledCarsAndCardsToTuneAndCompound) {
    const auto [cars, cards] = PlayerCarsAndCards(*m_Client.Exchange(LobbyListener::kPlayerInfoRequestId, PlayerInfoRequest()));
    const Cars expectedCars = {
        {1011, {{324, 1}, {323, 0}, {325, 10}, {722, 120}, {724, 120}}},
        {2011, {{324, 3}, {323, 300}, {325, 10}, {722, 120}, {724, 120}}},
    };
    EXPECT_EQ(cars, expectedCars);
    const Cars expectedCards = {{1013, {{651, 2}}}, {1998, {{651, 1}}}, {2011, {{651, 2}}}};
    EXPECT_EQ(cards, expectedCards);
}

// Grade 1 takes 30 of the fuel table, grade 2 40; what the stage took the garage answers, and a
// level or fuel other than the garage's is refused.
TEST_F(SharedCarsTest, AStageStartTakesItsGradesFuelFromTheCarTheGarageHolds) {
    EXPECT_EQ(Start(1011, 1, 120), kSuccess);
    EXPECT_EQ(Start(2011, 3, 120), kSuccess);
    EXPECT_EQ(GarageFuel(1011), 90);
    EXPECT_EQ(GarageFuel(2011), 80);
    EXPECT_EQ(Start(1011, 1, 120), StageAnswers::kMismatch) << "the fuel before the last race";
    EXPECT_EQ(Start(2011, 1, 80), StageAnswers::kMismatch) << "a level the garage does not hold";
    EXPECT_EQ(GarageFuel(1011), 90);
    EXPECT_EQ(GarageFuel(2011), 80);
}

// The race drives the car by the statistics the start hands it: the car table's at the level the
// garage holds (each level a tenth more than the first's), none for a refused start.
TEST_F(SharedCarsTest, AStageStartHandsTheRaceTheCarsStatisticsAtItsLevel) {
    const auto statistics = [](const Bytes& answer) {
        BodyReader reader(answer);
        int16_t result = 0;
        PeerProperties skipped;
        Cars cars;
        PeerProperties stats;
        EXPECT_TRUE(reader.Read(result) && ReadProperties(reader, skipped) && ReadProperties(reader, skipped) &&
                    ReadPropertyTables(reader, cars) && ReadProperties(reader, stats));
        return stats;
    };
    const PeerProperties expected = {{441, 180}, {442, 180}, {443, 180}, {444, 156},  {445, 156},
                                     {446, 156}, {447, 3600}, {448, 3600}, {449, 3600}, {450, 132}};
    EXPECT_EQ(statistics(StartAnswer(2011, 3, 120)), expected);
    EXPECT_EQ(statistics(StartAnswer(2011, 3, 120)), PeerProperties{}) << "the fuel before the last race";
}

TEST_F(SharedCarsTest, AStartShortOfItsGradesFuelIsRefusedAndKeepsTheFuel) {
    for (int32_t fuel = 120; fuel >= 30; fuel -= 30)
        ASSERT_EQ(Start(1011, 1, fuel), kSuccess) << fuel;
    EXPECT_EQ(Start(1011, 1, 0), StageAnswers::kNoFuel);
    EXPECT_EQ(GarageFuel(1011), 0);
    m_Lobby.ShareCars({{2011, {{324, 3}, {722, 120}, {724, 39}}}});
    EXPECT_EQ(Start(2011, 3, 39), StageAnswers::kNoFuel);
    EXPECT_EQ(m_Lobby.Stage().GetRequests().back().fault, "no fuel for the race");
    EXPECT_EQ(GarageFuel(2011), 39);
}

// The garage opens its item shop before every start and goes on from there only with items on
// offer: the stage's, the cup's and each of the four clan races' modes offer all four.
TEST_F(SharedCarsTest, EveryRaceModeTheGarageStartsOffersTheFourRaceItems) {
    for (const int32_t mode : {490, 492, 494, 495, 496, 497}) {
        BodyWriter request;
        PutProperties(request, {{480, mode}, {5, 1}});
        PutProperties(request, kNewPlayerMoney);
        const Bytes answer = *m_Client.Exchange(ItemAnswers::RequestId(ItemAnswers::Kind::kPlayerItem), request.Take());
        BodyReader reader(answer);
        int16_t result = 0;
        PeerProperties header;
        Cars items;
        ASSERT_TRUE(reader.Read(result) && ReadProperties(reader, header) && ReadPropertyTables(reader, items)) << mode;
        EXPECT_EQ(result, kSuccess) << mode;
        const Cars expected = {{22601, {{513, 100}}}, {22602, {{513, 150}}}, {22603, {{513, 200}}}, {22604, {{513, 300}}}};
        EXPECT_EQ(items, expected) << mode;
    }
}

} // namespace shared_cars_tests
} // namespace Orvex
