// Assets/shop/Tests/GachaRevealTests.cpp
// A draw's reveal as its clips' end events drive it, and the grid of a sequence draw.
#include "Assets/data/DataManager.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/item/game_gacha_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/shop/GachaUIScreen.h"
#include "Assets/shop/GachaWidgets.h"
#include "Assets/shop/Tests/GachaScene.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/PopupUIScreen.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Tools/GameServer/LobbyListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace gacha_reveal_tests {

using C = GachaUIManager;

// Money properties, used both as the kind of price in SetGacha and as keys of the player's
// balances.
constexpr int16_t kGachaPoint = 320;
constexpr int16_t kTrophy = 314;
constexpr int16_t kClover = 730;
// A key in the header of a draw request, not a balance: 1 asks for a draw with clovers and 0 for
// one without.
constexpr int16_t kWithClover = 731;

// A premium draw that can only give the card.
C* OpenOnPremium(GachaScene& scene, int16_t card) {
    // Tab 1 is set up as well, although the draw happens on tab 2.
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.SetGacha(2, {kTrophy, 30, 0, {card}});
    scene.Money({{kTrophy, 100}});
    // The peer keeps its own balances and needs the same 100. Slot 0 is kTrophy; the clover test
    // below fills slots 4 and 5 for kGachaPoint and kClover.
    scene.Lobby().Peer().Items().SetBalances({100, 0, 0, 0, 0, 0});
    C* gacha = scene.OpenFromLobby();
    if (gacha != nullptr)
        gacha->ShowPreminuGacha();
    // May be null when the screen did not open, so callers check it before going on.
    return gacha;
}

bool Shown(C& gacha, int32_t layer) {
    return GachaWidgets::IsShown(GachaWidgets::At(gacha.uiEffectObj, layer));
}

// The draw of the button at the path, its prompt touched: true once the card's details take touches.
bool DrawAndReveal(GachaScene& scene, C& gacha, const std::string& button) {
    // The steps are chained with ||, so each runs only if the one before succeeded: press the
    // button, wait for the prompt, touch it. The prompt appears some frames after the press, once
    // the peer has answered.
    if (!scene.Probe().PressPart(button.c_str()) ||
        !scene.RunUntil([&] { return scene.Probe().Shown<&C::labelStart>(); }) ||
        !scene.Probe().PressButton<&C::SkipAnimation>())
        return false;
    // The state alone is not enough, because presses count only once mIsEnableKey is back too.
    return scene.RunUntil([&] {
        return (gacha.mGachaState == C::STATE_GACHA_NEW_CARD || gacha.mGachaState == C::STATE_GACHA_EXIST_CARD) &&
               gacha.mIsEnableKey;
    });
}

// -1 means that the header has no such key, which keeps it apart from a draw sent with 0 clovers.
int32_t WithClover(const Orvex::ItemAnswers::Request& request) {
    for (const auto& [key, value] : request.header)
        if (key == kWithClover)
            return value;
    return -1;
}

TEST(GachaReveal, AHighGradeCardShinesTwiceThenPlaysItsAnimationWhichATouchSkips) {
    GachaScene scene;
    // The first digit of 4011 makes it a grade-4 card, which gets the gold pass. The grade-2 cards
    // of the other tests do not serve for this.
    C* gacha = OpenOnPremium(scene, 4011);
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Main/Page2/Button"));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Probe().Shown<&C::labelStart>(); })) << "the prompt waits";
    // The card is already known while the prompt waits; the touch starts the reveal and does not
    // ask the peer again.
    EXPECT_EQ(gacha->mResultCardNo, 4011);
    ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
    EXPECT_TRUE(gacha->isOpenGoldCurtain) << "a grade-4 card has the gold pass to come";
    EXPECT_TRUE(Shown(*gacha, C::kGoldCurtain));
    // The flags are followed in the order in which the clips' end events change them:
    // isOpenGoldCurtain falls after the first shine, isRunGachaAni still holds for the second, and
    // then isRunGachaShineAni rises. Waiting for them out of order would miss a stage.
    ASSERT_TRUE(scene.RunUntil([&] { return !gacha->isOpenGoldCurtain; })) << "the first shine ends";
    EXPECT_TRUE(gacha->isRunGachaAni) << "and the shine runs a second time";
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->isRunGachaShineAni; })) << "then the high-grade animation";
    EXPECT_TRUE(Shown(*gacha, C::kHighGradeCard));
    EXPECT_TRUE(Shown(*gacha, C::kCardFace));
    // The same button that answered the prompt now skips the animation. Its flag must fall within
    // the press itself, as no frame runs before the next check.
    ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
    EXPECT_FALSE(gacha->isRunGachaShineAni);
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mGachaState == C::STATE_GACHA_NEW_CARD; }))
        << "the touch goes straight to the card's details";
    EXPECT_TRUE(Shown(*gacha, C::kCardDetails));
    EXPECT_FALSE(Shown(*gacha, C::kHighGradeCard));
    EXPECT_TRUE(gacha->mIsEnableKey);
}

