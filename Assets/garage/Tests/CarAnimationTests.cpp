// Assets/garage/Tests/CarAnimationTests.cpp
// The car reveal loaded over the lobby as the mailbox loads it, against the loopback peer: an
// exchanged card's face and the build offer, the shine ended by its clip or by a touch, the effect
// camera and the result's burst, whose sparks a Mesa frame shows over the result view, an effect
// it cannot play, and a refused build.
#include "Assets/garage/CarAnimationManager.h"
#include "Assets/garage/CarAnimationScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageAnimatedFrames.h"
#include "Assets/garage/Tests/GarageFrameTest.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/net/Network/MemStream.h"
#include "Assets/protocol/garage/gc_ls_player_car_make_ans.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/Renderer.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Tools/ContentBuilder/GameContent/CarAnimationPrefab.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace car_animation_tests {

using namespace GarageActionsSeeds;
using OrvexEngine::GameObject;
using C = CarAnimationManager;

constexpr GarageTables::LevelStats kTopLevel{20, {{449, 3500}, {450, 50}, {444, 130}, {445, 140}, {446, 150}}};

void ForgetStatics() {
    C::popupUIManager = nullptr;
    C::garageDataManager = nullptr;
    GarageDataManager::carAnimationEffectType = 0;
    GarageDataManager::targetEffectCarNo = 0;
}

Orvex::GarageAnswers& Peer(GarageScene& scene) { return scene.Lobby().Peer().Garage(); }

C* Screen() {
    const GameObject screen = GameObject::Find("CarAnimation(Clone)");
    return screen ? screen.GetComponent<C>() : nullptr;
}

GameObject Layer(int32_t index) { return Screen()->resultObj->begin()[index]; }

// The lobby shown, then the reveal of that effect and card loaded over it.
bool Reveal(GarageScene& scene, int32_t effect, int16_t cardNo) {
    scene.Lobby().Start();
    if (!scene.RunUntil([&] { return scene.Lobby().Screen() != nullptr && scene.Lobby().Screen()->enableClick; }))
        return false;
    TableCar(4011, {{472, 1}}, {10, 20}, {kTopLevel});
    TableCar(4012, {{472, 1}}, {10, 20}, {kTopLevel});
    SameBalances(Peer(scene));
    scene.Lobby().AddScreenPrefab("prefabs/uicaranimation/caranimation", &Orvex::AddCarAnimationScreenPrefab);
    GarageDataManager::carAnimationEffectType = effect;
    GarageDataManager::targetEffectCarNo = cardNo;
    scene.LoadOverLobby("UICarAnimation", "CarAnimation", false);
    return scene.RunUntil([&] { return Screen() != nullptr; });
}

// Both flashes played, then the shine skipped by a touch: the result view stands.
bool ToTheResult(GarageScene& scene) {
    if (!scene.RunUntil([&] { return Screen()->isRunAnimation; }))
        return false;
    Screen()->SkipAnimation();
    return scene.RunUntil([&] { return Layer(3).activeInHierarchy(); });
}

Orvex::ParticleSystem& Burst() {
    return *static_cast<Orvex::ParticleSystem*>(Screen()->particleObj.GetLayout()->m_OrvexRuntimeReferenceData.cachedPtr);
}

// The player loop's particle step, which the scene's frames leave out, until the burst has sparks.
bool Sprayed(GarageScene& scene) {
    return scene.RunUntil([&] {
        Orvex::ParticleSystem::BeginUpdateAll();
        Orvex::ParticleSystem::EndUpdateAll();
        return Burst().GetParticles().GetCount() > 0;
    });
}

class CarAnimationTest : public testing::Test {
protected:
    CarAnimationTest() { ForgetStatics(); }
    ~CarAnimationTest() override { ForgetStatics(); }
    Orvex::GarageAnswers& Peer() { return Game::car_animation_tests::Peer(m_Scene); }
    bool Reveal(int32_t effect, int16_t cardNo) { return Game::car_animation_tests::Reveal(m_Scene, effect, cardNo); }
    std::string SpriteAt(int32_t layer, const char* path) const {
        UISprite* sprite = UITools::FindChildComponent<UISprite>(Layer(layer), path);
        return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
    }
    bool ButtonShown(int32_t index) const {
        return OrvexEngine::ScriptBehaviour(Screen()->btnResult->begin()[index]).gameObject().activeInHierarchy();
    }
    bool BurstShown() const { return Screen()->particleObj.gameObject().activeInHierarchy(); }
    bool ToTheResult() { return Game::car_animation_tests::ToTheResult(m_Scene); }
    int32_t ShineFrames() const {
        const auto shine = Screen()->shineAnimation.GetComponent<OrvexEngine::Animation>();
        return GarageAnimatedFrames::ClipFrames(shine, "CarShine");
    }
    // Once the shine runs, the length of its clip and the frames until the result view shows, no
    // touch given.
    std::pair<int32_t, int32_t> FramesOfTheShine() {
        if (!m_Scene.RunUntil([&] { return Screen()->isRunAnimation; }))
            return {0, -1};
        const int32_t clip = ShineFrames();
        return {clip, m_Frames.Until([&] { return Layer(3).activeInHierarchy(); })};
    }

    GarageScene m_Scene;
    GarageAnimatedFrames m_Frames{m_Scene};
};

