// Assets/garage/Tests/GarageGasolineTests.cpp
// Refuelling from the garage's gasoline buttons against the loopback peer: the price the panel
// names from the tank and the manager's bonus, the tank's digits, the help on first use, the
// coins check, and the charge's fill to the capacity, after which the race menu opens again.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RankData.h"
#include "Assets/data/RecordClasses.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/garage/Tests/GarageActionsSeeds.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/net/Common/PopupType.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/PopupUIManager.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui_common/UIHelp.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/ServedEnglishTexts.h"
#include "Tools/GameServer/GarageAnswers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_gasoline_tests {

using namespace GarageActionsSeeds;
using C = GarageUIManager;
using Kind = Orvex::GarageAnswers::Kind;

// The car that Hold gives the peer and selects, and the number expected in the charge request.
constexpr int16_t kCar = 2011;
constexpr int16_t kCarLevel = 324;
constexpr int16_t kCarMaxLevel = 325;
constexpr int16_t kCarGasoline = 724;
constexpr int16_t kCarMaxGasoline = 722;
// This key and the tank's are read from the charge request, unlike the car keys above, which seed
// the car.
constexpr int16_t kCostCoin = 366;
constexpr int16_t kTank = 725;
constexpr const char* kGarageGasolineButton = "Panel-Bottom/UI-Default/Button-Gasoline";

class GarageGasolineTest : public testing::Test {
protected:
    // The body runs before the members are destroyed, so the static pointer is already null while
    // the scene goes down and can't carry over into the next test.
    ~GarageGasolineTest() override { C::popupUIManager = nullptr; }

