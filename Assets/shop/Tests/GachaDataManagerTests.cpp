// Assets/shop/Tests/GachaDataManagerTests.cpp
// The gacha's requests against the loopback lobby peer, whose garage and item families share one
// money record and one card table: what each request carries, what each answer leaves in the data
// store and which event or callback reports it, and the filtered catalogue of a draw.
#include "Assets/data/Tests/DataStoreScene.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/account/player_answer_info.h"
#include "Assets/protocol/account/player_money_info.h"
#include "Assets/protocol/garage/GarageClasses.h"
#include "Assets/protocol/item/ItemClasses.h"
#include "Assets/race_ui/results/CoinShopEntries.h"
#include "Assets/shop/GachaDataManager.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/ReceptionDoors.h"
#include "Tools/GameServer/StandalonePeer.h"

#include <string>
#include <vector>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace gacha_data_tests {

using namespace brask::protocol;
using Header = std::vector<std::pair<int16_t, int32_t>>;
using G = GachaDataManager;

// The families of the lobby peer hold one money record, the store's.
struct SharedMoney {
    // Held by reference, so a SharedMoney must not outlive the listener. The constructor below
    // passes a local one to HoldMoney while m_Lobby is alive.
    Orvex::LobbyListener& lobby;
    void SetBalances(std::vector<int32_t> balances) { lobby.ShareBalances(std::move(balances)); }
};

// Each manager event is written to m_Raised as one line of text, such as "draw 1 card 2451 lucky
// 3", so a test compares strings instead of keeping flags of its own. The coin shop answers
// through the callback given with the request and leaves no line here.
class GachaDataTest : public DataStoreTest {
protected:
    GachaDataTest() {
        RegisterShopScripts();
        SharedMoney money{*m_Lobby};
        HoldMoney(money);
        m_Lobby->ShareCards({});
        // The delegates capture plain pointers to the two members. They stay valid for as long as
        // the manager can raise events, because the destructor's body releases the manager before
        // the members are destroyed.
        std::vector<std::string>* raised = &m_Raised;
        ValueMap* sequence = &m_Sequence;
        Gacha().add_gachaListSuccess(
            MakeDelegate<G::GachaListSuccess>([raised] { raised->push_back("list"); }));
        // The drawn cards do not go into the text: the map is copied into m_Sequence while the
        // event is being raised, and each draw replaces the one before. A test that wants the
        // counts must read them before it draws again.
        Gacha().add_gachaResultSuccess(MakeDelegate<G::GachaResultSuccess>(
            [raised, sequence](int32_t result, int32_t cardNo, int32_t lucky, G::SequenceDic* drawn) {
                *sequence = *drawn->Get();
                raised->push_back("draw " + std::to_string(result) + " card " + std::to_string(cardNo) +
                                  " lucky " + std::to_string(lucky));
            }));
        Gacha().add_buildCardSuccess(
            MakeDelegate<G::BuildCardSuccess>([raised] { raised->push_back("built"); }));
        Gacha().add_overLimitResultSuccess(MakeDelegate<G::OverLimitResultSuccess>(
            [raised](bool unique) { raised->push_back(unique ? "over-limit unique" : "over-limit"); }));
        Gacha().add_errorResult(MakeDelegate<G::ErrorResult>(
            [raised](int32_t code) { raised->push_back("error " + std::to_string(code)); }));
    }
    // The managers are static instances and would carry their subscriptions into the next test.
    // s_Instance is read directly and checked for null because a test may never have made the
    // garage manager. Finalize comes before the release, and the static isNewCoinShop is put back
    // because two tests set it to true.
    ~GachaDataTest() override {
        if (G* manager = G::s_Instance.load())
            manager->Finalize();
        G::ReleaseInstance();
        G::isNewCoinShop = false;
        if (GarageDataManager* garage = GarageDataManager::s_Instance.load())
            garage->Finalize();
        GarageDataManager::ReleaseInstance();
    }

