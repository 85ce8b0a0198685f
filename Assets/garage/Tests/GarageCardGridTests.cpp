// Assets/garage/Tests/GarageCardGridTests.cpp
// The card grid as the player reads it: rows of eight with empty places that offer more space and
// each card's marks, in the card list the bottom bar opens; and the grid's own faces, copies left,
// experience and joker faces, built from lists no road of the card list gives.
#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/SelectPartsItemTrigger.h"
#include "Assets/garage/Tests/GarageScene.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/kit/Delegate.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Assets/ui/UIWidget.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game {
namespace garage_card_grid_tests {

using brask::prop;
using OrvexEngine::GameObject;
using namespace GarageTables;

class GarageCardGridTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_Garage, nullptr) << "the garage opens"; }
    GarageCardGridTest() : m_Garage(m_Scene.OpenIdle()) {}
    GarageScrollList& Grid() const { return *m_Garage->playerCardScrollList; }

    DataStore& Store() { return *DataManager::GetStore(); }
    void Show(const std::vector<int16_t>& cards, const CardCountDic& spent = {}) {
        m_Completed = 0;
        int32_t* completed = &m_Completed;
        auto* counted = MakeDelegate<GarageScrollList::ScrollListComplete>([completed] { ++*completed; });
        Grid().add_scrollListComplete(counted);
        Grid().ShowCardScrollList(cards, spent);
        Grid().remove_scrollListComplete(counted);
    }
    // Car cards the player holds, each of an on-road model, which the list's filters pass.
    void HoldCarCards(const std::vector<int16_t>& cards) {
        for (const int16_t cardNo : cards) {
            TableCar(Store(), cardNo, {{prop::onroad_spec, 1}}, {30, 40}, {{1, {}}});
            HoldCard(Store(), cardNo, 1);
        }
    }
    // The card list closed by its Back and opened again by the bottom bar's button.
    void ReopenCardList() {
        ASSERT_TRUE(m_Scene.Probe().PressPart("Panel-CardList/Button-Back"));
        ASSERT_TRUE(m_Scene.RunUntil([this] { return m_Garage->mIsEnableKey; }));
        ASSERT_TRUE(m_Scene.OpenCardList());
    }
    int32_t Rows() const { return UIList::Count(Grid().mScrollList); }
    GameObject Item(int32_t at) const {
        return UITools::FindChild(UIList::At(Grid().mScrollList, at / 8), ("CardItem" + std::to_string(at % 8)).c_str());
    }
    int32_t PartNo(int32_t at) const { return Item(at).GetComponent<SelectPartsItemTrigger>()->selectedPartNo; }
    bool Shown(int32_t at, const char* path) const {
        const GameObject part = UITools::FindChild(Item(at), path);
        return part && part.activeSelf();
    }
    std::string Text(int32_t at, const char* path) const {
        return Orvex::ManagedStringToUTF8(UITools::FindChildComponent<UILabel>(Item(at), path)->text);
    }

    GarageScene m_Scene;
    GarageUIManager* m_Garage;
    int32_t m_Completed = 0;
};

// The card list as the bottom bar's button opens it.
TEST_F(GarageCardGridTest, RowsHoldEightPlacesAndTheRestOfferMoreSpace) {
    ASSERT_TRUE(m_Scene.OpenCardList()) << "an empty list completes too";
    ASSERT_EQ(Rows(), 1);
    for (int32_t at = 0; at < 8; ++at) {
        EXPECT_EQ(PartNo(at), 1000) << at;
        EXPECT_TRUE(Shown(at, "Btn-Buy")) << at;
        EXPECT_FALSE(Shown(at, "UI-CardInfo")) << at;
    }
    HoldCarCards({2011, 2021, 2031, 2041, 2051, 2061, 2071, 2081, 2091});
    ReopenCardList();
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(PartNo(8), 2091);
    EXPECT_TRUE(Shown(8, "UI-CardInfo"));
    for (int32_t at = 9; at < 16; ++at) {
        EXPECT_EQ(PartNo(at), 1000) << at;
        EXPECT_TRUE(Shown(at, "Btn-Buy")) << at;
        EXPECT_FALSE(Shown(at, "UI-CardInfo")) << at;
    }
}

TEST_F(GarageCardGridTest, ACarCardsMarksTellWhatItCanStillDo) {
    HoldCarCards({3011, 3012, 1011, 4011});
    HoldCar(Store(), 3011, {{prop::car_lv, 40}, {prop::car_max_lv, 40}});
    ASSERT_TRUE(m_Scene.OpenCardList());
    const struct {
        int16_t cardNo;
        bool build, overLimit;
    } cases[] = {{3011, false, false}, {3012, false, true}, {1011, true, false}, {4011, true, false}};
    for (const auto& c : cases) {
        const GameObject item = m_Scene.CardItem(c.cardNo);
        ASSERT_TRUE(item) << c.cardNo;
        const auto shown = [&](const char* path) {
            const GameObject part = UITools::FindChild(item, path);
            return part && part.activeSelf();
        };
        EXPECT_EQ(shown("UI-CardInfo/EnableBuild"), c.build) << c.cardNo;
        EXPECT_EQ(shown("UI-CardInfo/EnableOverLimit"), c.overLimit) << c.cardNo;
    }
}

