// One builder's runtime for every case of the program, with the lobby's scripts: the script
// classes are registered once a process, as the content builder does.
#include "Assets/lobby/LobbyScripts.h"
#include "Tools/ContentBuilder/EngineDemo/BuilderRuntime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex {
namespace {

class BuilderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_Runtime = std::make_unique<BuilderRuntime>();
        Game::RegisterLobbyScripts();
    }
    void TearDown() override { m_Runtime.reset(); }

private:
    std::unique_ptr<BuilderRuntime> m_Runtime;
};

const testing::Environment* const g_Builder = testing::AddGlobalTestEnvironment(new BuilderEnvironment);

} // namespace
} // namespace Orvex
