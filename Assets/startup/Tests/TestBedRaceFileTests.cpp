// The test bed's race file read whole: the car lines' fields in their records, the race and tuning
// lines, and every way a file gives no race.
#include "Assets/data/RaceCarData.h"
#include "Assets/startup/Tests/TestBedFiles.h"
#include "Assets/startup/TestBedRaceFile.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

TEST(TestBedRaceFile, CarLinesFillTheirRecordsAndTheRaceAndTuningLinesAreRead) {
    // Two different cars are given and the second is checked, so a parser that filled one record
    // twice or kept just the first would fail. The race line also holds an upper-case TRUE and a
    // word in field 6, which shows that case is ignored and that this field is not read.
    const std::string text = TestBedFiles::RaceFile({TestBedFiles::CarLine(101), TestBedFiles::CarLine(205)},
                                                    "7\tTRUE\t3\t2\t12\t6\tunread\tfalse\t1\t4");
    const std::optional<TestBedRaceFile> race = TestBedRaceFile::Parse(text);
    // Stops here when there is no race, since the lines below dereference the optional.
    ASSERT_TRUE(race);
    ASSERT_EQ(race->cars.size(), 2u);
    const RaceCarData& car = *race->cars[1];
    EXPECT_EQ(car.carNo, 205);
    // Field k of a car line holds k + 0.5.
    EXPECT_EQ(car.speedP1, 1.5f);
    EXPECT_EQ(car.gripP3, 9.5f);
    EXPECT_EQ(car.nitroSpeed, 13.5f);
    EXPECT_EQ(car.mass, 18.5f);
    EXPECT_EQ(car.centerOfMass.x, 19.5f);
    // The file gives x and z from fields 19 and 20; the height between them has no field and stays
    // 0.
    EXPECT_EQ(car.centerOfMass.y, 0.0f);
    EXPECT_EQ(car.centerOfMass.z, 20.5f);
    EXPECT_EQ(car.dynamicFriction2, 24.5f);
    // The two modes are whole numbers in the file: 1 is read as Multiply and 3 as Maximum.
    EXPECT_EQ(car.frictionCombine, OrvexEngine::PhysicMaterialCombine::Multiply);
    EXPECT_EQ(car.bounceCombine, OrvexEngine::PhysicMaterialCombine::Maximum);
    EXPECT_EQ(car.brakePower, 29.5f);
    EXPECT_EQ(car.penaltyRainOnGrip, 32.5f);
    EXPECT_EQ(car.penaltyOffroadSpeed3, 35.5f);
    // A whole 1 cannot come from a field that holds k + 0.5, so this value is not one of the
    // measured fields.
    EXPECT_EQ(car.dirctionFriction.x, 1.0f);
    EXPECT_EQ(race->trackNo, 7);
    EXPECT_TRUE(race->isReverseTrack);
    EXPECT_EQ(race->numOfLap, 3);
    EXPECT_EQ(race->startPosition, 1) << "counted from 1 in the file";
    EXPECT_EQ(race->solverIterationCountMax, 12);
    EXPECT_EQ(race->solverIterationCountMin, 6);
    EXPECT_FALSE(race->isRain);
    EXPECT_EQ(race->wrongWay, 1);
    EXPECT_EQ(race->hurdle, 4);
    EXPECT_EQ(race->tuning[0], 0.25f);
    EXPECT_EQ(race->tuning[9], 9.25f);
}

TEST(TestBedRaceFile, AnythingMissingOrMisreadGivesNoRace) {
    const std::string car = TestBedFiles::CarLine(101);
    const std::string race = TestBedFiles::kRaceLine;
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text departs from a good file in one way. Cutting at the last tab leaves 35 fields, and
    // adding one makes 37. For the bad number, the car starts "101", tab, "1.5", tab, so a search
    // from position 4 finds the second tab and just field 1 is replaced, the count staying 36.
    // That line follows a good car, which must not rescue the file. The texts without a tuning
    // line or divider are written out because RaceFile adds both.
    const Case cases[] = {
        {"a car line of 35 fields", TestBedFiles::RaceFile({car.substr(0, car.rfind('\t'))}, race)},
        {"a car line of 37 fields", TestBedFiles::RaceFile({car + "\t1"}, race)},
        {"a field that is no number", TestBedFiles::RaceFile({car, "102\tfast" + car.substr(car.find('\t', 4))}, race)},
        {"a car type that is no integer", TestBedFiles::RaceFile({"1.5" + car.substr(car.find('\t'))}, race)},
        {"a reverse flag that is no truth value", TestBedFiles::RaceFile({car}, "7\tyes\t3\t1\t12\t6\t0\tfalse\t0\t0")},
        {"a race line of 9 fields", TestBedFiles::RaceFile({car}, "7\ttrue\t3\t1\t12\t6\t0\tfalse\t0")},
        {"no tuning line", "head\n" + car + "\n---\ncaption\n" + race + "\ncaption"},
        {"a tuning line of 9 fields", "head\n" + car + "\n---\ncaption\n" + race + "\ncaption\n1\t2\t3\t4\t5\t6\t7\t8\t9"},
        {"no divider", "head\n" + car + "\n" + car},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(TestBedRaceFile::Parse(c.text)) << c.what;
}

TEST(TestBedRaceFile, TheDividerMayStandAnywhereInItsLineAndCarriageReturnsAreSpace) {
    std::string text = TestBedFiles::RaceFile({TestBedFiles::CarLine(101)}, TestBedFiles::kRaceLine);
    // The first "---" is the divider, as the car lines before it hold no dashes.
    text.replace(text.find("---"), 3, "cars --- end");
    size_t at = 0;
    while ((at = text.find('\n', at)) != std::string::npos) {
        // The insertion pushes the line feed to at + 1, so the search goes on from at + 2; from at
        // + 1 it would find the same feed again without end. With a feed at 2, the return lands at
        // 2, the feed moves to 3 and the search resumes at 4.
        text.insert(at, "\r");
        at += 2;
    }
    const std::optional<TestBedRaceFile> race = TestBedRaceFile::Parse(text);
    ASSERT_TRUE(race);
    // The divider's line, though it holds other words, is not counted as a car.
    EXPECT_EQ(race->cars.size(), 1u);
    EXPECT_EQ(race->tuning[9], 9.25f);
}

} // namespace
} // namespace Game
