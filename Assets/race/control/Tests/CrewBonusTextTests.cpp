/*
 * Pins the crew bonus lines to exact strings: the car's part is cut to a whole number, the crew's
 * part is rounded, and each value brings its own scale.
 */
#include "Assets/race/control/CrewBonusText.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

TEST(CrewBonusText, TheDriversSpeedCutsTheCarsPartAndRoundsTheCrewsAwayFromZero) {
    // Both speeds are divided by 12: 1199 gives 99.9, cut to 99, while 30 gives 2.5, rounded to 3.
    const struct {
        int32_t org;
        int32_t crew;
        bool mph;
        const char* line;
    } cases[] = {
        {1200, 1000, false, "100[e1ae2e]+83[-]"},
        // 1000 × 0.62137 = 621.37 → 621; 621 / 12 = 51.75 → 52. The car's part is not converted.
        {1200, 1000, true, "100[e1ae2e]+52[-]"},
        {1199, 30, false, "99[e1ae2e]+3[-]"},
        {1200, 18, false, "100[e1ae2e]+2[-]"},
        {12000, 0, false, "1,000[e1ae2e]+0[-]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DriverSpeedLine(c.org, c.crew, c.mph), c.line) << c.org << " " << c.crew << " " << c.mph;
}

TEST(CrewBonusText, AccelerationsAndNitroShowOneDecimalOnlyWhenItIsNotZero) {
    EXPECT_EQ(DriverAccelLine(7, 25), "7[e1ae2e]+2.5[-]");
    EXPECT_EQ(DriverAccelLine(7, 20), "7[e1ae2e]+2[-]");
    EXPECT_EQ(DriverAccelLine(7, 26), "7[e1ae2e]+2.6[-]");
    EXPECT_EQ(MechanicLine(MechanicValue::NitroVol, 3, 4), "3[e1ae2e]+4[-]");
    // 129 / 10 is cut to 12; 125 / 100 = 1.25 rounds away from zero to 1.3, where rounding to even
    // would give 1.2.
    EXPECT_EQ(MechanicLine(MechanicValue::NitroPower, 129, 125), "12[e1ae2e]+1.3[-]");
    EXPECT_EQ(MechanicLine(MechanicValue::NitroCharge, 3, 150), "30[e1ae2e]+1.5[-]");
    EXPECT_EQ(MechanicLine(MechanicValue::NitroSpeed, 55, 1000), "5[e1ae2e]+10[-]");
}

TEST(CrewBonusText, TheGradeIsTheHundredsDigit) {
    EXPECT_EQ(CrewGrade(1203), 2);
    // The sprite's number is the grade less one: 1203 has grade 2 and shows c1.
    EXPECT_EQ(CrewGradeSprite(1203), "popup_c1");
    EXPECT_EQ(CrewGradeSprite(21502), "popup_c4");
}

} // namespace
} // namespace Game
