// Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h
#pragma once
// The race scene's environment for a test program: the engine and the race's assemblies once, and
// every failed frame of the player loop a test failure.
#include <gtest/gtest.h>

namespace Game {

class RaceSceneEnvironment : public testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

} // namespace Game
