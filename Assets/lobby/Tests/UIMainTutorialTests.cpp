// The lobby's tutorial comments as a player meets them once the opening has laid the panel over
// the screen: comments 101, 105 and 106 typed in turn by their characters, each touch moving on,
// a touch while a comment is prepared, and a comment number of no step, which repeats.
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace {

using C = UIMain;

// Longer than the background's tween with the wait after it.
constexpr int kAdvanceFrames = 80;

OrvexEngine::GameObject At(ArrayOf<OrvexEngine::GameObject>* objects, int32_t index) {
    return objects->begin()[index];
}

OrvexEngine::GameObject ChildOf(const OrvexEngine::GameObject& parent, const char* name) {
    const OrvexEngine::Transform child = parent.transform().Find(name);
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

class UIMainTutorialTest : public testing::Test {
protected:
    // The lobby shown, and its tutorial panel opened on the comment as the main event polling's
    // opening does: the first character's second face fades in, and its tween's end starts the
    // comments.
    UIMain& Open(int32_t comment) {
        m_Scene.Start();
        EXPECT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr && m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }));
        UIMain& lobby = *m_Scene.Screen();
        lobby.mIsTutorialEffect = true;
        UITools::SetActive(OrvexEngine::ScriptBehaviour(lobby.panelTutorial).gameObject(), true);
        for (int32_t index = 0; index < 2; ++index)
            At(lobby.tutorialObject, index).SetActive(false);
        At(lobby.tutorialCharacter, 0).SetActive(false);
        const OrvexEngine::GameObject first = At(lobby.tutorialCharacter, 1);
        first.SetActive(true);
        GameManager::tutorialIndex = comment;
        ChildOf(first, "GuideIcon").SetActive(false);
        ChildOf(first, "CommentBG").SetActive(false);
        ChildOf(first, "GuideIcon2").GetComponent<TweenAlpha>()->PlayForward();
        return lobby;
    }
    std::string Comment() const { return m_Scene.Probe().Text<&C::labelTutorial>(); }
    bool Shows(const char* comment) {
        return m_Scene.RunUntil([&] { return Comment() == comment; });
    }
    bool Touch() const { return m_Scene.Probe().PressButton<&C::SkipTutorialComment>(); }
    static bool Speaks(const UIMain& lobby, int32_t character) {
        const OrvexEngine::GameObject speaker = At(lobby.tutorialCharacter, character);
        return speaker.activeSelf() && !At(lobby.tutorialCharacter, 1 - character).activeSelf() &&
               !ChildOf(speaker, "GuideIcon").activeSelf() && ChildOf(speaker, "GuideIcon2").activeSelf();
    }

    LobbyScene m_Scene;
};

TEST_F(UIMainTutorialTest, CommentsTypeInTurnAndStopAtTheLast) {
    UIMain& lobby = Open(101);
    ASSERT_TRUE(Shows("TUTODIAL_101"));
    EXPECT_TRUE(Speaks(lobby, 1));
    EXPECT_TRUE(ChildOf(At(lobby.tutorialCharacter, 1), "CommentBG").activeSelf());
    EXPECT_TRUE(At(lobby.tutorialObject, 0).activeSelf());
    EXPECT_EQ(GameManager::tutorialIndex, 105);

    // The background brightens away before the second comment.
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Shows("TUTODIAL_105"));
    EXPECT_TRUE(Speaks(lobby, 0));
    EXPECT_FLOAT_EQ(lobby.tutorialBackground->get_alpha(), 0.0f);
    EXPECT_EQ(GameManager::tutorialIndex, 106);

    ASSERT_TRUE(Touch());
    ASSERT_TRUE(Shows("TUTODIAL_106"));
    EXPECT_TRUE(Speaks(lobby, 0));
    EXPECT_FLOAT_EQ(lobby.tutorialBackground->get_alpha(), 0.7f);
    EXPECT_TRUE(At(lobby.tutorialObject, 1).activeSelf());

    ASSERT_TRUE(Touch());
    m_Scene.RunFrames(kAdvanceFrames);
    EXPECT_EQ(Comment(), "TUTODIAL_106") << "the sequence ends at its last comment";
    EXPECT_EQ(GameManager::tutorialIndex, 106);
    EXPECT_TRUE(At(lobby.tutorialObject, 1).activeSelf());
}

TEST_F(UIMainTutorialTest, TouchWhileACommentIsPreparedShowsItAtOnceAndTheNextTouchMovesOn) {
    UIMain& lobby = Open(101);
    const OrvexEngine::GameObject bubble = ChildOf(At(lobby.tutorialCharacter, 1), "CommentBG");
    ASSERT_TRUE(m_Scene.RunUntil([&] { return bubble.activeSelf(); })) << "the comments never start";
    ASSERT_EQ(Comment(), "") << "the comment is still being prepared";
    ASSERT_TRUE(Touch());
    EXPECT_EQ(Comment(), "TUTODIAL_101");
    EXPECT_EQ(GameManager::tutorialIndex, 105);
    m_Scene.RunFrames(10);
    EXPECT_EQ(GameManager::tutorialIndex, 105) << "the cancelled typing does not count the comment again";
    ASSERT_TRUE(Touch());
    EXPECT_TRUE(Shows("TUTODIAL_105"));
}

TEST_F(UIMainTutorialTest, CommentOfNoStepRepeatsWithTheCharactersAsTheyAre) {
    UIMain& lobby = Open(200);
    ASSERT_TRUE(Shows("TUTODIAL_200"));
    EXPECT_TRUE(At(lobby.tutorialCharacter, 1).activeSelf());
    EXPECT_FALSE(At(lobby.tutorialCharacter, 0).activeSelf());
    ASSERT_TRUE(Touch());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Comment().empty(); })) << "the comment is prepared again";
    EXPECT_TRUE(Shows("TUTODIAL_200"));
    EXPECT_EQ(GameManager::tutorialIndex, 200);
}

} // namespace
} // namespace Game