    G& Gacha() { return *G::get_instance(); }
    // The size is taken on entry, so the wait needs an event raised after this call. Call it
    // straight after the request: an event raised earlier does not count, and the wait would then
    // run out and return false.
    bool RunUntilRaised() {
        const size_t before = m_Raised.size();
        return RunUntil([&] { return m_Raised.size() > before; });
    }
    template <typename Done>
    void RunUntilDone(const Done& done) {
        ASSERT_TRUE(RunUntil(done));
    }
    // Property 651 of a card record is its count. A card without a record reads as 0, so "spent to
    // the last" and "never held" look the same to the tests.
    int32_t StoreCardCount(int16_t cardNo) {
        const std::shared_ptr<player_card_info>* card = Store().playerCardDictionary.Find(cardNo);
        return card != nullptr && *card != nullptr ? (*card)->GetPropTable(651) : 0;
    }
    // Offers of the peer's coin shop: index, open_lv, gain_card, card_no and cost_coin.
    void Offer(int16_t index, int32_t openLevel, int32_t gained, int32_t cardNo, int32_t cost) {
        // This changes the peer alone. The manager learns of the offers when the shop is
        // requested, so every Offer has to come before LoadCoinShop or the start-up request.
        m_Lobby->Items().SetCoinShopOffer(index,
                                          {{841, openLevel}, {842, gained}, {302, cardNo}, {366, cost}});
    }
    // Gives the keys in the dictionary's own order. A shop that was not loaded gives an empty
    // list, the same as a shop without entries.
    std::vector<int16_t> ShopKeys() {
        std::vector<int16_t> keys;
        if (const CoinShopInfoDic* shop = Gacha().coinShopInfoDic())
            for (const auto& [key, entry] : *shop)
                keys.push_back(key);
        return keys;
    }
    // Zero stands for "no answer yet", so the code under test must answer with something else. A
    // wait that runs out returns 0, which fails the callers' comparison with 1.
    int32_t LoadCoinShop() {
        int32_t result = 0;
        Gacha().RequestCoinShopInfo([&](int32_t code) { result = code; });
        EXPECT_TRUE(RunUntil([&] { return result != 0; }));
        return result;
    }

    std::vector<std::string> m_Raised;
    ValueMap m_Sequence;
};

TEST_F(GachaDataTest, TheTableCarriesEachGachasPricesPoolEventLuckAndTexts) {
    // The four values are the price's money property, the price, the clover price and the cards.
    // They come back under other keys: 315 under 512, 1000 under 513 and 2 under 731.
    Orvex::ItemAnswers::Gacha gacha{315, 1000, 2, {3011, 3021}};
    gacha.poolNo = 40;
    gacha.eventType = 300;
    gacha.expireInSec = 3600;
    gacha.luckyPoint = 5;
    gacha.backgroundUrl = u"http://127.0.0.1/gacha_bg_3.png";
    gacha.title = u"New cars";
    gacha.grades = {3};
    m_Lobby->Items().SetGacha(3, gacha);
    Gacha().RequestGachaList();
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised, std::vector<std::string>{"list"});
    // The list request carries no argument of its own. The pair {5, 1} also closes the header of
    // the draw, build and over-limit requests checked below.
    EXPECT_EQ(m_Lobby->Items().GetRequests().back().header, (Header{{5, 1}}));
    const std::shared_ptr<game_gacha_info>* three = Store().gachaTableDictionary.Find(3);
    ASSERT_NE(three, nullptr);
    // The table holds shared pointers and Find returns a pointer to the entry, hence the two
    // dereferences after the null check.
    const game_gacha_info& record = **three;
    EXPECT_EQ(record.GetPropTable(512), 315);
    EXPECT_EQ(record.GetPropTable(513), 1000);
    EXPECT_EQ(record.GetPropTable(731), 2);
    EXPECT_EQ(record.GetPropTable(219), 40);
    EXPECT_EQ(record.GetPropTable(215), 300);
    EXPECT_EQ(record.GetPropTable(379), 3600);
    EXPECT_EQ(record.GetPropTable(747), 5);
    EXPECT_EQ(record.GetGradeList(), std::vector<int16_t>{3});
    EXPECT_EQ(record.GetCardList(), (std::vector<int16_t>{3011, 3021}));
    EXPECT_EQ(ToUTF8(record.GetTextTable(221)), "http://127.0.0.1/gacha_bg_3.png");
    EXPECT_EQ(ToUTF8(record.GetTextTable(576)), "New cars");
}