// The shine's layer goes as the card is revealed; the car's picture, the game's own icon that no
// served bundle lists, stays on the card with its details.
TEST(GachaReveal, TheRevealedCardShowsItsCarsPicture) {
    GachaScene scene;
    const UITests::UITestShader shader;
    // Declared after the scene, so the pointer below destroys the picture while the scene still
    // stands. The size does not matter, since the test recognises the picture by its instance ID.
    const OrvexEngine::Texture2D icon = OrvexEngine::Texture2D::New(4, 4);
    // Made pictures stay until assets are unloaded, which no scene does.
    const std::unique_ptr<const OrvexEngine::Texture2D, void (*)(const OrvexEngine::Texture2D*)> release(
        &icon, [](const OrvexEngine::Texture2D* made) { OrvexEngine::Object::DestroyImmediate(*made); });
    // Set up step by step instead of through OpenOnPremium, because this opening needs a callback
    // that adds objects to the scene.
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.SetGacha(2, {kTrophy, 30, 0, {2011}});
    scene.Money({{kTrophy, 100}});
    scene.Lobby().Peer().Items().SetBalances({100, 0, 0, 0, 0, 0});
    C* gacha = scene.OpenFromLobby([&] {
        // The callback provides the bundle manager and registers the picture as the resource
        // "caricon/2011", the path that ends in the drawn card's number. No bundle offers it, so
        // the picture has to come from that resource.
        scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
        static_cast<Orvex::ResourceManager*>(Orvex::GetManagerPtrFromContext(Orvex::kResourceManagerSlot))
            ->AddResource("caricon/2011", Orvex::PPtr<Orvex::Object>(icon.GetInstanceID()));
    });
    ASSERT_NE(gacha, nullptr);
    gacha->ShowPreminuGacha();
    ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page2/Button"));
    ASSERT_TRUE(Shown(*gacha, C::kCardDetails));
    UITexture* car = gacha->targetCarTexture;
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(car).gameObject().activeInHierarchy());
    // The picture may arrive after the details are shown, so the material is waited for and not
    // just checked.
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(car->material); })) << "no picture was put on it";
    EXPECT_EQ(car->material.mainTexture().GetInstanceID(), icon.GetInstanceID());
    // The test destroys the material itself, before the picture that it shows.
    OrvexEngine::Object::DestroyImmediate(car->material);
}

