// Assets/garage/Tests/CarAnimationTests.cpp
// The car reveal loaded over the lobby as the mailbox loads it, against the loopback peer: an
// exchanged card's face and the build offer, an effect it cannot play, and a refused build.
#include "Assets/garage/CarAnimationManager.h"
#include "Assets/garage/CarAnimationScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/garage/gc_ls_player_car_make_ans.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Tools/ContentBuilder/GameContent/CarAnimationPrefab.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_animation_tests {

using namespace GarageActionsSeeds;
using OrvexEngine::GameObject;
using C = CarAnimationManager;

constexpr GarageTables::LevelStats kTopLevel{20, {{449, 3500}, {450, 50}, {444, 130}, {445, 140}, {446, 150}}};

class CarAnimationTest : public testing::Test {
protected:
    CarAnimationTest() { ForgetStatics(); }
    ~CarAnimationTest() override {
        ForgetStatics();
        GarageDataManager::carAnimationEffectType = 0;
        GarageDataManager::targetEffectCarNo = 0;
    }
    static void ForgetStatics() {
        C::popupUIManager = nullptr;
        C::garageDataManager = nullptr;
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }

    // The lobby shown, then the reveal of that effect and card loaded over it.
    bool Reveal(int32_t effect, int16_t cardNo) {
        m_Scene.Lobby().Start();
        if (!m_Scene.RunUntil([&] { return m_Scene.Lobby().Screen() != nullptr && m_Scene.Lobby().Screen()->enableClick; }))
            return false;
        TableCar(4011, {{472, 1}}, {10, 20}, {kTopLevel});
        TableCar(4012, {{472, 1}}, {10, 20}, {kTopLevel});
        SameBalances(Peer());
        m_Scene.Lobby().AddScreenPrefab("prefabs/uicaranimation/caranimation", &Orvex::AddCarAnimationScreenPrefab);
        GarageDataManager::carAnimationEffectType = effect;
        GarageDataManager::targetEffectCarNo = cardNo;
        LoadMenuManager* loader = LoadMenuManager::GetInstance();
        UIMain* lobby = m_Scene.Lobby().Screen();
        loader->Script().StartCoroutine(loader
                                            ->LoadUI(Orvex::ManagedStringFromUTF8("UICarAnimation"),
                                                     Orvex::ManagedStringFromUTF8("CarAnimation"),
                                                     OrvexEngine::ScriptBehaviour(lobby).gameObject(), lobby->atlasMain,
                                                     nullptr, false, nullptr)
                                            .ToManagedObject());
        return m_Scene.RunUntil([&] { return Screen() != nullptr; });
    }
    C* Screen() const {
        const GameObject screen = GameObject::Find("CarAnimation(Clone)");
        return screen ? screen.GetComponent<C>() : nullptr;
    }
    GameObject Layer(int32_t index) const { return Screen()->resultObj->begin()[index]; }
    std::string SpriteAt(int32_t layer, const char* path) const {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(Layer(layer), path);
        return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
    }
    bool ButtonShown(int32_t index) const {
        return OrvexEngine::ScriptBehaviour(Screen()->btnResult->begin()[index]).gameObject().activeInHierarchy();
    }
    Orvex::ParticleSystem& Burst() const {
        return *static_cast<Orvex::ParticleSystem*>(Screen()->particleObj.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
    }
    bool BurstShown() const { return Screen()->particleObj.gameObject().activeInHierarchy(); }
    // Both flashes played, then the shine skipped by a touch: the result view stands.
    bool ToTheResult() {
        if (!m_Scene.RunUntil([&] { return Screen()->isRunAnimation; }))
            return false;
        Screen()->SkipAnimation();
        return m_Scene.RunUntil([&] { return Layer(3).activeInHierarchy(); });
    }

    GarageScene m_Scene;
};

TEST_F(CarAnimationTest, AnExchangedSpecialCardShowsItsFaceAndOffersTheBuildOnlyWithoutEitherCar) {
    ASSERT_TRUE(Reveal(C::EFFECT_EXCHANGE, 4012));
    EXPECT_EQ(SpriteAt(0, "CardType"), "card_normal") << "the card's back first";
    ASSERT_TRUE(m_Scene.RunUntil([&] { return SpriteAt(0, "CardType") == "card_special"; })) << "its face after the flash";
    EXPECT_EQ(SpriteAt(0, "Grade"), "popup_c3");
    ASSERT_TRUE(ToTheResult());
    EXPECT_TRUE(ButtonShown(1)) << "neither 4011 nor 4012 held";
    EXPECT_TRUE(ButtonShown(2));
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(Screen()->labelCarInfo->begin()[1]->text), "292") << "3500 / 12 rounded";
    EXPECT_FALSE(Layer(2).activeSelf()) << "the shine layer goes";

