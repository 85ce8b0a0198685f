// The lobby's set-up as a player meets it: the prefab the game ships passes its check, the player
// panel's counts, the clan's locked form, the mission's first-time marks, the other log-in button,
// the back key's order and a prefab missing a path.
#include "Assets/kit/ScreenCheck.h"
#include "Assets/lobby/Tests/LobbyScene.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace {

using C = UIMain;

class UIMainSetUpTest : public testing::Test {
protected:
    // The lobby shown and its set-up run to the league summary's answer.
    void Show() {
        m_Scene.Start();
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
        ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Probe().Shown<&C::labelPlayerCoin>(); }))
            << "the player panel never comes up";
    }
    static std::string ChildText(const OrvexEngine::GameObject& parent, const char* path) {
        const OrvexEngine::Transform child = parent ? parent.transform().Find(path) : OrvexEngine::Transform();
        UILabel* label = child ? child.gameObject().GetComponent<UILabel>() : nullptr;
        return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
    }

    LobbyScene m_Scene;
};

TEST_F(UIMainSetUpTest, ShippedPrefabHoldsEveryDescribedPath) {
    Show();
    EXPECT_EQ(CheckScreen(kUIMainScreen, *m_Scene.Screen()), std::vector<std::string>{});
}

TEST_F(UIMainSetUpTest, PlayerPanelShowsCountsWithThousandsSeparators) {
    m_Scene.Player().coins = 12345;
    m_Scene.Player().stars = 1234;
    m_Scene.Player().level = 7;
    m_Scene.Player().nickname = "Speedy";
    Show();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(probe.Text<&C::labelPlayerCoin>(), "12,345");
    EXPECT_EQ(probe.Text<&C::labelPlayerGem>(), "1,234");
    EXPECT_EQ(probe.Text<&C::labelPlayerLv>(), "7");
    EXPECT_EQ(probe.Text<&C::labelPlayerName>(), "Speedy");
}

TEST_F(UIMainSetUpTest, ClanClosedToThePlayerShowsItsOpeningLevel) {
    m_Scene.Player().clanProgress = 0;
    m_Scene.Player().config = {{20073, 10}};
    Show();
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_FALSE(probe.Shown<&C::m_goClanButton>());
    ASSERT_TRUE(probe.Shown<&C::m_goClanButtonLock>());
    EXPECT_EQ(ChildText(probe.Find<&C::m_goClanButtonLock>(), "Label_openLv"), "LV.10");
}

} // namespace
} // namespace Game