TEST_F(GachaDataTest, ADrawAnswersEachCardWithItsCountAndTheLuckStaysWithinSeven) {
    // One card in the pool makes the draw's outcome certain. The price is 100 of property 315, the
    // coins.
    m_Lobby->Items().SetGacha(2, {315, 100, 0, {2451}});
    Gacha().RequestStartGacha(2, 40, false, 3);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "draw 1 card 2451 lucky 3");
    // The call's arguments can be followed into the header: gacha 2 under 161, pool 40 under 219
    // and count 3 under 162. Header is a vector of pairs, so the order of the pairs is compared as
    // well as their values.
    EXPECT_EQ(m_Lobby->Items().GetRequests().back().header,
              (Header{{161, 2}, {763, 0}, {219, 40}, {162, 3}, {731, 0}, {5, 1}}));
    EXPECT_EQ(m_Sequence.Find(2451) != nullptr ? *m_Sequence.Find(2451) : 0, 3)
        << "one card drawn three times";
    EXPECT_EQ(m_Sequence.Count(), 1u);
    EXPECT_EQ(StoreCardCount(2451), 3);
    // The player starts with 1500 coins, and three cards at 100 each leave 1200.
    EXPECT_EQ(Store().playerCoin(), 1200);
    // Seven points fill the meter; the draw after a full meter starts it again.
    const std::pair<int32_t, const char*> draws[] = {{5, "draw 1 card 2451 lucky 7"},
                                                     {2, "draw 1 card 2451 lucky 2"}};
    // The luck carries on from the first draw's 3, so the order of the rows matters. 3 + 5 would
    // be 8 and is held at 7; the next draw of 2 then gives 2, not 9 and not another 7.
    for (const auto& [count, expected] : draws) {
        Gacha().RequestStartGacha(2, 40, false, count);
        ASSERT_TRUE(RunUntilRaised());
        EXPECT_EQ(m_Raised.back(), expected);
    }
}

TEST_F(GachaDataTest, TheTutorialsDrawIsFreeEndsItAndItsCardBuildsTheCar) {
    // The draw costs 5 of property 320 and the player holds 2, so only the tutorial can let it
    // through. Both sides have to know of it: SetGachaTutorial tells the peer, and the store's
    // tutorialGacha tells the client.
    m_Lobby->Items().SetGacha(1, {320, 5, 0, {1231}});
    m_Lobby->Items().SetGachaTutorial(1);
    Store().tutorialGacha = 1;
    Gacha().RequestStartGacha(1, 0, false, 1);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "draw 1 card 1231 lucky 1") << "two coupons do not pay for five";
    EXPECT_EQ(Store().tutorialGacha, 0);
    // The balance is still 2, which shows that the free draw took nothing.
    EXPECT_EQ(Store().playerGachaPoint(), 2);

    // The card drawn is the garage's to build.
    Store().tutorial = 7;
    // The 7 stored just before is a marker: the 0 expected at the end can then only have been
    // written by the answer. The build also needs the card from the draw above, as the fixture
    // starts with an empty card table.
    Gacha().RequestBuildCard(1231);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "built");
    // Building belongs to the garage family, so the request is looked up in Garage() and not in
    // Items(). Car and card share the number 1231.
    EXPECT_EQ(m_Lobby->Garage().GetRequests().back().header, (Header{{652, 1231}, {5, 1}}));
    EXPECT_NE(Store().playerCarDictionary.Find(1231), nullptr);
    EXPECT_EQ(StoreCardCount(1231), 0);
    EXPECT_EQ(Store().tutorial, 0) << "the answer's tutorial value";

    // No tutorial is due any more, whatever the client claims: the draw costs what the player lacks.
    Store().tutorialGacha = 1;
    Gacha().RequestStartGacha(1, 0, false, 1);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "error 20002");
}