    HoldCar(Peer(), 4011, {{324, 1}, {325, 20}});
    Screen()->ShowResultInfoView(false);
    EXPECT_FALSE(ButtonShown(1)) << "the normal form held";
}

// The effect camera stands over the screens only while the shine runs; the burst sprays over the
// result view, and a build from the card stops it until the build's own result.
TEST_F(CarAnimationTest, TheEffectCameraRisesForTheShineAndTheBurstSpraysOverEachResult) {
    ASSERT_TRUE(Reveal(C::EFFECT_EXCHANGE, 4011));
    ASSERT_TRUE(Screen()->effectCarmera && Screen()->particleObj);
    EXPECT_FLOAT_EQ(Screen()->effectCarmera.depth(), -1.0f) << "under the screens before the shine";
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Screen()->isRunAnimation; }));
    EXPECT_FLOAT_EQ(Screen()->effectCarmera.depth(), 1.0f);
    EXPECT_FALSE(BurstShown());
    EXPECT_FALSE(Burst().IsPlaying()) << "no burst before the result";
    ASSERT_TRUE(ToTheResult());
    EXPECT_FLOAT_EQ(Screen()->effectCarmera.depth(), -1.0f);
    EXPECT_TRUE(BurstShown());
    EXPECT_TRUE(Burst().IsPlaying());
    // The player loop's particle step, which the scene's frames leave out.
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        Orvex::ParticleSystem::BeginUpdateAll();
        Orvex::ParticleSystem::EndUpdateAll();
        return Burst().GetParticles().GetCount() > 0;
    })) << "sparks sprayed";

    HoldCards(Peer(), 4011, 1);
    Screen()->BuildCar();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Layer(3).activeInHierarchy(); })) << "the build reveal starts";
    EXPECT_FALSE(BurstShown());
    EXPECT_TRUE(Burst().IsStopped());
    EXPECT_EQ(Burst().GetParticles().GetCount(), 0u) << "the exchange's sparks gone";
    ASSERT_TRUE(ToTheResult());
    EXPECT_TRUE(ButtonShown(0)) << "the built car's result";
    EXPECT_TRUE(BurstShown());
    EXPECT_TRUE(Burst().IsPlaying());
    EXPECT_FALSE(Burst().IsStopped());
}

TEST_F(CarAnimationTest, AnEffectWithoutARevealClosesAtOnceAndGivesTheMailboxBack) {
    ASSERT_TRUE(Reveal(C::EFFECT_OVERLIMIT, 4011));
    EXPECT_TRUE(m_Scene.RunUntil([&] { return Screen() == nullptr; })) << "a blank screen no press closes";
    EXPECT_EQ(GarageDataManager::carAnimationEffectType, 0);
}

TEST_F(CarAnimationTest, ARefusedBuildTellsThePlayerAndReopensTheButtons) {
    ASSERT_TRUE(Reveal(C::EFFECT_EXCHANGE, 4011));
    ASSERT_TRUE(ToTheResult());
    // The card held on both sides, and the peer answering the build with a failure of its own.
    HoldCards(Peer(), 4011, 1);
    auto refused = brask::protocol::gc_ls_player_car_make_ans::New();
    refused->SetResult(22003);
    Tovrel::Network::MemStream stream(refused->Size());
    refused->Serialize(stream);
    Peer().SetAnswer(Orvex::GarageAnswers::Kind::kCarMake,
                     std::vector<uint8_t>(stream.GetBuffer(), stream.GetBuffer() + stream.Length()));
    Screen()->BuildCar();
    PopupUIManager& popup = *C::popupUIManager;
    ASSERT_TRUE(PopupReading::ChooseShown(popup));
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(popup); })) << "the refusal is told";
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), "ERROR_POPUP_TITLE");
    EXPECT_FALSE(Screen()->mIsEnableKey);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(Screen()->mIsEnableKey);
    EXPECT_TRUE(Layer(3).activeInHierarchy()) << "the result view stays";
}

} // namespace car_animation_tests
} // namespace Game
