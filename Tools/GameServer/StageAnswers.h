// Tools/GameServer/StageAnswers.h
#pragma once
#include "Tools/GameServer/RaceEntryRules.h"
#include "Tools/GameServer/RaceItemCharge.h"
#include "Tools/GameServer/StageFinishAnswers.h"
#include "Tools/GameServer/StageProgress.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class BodyWriter;
class ItemAnswers;

// The lobby's answers to the stage, mission and track requests, read and written from their byte
// layout. The table requests the start-up sends get canned answers with empty tables. The player
// requests are checked against the player a test seeds, whose word the client's is not: the money
// record must match the balances held, a race starts only with a held car of the level and fuel the
// request names, and a race finishes only with the server key its start issued, the same stage,
// race and car, and a race time no shorter than the seeded least. A stage race takes the fuel of
// its car's grade; a start whose car lacks it is refused with the game's own error
// brask_error_system (23100), the fuel kept, which the garage reports with its code: 23101 is the
// client's lack of auto-drive batteries, and mismatch_server_data (20002), the answer to any other
// refusal, sends the client to log in again. Every request is recorded with its fault. A test may
// hand in the body that answers a pair.
// Once it holds a stage table, the peer answers the stage tables from it (each stage's races on
// track 1 with one condition entry each and a start grid that grows stronger race by race from the
// first stage's, which a new player outruns; the stage rewards) and opens only a stage the player may
// enter: one of its records, the first of a kind, or the next after a cleared one (else
// invalid_player_level, 23519); the player's
// records and the current stage's finished races go out with the player's information. An auto race
// (auto_play 628 at 1) runs only in a stage the player has cleared, as the garage offers it; any
// other is refused with mismatch_server_data.
class StageAnswers {
public:
    static constexpr int16_t kMismatch = 20002;
    // invalid_player_level: a stage beyond the player's progress does not open.
    static constexpr int16_t kStageLocked = 23519;
    static constexpr int16_t kNoFuel = 23100;
    using Properties = std::vector<std::pair<int16_t, int32_t>>;

    enum class Kind {
        kTrackPool, kStageRaceTable, kStageRewardTable,
        kStageNewOpen, kStageRaceStart, kStageRaceFinish, kStageRaceWorldRank, kStageRaceReset,
        kMissionTable, kMission, kMissionRaceStart, kMissionRaceFinish, kMissionRaceWorldRank
    };
    struct Request {
        Kind kind = Kind::kTrackPool;
        Properties header;
        Properties money;
        std::vector<int16_t> gameItems;
        int64_t rentPlayerNo = 0;
        std::string fault;
        int16_t answered = 0;
    };

    // A row of the stage table: stage_type (603) and stage_gacha_point (609).
    struct StageRow {
        int32_t type = 1;
        int32_t gachaPoint = 0;
    };
    // The player's record of a stage: complete_count (358) and achieve_no (504).
    using PlayerStage = StageProgress::Record;
    static constexpr int32_t kRacesPerStage = 4;
    // Every race of the seeded stages runs on-road (road 476 = 1) in the sun (weather 182 = 1).
    static constexpr int16_t kRoad = 476;
    static constexpr int16_t kWeather = 182;
    static constexpr int16_t kRaceTrack = 1;

    // A special mission on offer, its races on track 1 with one condition each: difficulty_no
    // (201), bonus_max_count (744: trophies a day), item_count (390: the bonus of a series' clear,
    // paid in coupons), closing that many seconds after the peer's now (close_time 359, sent with
    // server_side_time 622).
    struct SpecialMission {
        int32_t difficulty = 1;
        int32_t bonusMax = 3;
        int32_t itemCount = 1;
        int32_t closeInSeconds = 86400;
        int16_t races = kRacesPerStage;
    };
    // The player's progress on one: today_count (742) and race_complete (606) by race number. A
    // finish counts its race; the series' last also earns the day's trophy while fewer than
    // bonus_max_count are, and pays the bonus.
    struct MissionProgress {
        int32_t todayCount = 0;
        std::map<int16_t, int32_t> raceComplete;
    };

    void SetStages(std::map<int16_t, StageRow> stages);
    void SetSpecialMissions(std::map<int16_t, SpecialMission> missions);
    void SetMissionProgress(int16_t missionNo, MissionProgress progress);
    MissionProgress GetMissionProgress(int16_t missionNo);
    // The track pool by entry number, each row's properties (track_no, lap, weather, direction,
    // hurdle).
    void SetTrackPool(std::map<int32_t, Properties> rows);
    void SetStageReward(int16_t stageNo, int16_t carNo);
    void SetPlayerStage(int16_t stageNo, PlayerStage record);
    // The trophies a stage's clear pays by its rank.
    void SetClearTrophies(StageFinishAnswers::TrophyTable table);
    // The races of the current stage already finished.
    void SetFinishedRaces(std::vector<int16_t> races);
    // The whole of the player's progress, as a finish, an opening or a reset left it.
    void SetProgress(StageProgress progress);
    StageProgress GetProgress();
    // The stage table as the constant table carries it (its ninth table).
    void PutStageTable(BodyWriter& writer);
    // The player's stage table and the current stage's table, as the player's information carries them.
    void PutPlayerStages(BodyWriter& writer);