    // Returns the garage, or null, so that the test's own ASSERT_NE can end the test; an assertion
    // in here would only leave this function.
    GarageUIManager* Open(int32_t coins, int32_t tank) {
        m_Scene.Lobby().Player().coins = coins;
        m_Garage = m_Scene.OpenFromLobby();
        if (m_Garage == nullptr)
            return nullptr;
        // Marks the help as seen, so that the first opening of the panel doesn't bring the help
        // window up as well. The help test undoes this.
        MarkHelpSeen(true);
        SetTank(tank);
        return m_Garage;
    }
    // Sets the store's tank and then makes the peer's balances match it. An open panel isn't
    // refilled, so this comes before OpenPanel.
    void SetTank(int32_t tank) {
        DataManager::GetStore()->playerGasolineTank(tank);
        SameBalances(Peer());
    }
    void MarkHelpSeen(bool seen) {
        // Clears the seen marks of the other tips too, then sets back the gasoline one if asked,
        // so the outcome doesn't depend on what an earlier test left in this shared data.
        RankData::get_instance()->toolTipData->tipHash.clear();
        if (seen)
            RankData::get_instance()->SetToolTipShow(CHARGE_GAS);
    }
    // Needs Open first, as it writes to the garage. The level values are the same for each car
    // held; only the gasoline and the capacity vary.
    void Hold(int32_t gas, int32_t capacity) {
        HoldCar(Peer(), kCar, {{kCarLevel, 5}, {kCarMaxLevel, 20}, {kCarGasoline, gas}, {kCarMaxGasoline, capacity}});
        m_Garage->mSelectCarNo = kCar;
        m_Garage->mIsEnableKey = true;
    }
    // The panel as the garage's gasoline button opens it.
    void OpenPanel() {
        ASSERT_TRUE(m_Scene.Probe().PressPart(kGarageGasolineButton));
        m_Scene.RunFrames(1);
        ASSERT_TRUE(m_Scene.Probe().Shown<&C::panelGasoline>());
    }
    void ClosePanel() {
        ASSERT_TRUE(m_Scene.Probe().PressButton<&C::CloseChargeGasoline>());
        m_Scene.RunFrames(1);
    }
    Orvex::GarageAnswers& Peer() { return m_Scene.Lobby().Peer().Garage(); }
    std::string Text(const char* path) { return m_Scene.Probe().PartText(path); }
    // Position 0 is the ones digit, so the gauge is read from the lowest digit up.
    std::string Digit(int32_t at) {
        return Text(("Panel-Gasoline/TankGage" + std::to_string(at) + "/Label").c_str());
    }
    bool DigitShown(int32_t at) {
        return m_Scene.Probe().PartShown(("Panel-Gasoline/TankGage" + std::to_string(at)).c_str());
    }
    // Judged by the collider, which is what lets a press reach the button. A button without one
    // counts as disabled.
    bool ChargeEnabled() {
        const OrvexEngine::GameObject button = OrvexEngine::ScriptBehaviour(m_Garage->btnStartCharge).gameObject();
        const auto collider = button.GetComponent<OrvexEngine::Collider>();
        return collider && collider.enabled();
    }
    // Keeps only the charges, since the peer records requests of other kinds as well. The list is
    // a copy, so it has to be taken again after a later request.
    std::vector<Orvex::GarageAnswers::Request> Charges() {
        std::vector<Orvex::GarageAnswers::Request> charges;
        for (const auto& request : Peer().GetRequests())
            if (request.kind == Kind::kGasolineCharge)
                charges.push_back(request);
        return charges;
    }
    // A missing key gives nullopt, which differs from a header sent with the value zero.
    static std::optional<int32_t> Header(const Orvex::GarageAnswers::Request& request, int16_t key) {
        for (const auto& [held, value] : request.header)
            if (held == key)
                return value;
        return std::nullopt;
    }
    // Gives null when the root, its menu manager or the help object is absent, so the caller
    // asserts on it before use.
    UIHelp* Help() {
        const OrvexEngine::GameObject root = m_Scene.Lobby().Find("UI Root");
        MainMenuManager* menus = root ? root.GetComponent<MainMenuManager>() : nullptr;
        return menus != nullptr && menus->uiHelp ? menus->uiHelp.GetComponent<UIHelp>() : nullptr;
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage = nullptr;
};

// The need is capacity less gas, and the coins are the part of it the tank can't cover: 100 - 40
// is 60, a tank of 100 leaves 0 to pay and a tank of 25 leaves 35. A bonus of -1 stands for no
// manager.
TEST_F(GarageGasolineTest, ThePanelPricesWhatTheTankLeavesLessTheManagersBonus) {
    ASSERT_NE(Open(1000, 0), nullptr);
    const struct {
        int32_t gas, capacity, tank, bonus;
        const char *need, *coins, *status;
        bool enabled;
    } cases[] = {
        {40, 100, 100, -1, "60", "0", "GASOLINE_POPUP_DESC1", true},
        {40, 100, 25, -1, "60", "35", "GASOLINE_POPUP_DESC2", true},
        // 35 less 10 % is 31.5, truncated.
        {40, 100, 25, 1000, "60", "31", "GASOLINE_POPUP_DESC2", true},
        {100, 100, 0, -1, "0", "0", "GASOLINE_POPUP_DESC1", false},
        // A car above its capacity needs nothing.
        {120, 100, 0, -1, "0", "0", "GASOLINE_POPUP_DESC1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gas) + " of " + std::to_string(c.capacity) + ", tank " + std::to_string(c.tank));
        // The tank, the car and the manager are set before the panel opens, since opening it works
        // out the price.
        SetTank(c.tank);
        Hold(c.gas, c.capacity);
        // Cleared each round, or the bonus of the third case would lower the price in those after
        // it.
        m_Garage->mManagerStateInfo.Get() = nullptr;
        if (c.bonus >= 0) {
            auto manager = std::make_shared<brask::protocol::game_crew_level_stat_info>();
            // The bonus is in hundredths of a percent, so 1000 takes off 10 %.
            manager->SetPropTable(brask::prop::gasoline_bonus, c.bonus);
            m_Garage->mManagerStateInfo.Get() = manager;
        }
        OpenPanel();
        EXPECT_EQ(m_Scene.Probe().Text<&C::labelSpendValue>(), c.need);
        EXPECT_EQ(m_Scene.Probe().Text<&C::labelSpendCoin>(), c.coins);
        EXPECT_EQ(m_Scene.Probe().Text<&C::labelGasolineTankStatus>(), c.status);
        // The toggle is on when no coins are needed. The 60 is the need of the cases with 40 of
        // 100; those with a full car have an empty tank and are on through the second half.
        EXPECT_EQ(m_Garage->toggleGasolineTankStatus->get_value(), c.tank >= 60 || c.gas >= c.capacity);
        EXPECT_EQ(m_Scene.Probe().Text<&C::labelCurGasolineValue>(),
                  std::to_string(c.gas) + "/" + std::to_string(c.capacity));
        EXPECT_EQ(ChargeEnabled(), c.enabled);
        ClosePanel();
    }
    // A full car's start gives the key back and sends nothing.
    Hold(100, 100);
    OpenPanel();
    // Called directly, because the full car's button is disabled and would take no press.
    m_Garage->StartChargeGasoline();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mIsEnableKey; }));
    // Waits until the peer has handled what was sent before, so that an empty list means nothing
    // was sent and not that it is still on its way.
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_TRUE(Charges().empty());
}

