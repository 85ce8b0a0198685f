// Assets/garage/Tests/GarageBuildCarTests.cpp
// Building a car from its card against the loopback peer: the make-car button's confirmation or
// refusal and its pressed look, the white flash the answer starts, the shine that its clip's end
// or the skip ends (the first of the two wins) before the car's detail card, counted in frames of
// the built clip, and the build the effect view offers after an evolution.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageAnimatedFrames.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_build_car_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;
using Common::PopupType;

// Drives GarageUIManager in an opened garage scene and compares the screen, the manager's flags
// and the requests the loopback peer recorded. Open has to run before anything else, because it
// fills m_Garage and tables car 3011. Some tests take the full route from BuildCard through the
// pop-up and the answer to flash, shine and car; others set the manager's fields by hand and enter
// midway. mIsEnableKey doubles as a detector for a second ending: a test clears it after the first
// end, triggers the other end, and expects it to stay false.
constexpr int16_t kRawCardNo = 652;
constexpr const char* kMakeCarIcon = "UI-GarageCarInfo/UI-HaveCard/Button-MakeCar/Icon";

class GarageBuildCarTest : public testing::Test {
protected:
    // Coins and texts go into the lobby before the garage opens from it. The two texts combine in
    // the pop-up: "Build {0}?" with the name of car 3011 becomes "Build Thunder?". The key is
    // enabled last, so a test's first action starts from an unlocked screen.
    void Open() {
        m_Scene.Lobby().Player().coins = 1000;
        m_Scene.Lobby().Texts({{"CAR_NAME_3011", "Thunder"}, {"POPUP_BUILD_DESC", "Build {0}?"}});
        m_Garage = m_Scene.OpenFromLobby();
        ASSERT_NE(m_Garage, nullptr);
        SameBalances(Peer());
        TableCar(3011, {{473, 1}}, {20, 30}, {{30, {{449, 30}}}});
        m_Garage->mIsEnableKey = true;
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    PopupUIManager& Popup() { return *C::popupUIManager; }
    // Counts over the whole request log of the scene, so a zero covers everything the peer has
    // received since the test began.
    size_t Builds() {
        size_t count = 0;
        for (const auto& request : Peer().GetRequests())
            count += request.kind == Kind::kCarMake ? 1 : 0;
        return count;
    }
    // Later requests overwrite earlier ones, so the newest build wins. The result stays empty
    // without a build request or without the card's key in its header, and a comparison with 3011
    // then fails instead of matching some default.
    std::optional<int32_t> LastBuiltCard() {
        std::optional<int32_t> card;
        for (const auto& request : Peer().GetRequests())
            if (request.kind == Kind::kCarMake)
                for (const auto& [key, value] : request.header)
                    if (key == kRawCardNo)
                        card = value;
        return card;
    }
    bool Shown(const char* path) { return m_Scene.Probe().PartShown(path); }
    bool Flashing() { return Shown("Panel-Effect/WhiteFlash0"); }
    // The flash's first half as the player sees it start: its sprite shown, its fade running.
    void ExpectFlashStarted() {
        // The flash waits for the peer's answer, which takes some frames after the button, so the
        // state is polled rather than read at once.
        ASSERT_TRUE(m_Scene.RunUntil([&] { return Flashing(); }));
        UISprite* first = m_Garage->buildEffect->begin()[0];
        const TweenAlpha* fade = OrvexEngine::ScriptBehaviour(first).gameObject().GetComponent<TweenAlpha>();
        ASSERT_NE(fade, nullptr);
        EXPECT_TRUE(OrvexEngine::ScriptBehaviour(const_cast<TweenAlpha*>(fade)).enabled()) << "the fade plays";
        // The second sprite still has full alpha while the first one fades, which shows that the
        // two halves run one after the other.
        EXPECT_EQ(m_Garage->buildEffect->begin()[1]->get_alpha(), 1.0f);
        // The key stays locked through the flash; StartShineEffect is what gives it back.
        EXPECT_FALSE(m_Garage->mIsEnableKey);
    }
    // The shine as the flash's end starts it, with its clip's handler.
    GachaAnimationHandler& StartShine() {
        // The handler is put in place before StartShineEffect, so a test can end the clip by
        // calling OnStopAnimation itself. The object belongs to the scene, so the returned
        // reference stays usable after the manager has set its own shineAniHandler to null.
        auto* handler = static_cast<GachaAnimationHandler*>(
            m_Scene.Lobby().AddObject("ShineClip", {"GachaAnimationHandler"}, kShopAssemblyName));
        m_Garage->shineAniHandler = handler;
        m_Garage->StartShineEffect();
        return *handler;
    }
    // The card built through its button and the pop-up, the answer's flash run until the shine
    // plays; the length of the shine's built clip in frames of the engine's stepped clock.
    int32_t BuildUntilTheShine() {
        // Gives the peer one card 3011 before the build is asked for, as the request is answered
        // from the peer's side.
        HoldCards(Peer(), 3011, 1);
        m_Garage->mSelectCardNo = 3011;
        m_Garage->BuildCard();
        // The wait runs only if the pop-up's button could be pressed. A failure of either step
        // returns 0, which the callers' check for more than 2 frames turns into a failed test.
        if (!m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton) ||
            !m_Scene.RunUntil([&] { return m_Garage->isRunAnimation; }))
            return 0;
        return GarageAnimatedFrames::ClipFrames(m_Garage->shineAnimation, "GarageShine");
    }
    bool CarShown() { return Shown("Panel-Effect/DetailCard"); }

