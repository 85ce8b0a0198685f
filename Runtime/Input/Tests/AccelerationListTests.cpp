#include "Runtime/Input/AccelerationList.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(AccelerationListTest, KeepsTheSamplesOfTheCurrentInputFrame) {
    AccelerationList list;
    list.Add(Vector3f(0.1f, 0.0f, 0.0f), 10.0, 5);
    list.Add(Vector3f(0.2f, 0.0f, 0.0f), 10.25, 5);
    std::vector<AccelerationSample> samples = list.GetSamples();
    ASSERT_EQ(samples.size(), 2u);
    // The first sample after start has no earlier one to measure from.
    EXPECT_EQ(samples[0].deltaTime, 0.0f);
    EXPECT_EQ(samples[1].deltaTime, 0.25f);

    // A new input frame's first sample empties the list; its delta still spans the gap.
    list.Add(Vector3f(0.3f, 0.0f, 0.0f), 10.5, 6);
    samples = list.GetSamples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].acceleration.x, 0.3f);
    EXPECT_EQ(samples[0].deltaTime, 0.25f);
    EXPECT_EQ(list.GetLastAcceleration().x, 0.3f);

    list.Clear();
    EXPECT_TRUE(list.GetSamples().empty());
    EXPECT_EQ(list.GetLastAcceleration().x, 0.0f);
}

} // namespace
} // namespace Orvex