TEST_F(GachaDataTest, TheSequenceIsTheCardKeysAndShortOfPointsTheMoneyAloneIsTaken) {
    // Four cards are held beforehand so that a card table that was applied (9) can be told from
    // one that was ignored (4).
    GarageTables::HoldCard(Store(), 1231, 4);
    auto answer = gc_ls_player_gacha_run_ans::New();
    auto info = player_answer_info::New();
    // The card keys sit at both edges of the range: 1001 and 9998 are taken as cards, while 1000
    // and 9999 are left out, so the sequence has two entries. 302 names the card shown, 747 is the
    // luck and 763 the tutorial value, and these keys must not be counted as cards either.
    for (const auto& [key, value] :
         Header{{1000, 1}, {1001, 2}, {9998, 1}, {9999, 1}, {302, 1001}, {747, 6}, {763, 1}})
        info->SetPropTable(key, value);
    answer->SetAnswerInfo(info);
    auto money = player_money_info::New();
    money->SetPropTable(315, 77);
    answer->SetMoneyInfo(money);
    auto cards = player_card_table_info::New();
    auto card = player_card_info::New();
    card->SetPropTable(651, 9);
    cards->SetCardTable(1231, card);
    answer->SetCardTableInfo(cards);
    // What the store and the event must show after the handler ran with this result. The coins, 77
    // in both cases, are checked in the loop without a column.
    struct Case {
        int16_t result;
        const char* raised;
        int32_t cards;
        int32_t tutorial;
    };
    // The order matters. 23401 takes the money but leaves the four cards and the tutorial value 0
    // alone; result 1 then takes everything. The other way round, the 9 and the 1 left by the
    // success would hide whether 23401 had written them.
    const Case cases[] = {{23401, "draw 23401 card 1001 lucky 6", 4, 0},
                          {1, "draw 1 card 1001 lucky 6", 9, 1}};
    for (const Case& c : cases) {
        answer->SetResult(c.result);
        // The handler is called directly with an answer built by hand, so no frames have to run:
        // the event is already in m_Raised when the call returns.
        Gacha().GachaResultHandler(*answer);
        EXPECT_EQ(m_Raised.back(), c.raised);
        EXPECT_EQ(m_Sequence.Count(), 2u) << c.result;
        EXPECT_NE(m_Sequence.Find(1001), nullptr) << c.result;
        EXPECT_NE(m_Sequence.Find(9998), nullptr) << c.result;
        EXPECT_EQ(Store().playerCoin(), 77) << c.result;
        EXPECT_EQ(StoreCardCount(1231), c.cards) << c.result;
        EXPECT_EQ(Store().tutorialGacha, c.tutorial) << c.result;
    }
    // The answer is the same and still full of cards and money; the result code alone turns it
    // into an error instead of a draw.
    answer->SetResult(23500);
    Gacha().GachaResultHandler(*answer);
    EXPECT_EQ(m_Raised.back(), "error 23500");
}