    // Declared before m_Frames, which is constructed from it; members are initialised in
    // declaration order.
    GarageScene m_Scene;
    GarageAnimatedFrames m_Frames{m_Scene};
    // Null until Open has run. The fixture does not own it.
    GarageUIManager* m_Garage = nullptr;
};

// The five cases share one open garage, so a case has to close its pop-up and remove its car
// before the next begins. Holding 3012 alone is enough to refuse card 3011.
TEST_F(GarageBuildCarTest, TheMakeCarButtonAsksFirstOnlyForACarHeldInNeitherForm) {
    const ServedEnglishTexts english;
    Open();
    const struct {
        const char* what;
        int32_t card;
        int16_t held;
        // The value -1 stands for no pop-up: it is written before the press and must still be
        // there afterwards.
        int32_t popup;
    } cases[] = {
        {"neither form held", 3011, 0, PopupType::POPUP_BUILD_CAR},
        {"the normal car held", 3011, 3011, PopupType::POPUP_ERROR},
        {"only the unique car held", 3011, 3012, PopupType::POPUP_ERROR},
        {"an experience card", 2998, 0, -1},
        {"no card", 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The car is given through the peer, and the clean-up below takes it from both the peer
        // and the local store.
        if (c.held != 0)
            HoldCar(Peer(), c.held, {{324, 1}, {325, 20}});
        m_Garage->mSelectCardNo = c.card;
        m_Garage->mIsEnableKey = true;
        // Clears the type left by the previous case, which could otherwise pass for a pop-up
        // opened by this one.
        Popup().mCurPopupType = -1;
        m_Garage->BuildCard();
        m_Scene.RunFrames(1);
        EXPECT_EQ(Popup().mCurPopupType, c.popup);
        // The key is expected to be free exactly when no pop-up opened, so cards 2998 and 0 must
        // leave it enabled.
        EXPECT_EQ(m_Garage->mIsEnableKey, c.popup == -1) << "a pop-up holds the key";
        if (c.popup == PopupType::POPUP_BUILD_CAR) {
            EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseTitle), english.Of("POPUP_BUILD_TITLE"));
            EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kChooseDesc), "Build Thunder?");
            // The left button declines. The right one would send a build and break the zero count
            // at the end.
            ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kLeftButton));
        } else if (c.popup == PopupType::POPUP_ERROR) {
            EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleDesc), english.Of("POPUP_EXIST_CAR"));
            EXPECT_EQ(PopupReading::Text(Popup(), PopupUIScreen::kSingleTitle), english.Of("BTN_LABEL_BUILD"));
            ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        }
        m_Scene.RunFrames(1);
        EXPECT_TRUE(m_Garage->mIsEnableKey) << "the pop-up's button gives the key back";
        if (c.held != 0) {
            // If 3011 stayed held after the second case, it would cause the refusal in the third,
            // and nothing would show that 3012 alone does so.
            DataManager::GetStore()->playerCarDictionary.Remove(c.held);
            Peer().SetCars({});
        }
    }
    // Comes before the count, since a request still under way would make a count of zero
    // meaningless.
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_EQ(Builds(), 0u);
}

