/*
 * Checks the numbers the 2D physics starts from: the solver record before and after settings
 * exist, the defaults of the settings object, and the layer collision rows with their range check.
 */
#include "Runtime/Physics2D/Physics2DSettings.h"

#include "Runtime/Physics2D/Physics2DSolverSettings.h"
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

using Physics2DSettingsTest = Physics2DTestScene;

// A plain TEST without the fixture, because SetUp creates a settings object and this test is about
// a record that none has touched.
TEST(Physics2DSolverSettings, HoldsTheLibraryValuesBeforeAnySettings) {
    const Physics2DSolverSettings solver;
    const float expected[] = {0.01f, 1.0f,       0.2f, 0.13962635f, 100.0f, 10000.0f,   157.07964f,
                              24674.012f, 0.2f, 0.75f, 0.5f,        0.01f,  0.034906588f};
    // Reads the record as a run of floats from its first field, so the expected values stand in
    // member order. Adding or moving a field means changing the array in step.
    const float* values = &solver.polygonSkinRadius;
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_FLOAT_EQ(values[i], expected[i]) << i;
}

TEST_F(Physics2DSettingsTest, ResetWritesTheDefaultsAndTheTuningRecord) {
    EXPECT_EQ(m_Settings->GetVelocityIterations(), 8);
    EXPECT_EQ(m_Settings->GetPositionIterations(), 3);
    EXPECT_FLOAT_EQ(m_Settings->GetGravity().y, -9.81f);
    EXPECT_TRUE(m_Settings->GetRaycastsHitTriggers());
    const Physics2DSolverSettings& solver = GetPhysics2DSolverSettings();
    // Angles are held in radians: a full turn is 6.2831855, and 8 degrees are 8 * 0.017453292,
    // about 0.14.
    EXPECT_FLOAT_EQ(solver.maxRotation, 6.2831855f);
    EXPECT_FLOAT_EQ(solver.maxRotationSquared, 6.2831855f * 6.2831855f);
    EXPECT_FLOAT_EQ(solver.maxAngularCorrection, 8.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(solver.polygonSkinRadius, 0.01f);
}

TEST_F(Physics2DSettingsTest, ReadsTheFirstLayersRowAndRefusesLayersOutOfRange) {
    // Clears bit 5 in row 3 only. The query reads the row of its first argument, so (3, 5) is
    // ignored while (5, 3) reads row 5 and is not.
    m_Settings->SetLayerCollisionRow(3, ~(1u << 5));
    EXPECT_TRUE(m_Settings->GetIgnoreLayerCollision(3, 5));
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(5, 3));
    ConsoleCapture console;
    // Layer 40 is past the last one, 31, so the answer is false and an error is logged. The
    // capture has to exist before this call to catch it.
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(40, 0));
    EXPECT_NE(console.GetText().find("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"),
              std::string::npos);
}

} // namespace
} // namespace Orvex
