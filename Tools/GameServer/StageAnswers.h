// Tools/GameServer/StageAnswers.h
#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// The lobby's answers to the stage, mission and track requests, read and written from their byte
// layout. The table requests the start-up sends get canned answers with empty tables. The player
// requests are checked against the player a test seeds, whose word the client's is not: the money
// record must match the balances held, a race starts only with a held car of the level and fuel the
// request names, and a race finishes only with the server key its start issued, the same stage,
// race and car, and a race time no shorter than the seeded least. A stage race takes the fuel of
// its car's grade; a start whose car lacks it is refused with mismatch_server_data (20002) like any
// other, the fuel kept, as insufficient_battery (23101) is the client's lack of auto-drive
// batteries. Every request is recorded with its fault. A test may hand in the body that answers a
// pair.
class StageAnswers {
public:
    static constexpr int16_t kMismatch = 20002;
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
    void SetAnswer(Kind kind, std::vector<uint8_t> body);

    // The encoded answer to a request body of this family; nullopt for another message.
    std::optional<std::vector<uint8_t>> AnswerBody(uint32_t id, const std::vector<uint8_t>& body);

    std::vector<Request> GetRequests();
    int32_t GetCarGasoline(int16_t carNo);

    static uint32_t RequestId(Kind kind);

private:
    // The race a start opened, which only its finish may close.
    struct Started {
        bool mission = false;
        int32_t serverKey = 0;
        int32_t place = 0;  // stage_no or mission_no
        int32_t raceNo = 0;
        int32_t carNo = 0;
    };

    // A refusal whose reason the answer's code does not tell sets the request's fault.
    int16_t Check(Request& request) const;
    int16_t CheckStart(Request& request) const;
    int16_t CheckFinish(const Request& request) const;
    void Apply(const Request& request);
    std::vector<uint8_t> Build(const Request& request, int16_t result) const;
    int32_t FuelOf(int16_t carNo) const;

    std::mutex m_Mutex;
    std::vector<int32_t> m_Balances = std::vector<int32_t>(6, 0);
    std::map<int16_t, Properties> m_Cars;
    int32_t m_FuelPerRace = 1;
    std::map<int32_t, int32_t> m_FuelByGrade;
    int32_t m_CurrentStage = 1;
    int32_t m_LeastRaceTime = 1;
    int32_t m_NextServerKey = 7001;
    std::optional<Started> m_Started;
    std::map<int32_t, int32_t> m_CompleteRaces;
    std::map<Kind, std::vector<uint8_t>> m_Answers;
    std::vector<Request> m_Requests;
};

} // namespace Orvex
