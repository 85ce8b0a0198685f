// Assets/clan/Tests/UIClannerGLESTests.cpp
// The clan main screen's badge chest as a player sees it, drawn by the OpenGL ES device on Mesa:
// the bar under the chest filled by the badges' share of one opening.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using prop = brask::prop;

class ClannerGLES : public SceneFrameTest<ClanScene> {};

// The prefab's bar: its track and its fill.
constexpr Orvex::GLESTestPixel kTrack{38, 38, 51, 255};
constexpr Orvex::GLESTestPixel kFill{255, 189, 0, 255};
// The bar's middle on the screen, and how far its ends stand from it.
constexpr float kBarX = 300;
constexpr float kBarY = -200;
constexpr float kBarHalf = 100;

TEST_F(ClannerGLES, TheChestBarFillsWithTheBadgesShareOfAnOpening) {
    struct Case {
        int32_t badges;
        // Whether the bar, filled from its left edge, shows its fill near its start, in its middle
        // and near its end.
        bool nearStart;
        bool middle;
        bool nearEnd;
    };
    const Case cases[] = {
        {250, true, true, true},
        {30, true, true, false},
        {0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badges);
        m_Scene.emplace();
        ClanScene& scene = *m_Scene;
        scene.Lobby().Player().config.push_back({prop::cost_clan_badge, 50});
        scene.Peer().Clan().SetClan({{{prop::clan_no, 7}}, 0, {{prop::clan_name, u"Racers"}}, {}, {}});
        scene.Peer().ShareBalances({0, 0, 0, c.badges, 0, 0});
        ASSERT_TRUE(scene.Open(true));
        ASSERT_TRUE(scene.CloseHelp());
        UIClanner* screen = scene.Find<UIClanner>("Clanner");
        ASSERT_NE(screen, nullptr);
        ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasClan));
        ASSERT_NO_FATAL_FAILURE(LookAtScreen());
        DrawFrame(scene.Lobby());
        ExpectColour(PixelAt(kBarX, kBarY), c.middle ? kFill : kTrack, "the bar's middle");
        ExpectColour(PixelAt(kBarX + kBarHalf * 0.9f, kBarY), c.nearEnd ? kFill : kTrack, "near the bar's end");
        ExpectColour(PixelAt(kBarX - kBarHalf * 0.9f, kBarY), c.nearStart ? kFill : kTrack, "near the bar's start");
        ReleaseDrawCalls(scene.Lobby());
    }
}

} // namespace
} // namespace Game
