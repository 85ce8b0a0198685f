// Assets/missions/Tests/MissionFrameTest.h
#pragma once
// A mission screen drawn by the OpenGL ES device on Mesa as its road reaches it: the mission scene
// and the road made after the frame's set-up, and let go before its tear-down.
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/missions/Tests/MissionScene.h"

#include <cstdlib>
#include <optional>

namespace Game {

template <typename Road>
class MissionFrameTest : public LobbyFrameTest {
protected:
    MissionFrameTest() : LobbyFrameTest(512) {}

    void SetUp() override {
        LobbyFrameTest::SetUp();
        m_Scene.emplace();
        m_Road.emplace(*m_Scene);
    }
    void TearDown() override {
        m_Road->DestroyScreens();
        ReleaseDrawCalls(m_Scene->Lobby());
        ReleaseFrame();
        m_Road.reset();
        m_Scene.reset();
        LobbyFrameTest::TearDown();
    }
    void DrawFrame() { LobbyFrameTest::DrawFrame(m_Scene->Lobby()); }

    // Each colour channel within 3 of the expected.
    static bool IsColour(const Orvex::GLESTestPixel& pixel, const Orvex::GLESTestPixel& expected) {
        for (size_t channel = 0; channel < 3; ++channel)
            if (std::abs(pixel[channel] - expected[channel]) > 3)
                return false;
        return true;
    }

    std::optional<MissionScene> m_Scene;
    std::optional<Road> m_Road;
};

} // namespace Game
