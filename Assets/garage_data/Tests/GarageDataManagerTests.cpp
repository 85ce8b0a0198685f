// Assets/garage_data/Tests/GarageDataManagerTests.cpp
// The manager's lookups into the store, the card kinds, the names built from numbers, the partner
// model names by market, and the data store's garage door.
#include "Assets/garage_data/Tests/GarageScene.h"

#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/startup/GameManager.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Goes from an empty store to a filled one, so each lookup is seen both failing and succeeding.
// The order matters: the null check on car 1231 has to run before TableCar adds it.
TEST_F(GarageTest, OneManagerAnswersFromTheStore) {
    EXPECT_EQ(GarageDataManager::get_instance(), &Garage());
    EXPECT_EQ(Garage().dataMan, DataManager::get_instance());
    EXPECT_EQ(GarageDataManager::rentCarLevel, 0);

    EXPECT_EQ(Garage().GetGameCarInfo(1231), nullptr) << "no car table yet";
    // Properties 472 and 475 are the flags behind types 0 and 3 in the list expected below.
    TableCar(1231, {{472, 1}, {475, 1}});
    const auto car = Garage().GetGameCarInfo(1231);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->GetPropTable(472), 1);
    EXPECT_EQ(Garage().GetGameCarInfo(1241), nullptr);
    EXPECT_EQ(GarageDataManager::GetCarTypeList(car.get()), (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(GarageDataManager::GetCarTypeList(nullptr).empty()) << "logged, not a crash";

    // Property 324 is the one GetCarLevel reads, hence the 7 below. Car 1232 is not held and gives
    // level 0, not an error.
    HoldCar(1231, {{324, 7}});
    HoldCard(2232, 4);
    EXPECT_TRUE(Garage().IsExistCar(1231));
    EXPECT_EQ(Garage().GetCarLevel(1231), 7);
    EXPECT_EQ(Garage().GetCarLevel(1232), 0);
    EXPECT_EQ(Garage().GetCardCount(2232), 4);
    EXPECT_EQ(Garage().GetPlayerCardInfo(2231), nullptr);
    // The grade is the leading digit of the number: 4282 is grade 4.
    EXPECT_EQ(GarageDataManager::GetCarGrade(4282), 4);
    EXPECT_EQ(GarageDataManager::GetCarBrand(4282), 2);
    EXPECT_EQ(Garage().GetRentCarInfo(7), nullptr) << "before the rent-car answer";
}

TEST_F(GarageTest, CardKindsByTheirNumbers) {
    // Only these six numbers are in the card table. The rows below use others too, which shows
    // which answers depend on the table and which on the number alone.
    TableCards({1231, 1232, 1230, 1998, 1999, 2999});
    // One row holds the answers of five questions about the same number, so an overlap between the
    // kinds shows up at once.
    struct Case {
        int16_t cardNo;
        bool exp;
        int32_t expValue;
        bool joker;
        bool carCard;
        bool parts;
    };
    // 5998 and 4998 are experience cards without a table entry, while 1233 has no entry and is no
    // car card. 1998 is in the table and still no car card. 6999 is a joker but 7999 is not, so
    // the last three digits do not settle it alone.
    const Case cases[] = {
        {1231, false, 0, false, true, false},   {1232, false, 0, false, true, true},
        {1230, false, 0, false, true, true},    {1998, true, 500, false, false, false},
        {5998, true, 100, false, false, false}, {4998, true, 10000, false, false, false},
        {1997, false, 0, false, false, false},  {1999, false, 0, true, false, false},
        {2999, false, 0, true, false, false},   {6999, false, 0, true, false, false},
        {7999, false, 0, false, false, false},  {1233, false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GarageDataManager::IsExpCard(c.cardNo), c.exp) << c.cardNo;
        EXPECT_EQ(GarageDataManager::GetExpValue(c.cardNo), c.expValue) << c.cardNo;
        EXPECT_EQ(GarageDataManager::IsJokerCard(c.cardNo), c.joker) << c.cardNo;
        EXPECT_EQ(Garage().IsValidCarCard(c.cardNo), c.carCard) << c.cardNo;
        EXPECT_EQ(Garage().IsPartsCard(c.cardNo), c.parts) << c.cardNo;
    }

    // The joker search walks the player's cards: any number ending in 9 of the grade.
    EXPECT_EQ(Garage().GetJokerCardNo(7), 0);
    // Card 3231 has the right grade but does not end in 9, so the search must pass over it. Of the
    // two that do, 3989 is the one found.
    HoldCard(3231, 1);
    HoldCard(3989, 2);
    HoldCard(3999, 5);
    EXPECT_EQ(Garage().GetJokerCardNo(3), 3989);
    // Takes a car card's number and uses its grade: 3231 leads to joker 3989 and its count of 2.
    // The five cards of 3999 are not added. Grade 4 has no joker held and gives 0.
    EXPECT_EQ(Garage().GetJokerCardCount(3231), 2);
    EXPECT_EQ(Garage().GetJokerCardCount(4231), 0);
}

TEST_F(GarageTest, NamesAndSpriteNames) {
    // The unique car 1232 shares the name key of the normal car 1231, so both calls expect the
    // same string.
    EXPECT_EQ(GarageDataManager::GetCarName(1232), "CAR_NAME_1231");
    EXPECT_EQ(GarageDataManager::GetCarName(1231), "CAR_NAME_1231");
    EXPECT_EQ(GarageDataManager::GetCarName(4201), "CAR_NAME_4201") << "a partner car without model names";
    EXPECT_EQ(GarageDataManager::GetCarName(4282), GarageDataManager::GetCarName(4281));
    // A partner car with model names gives the name itself, not a key. No market is set here, so
    // this expects the first entry to apply.
    EXPECT_EQ(GarageDataManager::GetCarName(4281), GarageDataManager::carNameDic().at(4281)[0]);
    EXPECT_EQ(GarageDataManager::GetTrackName(5, 2, 0, 0), "TRACK_NAME_5TN_ADD_REVERSE");
    EXPECT_EQ(GarageDataManager::GetTrackName(5, 1, 1, 1), "TRACK_NAME_5");
    // The amounts agree with GetExpValue in the test above: 5998 is worth 100. From 1,000 on, the
    // text carries a thousands separator.
    EXPECT_EQ(GarageDataManager::GetExpName(5998), "100 EXP");
    EXPECT_EQ(GarageDataManager::GetExpName(2998), "1,000 EXP");
    EXPECT_EQ(GarageDataManager::GetExpName(1997), "Unknown EXP");
    EXPECT_EQ(GarageDataManager::GetExpPartsName(3998), "LUI_EXP_PARTS_5000");
    EXPECT_EQ(GarageDataManager::GetExpPartsName(3997), "");
    // The ending 2 gets the special look. Endings 1 and 0 are both expected to be normal, each
    // checked through a different function.
    EXPECT_EQ(GarageDataManager::GetCardBGName(3232), "card_special");
    EXPECT_EQ(GarageDataManager::GetCardBGName(3231), "card_normal");
    EXPECT_EQ(GarageDataManager::GetScrollCardIconName(3232), "grge_sell_count_wing_sp");
    EXPECT_EQ(GarageDataManager::GetScrollCardIconName(3230), "grge_sell_count_wing_nm");
    // The sprite number does not follow the type: type 0 uses info3 and type 3 uses info0. Values
    // on either side of 0 to 3 share the fallback info6.
    const std::pair<int32_t, const char*> icons[] = {{0, "comm_trac_m_info3"}, {1, "comm_trac_m_info1"},
                                                     {2, "comm_trac_m_info2"}, {3, "comm_trac_m_info0"},
                                                     {-1, "comm_trac_m_info6"}, {4, "comm_trac_m_info6"}};
    for (const auto& [type, sprite] : icons)
        EXPECT_EQ(GarageDataManager::GetCarTypeIconSpriteName(type), sprite) << type;

    // Gives these two keys a text, which is the key followed by {0}. The joker name fills the
    // place with its grade, so 3999 ends in 3, while the card name leaves it unfilled.
    const KeyTexts texts{"LUI_JOKER_PARTS", "CAR_NAME_1231"};
    EXPECT_EQ(GarageDataManager::GetJokerPartsName(3999), "LUI_JOKER_PARTS 3");
    EXPECT_EQ(GarageDataManager::GetJokerPartsName(3231), "");
    EXPECT_EQ(GarageDataManager::GetCardName(1232), "CAR_NAME_1231 {0}") << "the key comes back localized";
    EXPECT_EQ(GarageDataManager::GetCardName(4282), GarageDataManager::carNameDic().at(4281)[0]);
}

TEST_F(GarageTest, PartnerModelNamesByMarket) {
    // The group and the country code are static and outlive this test, so they are kept here and
    // put back after the loop.
    const int16_t savedGroup = GameManager::mirvenCountryGroup;
    const std::string savedCode = AuthConnector::countryCode;
    // The last member is a position in the car's list in carNameDic, not a name.
    struct Case {
        int16_t carNo;
        int16_t group;
        const char* code;
        size_t name;
    };
    // Car 4231 covers the most branches: in group 1, US and CA take name 3, FR takes 1 and JP
    // takes 0. Group 2 takes name 2 even for US, and group 0 takes the first.
    const Case cases[] = {
        {4231, 0, "US", 0}, {5251, 0, "US", 0}, {4231, 1, "US", 3}, {4231, 1, "CA", 3}, {4231, 1, "FR", 1},
        {4231, 1, "JP", 0}, {4231, 2, "US", 2}, {4281, 1, "HK", 0}, {4281, 1, "US", 1}, {4291, 1, "CN", 1},
        {4291, 1, "DE", 2}, {5201, 1, "US", 2}, {5201, 1, "BR", 1}, {5211, 3, "KR", 0}, {5221, 1, "US", 1},
        {5251, 1, "CN", 1}, {5251, 1, "KR", 0}, {5241, 1, "US", 0},
    };
    for (const Case& c : cases) {
        GameManager::mirvenCountryGroup = c.group;
        AuthConnector::countryCode = c.code;
        // The expected name comes from the same dictionary the function reads, so this checks the
        // choice of position, not the spelling. Both at() calls throw on an unknown car or
        // position instead of reading past the end.
        EXPECT_EQ(GarageDataManager::GetTarvikCarName(c.carNo), GarageDataManager::carNameDic().at(c.carNo).at(c.name))
            << c.carNo << " in group " << c.group << " for " << c.code;
    }
    // EXPECT_EQ lets the loop run on after a mismatch, so a wrong row still reaches this point and
    // later tests find the old values.
    GameManager::mirvenCountryGroup = savedGroup;
    AuthConnector::countryCode = savedCode;

    // The size check and the lookup of each number together prove that the dictionary holds
    // exactly these ten cars. A car added there needs a row here.
    const std::pair<int16_t, size_t> lengths[] = {{4231, 4}, {4281, 2}, {4291, 3}, {5201, 3}, {5211, 2},
                                                  {5221, 2}, {5241, 1}, {5251, 2}, {5261, 1}, {5271, 1}};
    EXPECT_EQ(GarageDataManager::carNameDic().size(), std::size(lengths));
    for (const auto& [carNo, length] : lengths)
        EXPECT_EQ(GarageDataManager::carNameDic().at(carNo).size(), length) << carNo;
}

// A partner car without model names reads as the table names it: its own text, else the cars'
// generic text with its number.
TEST_F(GarageTest, APartnerCarWithoutModelNamesReadsAsItsTextNotItsKey) {
    struct Case {
        const char* key;
        const char* shown;
    };
    // In the first row the car's own key has a text, shown with its {0} unfilled. In the second
    // only the generic key has one, and there the number 4201 is filled in.
    const Case cases[] = {{"CAR_NAME_4201", "CAR_NAME_4201 {0}"}, {"CAR_NAME_UNKNOWN", "CAR_NAME_UNKNOWN 4201"}};
    for (const Case& c : cases) {
        // Made anew in each round with a single key, so the second case runs without the car's own
        // text and has to fall back.
        const KeyTexts texts{c.key};
        EXPECT_EQ(GarageDataManager::GetTarvikCarName(4201), c.shown) << c.key;
    }
}

TEST_F(GarageTest, StoreDoorAsksTheManager) {
    // Fetches the door from the registry, not from the manager, so the test also depends on the
    // installation having been done.
    IGarageDataManager& door = Orvex::GetModuleInterface<IGarageDataManager>();
    TableCards({1231, 2999, 1998});
    // Only 1231 is held. The count for 1241 below therefore shows that a card the player lacks
    // gives 0 through the door.
    HoldCard(1231, 3);
    EXPECT_TRUE(door.IsExpCard(1998));
    EXPECT_FALSE(door.IsExpCard(1997));
    EXPECT_TRUE(door.IsValidCarCard(1231));
    EXPECT_FALSE(door.IsValidCarCard(2999)) << "a joker is no car card even in the table";
    EXPECT_FALSE(door.IsValidCarCard(1998));
    EXPECT_FALSE(door.IsValidCarCard(1241));
    EXPECT_EQ(door.GetCarCardCount(1231), 3);
    EXPECT_EQ(door.GetCarCardCount(1241), 0);
    // Written through the door and read from the manager's static field, which shows that the door
    // keeps no copy of its own.
    door.targetEffectCarNo(4231);
    EXPECT_EQ(GarageDataManager::targetEffectCarNo, 4231);
}

} // namespace
} // namespace Game