// Digits above the number's own length keep the text 0 and stay hidden: 307 shows 7, 0 and 3, and
// zero still shows one digit. A negative tank reads as zero.
TEST_F(GarageGasolineTest, TheTankShowsItsLowestDigitsOnesFirstAndNeverAMinus) {
    ASSERT_NE(Open(1000, 0), nullptr);
    const struct {
        int32_t tank;
        std::vector<std::string> digits;
        int32_t shown;
    } cases[] = {
        {307, {"7", "0", "3", "0", "0"}, 3},
        {0, {"0", "0", "0", "0", "0"}, 1},
        // More digits than the gauge has: the lowest five, nothing written past it.
        {1234567, {"7", "6", "5", "4", "3"}, 5},
        {-5, {"0", "0", "0", "0", "0"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tank);
        // A fresh screen's digits, as the prefab leaves them, hidden.
        for (UISprite* digit : *m_Garage->spriteTangGage)
            OrvexEngine::ScriptBehaviour(digit).gameObject().SetActive(false);
        SetTank(c.tank);
        Hold(40, 100);
        OpenPanel();
        for (int32_t at = 0; at < 5; ++at) {
            EXPECT_EQ(Digit(at), c.digits[at]) << "digit " << at;
            // Tells apart a hidden digit from one that shows a zero, which the texts alone can't
            // do, as in 307 with its middle 0 shown and its last two hidden.
            EXPECT_EQ(DigitShown(at), at < c.shown) << "digit " << at;
        }
        ClosePanel();
    }
}

// Zero of zero would give a float division no number, and NaN equals nothing, so the comparison
// with 0.0f would catch it in the slider.
TEST_F(GarageGasolineTest, AnEmptyTankCapacityShowsAnEmptyGauge) {
    ASSERT_NE(Open(1000, 0), nullptr);
    Hold(0, 0);
    OpenPanel();
    EXPECT_EQ(m_Garage->sliderGasolineBar->get_value(), 0.0f);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelCurGasolineValue>(), "0/0");
}

TEST_F(GarageGasolineTest, TheFirstOpeningAlsoOpensTheGasolineHelpAndOnlyTheFirst) {
    ASSERT_NE(Open(1000, 100), nullptr);
    m_Scene.Lobby().Texts({{"HELP_GASOLINE_CHARGE_TITLE", "Gasoline"}, {"HELP_GASOLINE_CHARGE_PAGE1", "Races use it."}});
    // Undoes the mark that Open set, so this opening counts as the first.
    MarkHelpSeen(false);
    UIHelp* help = Help();
    ASSERT_NE(help, nullptr);
    Hold(40, 100);
    OpenPanel();
    // The help is waited for, as it may come up some frames after the panel.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return help->isShowTip; }));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(help->labelTitle->text), "Gasoline");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(help->labelContents->text), "Races use it.");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(help->labelPage->text), "1/2");
    EXPECT_TRUE(help->trPage.activeInHierarchy());
    // The opening marks the tip as seen, and this mark is what keeps the later opening without
    // help.
    EXPECT_TRUE(RankData::get_instance()->IsToolTipShow(CHARGE_GAS));
    // The help is put away by hand and its flag cleared, so that a true flag after the next
    // opening could only come from a new showing.
    help->isShowTip = false;
    OrvexEngine::ScriptBehaviour(help).gameObject().SetActive(false);
    ClosePanel();
    // The press that fills the panel opens the help first, where it opens it.
    OpenPanel();
    EXPECT_FALSE(help->isShowTip) << "later openings leave the help closed";
}

