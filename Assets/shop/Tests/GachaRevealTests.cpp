// Assets/shop/Tests/GachaRevealTests.cpp
// A draw's reveal as its clips' end events drive it, and the grid of a sequence draw.
#include "Assets/data/DataManager.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/Tests/GachaScene.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace gacha_reveal_tests {

using C = GachaUIManager;

constexpr int16_t kGachaPoint = 320;
constexpr int16_t kTrophy = 314;

// A premium draw that can only give the card.
C* OpenOnPremium(GachaScene& scene, int16_t card) {
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.SetGacha(2, {kTrophy, 30, 0, {card}});
    scene.Money({{kTrophy, 100}});
    scene.Lobby().Peer().Items().SetBalances({100, 0, 0, 0, 0, 0});
    C* gacha = scene.OpenFromLobby();
    if (gacha != nullptr)
        gacha->ShowPreminuGacha();
    return gacha;
}

bool Shown(C& gacha, int32_t layer) {
    return GachaWidgets::IsShown(GachaWidgets::At(gacha.uiEffectObj, layer));
}

TEST(GachaReveal, AHighGradeCardShinesTwiceThenPlaysItsAnimationWhichATouchSkips) {
    GachaScene scene;
    C* gacha = OpenOnPremium(scene, 4011);
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Main/Page2/Button"));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Probe().Shown<&C::labelStart>(); })) << "the prompt waits";
    EXPECT_EQ(gacha->mResultCardNo, 4011);
    ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
    EXPECT_TRUE(gacha->isOpenGoldCurtain) << "a grade-4 card has the gold pass to come";
    EXPECT_TRUE(Shown(*gacha, C::kGoldCurtain));
    ASSERT_TRUE(scene.RunUntil([&] { return !gacha->isOpenGoldCurtain; })) << "the first shine ends";
    EXPECT_TRUE(gacha->isRunGachaAni) << "and the shine runs a second time";
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->isRunGachaShineAni; })) << "then the high-grade animation";
    EXPECT_TRUE(Shown(*gacha, C::kHighGradeCard));
    EXPECT_TRUE(Shown(*gacha, C::kCardFace));
    ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
    EXPECT_FALSE(gacha->isRunGachaShineAni);
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mGachaState == C::STATE_GACHA_NEW_CARD; }))
        << "the touch goes straight to the card's details";
    EXPECT_TRUE(Shown(*gacha, C::kCardDetails));
    EXPECT_FALSE(Shown(*gacha, C::kHighGradeCard));
    EXPECT_TRUE(gacha->mIsEnableKey);
}

TEST(GachaReveal, TheSequenceGridFillsASlotForEachDrawnCopyAndStopsAtItsLast) {
    struct Case {
        std::vector<std::pair<int16_t, int32_t>> drawn;
        std::vector<std::string> grades; // of the slots shown, in order
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {{{1231, 2}, {2452, 1}},
         {"popup_c0", "popup_c0", "popup_c1"},
         {"card_normal", "card_normal", "card_special"}},
        {{{1231, 12}}, std::vector<std::string>(10, "popup_c0"), std::vector<std::string>(10, "card_normal")},
    };
    for (const Case& c : cases) {
        GachaScene scene;
        scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
        C* gacha = scene.OpenFromLobby();
        ASSERT_NE(gacha, nullptr);
        ValueMap drawn;
        for (const auto& [card, count] : c.drawn)
            drawn.Set(card, count);
        gacha->SetSequenceGachaResult(&drawn);
        const ScreenProbe probe = scene.Probe();
        for (int32_t slot = 1; slot <= 10; ++slot) {
            const std::string path = "Panel-Effect/Effect11/Slot" + std::to_string(slot);
            const size_t at = static_cast<size_t>(slot - 1);
            const bool filled = at < c.grades.size();
            EXPECT_EQ(GachaWidgets::IsShown(gacha->uiSequenceCardObj->begin()[at]), filled) << path;
            if (!filled)
                continue;
            EXPECT_EQ(probe.PartSpriteName((path + "/Grade").c_str()), c.grades[at]) << path;
            EXPECT_EQ(probe.PartSpriteName((path + "/CardType").c_str()), c.frames[at]) << path;
            EXPECT_FALSE(GachaWidgets::IsShown(
                GachaWidgets::Child(gacha->uiSequenceCardObj->begin()[at], "Label-CarName")))
                << "the names wait for the reveal";
        }
    }
}

} // namespace gacha_reveal_tests
} // namespace Game