// The shine plays its clip each time its layer shows and ends with it, no touch needed: the clip's
// last event reaches the shine's handler, the handler the reveal. The build's reveal plays it anew.
TEST_F(CarAnimationTest, TheShineEndsWithItsClipEachTimeItPlays) {
    ASSERT_TRUE(Reveal(C::EFFECT_EXCHANGE, 4011));
    const auto [clip, exchange] = FramesOfTheShine();
    ASSERT_GT(clip, 2) << "the shine has its clip";
    EXPECT_GE(exchange, clip) << "not before the clip's end";
    EXPECT_LE(exchange, clip + 2) << "the result a frame after the clip's end";
    EXPECT_FALSE(Screen()->isRunAnimation);
    EXPECT_EQ(Screen()->shineAniHandler, nullptr) << "the handler let go";
    EXPECT_FLOAT_EQ(Screen()->effectCarmera.depth(), -1.0f);
    EXPECT_FALSE(Layer(2).activeSelf());
    EXPECT_TRUE(ButtonShown(2));

    HoldCards(Peer(), 4011, 1);
    Screen()->BuildCar();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return !Layer(3).activeInHierarchy(); })) << "the build reveal starts";
    const auto [again, build] = FramesOfTheShine();
    EXPECT_EQ(again, clip);
    EXPECT_GE(build, clip) << "the clip from its start again";
    EXPECT_LE(build, clip + 2);
    EXPECT_TRUE(ButtonShown(0)) << "the built car's result";
}

// A touch on the shine ends it before its clip does; the clip's end after it changes nothing.
TEST_F(CarAnimationTest, ATouchOnTheShineEndsItBeforeItsClip) {
    ASSERT_TRUE(Reveal(C::EFFECT_EXCHANGE, 4011));
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Screen()->isRunAnimation; }));
    const int32_t clip = ShineFrames();
    ScreenProbe probe(kCarAnimationScreen, *Screen());
    ASSERT_TRUE(probe.PressButton<&C::SkipAnimation>());
    EXPECT_LT(m_Frames.Until([&] { return Layer(3).activeInHierarchy(); }), 3) << "the result at once";
    EXPECT_FALSE(Screen()->isRunAnimation);
    m_Frames.Until([] { return false; }, clip + 2);
    EXPECT_TRUE(Layer(3).activeInHierarchy()) << "the result stays";
    EXPECT_FALSE(Layer(2).activeSelf());
    EXPECT_FLOAT_EQ(Screen()->effectCarmera.depth(), -1.0f);
}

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
    ASSERT_TRUE(Sprayed(m_Scene));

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
    const ServedEnglishTexts english;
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
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleTitle), english.Of("ERROR_POPUP_TITLE"));
    EXPECT_FALSE(Screen()->mIsEnableKey);
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
    EXPECT_TRUE(Screen()->mIsEnableKey);
    EXPECT_TRUE(Layer(3).activeInHierarchy()) << "the result view stays";
}

// The reveal's result drawn by the OpenGL ES 2.0 device on Mesa (headless), the screen a pixel a unit
// and its atlas and burst drawn by the kit's test shader, the lobby's camera off: the frame's
// camera alone draws, centred on the burst.
class CarAnimationGLES : public GarageFrameTest {
protected:
    void SetUp() override {
        GarageFrameTest::SetUp();
        ForgetStatics();
    }
    void TearDown() override {
        if (m_White)
            OrvexEngine::Object::DestroyImmediate(m_White);
        GarageFrameTest::TearDown();
        ForgetStatics();
    }
    // Centred on the burst, whose sparks the kit's test shader draws as well, over a white texture
    // of their own as the built shader's default gives them.
    void FrameTheBurst() {
        Frame(OrvexEngine::ScriptBehaviour(Screen()).gameObject(), *Screen()->atlasGarageV2,
              Screen()->particleObj.gameObject());
        const OrvexEngine::Material sparks = Screen()->particleObj.GetComponent<OrvexEngine::Renderer>().sharedMaterial();
        sparks.shader(m_Shader->GetShader());
        m_White = OrvexEngine::Texture2D::New(1, 1);
        m_White.SetPixel(0, 0, {1, 1, 1, 1});
        m_White.Apply();
        sparks.mainTexture(m_White);
    }
    OrvexEngine::Texture2D m_White;
};

// The result view's pale ground, as the content builder draws it.
constexpr Orvex::GLESTestPixel kResultGround{200, 200, 210, 255};

// The sparks' gold (1, 0.85, 0.3) over the pale ground: red and green well above blue.
bool Gold(const Orvex::GLESTestPixel& pixel) {
    return pixel[0] - pixel[2] > 100 && pixel[1] - pixel[2] > 80;
}

TEST_F(CarAnimationGLES, TheResultsBurstDrawsItsSparksOverTheResultView) {
    ASSERT_TRUE(Reveal(*m_Scene, C::EFFECT_EXCHANGE, 4011));
    ASSERT_TRUE(ToTheResult(*m_Scene));
    ASSERT_TRUE(Screen()->particleObj);
    FrameTheBurst();
    ASSERT_TRUE(Sprayed(*m_Scene));
    DrawFrame();
    const Orvex::GLESTestPixel middle = Orvex::ReadFramebufferPixel(kSize / 2, kSize / 2);
    EXPECT_TRUE(Gold(middle)) << "the burst's middle: " << int(middle[0]) << ", " << int(middle[1]) << ", "
                              << int(middle[2]);
    Screen()->particleObj.gameObject().SetActive(false);
    DrawFrame();
    m_Frame->ExpectPixel(0, 0, kResultGround, "the ground the burst stood over");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace car_animation_tests
} // namespace Game