// The panel is a pop-up drawn over the car list and the car's data, which it covers in part; a
// press beside it reaches no button of the garage behind it.
TEST_F(GarageGasolineTest, ThePanelStandsOverTheListAndTakesNoPressBesideIt) {
    ASSERT_NE(Open(1000, 100), nullptr);
    Hold(40, 100);
    OpenPanel();
    // Compares the panels the objects are drawn in, not the objects, as the depth belongs to the
    // panel.
    const auto depth = [](const OrvexEngine::GameObject& object) { return UIPanel::Of(object.transform())->depth; };
    const int32_t popup = depth(OrvexEngine::ScriptBehaviour(m_Garage->panelGasoline).gameObject());
    EXPECT_GT(popup, depth(OrvexEngine::ScriptBehaviour(m_Garage->panelGarageScrollView).gameObject()));
    EXPECT_GT(popup, depth(m_Garage->uiGarageCarInfo));
    // The press must fail because something else takes it, and the message names what did.
    EXPECT_FALSE(m_Scene.Probe().PressButton<&C::TuningCar>()) << "taken by " << m_Scene.Probe().TakenBy();
    m_Scene.RunFrames(1);
    EXPECT_EQ(m_Garage->mGarageState, C::STATE_GARAGE_MAIN);
    ClosePanel();
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGasoline>());
    // The same button takes the press once the panel is closed, so it was the panel that kept it
    // away before and not its own state or place.
    EXPECT_TRUE(m_Scene.Probe().PressButton<&C::TuningCar>());
}

// The price is 60 - 25 = 35 coins against the 10 held, so the start stops at the client's own
// check.
TEST_F(GarageGasolineTest, ShortOfCoinsTheStartOffersTheCrewScreenAndSendsNothing) {
    const ServedEnglishTexts english;
    ASSERT_NE(Open(10, 25), nullptr);
    Hold(40, 100);
    OpenPanel();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartChargeGasoline>());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return PopupReading::ChooseShown(*C::popupUIManager); }));
    EXPECT_EQ(C::popupUIManager->mCurPopupType, Common::PopupType::POPUP_INSUFFICIENT_COIN);
    EXPECT_EQ(PopupReading::Text(*C::popupUIManager, PopupUIScreen::kChooseTitle), english.Of("POPUP_INSUFFICIENT_COIN_TITLE"));
    ASSERT_TRUE(m_Scene.PeerHeardAllBefore());
    EXPECT_TRUE(Charges().empty());
    EXPECT_FALSE(ChargeEnabled());
    // The key stays locked and the start button disabled while the question is open, with the
    // panel still behind it.
    EXPECT_FALSE(m_Garage->mIsEnableKey);
    EXPECT_TRUE(m_Scene.Probe().Shown<&C::panelGasoline>());
}

TEST_F(GarageGasolineTest, TheChargeFillsTheGaugeToTheCapacityThenClosesThePanel) {
    ASSERT_NE(Open(100, 25), nullptr);
    Hold(40, 100);
    OpenPanel();
    ASSERT_TRUE(m_Scene.Probe().PressButton<&C::StartChargeGasoline>());
    // Disabled by the press itself, before the answer, so a second press can't start another
    // charge.
    EXPECT_FALSE(ChargeEnabled());
    // The gauge stands at 40 until the peer answers, so the first value above it shows that the
    // fill has begun.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Garage->mCurGas > 40; })) << "the answer starts the fill";
    EXPECT_FALSE(m_Garage->mIsEnableKey) << "the fill holds the key";
    ASSERT_EQ(Charges().size(), 1u);
    // A copy, since the list it comes from is a temporary that ends with this statement.
    const Orvex::GarageAnswers::Request charge = Charges()[0];
    EXPECT_EQ(Header(charge, kCostCoin), 35);
    // The tank's 25 and the 35 coins add up to the 60 units the car lacks.
    EXPECT_EQ(Header(charge, kTank), 25);
    EXPECT_EQ(Header(charge, 303), kCar);
    std::vector<int32_t> seen;
    ASSERT_TRUE(m_Scene.RunUntil([&] {
        // Notes the gauge at each check until the panel closes, so the list shows whether the fill
        // went in steps or in one jump.
        seen.push_back(m_Garage->mCurGas);
        return !m_Scene.Probe().Shown<&C::panelGasoline>();
    }));
    EXPECT_EQ(m_Garage->mCurGas, 100);
    EXPECT_EQ(m_Scene.Probe().Text<&C::labelCurGasolineValue>(), "100/100");
    EXPECT_EQ(m_Garage->sliderGasolineBar->get_value(), 1.0f);
    EXPECT_TRUE(m_Garage->mIsEnableKey);
    EXPECT_EQ(m_Garage->mGasolineCost, 0);
    // Five units a step, in steps of their own frames.
    EXPECT_GE(seen.size(), 12u);
    EXPECT_FALSE(m_Scene.Probe().Shown<&C::panelGarageInRace>()) << "the garage mode has no race menu";
}

} // namespace garage_gasoline_tests
} // namespace Game