TEST(GachaReveal, TheSequenceGridFillsASlotForEachDrawnCopyAndStopsAtItsLast) {
    struct Case {
        // Card number and copies drawn. Two copies of 1231 and one of 2452 fill three slots;
        // twelve copies of 1231 fill the ten slots there are and the last two are dropped.
        std::vector<std::pair<int16_t, int32_t>> drawn;
        std::vector<std::string> grades; // of the slots shown, in order
        // 1231 has the normal frame and 2452 the special one. In the grades column the sprite's
        // number is one less than the grade: popup_c0 for grade 1 and popup_c1 for grade 2.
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
        // The result is handed to the screen directly, so no draw is requested and the peer has no
        // part in it.
        ValueMap drawn;
        for (const auto& [card, count] : c.drawn)
            drawn.Set(card, count);
        gacha->SetSequenceGachaResult(&drawn);
        const ScreenProbe probe = scene.Probe();
        for (int32_t slot = 1; slot <= 10; ++slot) {
            const std::string path = "Panel-Effect/Effect11/Slot" + std::to_string(slot);
            // The slots' paths count from 1 and the array from 0. All ten are visited, so that the
            // slots past the last drawn copy are checked to be hidden, not merely skipped.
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

// A drawn card is new only while the player owns neither its car nor the car's special version
// (base + 1); an unowned car's details stand at its full maximum level, the first bar full.
TEST(GachaReveal, ADrawnCardIsNewOnlyWithoutItsCarOrItsSpecialCar) {
    struct Case {
        // 0 stands for no car owned. 2012 is the special version of the drawn 2011.
        int16_t owned;
        int32_t state;
    };
    const Case cases[] = {
        {0, C::STATE_GACHA_NEW_CARD}, {2012, C::STATE_GACHA_EXIST_CARD}, {2011, C::STATE_GACHA_EXIST_CARD}};
    for (const Case& c : cases) {
        GachaScene scene;
        C* gacha = OpenOnPremium(scene, 2011);
        ASSERT_NE(gacha, nullptr);
        DataStore& store = *DataManager::GetStore();
        // Three maximum levels, 20, 30 and 40, with property 450 at 50 for level 30 and 70 for
        // level 40. The unowned car's details must therefore read 40 and 70; a 30 or a 50 would
        // mean that a lower step was used.
        GarageTables::TableCar(store, 2011, {}, {20, 30, 40}, {{30, {{450, 50}}}, {40, {{450, 70}}}});
        if (c.owned != 0)
            GarageTables::HoldCar(store, c.owned, {{324, 30}, {325, 30}});
        ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page2/Button")) << c.owned;
        EXPECT_EQ(gacha->mGachaState, c.state) << c.owned;
        // The values below describe a car that is not owned, so the two cases with a car end with
        // the check of the state.
        if (c.owned != 0)
            continue;
        const ScreenProbe probe = scene.Probe();
        // Level 40 out of a maximum of 40 gives 1.0.
        EXPECT_FLOAT_EQ(gacha->sliderCarInfo->begin()[0]->get_value(), 1.0f);
        EXPECT_EQ(probe.PartText("Panel-Effect/Effect7/Stat1/Label"), "40");
        EXPECT_EQ(probe.PartText("Panel-Effect/Effect7/Stat3/Label"), "70") << "the nitro of level 40";
    }
}

TEST(GachaReveal, BuildingTheDrawnCardEndsInTheShineWithThePeerHoldingTheCar) {
    GachaScene scene;
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.SetGacha(2, {kTrophy, 30, 0, {2011}});
    scene.Money({{kTrophy, 100}});
    // The build pays from the balances the draw left, and spends the card the draw gave.
    scene.Lobby().Peer().ShareBalances({100, 0, 0, 0, 0, 0});
    // The shared card table starts empty, so the card the build spends can only be the one just
    // drawn.
    scene.Lobby().Peer().ShareCards({});
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    gacha->ShowPreminuGacha();
    ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page2/Button"));
    ASSERT_EQ(gacha->mGachaState, C::STATE_GACHA_NEW_CARD);
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect6/Button-Build"));
    // Two waits on the same flag: first for the shine to begin, then for it to end. The second
    // alone could pass before the shine had started.
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->isRunEtcAni; })) << "the build's shine plays";
    EXPECT_EQ(gacha->mGachaState, C::STATE_GACHA_MAKE_ANIM);
    EXPECT_TRUE(Shown(*gacha, C::kCarInfoCard));
    ASSERT_TRUE(scene.RunUntil([&] { return !gacha->isRunEtcAni && gacha->mIsEnableKey; })) << "and ends";
    // Asked of the peer and not of the client's store, so the build is known to have reached the
    // other side.
    EXPECT_EQ(scene.Lobby().Peer().Garage().GetCars().count(2011), 1u) << "the peer holds the car";
}