// Traces both looks through press and release: gage_syn_btn_make becomes gage_syn_btn_make_on and
// returns, while gage_syn_btn_make_dim keeps its name through both calls. A release that restored
// the normal sprite without looking at the current one would make a disabled button look enabled.
TEST_F(GarageBuildCarTest, ThePressedLookNeverReplacesTheDisabledOne) {
    Open();
    UISprite* icon = m_Scene.Probe().PartAt(kMakeCarIcon).GetComponent<UISprite>();
    ASSERT_NE(icon, nullptr);
    for (const char* before : {"gage_syn_btn_make", "gage_syn_btn_make_dim"}) {
        icon->spriteName = Orvex::ManagedStringFromUTF8(before);
        m_Garage->PressMakeCardChecked();
        EXPECT_EQ(m_Scene.Probe().PartSpriteName(kMakeCarIcon),
                  std::string(before) == "gage_syn_btn_make" ? "gage_syn_btn_make_on" : before);
        m_Garage->ReleaseMakeCardChecked();
        EXPECT_EQ(m_Scene.Probe().PartSpriteName(kMakeCarIcon),
                  std::string(before) == "gage_syn_btn_make" ? "gage_syn_btn_make" : before);
    }
}

// Takes the real route as far as the flash, then starts the shine by hand to keep hold of its
// handler. That handler is needed at the end, when the clip reports its stop after the skip has
// already won.
TEST_F(GarageBuildCarTest, TheBuildFlashesThenShinesUntilTheSkipWhichTheClipsLaterEndCannotRepeat) {
    Open();
    HoldCards(Peer(), 3011, 1);
    m_Garage->mSelectCardNo = 3011;
    m_Garage->BuildCard();
    ASSERT_TRUE(m_Scene.Lobby().PressPopup(PopupUIScreen::kRightButton));
    ExpectFlashStarted();
    EXPECT_EQ(LastBuiltCard(), 3011);
    EXPECT_TRUE(m_Garage->mIsBuildEffect);
    EXPECT_EQ(m_Garage->targetEffectCardNo, 3011);
    GachaAnimationHandler& clip = StartShine();
    EXPECT_TRUE(Shown("Panel-Effect/Shine"));
    EXPECT_TRUE(m_Garage->mIsEnableKey) << "the shine takes the skip";
    EXPECT_TRUE(m_Garage->isRunAnimation);
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SkipAnimation>());
    EXPECT_FALSE(m_Garage->isRunAnimation);
    // The skip locks the key again until the car is shown, so a second press cannot come between
    // the two.
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    EXPECT_EQ(m_Garage->shineAniHandler, nullptr);
    EXPECT_TRUE(Shown("Panel-Effect/Shine")) << "the layer goes a frame later";
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/DetailCard"); }));
    EXPECT_FALSE(Shown("Panel-Effect/Shine"));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    // The clip's own end comes later and finds nothing to end.
    m_Garage->mIsEnableKey = false;
    clip.OnStopAnimation();
    // An ending shows the car a frame later, so two frames are enough for a wrongly repeated one
    // to set the key.
    m_Scene.RunFrames(2);
    EXPECT_FALSE(m_Garage->mIsEnableKey);
}

// No skip: the built clip's last event reaches the shine's handler, whose end shows the car a frame
// later; a skip after it finds nothing to end. The next build's shine plays the clip from its start.
TEST_F(GarageBuildCarTest, TheBuildsShineEndsWithItsClipBeforeTheCarShows) {
    Open();
    const int32_t clip = BuildUntilTheShine();
    // Also catches the 0 that BuildUntilTheShine returns when the build did not get as far as the
    // shine.
    ASSERT_GT(clip, 2) << "the shine has its clip";
    ASSERT_TRUE(m_Garage->effectCarmera);
    EXPECT_FLOAT_EQ(m_Garage->effectCarmera.depth(), 1.0f) << "over the screens while the shine runs";
    // Counting starts with the shine already running. For a clip of 30 frames the car may appear
    // after 30 to 32.
    const int32_t frames = m_Frames.Until([&] { return CarShown(); });
    EXPECT_GE(frames, clip) << "not before the clip's end";
    EXPECT_LE(frames, clip + 2) << "the car a frame after the clip's end";
    EXPECT_FALSE(m_Garage->isRunAnimation);
    EXPECT_EQ(m_Garage->shineAniHandler, nullptr) << "the handler let go";
    EXPECT_FLOAT_EQ(m_Garage->effectCarmera.depth(), -1.0f);
    EXPECT_FALSE(Shown("Panel-Effect/Shine"));
    EXPECT_EQ(m_Scene.Probe().PartText("Panel-Effect/DetailCard/Label-CardName"), "Thunder");
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    m_Garage->mIsEnableKey = false;
    m_Garage->SkipAnimation();
    m_Scene.RunFrames(2);
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "the skip after the clip's end does nothing";

    m_Garage->mIsEnableKey = true;
    // Enters at the result, so the second run needs no pop-up. The key was set back first because
    // the check above had cleared it.
    m_Garage->ShowBuildCarResult();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->isRunAnimation; }));
    // Stops at the end of the animation rather than at the car, hence an upper bound one frame
    // tighter than before. A clip continued from its old position would end below the lower bound.
    const int32_t again = m_Frames.Until([&] { return !m_Garage->isRunAnimation; });
    EXPECT_GE(again, clip) << "the clip from its start again";
    EXPECT_LE(again, clip + 1);
}

