// The race order and the lap counting on their own: marker sequences in, totals and places out.
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/CarLapCounterHandler.h"
#include "Assets/race/control/LapCounter.h"
#include "Assets/race/control/RaceOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {
namespace {

constexpr int32_t kMarkers = 8;

// The totals a counter reports for the markers entered, one a hit.
std::vector<int32_t> TotalsFor(const std::vector<int32_t>& markers) {
    CarLapCounterHandler counter{};
    counter.Construct();
    std::vector<int32_t> totals;
    for (int32_t marker : markers) {
        counter.UpdateLapCount(marker, kMarkers);
        totals.push_back(counter.totalMarks_com);
    }
    return totals;
}

TEST(LapCounting, CountsForwardMarkersAndLapsOnlyOnAForwardCrossing) {
    struct Case {
        const char* name;
        std::vector<int32_t> markers;
        std::vector<int32_t> totals;
    };
    const Case cases[] = {
        {"a lap from behind the line", {0, 1, 2, 3, 4, 5, 6, 7, 0, 1}, {0, 0, 1, 2, 3, 4, 5, 6, 8, 8}},
        {"arms only on markers 0 to 3", {5, 6, 2, 3, 4}, {0, 0, 0, 2, 3}},
        {"skipped markers count", {0, 1, 4, 7, 0}, {0, 0, 1, 4, 8}},
        // Backwards over the line, then forward again: no lap until the next forward crossing.
        {"backwards over the line", {0, 1, 2, 3, 4, 5, 6, 7, 0, 7, 0, 1, 2}, {0, 0, 1, 2, 3, 4, 5, 6, 8, 8, 8, 8, 9}},
        // Reversing from marker 1 through marker 0 stops the counting until the line is crossed
        // forward, which adds no lap and counts the total afresh from the lap's start.
        {"reversing through marker 0", {1, 2, 1, 0, 7, 1, 2, 7, 0, 1, 2}, {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalsFor(c.markers), c.totals) << c.name;
}

TEST(LapCounting, ReadsTheMarkerNumberAfterTheSixCharacterPrefix) {
    struct Case { const char* name; int32_t number; };
    for (const Case& c : {Case{"Marker3", 3}, Case{"Marker12", 12}, Case{"Marker", -1}, Case{"Lap", -1},
                          Case{"MarkerX", 0}, Case{"Marker-1", -1}})
        EXPECT_EQ(LapCounter::NumberOfName(c.name), c.number) << c.name;
}

TEST(LapCounting, PassesOnlyATwoPartProgressTextOfIntegers) {
    int32_t car = -1;
    int32_t total = -1;
    EXPECT_TRUE(CarBaseLogic::ParseRaceProgress("2;17", car, total));
    EXPECT_EQ(car, 2);
    EXPECT_EQ(total, 17);
    for (const char* text : {"2", "2;17;1", "a;1", "2;", ";3", "2;1x"})
        EXPECT_FALSE(CarBaseLogic::ParseRaceProgress(text, car, total)) << text;
}

RaceOrder FourCars() {
    RaceOrder order;
    order.Prepare(4);
    // Car 0 starts second, car 1 first.
    order.PlaceOnGrid(1, 0);
    order.PlaceOnGrid(0, 1);
    return order;
}

TEST(RaceOrder, StartsOnTheGridAndSortsByMarkersThenByThePreviousOrder) {
    RaceOrder order = FourCars();
    EXPECT_EQ(order.currentCarToRank, (std::vector<int32_t>{1, 0, 2, 3}));
    // A car at 0 markers passes the cars still at -1.
    EXPECT_TRUE(order.Report(3, 0, kMarkers, 3).counted);
    EXPECT_EQ(order.currentCarToRank, (std::vector<int32_t>{2, 1, 3, 0}));
    // Level on markers: the earlier order holds.
    order.Report(2, 4, kMarkers, 3);
    order.Report(0, 4, kMarkers, 3);
    EXPECT_EQ(order.currentCarToRank, (std::vector<int32_t>{1, 3, 0, 2}));
    for (size_t place = 0; place < 4; ++place) {
        EXPECT_EQ(order.carLapInfoData[place].index, static_cast<int32_t>(place));
        EXPECT_EQ(order.currentCarToRank[order.carLapInfoData[place].carNo], static_cast<int32_t>(place));
    }
}

TEST(RaceOrder, CompletesALapOnTheLineAndFreezesAFinishedCar) {
    RaceOrder order = FourCars();
    order.Report(0, 0, kMarkers, 2);
    // As written: a second report of 0 is dropped once the count is 0.
    EXPECT_FALSE(order.Report(0, 0, kMarkers, 2).counted);
    const RaceOrder::Progress lap = order.Report(0, 8, kMarkers, 2);
    EXPECT_TRUE(lap.LapCompleted());
    EXPECT_EQ(lap.laps, 1);
    EXPECT_EQ(lap.place, 0);
    EXPECT_TRUE(order.Report(0, 16, kMarkers, 2).LapCompleted());
    EXPECT_FALSE(order.Report(0, 17, kMarkers, 2).counted);
    EXPECT_FALSE(order.Report(7, 3, kMarkers, 2).counted);
    EXPECT_FALSE(order.Report(-1, 3, kMarkers, 2).counted);
}

TEST(RaceOrder, KeepsAnyCountBelowTheFirstMarkerAtNoLaps) {
    EXPECT_EQ((CarLapInfo{-1, 0, 0}.NumLapsCompleted(kMarkers)), 0);
    EXPECT_EQ((CarLapInfo{15, 0, 0}.NumLapsCompleted(kMarkers)), 1);
    EXPECT_EQ((CarLapInfo{16, 0, 0}.NumLapsCompleted(0)), 0);
}

} // namespace
} // namespace Game
