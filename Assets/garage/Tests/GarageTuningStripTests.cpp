// Assets/garage/Tests/GarageTuningStripTests.cpp
// The tuning material as the player picks it: the strip's faces, the eight-copy limit, and the
// experience preview over the car's bar.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage/TuningExpPreview.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace Game {
namespace garage_tuning_strip_tests {

using brask::prop;
using OrvexEngine::GameObject;
using namespace GarageTables;

constexpr int16_t kCar = 3041;

// The garage is opened in the constructor and checked in SetUp. The helpers below write the picked
// copies and the tables directly, so a test can begin from a state that tapping through the
// screens would reach slowly or would refuse.
class GarageTuningStripTest : public testing::Test {
protected:
    // A fatal assertion needs a function returning void, so the constructor's result is checked
    // here; when it fails, the test body is not run and no test reaches a null garage.
    void SetUp() override { ASSERT_NE(m_Garage, nullptr) << "the garage opens"; }
    GarageTuningStripTest() : m_Garage(m_Scene.OpenFromLobby()) {}

    DataStore& Store() { return *DataManager::GetStore(); }
    // The index is not checked: it must name one of the strip's slots, 0 to 7.
    GameObject Slot(int32_t at) const { return m_Garage->selectCardList->begin()[at]; }
    // The path starts at the slot. A missing sprite gives "(none)", so a comparison fails with a
    // readable value instead of reading through null.
    std::string SpriteAt(int32_t slot, const char* path) const {
        const UISprite* sprite = UITools::FindChildComponent<UISprite>(Slot(slot), path);
        return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "(none)";
    }
    bool ShownAt(int32_t slot, const char* path) const {
        const GameObject part = UITools::FindChild(Slot(slot), path);
        // This is the part's own flag, whatever its parents' are, so a part can count as shown
        // inside a hidden slot. ShownSlots checks the slots themselves.
        return part && part.activeSelf();
    }
    int32_t ShownSlots() const {
        int32_t shown = 0;
        for (int32_t at = 0; at < 8; ++at)
            shown += Slot(at).activeSelf() ? 1 : 0;
        return shown;
    }
    // The car being tuned, a level-1 car without experience unless told, its levels beginning at 0,
    // 100, 300 and 600 experience, and the copies of one card of that worth the player holds.
    void TuneWith(int16_t cardNo, int32_t basis, int32_t copies, Properties car = {{prop::car_lv, 1},
                                                                                  {prop::car_max_lv, 10},
                                                                                  {prop::car_exp, 0}}) {
        // A level's span is the distance to the next entry: level 2 runs from 100 to 300, so its
        // bar holds 200. The picked copies are left as they are; a test that needs some calls
        // Pick.
        LevelTable(Store(), {0, 100, 300, 600});
        TableCardBasis(Store(), {{cardNo, basis}});
        HoldCar(Store(), kCar, car);
        HoldCard(Store(), cardNo, copies);
        m_Garage->mSelectCarNo = kCar;
    }
    void Pick(std::initializer_list<std::pair<int32_t, int32_t>> copies) {
        // Clearing first makes a second Pick replace the earlier one. The counts go in without
        // AddCard, so neither its limits nor its experience sum applies, and a test can set up ten
        // copies or a pick that is already full.
        m_Garage->mSelectCardCountDic.Get().Clear();
        for (const auto& [cardNo, count] : copies)
            m_Garage->mSelectCardCountDic.Get().Set(cardNo, count);
    }

