/*
 * Ties the race scene's opening and closing to googletest's run around all tests.
 */
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

namespace Game {

void RaceSceneEnvironment::SetUp() {
    OpenRaceSceneEnvironment();
    // Captures nothing, as the handler is a plain function pointer; ADD_FAILURE is non-fatal, so
    // the test goes on.
    RaceScene::SetFailedFrameHandler([] { ADD_FAILURE() << "a frame of the player loop failed"; });
}

void RaceSceneEnvironment::TearDown() {
    CloseRaceSceneEnvironment();
}

} // namespace Game