TEST_F(GarageCardGridTest, ACardShowsItsCopiesLeftAndACardWithoutARecordNone) {
    HoldCard(Store(), 2011, 3);
    CardCountDic spent;
    spent.Set(2011, 2);
    Show({2011, 2021}, spent);
    EXPECT_EQ(Text(0, "Label-Count"), "1");
    EXPECT_EQ(Text(1, "Label-Count"), "0") << "2021 is in no record of the player's";
}

TEST_F(GarageCardGridTest, ExperienceAndJokerCardsShowTheirOwnFaces) {
    HoldCard(Store(), 2998, 1);
    HoldCard(Store(), 2999, 1);
    Show({2998, 2999});
    EXPECT_TRUE(Shown(0, "BG1"));
    EXPECT_EQ(Text(0, "BG1/Label"), "1,000");
    EXPECT_TRUE(Shown(1, "BG2"));
    for (const int32_t joker : {1999, 2999, 3999, 4999, 5999, 6999})
        EXPECT_EQ(Shown(1, ("BG2/JGrade" + std::to_string(joker)).c_str()), joker == 2999) << joker;
    EXPECT_EQ(Grid().scrollItemCount, 0) << "neither is a car card";
    // The joker's ground and grade marks are its own: no other card or buy slot shows them over its face.
    for (int32_t at = 2; at < 8; ++at)
        EXPECT_FALSE(Shown(at, "BG2")) << "a buy slot shows the joker's ground, " << at;
}

// A car card, also in a slot a joker card held before the grid was filled again.
TEST_F(GarageCardGridTest, ACarCardShowsNoJokerGround) {
    HoldCard(Store(), 2011, 1);
    Show({2011});
    EXPECT_TRUE(Shown(0, "UI-CardInfo"));
    EXPECT_FALSE(Shown(0, "BG2"));
    HoldCard(Store(), 2999, 1);
    Show({2999});
    ASSERT_TRUE(Shown(0, "BG2"));
    Show({2011});
    EXPECT_FALSE(Shown(0, "BG2")) << "the joker's ground stays over the car card that took its slot";
}

// Every part of a card, in the grid and in both strips of chosen cards, is drawn: of a size of
// its own, a sprite drawn with the garage's atlas; a bare part draws nothing whatever the grid writes.
TEST_F(GarageCardGridTest, EveryPartOfACardIsDrawnInTheGaragesArt) {
    HoldCard(Store(), 2011, 1);
    Show({2011});
    std::vector<GameObject> cards = {Item(0), Item(1)};
    for (Game::ArrayOf<GameObject>* strip : {m_Garage->selectCardList, m_Garage->selectDetailCardList}) {
        ASSERT_NE(strip, nullptr);
        cards.push_back(strip->begin()[0]);
    }
    for (const GameObject& card : cards) {
        const std::string name = Orvex::ManagedStringToUTF8(card.name());
        auto* widgets = static_cast<ArrayOf<UIWidget*>*>(card.GetComponentsInChildren<UIWidget>(true));
        ASSERT_GE(widgets->end() - widgets->begin(), 4) << name;
        for (UIWidget* widget : *widgets) {
            const std::string part = Orvex::ManagedStringToUTF8(OrvexEngine::ScriptBehaviour(widget).name());
            EXPECT_GT(widget->width, 0) << name << "/" << part;
            EXPECT_GT(widget->height, 0) << name << "/" << part;
        }
        auto* sprites = static_cast<ArrayOf<UISprite*>*>(card.GetComponentsInChildren<UISprite>(true));
        for (UISprite* sprite : *sprites) {
            const std::string part = Orvex::ManagedStringToUTF8(OrvexEngine::ScriptBehaviour(sprite).name());
            ASSERT_NE(sprite->atlas, nullptr) << name << "/" << part;
            EXPECT_EQ(sprite->atlas->spriteMaterial.GetInstanceID(),
                      m_Garage->atlasGarageV2->spriteMaterial.GetInstanceID())
                << name << "/" << part;
        }
    }
}

TEST_F(GarageCardGridTest, ACountChangesOnlyOnTheCardsItem) {
    HoldCard(Store(), 2011, 3);
    Show({2011});
    Grid().ChangeItemCount(2021, 7);
    EXPECT_EQ(Text(0, "Label-Count"), "3");
    Grid().ChangeItemCount(2011, 2);
    EXPECT_EQ(Text(0, "Label-Count"), "2");
}

} // namespace garage_card_grid_tests
} // namespace Game
