// Tools/ContentBuilder/EngineDemo/Tests/PlayedLevelTest.h
#pragma once
// A level file of the content builder played as a loaded level: under the managers a playing level
// runs under (scripting over the engine and game assemblies, 3D and 2D physics, time with 0.02 s fixed steps,
// a persistent manager over a fresh folder), loaded as a level load does, headless, with the
// engine's classes and internal calls as program entry installs them.
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class Object;

class PlayedLevelTest : public testing::Test {
protected:
    static constexpr float kFixedStep = 0.02f;

    // The level holds objects of path IDs 1 to objectCount.
    explicit PlayedLevelTest(int32_t objectCount);
    // The level's objects are the test's to destroy first.
    ~PlayedLevelTest() override;

    const std::string& GetLevelPath() const { return m_LevelPath; }
    // On a loading thread attached to the runtime, the level's objects under fresh IDs; then this
    // thread integrates them, which awakes them.
    void Load();
    Object* Find(int32_t pathID);
    void Step(int32_t steps);

private:
    TemporaryFolder m_Folder;
    std::string m_LevelPath;
    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
    TimeManager m_Time{kMemManager, kCreateObjectDefault};
    PhysicsManager m_Physics{kMemManager, kCreateObjectDefault};
    PathNamePersistentManager m_Persistent;
    std::vector<int32_t> m_LevelIDs;
};

} // namespace Orvex
