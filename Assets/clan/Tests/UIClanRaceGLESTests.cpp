// Assets/clan/Tests/UIClanRaceGLESTests.cpp
// The clan race screens as a player sees them, drawn by the OpenGL ES device on Mesa: on the match
// screen's attack tab the entry the player may race draws its Go button, a hidden enemy's entry
// draws none there; on the practice screen the player's own record writes its name and level in
// letters that stand out from their row.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/Tests/ClanRaceOpening.h"
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Game {
namespace {

class ClanRaceGLES : public SceneFrameTest<ClanScene> {
protected:
    // The label's letters, drawn in its colour, against the ground the frame shows under its box
    // (headless, the font draws no letters there): the difference of their channel sums.
    int32_t Contrast(const OrvexEngine::GameObject& under, const char* path) const {
        const UILabel* label = UITools::FindChildComponent<UILabel>(under, path);
        if (label == nullptr)
            return 0;
        const UIRect box = ClanRaceOpening::BoxAt(under, path);
        const Orvex::GLESTestPixel ground = PixelAt((box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2);
        const float letters = (label->color.r + label->color.g + label->color.b) * 255;
        return static_cast<int32_t>(std::lround(std::abs(letters - (ground[0] + ground[1] + ground[2]))));
    }
};

// In the screen's units: the attack entries' parent 20 above the panel's middle, the first entry
// 80 above it and the next 100 lower, each Go 260 right of its entry; the back button's plate at
// (-420, -290).
constexpr float kGoX = 260;
constexpr float kFirstGoY = 20 + 80;
constexpr float kSecondGoY = kFirstGoY - 100;

TEST_F(ClanRaceGLES, TheRaceableEntryDrawsItsGoAndTheHiddenOneNone) {
    ClanScene& scene = *m_Scene;
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kAttacks,
                                {ClanRaceOpening::Attack(1, 0, 3), ClanRaceOpening::Attack(2, 0, 3)});
    UIClanRace* screen = ClanRaceOpening::OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        return screen->enableClick && UITools::FindChild(screen->trAttackRaceInfo.gameObject(), "1");
    }));
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasClan));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    const Orvex::GLESTestPixel button = PixelAt(-420, -290);
    ExpectColour(PixelAt(kGoX, kFirstGoY), button, "the first entry's Go, drawn as the back button's plate");
    const Orvex::GLESTestPixel hidden = PixelAt(kGoX, kSecondGoY);
    EXPECT_FALSE(hidden[0] == button[0] && hidden[1] == button[1] && hidden[2] == button[2])
        << "a hidden enemy's entry draws no Go";
}

// White letters on the panels' pale grey differ by some 70 of the 765 a channel sum spans.
TEST_F(ClanRaceGLES, TheOwnRecordsNameAndLevelStandOutFromTheirRow) {
    ClanScene& scene = *m_Scene;
    scene.Peer().Clan().SetRecord(Orvex::ClanAnswers::Record::kMatchRace, {ClanRaceOpening::ServedRace(), 0, {}, {}, {}});
    UIClanPracticeRace* screen = ClanRaceOpening::OpenPractice(scene, [&scene] {
        const int64_t me = AuthConnector::playerID;
        scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kMatchRecords,
                                    {ClanRaceOpening::Record(me, 93456), ClanRaceOpening::Record(me + 1, 95000)});
    });
    ASSERT_NE(screen, nullptr);
    const OrvexEngine::GameObject own = UITools::FindChild(screen->trGrid.gameObject(), "0");
    ASSERT_TRUE(own);
    ASSERT_NO_FATAL_FAILURE(DrawAtlas(screen->atlasClan));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    LobbyFrameTest::DrawFrame(scene.Lobby());
    for (const char* path : {"Left/Name", "Left/Rank/Label"})
        EXPECT_GE(Contrast(own, path), 300) << path << " hardly reads on its row";
}

} // namespace
} // namespace Game