    // Must stay declared before m_Garage: members are initialised in this order, and m_Garage is
    // opened through the scene.
    GarageScene m_Scene;
    GarageUIManager* m_Garage;
};

// The first draw covers both kinds of face, the second checks that a shorter pick clears what the
// longer one left.
TEST_F(GarageTuningStripTest, EachPickedCopyFillsASlotWithItsFace) {
    // The loader the game's first scene holds and the kit's shader; the car icons are built in, so
    // they come at once.
    m_Scene.Lobby().AddObject("AssetBundleManager", {"AssetBundleManager"}, kStartupAssemblyName);
    const UITests::UITestShader shader;
    // The label must show the text served for the key "500 EXP", so the value differs from the key
    // to prove the lookup took place.
    m_Scene.Lobby().Texts({{"500 EXP", "500 experience"}});
    // Two copies of 2011 and one of 1998 make three slots. The expectations put 1998 last although
    // its number is lower, so the slots do not run in ascending card number.
    Pick({{2011, 2}, {1998, 1}});
    m_Garage->ShowTuningCardList();
    EXPECT_EQ(ShownSlots(), 3);
    for (const int32_t slot : {0, 1}) {
        EXPECT_TRUE(ShownAt(slot, "UI-CardInfo")) << slot;
        EXPECT_TRUE(ShownAt(slot, "BG0")) << slot;
        EXPECT_EQ(SpriteAt(slot, "UI-CardInfo/Grade"), "popup_c1") << slot;
        EXPECT_EQ(SpriteAt(slot, "UI-CardInfo/CardType"), "card_normal") << slot;
        const UITexture* icon = UITools::FindChildComponent<UITexture>(Slot(slot), "UI-CardInfo/Texture_Icon");
        ASSERT_NE(icon, nullptr);
        // Fatal because the next line reads the texture through the material.
        ASSERT_TRUE(icon->material) << "the built-in icon 2011 arrives at once";
        EXPECT_TRUE(icon->material.mainTexture());
        EXPECT_TRUE(ShownAt(slot, "UI-CardInfo/Texture_Icon")) << slot;
    }
    // The experience card swaps the card details for its own ground, BG1, whose label carries its
    // worth.
    EXPECT_FALSE(ShownAt(2, "UI-CardInfo"));
    EXPECT_TRUE(ShownAt(2, "BG1"));
    EXPECT_EQ(OrvexEngine::ToUTF8(UITools::FindChildComponent<UILabel>(Slot(2), "BG1/Label")->text), "500 experience");

    // Slots 1 and 2 were filled by the draw before and must be hidden again, while slot 0 must
    // change from the normal, popup_c1 face to the special, popup_c2 one.
    Pick({{3012, 1}});
    m_Garage->ShowTuningCardList();
    EXPECT_EQ(ShownSlots(), 1);
    EXPECT_EQ(SpriteAt(0, "UI-CardInfo/CardType"), "card_special");
    EXPECT_EQ(SpriteAt(0, "UI-CardInfo/Grade"), "popup_c2");
}

TEST_F(GarageTuningStripTest, TheStripStopsAtItsEightSlots) {
    // Ten copies for eight slots: six of 2011 and the first two of 2021 fit, so the stop falls in
    // the middle of a card's copies.
    Pick({{2011, 6}, {2021, 4}});
    m_Garage->ShowTuningCardList();
    EXPECT_EQ(ShownSlots(), 8);
}

TEST_F(GarageTuningStripTest, ANinthCopyIsRefusedWithThePopupAndChangesNothing) {
    const ServedEnglishTexts english;
    HoldCar(Store(), kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 10}});
    // Twelve are held, so four are still free with eight picked and only the limit can be the
    // reason for the refusal.
    HoldCard(Store(), 2011, 12);
    m_Garage->mSelectCarNo = kCar;
    Pick({{2011, 8}});
    m_Garage->AddCard(2011);
    const PopupUIManager& popup = *GarageUIManager::popupUIManager;
    // The pop-up is waited for over several frames before its text is read.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::SingleShown(popup); }));
    EXPECT_EQ(PopupReading::Text(popup, PopupUIScreen::kSingleDesc), english.Of("DESC_SELECT_CARD_ERROR"));
    EXPECT_EQ(*m_Garage->mSelectCardCountDic.Get().Find(2011), 8);
}

TEST_F(GarageTuningStripTest, ACardWithNoCopyLeftAddsNothing) {
    HoldCar(Store(), kCar, {{prop::car_lv, 1}, {prop::car_max_lv, 10}});
    // Two held and two picked is far below the limit of eight, so here the refusal comes from the
    // copies running out.
    HoldCard(Store(), 2011, 2);
    m_Garage->mSelectCarNo = kCar;
    Pick({{2011, 2}});
    m_Garage->AddCard(2011);
    EXPECT_EQ(*m_Garage->mSelectCardCountDic.Get().Find(2011), 2);
    // Pick adds no experience to the sum, so it stays at 0 unless AddCard counts the refused copy.
    EXPECT_EQ(m_Garage->mTuningExp, 0);
}