TEST_F(GachaDataTest, AUniqueCarsOverLimitSpendsTheCardTheArgumentNames) {
    // Each car is given to both sides: HoldCar writes it into the store and SetCar into the peer
    // that answers the request. Both properties stand at 20, the value that oldCarMaxLevel must
    // keep after the over-limit has gone through.
    GarageTables::HoldCar(Store(), 3012, {{324, 20}, {325, 20}});
    m_Lobby->Garage().SetCar(3012, {{324, 20}, {325, 20}});
    GarageTables::HoldCar(Store(), 1231, {{324, 10}, {325, 10}});
    m_Lobby->Garage().SetCar(1231, {{324, 10}, {325, 10}});
    // One of each card, so a single over-limit uses up what it takes and the second try with the
    // same card must fail.
    m_Lobby->ShareCards({{3011, 1}, {3012, 1}, {1999, 1}});
    Gacha().StartOverLimiteCar(3012, 100, false, false);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "over-limit unique");
    EXPECT_EQ(Gacha().oldCarMaxLevel, 20);
    // Car 3012 goes out under 303 and the card to spend under 652 is 3011, one below the car's own
    // number. That is why the count of 3011 falls to 0 while the card 3012 stays.
    EXPECT_EQ(m_Lobby->Garage().GetRequests().back().header,
              (Header{{366, 100}, {303, 3012}, {652, 3011}, {5, 1}}));
    EXPECT_EQ(StoreCardCount(3011), 0);
    EXPECT_EQ(StoreCardCount(3012), 1);
    // The second argument is the cost: it is sent under 366 and brings 1500 coins down to 1400.
    EXPECT_EQ(Store().playerCoin(), 1400);

    Gacha().StartOverLimiteCar(3012, 100, false, false);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "error 20002") << "the base card is spent";
    EXPECT_EQ(StoreCardCount(3012), 1) << "a refusal changes nothing";

    // A joker spends the player's joker card of the car's grade, whatever the car's number.
    Gacha().StartOverLimiteCar(1231, 0, true, false);
    ASSERT_TRUE(RunUntilRaised());
    EXPECT_EQ(m_Raised.back(), "over-limit");
    // For car 1231 the joker is card 1999, which starts with the same grade digit, 1. The cost is
    // 0 this time and is still sent.
    EXPECT_EQ(m_Lobby->Garage().GetRequests().back().header,
              (Header{{366, 0}, {303, 1231}, {652, 1999}, {5, 1}}));
    EXPECT_EQ(StoreCardCount(1999), 0);
}

TEST_F(GachaDataTest, TheStartUpsCoinShopStepFillsTheShopThatTheResultScreensRead) {
    // Entry 2 is offered before entry 1, so the expected {1, 2} shows that the shop is ordered by
    // key and not by the order of the offers.
    Offer(2, 1, 0, 2452, 300);
    Offer(1, 5, 0, 3011, 900);
    int32_t result = 0;
    // The request goes through the interface that the start-up uses, not through Gacha(), and must
    // still fill the manager's own shop, which ShopKeys reads.
    Orvex::GetModuleInterface<CoinShopRequests>().RequestCoinShopInfo([&](int32_t code) { result = code; });
    ASSERT_TRUE(RunUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ShopKeys(), (std::vector<int16_t>{1, 2}));
    CoinShopEntries& entries = Orvex::GetModuleInterface<CoinShopEntries>();
    // Pointers are compared here: the result screens must see the manager's dictionary itself, so
    // that a later purchase shows there too.
    ASSERT_EQ(entries.coinShopInfoDic(), Gacha().coinShopInfoDic());
    // The mark has to arrive in the manager's field. The interface object's own list, marked,
    // stays empty.
    entries.isCoinShopNeedNewBtn(3011);
    EXPECT_EQ(Gacha().isCoinShopNeedNewBtn, 3011);
    EXPECT_TRUE(entries.marked.empty());
}