    // The trophy, coin, gasoline_tank, clan_badge, gacha_point and clover balances, in that order.
    void SetBalances(std::vector<int32_t> balances);
    std::vector<int32_t> GetBalances();
    // A held car with its car_lv (324) and car_gasoline (724), its other properties kept.
    void SetCar(int16_t carNo, int32_t level, int32_t gasoline);
    // Every held car by its whole record, as the player's car table holds them.
    void SetCars(std::map<int16_t, Properties> cars);
    std::map<int16_t, Properties> GetCars();
    // The fuel a race takes of a car of a grade the fuel table lacks; 1 unless set.
    void SetFuelPerRace(int32_t fuel);
    // The fuel table's consume_count by car grade (the car number's thousands).
    void SetFuelByGrade(std::map<int32_t, int32_t> fuel);
    void SetCurrentStage(int32_t stageNo);
    // The shortest race time, in milliseconds, that a finish may report; 1 unless set.
    void SetLeastRaceTime(int32_t milliseconds);
    // From now on every stage and mission race finish is refused with mismatch_server_data, as a
    // server whose record of the race differs from the client's.
    void RefuseFinishes();
    void SetAnswer(Kind kind, std::vector<uint8_t> body);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    int32_t GetCarGasoline(int16_t carNo);
    // The player's battery charges, which a stage's auto race takes one of.
    void SetBattery(PeerBattery battery);
    PeerBattery GetBattery();
    // The clan's lent cars by lender, and the rents the player has left.
    void SetRentCars(std::map<int64_t, RaceEntryRules::LentCar> cars, int32_t rentsLeft);
    int32_t GetRentsLeft();
    // The item shop whose offers, slots and stock a start's race items are taken by: a start
    // whose items the shop refuses is refused with mismatch_server_data, and one it takes pays
    // their cost in coins. Without one the items cost nothing.
    void UseRaceItemsOf(ItemAnswers* shop);

    static uint32_t RequestId(Kind kind);

private:
    // A refusal whose reason the answer's code does not tell sets the request's fault.
    int16_t Check(Request& request) const;
    bool MayEnter(int32_t stageNo) const;
    bool IsCleared(int32_t stageNo) const;
    void PutPlayerStageTable(BodyWriter& writer) const;
    void PutCurrentTable(BodyWriter& writer, bool answered) const;
    int16_t CheckStart(Request& request) const;
    int16_t CheckFinish(Request& request) const;
    void Apply(const Request& request);
    void ApplyStageFinish(const Properties& header);
    void ApplyMissionFinish(const Properties& header);
    void PutMission(BodyWriter& writer, int16_t missionNo) const;
    void PutMissionProgress(BodyWriter& writer, int16_t missionNo) const;
    std::vector<uint8_t> Build(const Request& request, int16_t result) const;
    int32_t FuelOf(int16_t carNo) const;
    // The game mode whose race items a start takes.
    static int32_t RaceItemMode(const Request& request);

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int16_t, Properties> m_Cars;
    int32_t m_FuelPerRace = 1;
    std::map<int32_t, int32_t> m_FuelByGrade;
    int32_t m_CurrentStage = 1;
    int32_t m_LeastRaceTime = 1;
    bool m_RefuseFinishes = false;
    int32_t m_NextServerKey = StageProgress::kFirstServerKey;
    // The race a start opened, which only its finish may close.
    std::optional<StageProgress::Started> m_Started;
    std::map<int32_t, int32_t> m_CompleteRaces;
    std::map<Kind, std::vector<uint8_t>> m_Answers;
    std::map<int16_t, StageRow> m_Stages;
    std::map<int16_t, int16_t> m_StageRewards;
    std::map<int16_t, PlayerStage> m_PlayerStages;
    std::map<int16_t, SpecialMission> m_Missions;
    std::map<int16_t, MissionProgress> m_MissionProgress;
    std::map<int32_t, Properties> m_TrackPool;
    // The bonus the last mission finish paid: bonus_item_no (694) and bonus_item_count (695).
    std::pair<int32_t, int32_t> m_MissionBonus;
    // The decisions on a stage race's finish and reset, and the rank of the last finish.
    StageFinishAnswers m_Finish;
    int32_t m_FinishRank = 0;
    RaceEntryRules m_Entry;
    RaceItemCharge m_RaceItems;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