// A card of 150 takes a level-1 car with no experience, as the tutorial's dummy car is, to level 2
// with 50 of its 200.
TEST_F(GarageTuningStripTest, ThePreviewShowsTheLevelReachedAndTheGainInBlue) {
    // 0 + 150 = 150 passes level 2's start at 100 by 50, and level 3 starts at 300, so the bar
    // stands at 50 / 200 = 0.25.
    TuneWith(1111, 150, 1);
    m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_TUNING_DETAIL;
    m_Garage->AddCard(1111);
    const ScreenProbe probe = m_Scene.Probe();
    EXPECT_EQ(probe.Text<&GarageUIManager::labelExp>(), "50/200[0099FF](+150)[-]");
    EXPECT_EQ(probe.Text<&GarageUIManager::labelExpLvl>(), "2");
    EXPECT_EQ(probe.Text<&GarageUIManager::labelDetailExp>(), "+150");
    EXPECT_EQ(m_Garage->mExpectLevel, 2);
    // The gain has a slider of its own: the car's stays at 0 while the new one shows the 0.25,
    // which is also kept as the mark the slide after the tuning runs to.
    EXPECT_EQ(m_Garage->sliderCurExp->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(m_Garage->sliderNewExp->get_value(), 0.25f);
    EXPECT_FLOAT_EQ(m_Garage->mAfterTuningSlideValue, 0.25f);

    // The same sum without the screen or a held car: no experience, level 1 and a gain of 150,
    // read against the level table set above.
    const TuningExpPreview dummy = TuningExpPreview::Of(*GarageUIManager::garageDataManager, 0, 1, 100, 150);
    EXPECT_EQ(dummy.expectLevel, 2);
    EXPECT_EQ(dummy.expText, "50/200[0099FF](+150)[-]");
    EXPECT_FLOAT_EQ(dummy.afterSlide, 0.25f);
}

// Each of the tuning view's numbers has a caption on its row, left of where its text starts.
TEST_F(GarageTuningStripTest, EachOfTheViewsNumbersIsCaptionedOnItsRow) {
    // Local positions compare only between siblings, so all four numbers are looked for among the
    // children of this one parent.
    const GameObject view = OrvexEngine::ScriptBehaviour(m_Garage->labelTuningCurLvl).transform().parent().gameObject();
    const auto captionLeftOf = [&view](UILabel* value) {
        const OrvexEngine::Vector3 at = OrvexEngine::ScriptBehaviour(value).transform().localPosition();
        const OrvexEngine::Transform holder = view.transform();
        for (int32_t child = 0; child < holder.childCount(); ++child) {
            const GameObject other = holder.GetChild(child).gameObject();
            UILabel* caption = other.GetComponent<UILabel>();
            const OrvexEngine::Vector3 place = other.transform().localPosition();
            // A caption is another label with text at exactly the same height, ending no further
            // right than the number begins. Positions are taken as centres: a caption 60 wide at
            // -100 ends at -70 and passes for a number 100 wide at -10, which begins at -60.
            if (caption != nullptr && caption != value && caption->text != nullptr &&
                !OrvexEngine::ToUTF8(caption->text).empty() && place.y == at.y &&
                place.x + float(caption->width) / 2 <= at.x - float(value->width) / 2)
                return true;
        }
        return false;
    };
    const struct {
        UILabel* value;
        const char* what;
    } numbers[] = {{m_Garage->labelTuningCurLvl, "the level"},
                   {m_Garage->labelExpLvl, "the level the experience reaches"},
                   {m_Garage->labelExp, "the experience"},
                   {m_Garage->labelTuningCost, "the cost"}};
    for (const auto& number : numbers) {
        // Fatal because the search reads the label's position and width.
        ASSERT_NE(number.value, nullptr) << number.what;
        EXPECT_TRUE(captionLeftOf(number.value)) << number.what;
    }
}

TEST_F(GarageTuningStripTest, ThePreviewStopsAtTheCarsCap) {
    // 150 + 1000 = 1150 lies beyond 600, where level 4 begins, so the table alone would go past
    // level 3 and the cap is what holds it there.
    TuneWith(2011, 1000, 1, {{prop::car_lv, 2}, {prop::car_max_lv, 3}, {prop::car_exp, 150}});
    m_Garage->AddCard(2011);
    EXPECT_EQ(m_Garage->mExpectLevel, 3);
    // At the cap the bar is empty, yet the gain is the card's whole worth. The 200 equals the span
    // of level 2, from 100 to 300; level 3's would be 300.
    EXPECT_EQ(m_Scene.Probe().Text<&GarageUIManager::labelExp>(), "0/200[0099FF](+1000)[-]");
    EXPECT_EQ(m_Garage->mAfterTuningSlideValue, 0.0f);
}

TEST_F(GarageTuningStripTest, TappingACardPicksACopyAndTappingItsSlotPutsItBack) {
    // One copy's 40 stays below level 2's start at 100, so the taps change the sum without a level
    // gained.
    TuneWith(2011, 40, 3);
    m_Garage->mGarageState = GarageUIManager::STATE_GARAGE_TUNING_DETAIL;
    m_Garage->mIsEnableKey = true;
    // The card list as the tuning opens it over the screen.
    for (UIPanel* view : {m_Garage->panelCardList, m_Garage->panelPlayerCardScrollView})
        OrvexEngine::ScriptBehaviour(view).gameObject().SetActive(true);
    GarageScrollList& grid = *m_Garage->playerCardScrollList;
    // The list gets the picked counts as well, since its label shows the copies left: 3 held less
    // 1 picked reads "2".
    grid.ShowCardScrollList({2011}, m_Garage->mSelectCardCountDic.Get());
    m_Scene.RunFrames(1);
    const GameObject row = UIList::At(grid.mScrollList, 0);
    // Reads the label anew at each call, because the taps change it.
    const auto count = [&row] {
        return OrvexEngine::ToUTF8(UITools::FindChildComponent<UILabel>(row, "CardItem0/Label-Count")->text);
    };
    ASSERT_TRUE(LobbyScene::Click(row, "CardItem0"));
    EXPECT_EQ(*m_Garage->mSelectCardCountDic.Get().Find(2011), 1);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(m_Garage->mTuningExp, 40);
    // The detail view has its own row of slots, apart from the strip that Slot reads.
    const GameObject detail = m_Garage->selectDetailCardList->begin()[0];
    ASSERT_TRUE(detail.activeSelf()) << "the copy stands in the first detail slot";
    ASSERT_TRUE(LobbyScene::Click(detail.transform().parent().gameObject(), "SelectCard0"));
    // Putting the last copy back removes the card's entry rather than leaving it at zero.
    EXPECT_TRUE(m_Garage->mSelectCardCountDic.Get().Empty());
    EXPECT_EQ(count(), "3");
    EXPECT_EQ(m_Garage->mTuningExp, 0);
}

// The gauge's animation jumps to its end and the view is drawn again; the tutorial's dummy car always
// lands on level 3 with 240.
TEST_F(GarageTuningStripTest, SkippingTheGaugeLandsOnTheTuningsEnd) {
    // The plain run comes first: it expects the dummy car still at level 1 with 0, which the
    // tutorial run moves to 3 and 240.
    for (const bool tutorial : {false, true}) {
        TuneWith(2011, 40, 1);
        // The flag is static and would carry over into other tests, so it is cleared right after
        // the call, before any check.
        GarageDataManager::isStartTuningTutorial = tutorial;
        OrvexEngine::ScriptBehaviour(m_Garage->panelSkip).gameObject().SetActive(true);
        // These values stand in for a slide under way. Each differs from what is expected
        // afterwards, so the checks pass only if the skip wrote the results: the level reached, 4,
        // becomes the current one, the cost and the sum drop to 0, and the lock opens.
        m_Garage->mAfterTuningSlideValue = 0.6f;
        m_Garage->mAfterLvl = 4;
        m_Garage->mCost = 900;
        m_Garage->mTuningExp = 300;
        m_Garage->mIsEnableKey = false;
        m_Garage->SkipTuningSlideEffect();
        GarageDataManager::isStartTuningTutorial = false;
        EXPECT_FALSE(m_Scene.Probe().Shown<&GarageUIManager::panelSkip>()) << tutorial;
        EXPECT_EQ(m_Garage->mBeforeLvl, 4) << tutorial;
        EXPECT_EQ(m_Garage->mCost, 0) << tutorial;
        EXPECT_EQ(m_Garage->mTuningExp, 0) << tutorial;
        EXPECT_TRUE(m_Garage->mIsEnableKey) << tutorial;
        EXPECT_EQ(m_Garage->dummyLevel, tutorial ? 3 : 1) << tutorial;
        EXPECT_EQ(m_Garage->dummyExp, tutorial ? 240 : 0) << tutorial;
    }
    // Nothing in the loop sets the state, so it comes from the view being opened again by the
    // skip.
    EXPECT_EQ(m_Garage->mGarageState, GarageUIManager::STATE_GARAGE_TUNING) << "the tuning view again";
}

} // namespace garage_tuning_strip_tests
} // namespace Game