// The skip ends the shine before its clip does: the car shows a frame later and stays, and the
// clip's end, had it come, would find nothing to end.
TEST_F(GarageBuildCarTest, TheSkipEndsTheBuildsShineBeforeItsClip) {
    Open();
    const int32_t clip = BuildUntilTheShine();
    ASSERT_GT(clip, 2) << "the shine has its clip";
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::SkipAnimation>());
    // The clip has at least 3 frames here, so fewer than 3 proves that the skip, not the clip's
    // end, brought the car.
    EXPECT_LT(m_Frames.Until([&] { return CarShown(); }), 3) << "the car at once";
    EXPECT_FALSE(m_Garage->isRunAnimation);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    m_Garage->mIsEnableKey = false;
    // The condition is never true, so this runs to its limit of clip + 2 frames, past the point
    // where an unskipped clip would have ended.
    m_Frames.Until([] { return false; }, clip + 2);
    EXPECT_TRUE(CarShown()) << "the car stays";
    EXPECT_FALSE(Shown("Panel-Effect/Shine"));
    ASSERT_TRUE(m_Garage->effectCarmera);
    EXPECT_FLOAT_EQ(m_Garage->effectCarmera.depth(), -1.0f);
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "no second end";
}

TEST_F(GarageBuildCarTest, TheShinesClipEndShowsTheCarOnce) {
    Open();
    // Sets by hand what a build's answer leaves behind, the target card and the build flag, and
    // activates the effect panel that the shine and the car are drawn in.
    m_Garage->targetEffectCardNo = 3011;
    m_Garage->mIsBuildEffect = true;
    OrvexEngine::ScriptBehaviour(m_Garage->panelEffect).gameObject().SetActive(true);
    GachaAnimationHandler& clip = StartShine();
    clip.OnStopAnimation();
    // No frame has run since the call, so the flag must fall inside OnStopAnimation itself; the
    // car needs the wait that follows.
    EXPECT_FALSE(m_Garage->isRunAnimation);
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Shown("Panel-Effect/DetailCard"); }));
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    // A skip after the end does nothing.
    m_Garage->mIsEnableKey = false;
    m_Garage->SkipAnimation();
    m_Scene.RunFrames(2);
    EXPECT_FALSE(m_Garage->mIsEnableKey);
}

TEST_F(GarageBuildCarTest, AfterAnEvolutionTheBuildButtonBuildsAtOnceAndFlashesAgain) {
    Open();
    HoldCards(Peer(), 3011, 1);
    m_Garage->mIsEvolveEffect = true;
    m_Garage->targetEffectCardNo = 3011;
    // The car number and the cost start at values other than 0, so that their reset by the button
    // can be seen.
    m_Garage->mSelectCarNo = 2011;
    m_Garage->mCost = 300;
    OrvexEngine::ScriptBehaviour(m_Garage->panelEffect).gameObject().SetActive(true);
    OrvexEngine::ScriptBehaviour(m_Garage->panelEvolve).gameObject().SetActive(true);
    m_Garage->ShowEffectCarInfo(true);
    ASSERT_TRUE(Shown("Panel-Effect/DetailCard/Button-Build")) << "the evolved car is not held";
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::BuildAfterEvolve>());
    // The press closes the effect panel at once. The flash opens it again, which the last check of
    // this test confirms.
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEffect>());
    EXPECT_EQ(m_Garage->mSelectCarNo, 0);
    EXPECT_EQ(m_Garage->mCost, 0);
    EXPECT_TRUE(m_Garage->mIsBuildAfterEvolve);
    ExpectFlashStarted();
    EXPECT_EQ(LastBuiltCard(), 3011);
    EXPECT_FALSE(PopupReading::ChooseShown(Popup())) << "no confirmation";
    // Checked after the flash has started: by then the screen has gone from evolution to build,
    // with the evolve flag cleared and its panel closed.
    EXPECT_FALSE(m_Garage->mIsEvolveEffect);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelEvolve>());
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelEffect>());
}

} // namespace garage_build_car_tests
} // namespace Game