TEST_F(GachaDataTest, ABuyCallsBackWithTheCardAndAFailureKeepsTheShop) {
    // One entry for each situation: entry 1 can be bought, entry 2 is already gained, and entry 3
    // needs level 9, which the player has not reached.
    Offer(1, 1, 0, 2452, 300);
    Offer(2, 1, 1, 2462, 300);
    Offer(3, 9, 0, 2472, 300);
    ASSERT_EQ(LoadCoinShop(), 1);
    G::isNewCoinShop = true;
    struct Buy {
        int32_t result = 0;
        // Starts at -1, so that the 0 reported with a refusal is known to come from the callback.
        int32_t cardNo = -1;
    };
    Buy refused;
    // The refusal is tried first, while the shop is untouched and the new mark is set, so that any
    // change it made would show in the checks that follow.
    Gacha().RequestCoinShopBuyItem(3, 2472, 300, [&](int32_t result, int32_t cardNo) {
        refused = {result, cardNo};
    });
    ASSERT_TRUE(RunUntil([&] { return refused.result != 0; }));
    EXPECT_EQ(refused.result, 20002) << "above the player's level";
    EXPECT_EQ(refused.cardNo, 0);
    EXPECT_EQ(ShopKeys(), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_TRUE(G::isNewCoinShop);

    Buy bought;
    Gacha().RequestCoinShopBuyItem(1, 2452, 300, [&](int32_t result, int32_t cardNo) {
        bought = {result, cardNo};
    });
    ASSERT_TRUE(RunUntil([&] { return bought.result != 0; }));
    EXPECT_EQ(bought.result, 1);
    EXPECT_EQ(bought.cardNo, 2452);
    EXPECT_EQ(StoreCardCount(2452), 1);
    EXPECT_EQ(Store().playerCoin(), 1200);
    const std::shared_ptr<player_card_coin_shop_info>* entry = Gacha().coinShopInfoDic()->Find(1);
    ASSERT_NE(entry, nullptr);
    // The bought entry stays in the shop with its gained property turned from 0 to 1; it is not
    // removed.
    EXPECT_EQ((*entry)->GetPropTable(842), 1);
    EXPECT_FALSE(G::isNewCoinShop) << "the one left for sale is above the player's level";
}

TEST_F(GachaDataTest, ABuyLeavingEveryEntryGainedClearsTheNewMark) {
    // Entry 2 is gained from the start, so buying entry 1 leaves nothing to gain. Here the mark
    // goes without the player's level having a say, unlike in the test above.
    Offer(1, 1, 0, 2452, 300);
    Offer(2, 1, 1, 2462, 300);
    ASSERT_EQ(LoadCoinShop(), 1);
    G::isNewCoinShop = true;
    int32_t result = 0;
    Gacha().RequestCoinShopBuyItem(1, 2452, 300, [&](int32_t code, int32_t) { result = code; });
    ASSERT_TRUE(RunUntil([&] { return result != 0; }));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(G::isNewCoinShop);
}

TEST_F(GachaDataTest, TheCatalogueFiltersByGradeRoadAndTheDrawsBrandInTheDrawsOrder) {
    // A grade-3 car of brand 3 on road, one of brand 2 off road in the rain, and a car without a record.
    struct Case {
        // Grades wanted, one number for each. An empty list lets no car through, and a grade given
        // twice lists each car twice in a row, as the row with {3, 3} shows.
        std::vector<int32_t> filter;
        // Any one match is enough: spec 1 finds both cars by property 472, and spec 4 finds 3211
        // alone by 475. 3211 matches both parts of {1, 4} and is still listed once. 0 and 5 match
        // nothing.
        std::vector<int32_t> spec;
        // 0 and 5 do not narrow the list. 3 keeps 3311 and 4 keeps 3211, whose brand digit is 2,
        // so the index is not the brand number itself.
        int32_t brandIndex;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {{}, {1, 2, 3, 4}, 0, {}},      {{3}, {2, 1}, 0, {3311, 3211}},
        {{3}, {0, 5}, 0, {}},           {{3}, {4}, 0, {3211}},
        {{3}, {1, 4}, 3, {3311}},       {{3}, {1, 4}, 4, {3211}},
        {{3}, {1, 4}, 5, {3311, 3211}}, {{3, 3}, {1}, 0, {3311, 3311, 3211, 3211}},
        {{2, 4}, {1, 2, 3, 4}, 0, {}},
    };
    GarageTables::TableCar(Store(), 3311, {{472, 1}, {473, 1}});
    GarageTables::TableCar(Store(), 3211, {{472, 1}, {475, 1}});
    // 3111 has no record in the table and must be passed over without disturbing the order of the
    // other two.
    const std::vector<int16_t> draw = {3311, 3111, 3211};
    for (const Case& c : cases)
        EXPECT_EQ(G::GetCarList(draw, c.filter, c.spec, c.brandIndex), c.expected)
            << "filter of " << c.filter.size() << ", spec of " << c.spec.size() << ", tab " << c.brandIndex;
}

// The peer as the program sets it up, with the asset host the run started first.
class StandaloneGachaTest : public DataStoreTest {
protected:
    StandaloneGachaTest() {
        RegisterShopScripts();
        // The link's settings stay as the peers' fixture installed them.
        using Common::GameSettings;
        // The Get calls are arguments, so they read the present values before Install puts the new
        // table in place. The asset host is the one value this fixture brings itself.
        GameSettings::Install(
            {{GameSettings::kAuthLinkKey, GameSettings::Get(GameSettings::kAuthLinkKey)},
             {GameSettings::kLobbyLinkKey, GameSettings::Get(GameSettings::kLobbyLinkKey)},
             {GameSettings::kStoreReceiptKey, GameSettings::Get(GameSettings::kStoreReceiptKey)},
             {GameSettings::kAssetHostUrl, "http://127.0.0.1:8123"}});
        // Comes after the settings, since the tabs' background addresses are expected to start
        // with the asset host installed above.
        Orvex::SetUpStandalone(*m_Lobby);
    }
    ~StandaloneGachaTest() override {
        if (G* manager = G::s_Instance.load())
            manager->Finalize();
        G::ReleaseInstance();
    }
};

TEST_F(StandaloneGachaTest, HoldsFourTabsOverItsCarsWithServedBackgroundsAndACoinShop) {
    bool listed = false;
    G::get_instance()->add_gachaListSuccess(MakeDelegate<G::GachaListSuccess>([&listed] { listed = true; }));
    G::get_instance()->RequestGachaList();
    ASSERT_TRUE(RunUntil([&] { return listed; }));
    std::vector<int16_t> tabs;
    // The dictionary is walked in its own order, and the tabs are expected in ascending order.
    // With no entries the checks in the loop would not run at all; the comparison of tabs after it
    // catches that.
    for (const auto& [gachaNo, gacha] : Store().gachaTableDictionary) {
        tabs.push_back(gachaNo);
        EXPECT_EQ(ToUTF8(gacha->GetTextTable(221)),
                  "http://127.0.0.1:8123/gacha_bg_" + std::to_string(gachaNo) + ".png");
        // All four tabs offer the same three cars, and the grades 1 and 2 are the first digits of
        // their numbers.
        EXPECT_EQ(gacha->GetCardList(), (std::vector<int16_t>{1011, 2011, 2021}));
        EXPECT_EQ(gacha->GetGradeList(), (std::vector<int16_t>{1, 2}));
    }
    EXPECT_EQ(tabs, (std::vector<int16_t>{1, 2, 3, 4}));
    int32_t result = 0;
    G::get_instance()->RequestCoinShopInfo([&](int32_t code) { result = code; });
    ASSERT_TRUE(RunUntil([&] { return result != 0; }));
    ASSERT_NE(G::get_instance()->coinShopInfoDic(), nullptr);
    EXPECT_EQ(G::get_instance()->coinShopInfoDic()->Count(), 3u);
}

} // namespace gacha_data_tests
} // namespace Game
