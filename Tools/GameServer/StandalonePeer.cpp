// Tools/GameServer/StandalonePeer.cpp
#include "Tools/GameServer/StandalonePeer.h"

#include "Assets/net/Common/GameSettings.h"
#include "Tools/GameServer/AnswerKeys.h"
#include "Tools/GameServer/CarModels.h"
#include "Tools/GameServer/GarageRules.h"
#include "Tools/GameServer/LobbyListener.h"
#include "Tools/GameServer/PeerBody.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>

namespace Orvex {
namespace {

constexpr int32_t kServedConstTableVersion = 2;
constexpr int16_t kHeldMechanic = 12205;
// A new player's driver, one of the starting members the garage never sells: the crew screen
// takes a team to have its driver.
constexpr int16_t kStartingDriver = 11101;
// The private clan of the seeded standalone clans whose invitation waits in the mailbox.
constexpr int32_t kInvitingClan = 2;
constexpr int16_t kCloverKey = 730;
constexpr int16_t kStarKey = 314;
constexpr int16_t kStarterPack = 1001;
constexpr int16_t kMonthlyPack = 1010;
// The gem shop's category, and the keys of its rows; apart from the answers' own names, which share
// the unity source.
namespace gem_shop {
constexpr int32_t kCategory = 314;
constexpr int16_t kCostNo = 512;
constexpr int16_t kCostCount = 513;
constexpr int16_t kBuyNo = 514;
constexpr int16_t kBuyCount = 515;
constexpr int16_t kBonusCount = 518;
constexpr int16_t kCurrencyPrice = 520;
constexpr int16_t kStoreCode = 521;
constexpr int16_t kBuyName = 525;
} // namespace gem_shop
// The crew set's driver, mechanic, engineer and manager keys.
constexpr int16_t kCrewSetKeys[] = {688, 689, 690, 691};

// A new player: level 1 with no experience, some stars (trophy, 314) and coins (315).
constexpr int32_t kStartStars = 20;
constexpr int32_t kStartCoins = 5000;
constexpr int16_t kPlayerLevels = 30;
constexpr int16_t kLevelStart = 312;
constexpr int16_t kCarLevelKey = 324;
constexpr int32_t kChestPrice = 50;
// The levels at which the review prompt, the league, the cup and the clan open, then the compound
// costs of grades 1 and 2 (compound_cost1, compound_cost2), then the members a clan may have
// (clan_max_player_count), the badges of one chest opening (cost_clan_badge), the battery's charge
// term and maximum (battery_charge_term, battery_charge_max) and the class-1 coupons a player may
// gain in the cup (point_acquire_limit), without which the cup lists no class 1.
const std::vector<std::pair<int16_t, int32_t>> kConfig = {
    {20011, 5},   {20071, 3},   {20072, 8},  {20073, 10}, {20061, 100}, {20062, 200}, {22801, 30}, {369, kChestPrice},
    {PeerBattery::kTermConfig, PeerBattery::kTerm}, {PeerBattery::kMaxConfig, PeerBattery::kMax}, {20076, 5}};
// compound_cost1: the grades' compound costs follow it.
constexpr int16_t kCompoundCostKey = 20061;
// league_open_lv, cup_open_lv and clan_open_lv of the configuration, and the player-information
// answer's progress keys they open (league_progress, game_league_progress, game_cup_progress,
// game_clan_progress).
constexpr int16_t kLeagueOpenLevel = 20071;
constexpr int16_t kCupOpenLevel = 20072;
constexpr int16_t kClanOpenLevel = 20073;
constexpr int16_t kOpenLeagueProgress = 794;
constexpr int16_t kOpenGameLeagueProgress = 623;
constexpr int16_t kOpenGameCupProgress = 624;
constexpr int16_t kOpenGameClanProgress = 625;
constexpr int16_t kTenThousandExp = 4998;
constexpr int16_t kBoardDays = 28;

constexpr int16_t kCrewExpKey = 686;

// The two scouts, priced in stars, as the peer draws them and the constant table lists them; the
// veteran's members are the higher grades of the normal's lines.
const std::pair<int16_t, ItemAnswers::Scout> kScouts[] = {
    {10901, {314, 10, 1, 315, 500, {11101, 12101, 12205, 13101, 14101}}},
    {10902, {314, 20, 1, 320, 1, {11301, 12305, 13301, 14301}}},
};

// The level statistics of every crew member the scouts draw, levels 1 to 10: each of the job's
// attributes rises with the level (the driver's in tenths of km/h, the others in hundredths).
StandaloneCrewStats CrewStats() {
    static constexpr int16_t kJobKeys[4][5] = {{449, 444, 445, 446, 0},
                                                {450, 458, 670, 459, 0},
                                                {700, 701, 703, 704, 702},
                                                {705, 706, 707, 708, 0}};
    StandaloneCrewStats stats;
    for (const auto& [scoutNo, scout] : kScouts)
        for (const int16_t crewNo : scout.crew) {
            const int32_t job = crewNo % 10000 / 1000;
            const int32_t grade = crewNo % 1000 / 100;
            for (int16_t level = 1; level <= 10; ++level)
                for (int16_t key : kJobKeys[job - 1])
                    if (key != 0)
                        stats[crewNo][level].emplace_back(key, job == 2 && key == 450 ? grade : 20 * grade + 5 * level);
        }
    return stats;
}

// Levels from 1, level L beginning at 50 L (L - 1) experience: each asks 100 more than the last.
// The player's levels and the cars' share the rule.
int32_t LevelStart(int32_t level) {
    return 50 * (level - 1) * level;
}

void PutLevelTable(BodyWriter& writer, int16_t levels, int16_t expKey) {
    writer.Put(static_cast<uint32_t>(levels));
    for (int16_t level = 1; level <= levels; ++level)
        PutProperties(writer.Put(level), {{expKey, LevelStart(level)}});
}

// The mission road: stages 1 to 40 and the tutorial stages 101 and 102, each with its coupons
// (stage_gacha_point) growing along the road, and one stage that rewards a car.
constexpr int16_t kLastMissionStage = 40;
constexpr int16_t kTutorialStages[] = {101, 102};
constexpr int16_t kRewardStage = 5;
constexpr int16_t kRewardCar = 2101;
// The stage screen's clear ranks: trophies for S, A and B (20001 to 20003), experience for C and D.
const std::vector<std::pair<int16_t, int32_t>> kStageRankRewards = {
    {20001, 30}, {20002, 20}, {20003, 10}, {20004, 100}, {20005, 50}};

// The practice's races and their laps.
constexpr int32_t kPracticeLaps = 2;

// The practice pool of the builder's track, dry and rain, with its hurdle and reverse rows no list
// shows.
void SeedPracticePool(StageAnswers& stages, int32_t laps) {
    constexpr int16_t kTrackNo = 308, kLap = 357, kWeather = 182, kDirection = 191, kHurdle = 477;
    std::map<int32_t, StageAnswers::Properties> pool;
    const struct {
        int32_t weather, direction, hurdle;
    } rows[] = {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {1, 1, 1}};
    int32_t key = 1;
    for (const auto& row : rows)
        pool[key++] = {{kTrackNo, StageAnswers::kRaceTrack}, {kLap, laps}, {kWeather, row.weather},
                       {kDirection, row.direction}, {kHurdle, row.hurdle}};
    stages.SetTrackPool(std::move(pool));
}

// Two special missions of four races each on the builder's track, closing a day ahead.
std::map<int16_t, StageAnswers::SpecialMission> SpecialMissions() {
    return {{1, {1, 3, 10, 86400, StageAnswers::kRacesPerStage}}, {2, {2, 5, 20, 86400, StageAnswers::kRacesPerStage}}};
}

void SeedSpecialMissionsAndPractice(StageAnswers& stages) {
    stages.SetSpecialMissions(SpecialMissions());
    SeedPracticePool(stages, kPracticeLaps);
}

void SeedStages(StageAnswers& stages) {
    std::map<int16_t, StageAnswers::StageRow> rows;
    for (int16_t stage = 1; stage <= kLastMissionStage; ++stage)
        rows[stage] = {1, 100 + 10 * stage};
    for (int16_t stage : kTutorialStages)
        rows[stage] = {2, 50};
    stages.SetStages(std::move(rows));
    stages.SetStageReward(kRewardStage, kRewardCar);
    stages.SetClearTrophies(
        {kStageRankRewards[0].second, kStageRankRewards[1].second, kStageRankRewards[2].second});
    SeedSpecialMissionsAndPractice(stages);
}

// The track table (the tenth): the builder's one track, on-road.
void PutTrackTable(BodyWriter& writer) {
    writer.Put(uint32_t{1});
    PutProperties(writer.Put(StageAnswers::kRaceTrack), {{308, StageAnswers::kRaceTrack}, {StageAnswers::kRoad, 1}});
}

constexpr int16_t kCarExp = 323;
// The cards beside the cars' own: special and parts cards, the experience cards and the jokers of
// grades 1 and 2, with their card_basis.
constexpr std::pair<int16_t, int32_t> kCards[] = {
    {1011, 100}, {1012, 200}, {1013, 50},  {1014, 50},  {2011, 200}, {2012, 400}, {2013, 100},
    {2021, 200}, {2022, 400}, {2023, 100}, {1998, 500}, {2998, 1000}, {1999, 100}, {2999, 200}};
// A new car's car_max_gasoline; the fuel table's consume_count of a race by grade.
constexpr int32_t kMaxGasoline = 120;
constexpr std::pair<int16_t, int32_t> kFuelByGrade[] = {{1, 30}, {2, 40}};
// A new player's cars (car_lv, car_exp, car_max_lv, both fuelled) and cards.
constexpr std::array<int32_t, 3> kPlayerCars[] = {{1011, 1, 0}, {2011, 3, 300}};
constexpr std::pair<int16_t, int32_t> kPlayerCards[] = {{1013, 2}, {1998, 1}, {2011, 2}};
// The cups' classes ask for a car of the grade a new player holds (2011's), so the player can race
// them: a class asks for a car of its grade exactly. Their races are as long as the missions'.
constexpr int32_t kCupCarGrade = 2;
constexpr int32_t kCupLaps = 2;

void SetUpStandaloneCups(LobbyListener& lobby, int32_t laps) {
    for (const bool expert : {false, true}) {
        lobby.Cups().SetCup(expert, 1, {7, 100, kCupCarGrade, laps, 3, 1});
        lobby.Cups().SetCup(expert, 2, {8, 100, kCupCarGrade, laps, 3, 10});
    }
}

void PutFuelTable(BodyWriter& writer) {
    writer.Put(static_cast<uint32_t>(std::size(kFuelByGrade)));
    for (const auto& [grade, consumed] : kFuelByGrade)
        PutProperties(writer.Put(grade), {{723, consumed}});
}

void PutCardTable(BodyWriter& writer) {
    writer.Put(static_cast<uint32_t>(std::size(kCards)));
    for (const auto& [cardNo, basis] : kCards)
        PutProperties(writer.Put(cardNo), {{322, basis}});
}

std::map<int16_t, PeerProperties> PlayerCars() {
    std::map<int16_t, PeerProperties> cars;
    for (const auto& [carNo, level, experience] : kPlayerCars)
        cars[static_cast<int16_t>(carNo)] = {{kCarLevelKey, level}, {kCarExp, experience}, {325, CarModels::kCaps[0]},
                                             {722, kMaxGasoline}, {724, kMaxGasoline}};
    return cars;
}

// The constant-table answer: result, then its twelve tables: the header, the cars, the common car
// values, the crew's levels and the crew; the scouts, whose entries carry
// scout_no, the price's key and count, the count drawn and the bonus; the fuel, the car levels,
// the stages and tracks, the player's levels and the cards.
std::vector<uint8_t> ConstTable(StageAnswers& stages, const PeerProperties& header = {},
                                const StandaloneCrewStats& crew = {}) {
    BodyWriter writer;
    writer.Put(kSuccess);
    PutProperties(writer, header);
    CarModels::PutCarTable(writer);
    CarModels::PutCommonRow(writer);
    PutLevelTable(writer, ItemAnswers::kMostCrewLevel, kCrewExpKey);
    // Each crew member: its own properties (none), then its level statistics by level.
    writer.Put(static_cast<uint32_t>(crew.size()));
    for (const auto& [crewNo, levels] : crew) {
        PutEmptyTables(writer.Put(crewNo), 1);
        writer.Put(static_cast<uint32_t>(levels.size()));
        for (const auto& [level, stats] : levels)
            PutProperties(writer.Put(level), stats);
    }
    writer.Put(static_cast<uint32_t>(std::size(kScouts)));
    for (const auto& [scoutNo, scout] : kScouts) {
        writer.Put(scoutNo);
        PutProperties(writer, {{683, scoutNo},
                               {512, scout.costKey},
                               {513, scout.costCount},
                               {693, scout.count},
                               {694, scout.bonusKey},
                               {695, scout.bonusCount}});
    }
    PutFuelTable(writer);
    PutLevelTable(writer, CarModels::kLevels, kCarExp);
    stages.PutStageTable(writer);
    PutTrackTable(writer);
    PutLevelTable(writer, kPlayerLevels, kLevelStart);
    PutCardTable(writer);
    return writer.Take();
}

// The month's attendance board: coins most days, stars every third, experience every seventh.
std::map<int16_t, PeerProperties> DailyRewards() {
    std::map<int16_t, PeerProperties> rewards;
    for (int16_t day = 1; day <= kBoardDays; ++day) {
        if (day % 7 == 0)
            rewards[day] = {{kTenThousandExp, 1}};
        else if (day % 3 == 0)
            rewards[day] = {{kMoneyKeys[0], 5}};
        else
            rewards[day] = {{kMoneyKeys[1], 500}};
    }
    return rewards;
}

// The gem shop's three rows in the order it lists them: count, bonus and won price.
struct GemRow {
    int16_t productNo;
    int32_t stars;
    int32_t bonus;
    int32_t won;
};
constexpr GemRow kGemRows[] = {{31, 30, 3, 3300}, {32, 10, 0, 1100}, {33, 20, 1, 2200}};

void SeedGemShop(ItemAnswers& items) {
    for (const GemRow& row : kGemRows) {
        const std::string code = "star_" + std::to_string(row.stars);
        const std::string price = "KRW " + std::to_string(row.won);
        items.SetShopProduct(gem_shop::kCategory, row.productNo,
                             {{gem_shop::kCostNo, 1},
                              {gem_shop::kCostCount, row.won},
                              {gem_shop::kBuyNo, kStarKey},
                              {gem_shop::kBuyCount, row.stars},
                              {gem_shop::kBonusCount, row.bonus}},
                             {{gem_shop::kCurrencyPrice, std::u16string(price.begin(), price.end())},
                              {gem_shop::kStoreCode, std::u16string(code.begin(), code.end())},
                              {gem_shop::kBuyName, u"Stars"}});
        items.SetProduct(row.productNo, code, kStarKey, row.stars + row.bonus);
    }
}

// The gacha's four tabs, coupon, premium, Pipkar and Tarvik draws, over the cars of the car table;
// each page's background is a picture the asset host serves.
struct StandaloneGacha {
    int16_t costKey;
    int32_t costCount;
    int32_t cloverCount;
    int32_t eventType;
    const char16_t* title;
};
constexpr StandaloneGacha kGachas[] = {{320, 1, 0, 0, u""},
                                       {kStarKey, 5, 3, 1, u"Double chance"},
                                       {315, 1000, 2, 300, u"New cars"},
                                       {315, 2000, 4, 0, u""}};
constexpr int32_t kGachaEventSeconds = 86400;
// The coin shop's offers: index, open_lv, card_no and cost_coin.
constexpr std::array<int32_t, 4> kCoinShopOffers[] = {{1, 1, 1012, 500}, {2, 1, 2012, 1500}, {3, 3, 2022, 3000}};

std::u16string Utf16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

void SeedGachas(ItemAnswers& items) {
    std::vector<int16_t> cards;
    std::vector<int16_t> grades;
    for (const CarModels::Model& car : CarModels::kModels) {
        cards.push_back(car.carNo);
        if (std::find(grades.begin(), grades.end(), car.carNo / 1000) == grades.end())
            grades.push_back(static_cast<int16_t>(car.carNo / 1000));
    }
    const std::string host = Game::Common::GameSettings::Get(Game::Common::GameSettings::kAssetHostUrl);
    for (int32_t tab = 1; tab <= static_cast<int32_t>(std::size(kGachas)); ++tab) {
        const StandaloneGacha& seed = kGachas[tab - 1];
        ItemAnswers::Gacha gacha{seed.costKey, seed.costCount, seed.cloverCount, cards};
        gacha.poolNo = tab;
        gacha.eventType = seed.eventType;
        gacha.expireInSec = seed.eventType != 0 ? kGachaEventSeconds : 0;
        gacha.backgroundUrl = Utf16(host + "/gacha_bg_" + std::to_string(tab) + ".png");
        gacha.title = seed.title;
        gacha.grades = grades;
        items.SetGacha(tab, std::move(gacha));
    }
    for (const auto& [index, openLevel, cardNo, cost] : kCoinShopOffers)
        items.SetCoinShopOffer(static_cast<int16_t>(index), {{841, openLevel}, {842, 0}, {302, cardNo}, {366, cost}});
}

} // namespace

// Race set-up of every mode, rent cars, race items and auto race
// The four race items, offered before every stage, league, cup and clan race by their coin prices
// (cost_count); the practice race asks as the stage does. A mode offered nothing leaves the
// garage's start with no item shop to go on from.
void SeedRaceItems(ItemAnswers& items) {
    const std::vector<std::pair<int16_t, ItemAnswers::Properties>> offer = {
        {22601, {{513, 100}}}, {22602, {{513, 150}}}, {22603, {{513, 200}}}, {22604, {{513, 300}}}};
    for (const int32_t gameMode : {490, 491, 492, 494, 495, 496, 497})
        items.SetRaceItems(gameMode, offer);
}

namespace {

// The league's races and their laps.
constexpr int32_t kLeagueLaps = 3;

// The group's rivals timed on the first race, at a pace a lap one faster and one slower than any
// player drives it, over the race's laps.
constexpr int32_t kFastLapTime = 10000;
constexpr int32_t kSlowLapTime = 300000;

// The league's group: five rivals and the player, who has not raced yet, two of the rivals timed on
// the first race, one faster and one slower than any player drives it; the rank rewards, the class
// rewards and the season's rank ranges.
LeagueAnswers::Summary LeagueGroup(int32_t laps) {
    LeagueAnswers::Summary group;
    // Of the countries whose flags the asset host serves.
    group.standings = {{9101, 120, 61250, 1, u"Mira", u"KR"}, {9102, 95, 62410, 0, u"Tomek", u"GB"},
                       {9103, 80, 63000, 0, u"Aiko", u"JP"},  {0, 0, 0, 0, u"Racer", u"KR"},
                       {9104, 0, 0, -1, u"Lena", u"DE"},      {9105, 0, 0, -1, u"Ravi", u"BR"}};
    group.raceRanks[1] = {{9101, 1011, 3, kFastLapTime * laps, 6, u"Mira", u"KR"},
                          {9102, 2021, 2, kSlowLapTime * laps, 5, u"Tomek", u"GB"}};
    for (int16_t rank = 1; rank <= 6; ++rank) {
        group.rankRewards[rank] = {{314, 60 - 10 * rank}, {315, 700 - 100 * rank}};
        group.dailyRankRewards[rank] = {{730, 7 - rank}, {315, 350 - 50 * rank}};
    }
    for (int16_t classNo = 1; classNo <= 6; ++classNo)
        for (int16_t rank = 1; rank <= 6; ++rank)
            group.classRewards[classNo][rank] = {{314, classNo * (7 - rank)}, {320, classNo}};
    group.seasonRewards = {{1, 10, {{314, 50}}}, {11, 100, {{315, 2000}}}, {101, 1000, {{730, 5}}}};
    return group;
}

// The season's three races on the builder's track, whose thumbnails the asset host serves: dry, in
// the rain, and reversed; each finish pays coins and coupons.
std::map<int16_t, LeagueAnswers::Race> LeagueRaces(int32_t laps) {
    const LeagueAnswers::Items pay = {{315, 150}, {320, 2}};
    return {{1, {1, laps, 1, 1, 1, 1, 0, pay}}, {2, {1, laps, 1, 2, 1, 1, 0, pay}}, {3, {1, laps, 1, 1, 1, 2, 0, pay}}};
}

} // namespace

void SetUpStandaloneStages(LobbyListener& lobby) {
    SeedStages(lobby.Stage());
}

std::vector<uint8_t> StandaloneConstTable(LobbyListener& lobby) {
    return ConstTable(lobby.Stage(), {}, CrewStats());
}

std::vector<uint8_t> StandaloneConstTable(LobbyListener& lobby, const std::vector<std::pair<int16_t, int32_t>>& header,
                                          const StandaloneCrewStats& crew) {
    return ConstTable(lobby.Stage(), header, crew);
}

StandaloneNumbers StandaloneNamedNumbers() {
    StandaloneNumbers numbers;
    for (const CarModels::Model& car : CarModels::kModels)
        numbers.cars.push_back(car.carNo);
    for (const RankingAnswers::Player& player : RankingAnswers::SeededPlayers())
        numbers.cars.push_back(player.carNo);
    numbers.cars.push_back(kRewardCar);
    for (const auto& [crewNo, levels] : CrewStats())
        numbers.crew.push_back(crewNo);
    numbers.tracks = {StageAnswers::kRaceTrack};
    for (const auto& [missionNo, mission] : SpecialMissions())
        numbers.difficulties.push_back(mission.difficulty);
    return numbers;
}

const std::vector<StandaloneStoreProduct>& StandaloneStoreProducts() {
    static const std::vector<StandaloneStoreProduct> products = {
        {"clover_10", 0.99}, {"star_30", 2.99},      {"star_10", 0.99},
        {"star_20", 1.99},   {"starter_pack", 4.99}, {"monthly_pack", 9.99}};
    return products;
}

void SetUpStandalone(LobbyListener& lobby) {
    std::vector<int32_t> balances(kMoneyKeys.size(), 0);
    balances[0] = kStartStars;
    balances[1] = kStartCoins;
    lobby.ShareBalances(std::move(balances));
    lobby.ShareBattery(PeerBattery{});
    SetStandaloneLevel(lobby, 1);
    std::vector<std::pair<int16_t, int32_t>> config = kConfig;
    config.insert(config.end(), kStageRankRewards.begin(), kStageRankRewards.end());
    lobby.Tables().SetConfig(std::move(config));
    SetUpStandaloneStages(lobby);
    lobby.League().SetSummary(LeagueGroup(kLeagueLaps));
    lobby.League().SetRaces(LeagueRaces(kLeagueLaps));
    lobby.Events().SetDailyRewards(DailyRewards(), 0);
    lobby.Events().SetDailyMission({1, 3, 300, 0, false});
    lobby.Mail().SetDefaultMailbox();
    lobby.Coupons().SetDefaultCoupons();
    lobby.Achieve().SetDefaultTable();
    lobby.Notices().SetDefaultNotices();
    SetUpStandaloneCups(lobby, kCupLaps);
    for (const auto& [scoutNo, scout] : kScouts)
        lobby.Items().SetScout(scoutNo, scout);
    lobby.Tables().SetConstTable(kServedConstTableVersion, StandaloneConstTable(lobby));
    lobby.ShareCars(PlayerCars());
    // Every model of the car table stands in the collection of its brand tab (all of them the first
    // brand's), collected where the new player holds it.
    GarageAnswers::Properties collection;
    for (const CarModels::Model& car : CarModels::kModels) {
        const bool held = std::any_of(std::begin(kPlayerCars), std::end(kPlayerCars),
                                      [&](const std::array<int32_t, 3>& owned) { return owned[0] == car.carNo; });
        collection.emplace_back(car.carNo, held ? 1 : 0);
    }
    lobby.Garage().SetCollection(1, std::move(collection));
    std::map<int16_t, int32_t> cards;
    for (const auto& [cardNo, count] : kPlayerCards)
        cards[cardNo] = count;
    lobby.ShareCards(std::move(cards));
    SeedGachas(lobby.Items());
    // The league history: three past seasons, and the standings of the latest.
    lobby.League().SetHistory({{9, 3, 3, -1}, {10, 2, 3, 0}, {11, 1, 2, 1}});
    lobby.League().SetHistoryStandings(11, 2, {{1, 9001, 120, 3005, 7, u"Ace", u"KR"}, {2, 9002, 80, 2003, 5, u"Rival", u"FR"}});
    // Compounding and selling
    // The garage's prices come from the tables the client is served.
    for (const auto& [cardNo, basis] : kCards)
        lobby.Garage().Rules().SetCardBasis(cardNo, basis);
    for (const auto& [key, value] : kConfig)
        if (key >= kCompoundCostKey && key < kCompoundCostKey + 5)
            lobby.Garage().Rules().SetCompoundCost(key - kCompoundCostKey + 1, value);
    const std::vector<int32_t> caps(std::begin(CarModels::kCaps), std::end(CarModels::kCaps));
    for (const CarModels::Model& car : CarModels::kModels)
        lobby.Garage().Rules().SetLevelCaps(car.carNo, caps);
    std::vector<int32_t> levelStarts;
    for (int32_t level = 1; level <= CarModels::kLevels; ++level)
        levelStarts.push_back(LevelStart(level));
    lobby.Garage().Rules().SetCarLevels(std::move(levelStarts));
    std::map<int32_t, int32_t> fuel;
    for (const auto& [grade, consumed] : kFuelByGrade)
        fuel[grade] = consumed;
    lobby.Stage().SetFuelByGrade(std::move(fuel));
    lobby.Items().SetCrewLevel(kStartingDriver, 1);
    lobby.Items().SetCrewLevel(kHeldMechanic, 1);
    lobby.Garage().SetCrewSet({{kCrewSetKeys[0], kStartingDriver},
                               {kCrewSetKeys[1], kHeldMechanic},
                               {kCrewSetKeys[2], 0},
                               {kCrewSetKeys[3], 0}});
    lobby.Clan().SeedStandalone();
    // The clan chest's prizes: an exchange ticket, coins and an experience card.
    lobby.Items().SetBadgeGacha(kChestPrice, {{16015, 1}, {315, 500}, {2998, 1}});
    // The player's row stands fourth of every ranking, among the seeded players.
    RankingAnswers::Player own;
    own.nickname = u"Player";
    own.country = u"KR";
    own.carNo = 1101;
    own.carLevel = 1;
    own.raceTime = 63500;
    lobby.Ranking().SetPlayers(RankingAnswers::SeededPlayers());
    lobby.Ranking().SetSignedIn(std::move(own), 4);
    lobby.Clan().SetInvitation(MailAnswers::kDefaultInvitation, kInvitingClan);
    lobby.Items().SetProduct(4, "clover_10", kCloverKey, 10);
    SeedGemShop(lobby.Items());
    // The packs credit stars; their contents are the shop's to show.
    lobby.Items().SetProduct(41, "starter_pack", kStarKey, 50);
    lobby.Items().SetProduct(42, "monthly_pack", kStarKey, 100);
    lobby.Items().SetPack(kStarterPack, 41, u"starter_pack");
    lobby.Items().SetPack(kMonthlyPack, 42, u"monthly_pack");
    std::vector<std::string> codes;
    for (const StandaloneStoreProduct& product : StandaloneStoreProducts())
        codes.push_back(product.storeCode);
    lobby.Tables().SetStoreCodes(std::move(codes));
    // Race set-up of every mode, rent cars, race items and auto race
    SeedRaceItems(lobby.Items());
}

void SetStandaloneLaps(LobbyListener& lobby, int32_t laps) {
    SeedPracticePool(lobby.Stage(), laps);
    lobby.League().SetSummary(LeagueGroup(laps));
    lobby.League().SetRaces(LeagueRaces(laps));
    SetUpStandaloneCups(lobby, laps);
    lobby.Clan().SetRaceLaps(laps);
}

void SetStandaloneClanRole(LobbyListener& lobby, int32_t role) {
    const std::vector<ClanAnswers::Entry> clans = lobby.Clan().GetList(ClanAnswers::List::kClans);
    if (clans.empty())
        return;
    lobby.Clan().SetClan(clans.front());
    lobby.Clan().SetAuthority(role);
    // The polling names the clan, whose number starts the lobby's clan timeline at the hub.
    LobbyEventAnswers::News news;
    news.maxClanMissionNo = 0;
    news.clanNo = ValueOf(clans.front().properties, AnswerKeys::kClanNo);
    lobby.Events().SetNews(news);
}

void SetStandaloneLevel(LobbyListener& lobby, int32_t level) {
    // Levels begin at 50 L (L - 1) experience, as the level table has them.
    lobby.SetPlayerLevel(level, LevelStart(level));
    const auto openAt = [level](int16_t openLevelKey) {
        for (const auto& [key, value] : kConfig)
            if (key == openLevelKey)
                return level >= value ? 1 : 0;
        return 0;
    };
    lobby.SetPlayerProgress({{kOpenLeagueProgress, openAt(kLeagueOpenLevel)},
                             {kOpenGameLeagueProgress, openAt(kLeagueOpenLevel)},
                             {kOpenGameCupProgress, openAt(kCupOpenLevel)},
                             {kOpenGameClanProgress, openAt(kClanOpenLevel)}});
}

} // namespace Orvex