TEST(GachaReveal, ADrawOnAFullMeterOfTheLuckyTabsOpensTheBoosterPopupAsTheResultCloses) {
    struct Case {
        int32_t tab;
        // Each tab is opened by a method of its own, so the case carries a pointer to that method
        // and the loop calls it on the screen it has just made.
        void (C::*show)();
    };
    for (const auto& [tab, show] : {Case{2, &C::ShowPreminuGacha}, Case{3, &C::ShowPipkarGacha},
                                    Case{4, &C::ShowTarvikGacha}}) {
        GachaScene scene;
        scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
        // The tab under test gives the same card at the same price each time, so the tab number is
        // the only difference between the cases.
        scene.SetGacha(tab, {kTrophy, 30, 0, {2011}});
        scene.Money({{kTrophy, 100}});
        scene.Lobby().Peer().Items().SetBalances({100, 0, 0, 0, 0, 0});
        C* gacha = scene.OpenFromLobby();
        ASSERT_NE(gacha, nullptr);
        (*DataManager::GetStore()->gachaTableDictionary.Find(static_cast<int16_t>(tab)))
            ->SetPropTable(brask::prop::lucky_point, 7);
        (gacha->*show)();
        // The show method takes the luck from the tab's record. The 7 therefore has to be stored
        // after the screen has opened, when Find already returns the record, and before the tab is
        // shown.
        ASSERT_EQ(gacha->mCurLuckyPoint, 7) << tab;
        ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page" + std::to_string(tab) + "/Button")) << tab;
        // The popup must not come up over the reveal; it is due when the result is closed with the
        // second of the two presses below.
        EXPECT_FALSE(scene.Probe().Shown<&C::panelBoosterPopup>()) << tab;
        ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect6/Button-Confirm")) << tab;
        ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect5/Normal/Button-Close")) << tab;
        scene.RunFrames(3);
        // Tab 2 is the counter-example: its meter is just as full, and still no popup opens.
        EXPECT_EQ(scene.Probe().Shown<&C::panelBoosterPopup>(), tab >= 3) << tab;
    }
}

// Counts the draw requests that reached the peer. Its list also holds requests of other kinds,
// which add 0.
size_t Draws(GachaScene& scene) {
    size_t draws = 0;
    for (const auto& request : scene.Lobby().Peer().Items().GetRequests())
        draws += request.kind == Orvex::ItemAnswers::Kind::kGachaRun ? 1 : 0;
    return draws;
}

// The reveal waits under its prompt; the draw button behind it, pressed at the prompt and again on
// the revealed card, starts no second draw: the peer is asked once and takes one price.
TEST(GachaReveal, APressOnTheDrawButtonDuringARevealIsNoSecondPaidDraw) {
    GachaScene scene;
    C* gacha = OpenOnPremium(scene, 2011);
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Main/Page2/Button"));
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Probe().Shown<&C::labelStart>(); }));
    EXPECT_EQ(scene.Probe().PartText("Panel-Effect/Label-Start/Label"), "Tap to open the card");
    // The first extra press, while the prompt is up. The press itself goes through; what must not
    // follow is a request.
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Main/Page2/Button"));
    ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
    ASSERT_TRUE(scene.RunUntil([&] { return gacha->mGachaState == C::STATE_GACHA_NEW_CARD && gacha->mIsEnableKey; }));
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Main/Page2/Button"));
    EXPECT_TRUE(gacha->mIsEnableKey) << "no draw closed the gate";
    // Gives a second request, had one been sent, the frames it needs to reach the peer. Counting
    // at once could miss it.
    scene.RunFrames(60);
    EXPECT_EQ(Draws(scene), 1u);
    // 100 less one price of 30 is 70; a second paid draw would leave 40.
    EXPECT_EQ(scene.Lobby().Peer().Items().GetBalances()[0], 70) << "one price of 30 stars taken";
}

TEST(GachaReveal, DrawingAgainShortOfCloversDrawsWithoutThem) {
    GachaScene scene;
    // Each draw costs 10 points, or those and 5 clovers with the clover button. Ten clovers pay
    // for the first such draw and leave exactly enough for another.
    scene.SetGacha(1, {kGachaPoint, 10, 5, {1011}});
    scene.Money({{kGachaPoint, 100}, {kClover, 10}});
    scene.Lobby().Peer().Items().SetBalances({0, 0, 0, 0, 100, 10});
    C* gacha = scene.OpenFromLobby();
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page1/Button-Clover"));
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect6/Button-Confirm"));
    ASSERT_TRUE(scene.Probe().PartShown("Panel-Effect/Effect5/Normal/Button-Again")) << "five clovers are left";
    // Spent elsewhere meanwhile: one clover fewer than a clover draw takes.
    ValueMap fewer;
    // Set in the store alone: 4 is one below the price of 5, while the peer still counts 5. So it
    // is the client that decides to draw without clovers, not a refusal by the peer.
    fewer.Set(kClover, 4);
    DataManager::GetStore()->UpdatePlayerMoneyInfo(fewer);
    ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect5/Normal/Button-Again"));
    std::vector<int32_t> clovers;
    ASSERT_TRUE(scene.RunUntil([&] {
        // The list is built anew on each pass from all requests so far. Without the clear, the
        // first draw would be counted again every frame and the size would soon be wrong.
        clovers.clear();
        for (const auto& request : scene.Lobby().Peer().Items().GetRequests())
            if (request.kind == Orvex::ItemAnswers::Kind::kGachaRun)
                clovers.push_back(WithClover(request));
        return clovers.size() == 2;
    })) << "the second draw goes out";
    // The first draw went out with clovers, the repeated one without.
    EXPECT_EQ(clovers, (std::vector<int32_t>{1, 0}));
}

