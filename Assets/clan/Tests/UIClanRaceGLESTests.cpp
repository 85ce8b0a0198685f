// Assets/clan/Tests/UIClanRaceGLESTests.cpp
// The clan race screens as a player sees them, drawn by the OpenGL ES device on Mesa: on the match
// screen's attack tab the entry the player may race draws its Go button, a hidden enemy's entry
// draws none there, and the screen draws alike with the clan atlas's texture its loader puts in; on
// the practice screen the player's own record writes its name and level in letters that stand out
// from their row.
#include "Assets/clan/Tests/ClanScene.h"
#include "Assets/clan/Tests/ClanRaceOpening.h"
#include "Assets/clan/UIClanPracticeRace.h"
#include "Assets/clan/UIClanRace.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/lobby/Tests/LobbyFrameTest.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Outside the scene, as a player meets it, the loader swaps the prefab's texture for the clan atlas
// of the start-up bundle: every sprite must lie there where the prefab's atlas looks for it, so the
// frame drawn with either is the same.
TEST_F(ClanRaceGLES, TheMatchScreenDrawsAlikeWithTheClanAtlasItsLoaderPutsIn) {
    ClanScene& scene = *m_Scene;
    scene.Peer().Clan().SetList(Orvex::ClanAnswers::List::kAttacks,
                                {ClanRaceOpening::Attack(1, 0, 3), ClanRaceOpening::Attack(2, 1, 3)});
    UIClanRace* screen = ClanRaceOpening::OpenMatch(scene);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(scene.Lobby().RunUntil([&] {
        return screen->enableClick && UITools::FindChild(screen->trAttackRaceInfo.gameObject(), "1");
    }));
    ASSERT_NO_FATAL_FAILURE(LookAtScreen());
    // The frame read on a grid of every 16 units across the camera's view.
    const auto frame = [&] {
        std::vector<Orvex::GLESTestPixel> grid;
        DrawAtlas(screen->atlasClan);
        LobbyFrameTest::DrawFrame(scene.Lobby());
        for (float y = -500; y <= 500; y += 16)
            for (float x = -500; x <= 500; x += 16)
                grid.push_back(PixelAt(x, y));
        return grid;
    };
    const std::vector<Orvex::GLESTestPixel> carried = frame();
    const std::vector<Orvex::GameAtlas> atlases = Orvex::GameAtlases();
    const auto clan = std::find_if(atlases.begin(), atlases.end(),
                                   [](const Orvex::GameAtlas& atlas) { return std::string(atlas.name) == "UIClanAtlas"; });
    ASSERT_NE(clan, atlases.end());
    Orvex::Texture2D* loaded = clan->make();
    ASSERT_NE(loaded, nullptr);
    screen->atlasClan->spriteMaterial.mainTexture(Orvex::DemoData::HandleOf<OrvexEngine::Texture2D>(*loaded));
    const std::vector<Orvex::GLESTestPixel> swapped = frame();
    size_t differing = 0;
    for (size_t at = 0; at < carried.size(); ++at)
        differing += carried[at] != swapped[at];
    EXPECT_EQ(differing, 0u) << "of " << carried.size() << " points of the frame";
    screen->atlasClan->spriteMaterial.mainTexture(OrvexEngine::Texture());
    Orvex::DestroySingleObject(loaded);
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