// "Again" closes the gate for its draw; the answer gives it back whatever it is, through the pop-up
// it opens where it opens one, so that the tabs take presses again.
TEST(GachaReveal, DrawingAgainGivesTheKeysBackWhateverTheAnswer) {
    enum class Answer { kDrawn, kEventStarted, kEventEnded };
    // Each answer gets its own scene, so a gate left closed by one cannot affect the next. The
    // trace gives the enum's number: 0 drawn, 1 event started, 2 event ended.
    for (const Answer answer : {Answer::kEventStarted, Answer::kEventEnded, Answer::kDrawn}) {
        SCOPED_TRACE(static_cast<int>(answer));
        GachaScene scene;
        C* gacha = OpenOnPremium(scene, 2011);
        ASSERT_NE(gacha, nullptr);
        ASSERT_TRUE(DrawAndReveal(scene, *gacha, "Panel-Main/Page2/Button"));
        ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect6/Button-Confirm"));
        Orvex::ItemAnswers& peer = scene.Lobby().Peer().Items();
        // Scripted after the first draw has been revealed, so it is the repeated draw that meets
        // the event's answer.
        if (answer != Answer::kDrawn)
            peer.ScriptDrawEvent(answer == Answer::kEventStarted ? Orvex::ItemAnswers::kDrawEventStarted
                                                                 : Orvex::ItemAnswers::kDrawEventEnded);
        ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect5/Normal/Button-Again"));
        // The first draw counts too, so 2 means that "Again" has reached the peer. Only then is it
        // worth looking for the prompt or the pop-up.
        ASSERT_TRUE(scene.RunUntil([&] { return Draws(scene) == 2; }));
        if (answer == Answer::kDrawn) {
            ASSERT_TRUE(scene.RunUntil([&] { return scene.Probe().Shown<&C::labelStart>(); }));
            ASSERT_TRUE(scene.Probe().PressButton<&C::SkipAnimation>());
            ASSERT_TRUE(scene.RunUntil([&] { return gacha->mGachaState == C::STATE_GACHA_NEW_CARD ||
                                                    gacha->mGachaState == C::STATE_GACHA_EXIST_CARD; }));
            ASSERT_TRUE(scene.RunUntil([&] { return gacha->mIsEnableKey; }));
            // A new card's details must be confirmed before the result can be closed; for an
            // existing card that step is left out.
            if (gacha->mGachaState == C::STATE_GACHA_NEW_CARD) {
                ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect6/Button-Confirm"));
            }
            ASSERT_TRUE(scene.Probe().PressPart("Panel-Effect/Effect5/Normal/Button-Close"));
        } else {
            ASSERT_TRUE(scene.RunUntil([&] { return PopupReading::SingleShown(*C::popupUIManager); }));
            ASSERT_TRUE(scene.Lobby().PressPopup(PopupUIScreen::kNormalButton));
        }
        // Passes at once after a normal draw, where no pop-up was opened; in the event cases it
        // waits for the pop-up to go.
        ASSERT_TRUE(scene.RunUntil([&] { return !PopupReading::SingleShown(*C::popupUIManager); }));
        scene.RunFrames(30);
        EXPECT_TRUE(scene.Probe().PressPart("Panel-Main/Tabs/Toggle-Tab1"));
        // The premium draw stands on tab 2, so an index of 1 shows that this press was accepted.
        // With the gate still closed the index would not move and the wait would run out.
        EXPECT_TRUE(scene.RunUntil([&] { return gacha->mGachaIndex == 1; })) << "the tabs take presses";
    }
}

} // namespace gacha_reveal_tests
} // namespace Game
