// Tools/GameServer/StageAnswers.cpp
#include "Tools/GameServer/StageAnswers.h"
#include "Tools/GameServer/AnswerKeys.h"

#include "Tools/GameServer/PeerBody.h"

namespace Orvex {
namespace {

using namespace AnswerKeys;

using Bytes = std::vector<uint8_t>;
using Keys = std::vector<int16_t>;
using StageKind = StageAnswers::Kind;
using Properties = StageAnswers::Properties;

constexpr int16_t kDifficultyNo = 201;
constexpr int16_t kModeNo = 211;
constexpr int16_t kStageNo = 601;
constexpr int16_t kStageType = 603;
constexpr int16_t kCurrentStage = 605;
constexpr int32_t kClientVersion = 80;

enum class Layout { kGame, kPlayer, kRaceStart };

struct StageShape {
    uint32_t id;
    StageKind kind;
    Layout layout;
    // The header keys in the order the client sets them; the second without car_gasoline.
    Keys keys;
    Keys otherKeys;
    // What follows the answer's result and header: Money, Cars, Items echoed, the stage in progress
    // (Under way), world Rank tables, a limited Item offer, a missioN, its Progress, and T for any
    // record of one empty table.
    const char* fields;
};

const StageShape kStageShapes[] = {
    {0x0A7811F1u, StageKind::kTrackPool, Layout::kGame, {kCompressing}, {}, "T"},
    {0x0287DB61u, StageKind::kStageRaceTable, Layout::kGame, {kStageNo, kCompressing}, {}, "TTT"},
    {0x027CD051u, StageKind::kStageRewardTable, Layout::kGame, {kCompressing}, {}, "T"},
    {0x0243A681u, StageKind::kStageNewOpen, Layout::kPlayer, {kStageNo, kStageType, kCompressing}, {}, "TU"},
    {0x027B2221u, StageKind::kStageRaceStart, Layout::kRaceStart,
     {kCarGasoline, kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kAutoPlay, kCompressing},
     {kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kAutoPlay, kCompressing}, "MCTG"},
    {0x0EABA431u, StageKind::kStageRaceFinish, Layout::kPlayer,
     {kControllerType, kStageNo, kRaceNo, kModeNo, kCarNo, kCarLevel, kRaceLap, kRaceTime, kRacePosition, kServerKey,
      kClientVer, kCompressing},
     {}, "TMCTTTURRI"},
    {0x068DDAA1u, StageKind::kStageRaceWorldRank, Layout::kPlayer, {kStageNo, kRaceNo, kCompressing}, {}, "RR"},
    {0x08085C41u, StageKind::kStageRaceReset, Layout::kPlayer, {kStageNo, kRaceNo, kCompressing}, {}, "TU"},
    {0x0E6D7871u, StageKind::kMissionTable, Layout::kPlayer, {kCompressing}, {}, "TT"},
    {0x05461201u, StageKind::kMission, Layout::kPlayer, {kMissionNo, kCompressing}, {}, "NP"},
    {0x03576341u, StageKind::kMissionRaceStart, Layout::kRaceStart,
     {kCarGasoline, kMissionNo, kRaceNo, kModeNo, kDifficultyNo, kCarNo, kCarLevel, kCompressing},
     {kMissionNo, kRaceNo, kModeNo, kDifficultyNo, kCarNo, kCarLevel, kCompressing}, "MCTG"},
    {0x0C6FB7C1u, StageKind::kMissionRaceFinish, Layout::kPlayer,
     {kControllerType, kMissionNo, kRaceNo, kDifficultyNo, kCarNo, kCarLevel, kRaceLap, kRaceTime, kRacePosition,
      kServerKey, kCompressing},
     {}, "TMCTPRRI"},
    {0x041F1E91u, StageKind::kMissionRaceWorldRank, Layout::kPlayer, {kMissionNo, kCompressing}, {}, "RR"},
};

const StageShape* StageShapeOf(uint32_t id) { return ShapeWithId(kStageShapes, id); }
const StageShape& StageShapeOf(StageKind kind) { return ShapeOfKind(kStageShapes, kind); }

bool IsStart(StageKind kind) { return kind == StageKind::kStageRaceStart || kind == StageKind::kMissionRaceStart; }
bool IsFinish(StageKind kind) { return kind == StageKind::kStageRaceFinish || kind == StageKind::kMissionRaceFinish; }
bool IsMission(StageKind kind) { return kind == StageKind::kMissionRaceStart || kind == StageKind::kMissionRaceFinish; }

bool DecodeRequest(const Bytes& body, const StageShape& shape, StageAnswers::Request& request) {
    BodyReader reader(body);
    if (!ReadProperties(reader, request.header))
        return false;
    if (shape.layout != Layout::kGame && !ReadProperties(reader, request.money))
        return false;
    if (shape.layout == Layout::kRaceStart) {
        if (!ReadInt16List(reader, request.gameItems) || !reader.Read(request.rentPlayerNo))
            return false;
    }
    return reader.AtEnd();
}

} // namespace

void StageAnswers::SetBalances(std::vector<int32_t> balances) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    balances.resize(kMoneyKeys.size());
    m_Balances = std::move(balances);
}

std::vector<int32_t> StageAnswers::GetBalances() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Balances;
}

void StageAnswers::SetCar(int16_t carNo, int32_t level, int32_t gasoline) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    Properties& car = m_Cars[carNo];
    SetPropertyOf(car, kCarLevel, level);
    SetPropertyOf(car, kCarGasoline, gasoline);
}

void StageAnswers::SetCars(std::map<int16_t, Properties> cars) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cars = std::move(cars);
}

std::map<int16_t, StageAnswers::Properties> StageAnswers::GetCars() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Cars;
}

void StageAnswers::SetFuelByGrade(std::map<int32_t, int32_t> fuel) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FuelByGrade = std::move(fuel);
}

void StageAnswers::SetFuelPerRace(int32_t fuel) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_FuelPerRace = fuel;
}

void StageAnswers::SetCurrentStage(int32_t stageNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CurrentStage = stageNo;
}

void StageAnswers::SetLeastRaceTime(int32_t milliseconds) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LeastRaceTime = milliseconds;
}

void StageAnswers::SetAnswer(StageKind kind, std::vector<uint8_t> body) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[kind] = std::move(body);
}

uint32_t StageAnswers::RequestId(StageKind kind) { return StageShapeOf(kind).id; }

std::optional<std::vector<uint8_t>> StageAnswers::AnswerBody(uint32_t id, const std::vector<uint8_t>& body) {
    const StageShape* shape = StageShapeOf(id);
    if (shape == nullptr)
        return std::nullopt;
    Request request;
    request.kind = shape->kind;
    std::lock_guard<std::mutex> lock(m_Mutex);
    int16_t result = kMismatch;
    if (!DecodeRequest(body, *shape, request))
        request.fault = "undecodable body";
    else if (const Keys keys = KeysOf(request.header); keys != shape->keys && keys != shape->otherKeys)
        request.fault = "header out of order";
    else if (shape->layout != Layout::kGame && KeysOf(request.money) != kMoneyKeys)
        request.fault = "money record out of order";
    else
        result = Check(request);
    if (result == kMismatch && request.fault.empty())
        request.fault = "the client's word differs from the player held";
    request.answered = result;
    m_Requests.push_back(request);
    if (result == kSuccess) {
        Apply(request);
        const auto handed = m_Answers.find(request.kind);
        if (handed != m_Answers.end())
            return handed->second;
    }
    return Build(request, result);
}

int16_t StageAnswers::Check(Request& request) const {
    const StageShape& shape = StageShapeOf(request.kind);
    if (shape.layout != Layout::kGame) {
        for (size_t i = 0; i < kMoneyKeys.size(); ++i) {
            if (request.money[i].second != m_Balances[i])
                return kMismatch;
        }
    }
    if (IsStart(request.kind))
        return CheckStart(request);
    if (IsFinish(request.kind))
        return CheckFinish(request);
    return kSuccess;
}

int16_t StageAnswers::CheckStart(Request& request) const {
    const bool own = request.rentPlayerNo == 0;
    if (own != HasProperty(request.header, kCarGasoline) || request.rentPlayerNo < 0)
        return kMismatch;
    if (!IsMission(request.kind) && ValueOf(request.header, kStageNo) != m_CurrentStage)
        return kMismatch;
    if (!own)
        return kSuccess;
    const auto carNo = static_cast<int16_t>(ValueOf(request.header, kCarNo));
    const auto car = m_Cars.find(carNo);
    if (car == m_Cars.end() || ValueOf(car->second, kCarLevel) != ValueOf(request.header, kCarLevel) ||
        ValueOf(car->second, kCarGasoline) != ValueOf(request.header, kCarGasoline))
        return kMismatch;
    if (!IsMission(request.kind) && ValueOf(car->second, kCarGasoline) < FuelOf(carNo)) {
        request.fault = "no fuel for the race";
        return kMismatch;
    }
    return kSuccess;
}

int16_t StageAnswers::CheckFinish(const Request& request) const {
    const Properties& header = request.header;
    if (!m_Started || m_Started->mission != IsMission(request.kind) ||
        ValueOf(header, kServerKey) != m_Started->serverKey ||
        ValueOf(header, IsMission(request.kind) ? kMissionNo : kStageNo) != m_Started->place ||
        ValueOf(header, kRaceNo) != m_Started->raceNo || ValueOf(header, kCarNo) != m_Started->carNo)
        return kMismatch;
    // A time below the least the race allows, or the saturated one of a clock that ran wrong.
    const int32_t time = ValueOf(header, kRaceTime);
    if (time < m_LeastRaceTime || time == INT32_MAX || ValueOf(header, kRaceLap) < 0 ||
        ValueOf(header, kRacePosition) < 1)
        return kMismatch;
    if (!IsMission(request.kind) && ValueOf(header, kClientVer) != kClientVersion)
        return kMismatch;
    return kSuccess;
}

void StageAnswers::Apply(const Request& request) {
    const Properties& header = request.header;
    if (request.kind == StageKind::kStageNewOpen) {
        m_CurrentStage = ValueOf(header, kStageNo);
        m_CompleteRaces.clear();
    }
    if (IsStart(request.kind)) {
        const int32_t carNo = ValueOf(header, kCarNo);
        if (request.rentPlayerNo == 0 && !IsMission(request.kind)) {
            Properties& car = m_Cars[static_cast<int16_t>(carNo)];
            SetPropertyOf(car, kCarGasoline, ValueOf(car, kCarGasoline) - FuelOf(static_cast<int16_t>(carNo)));
        }
        m_Started = Started{IsMission(request.kind), m_NextServerKey++,
                            ValueOf(header, IsMission(request.kind) ? kMissionNo : kStageNo),
                            ValueOf(header, kRaceNo), carNo};
    }
    if (IsFinish(request.kind)) {
        if (!IsMission(request.kind))
            m_CompleteRaces[ValueOf(header, kRaceNo)] = 1;
        m_Started.reset();
    }
    if (request.kind == StageKind::kStageRaceReset)
        m_CompleteRaces.erase(ValueOf(header, kRaceNo));
}

std::vector<uint8_t> StageAnswers::Build(const Request& request, int16_t result) const {
    BodyWriter writer;
    writer.Put(result);
    Properties header;
    if (result == kSuccess && IsStart(request.kind) && m_Started)
        header.push_back({kServerKey, m_Started->serverKey});
    if (result == kSuccess && IsFinish(request.kind))
        header.push_back({kRaceComplete, 1});
    PutProperties(writer, header);
    const int16_t carNo = static_cast<int16_t>(ValueOf(request.header, kCarNo));
    for (const char* field = StageShapeOf(request.kind).fields; *field != '\0'; ++field) {
        switch (*field) {
        case 'M': {
            Properties money;
            for (size_t i = 0; result == kSuccess && i < kMoneyKeys.size(); ++i)
                money.push_back({kMoneyKeys[i], m_Balances[i]});
            PutProperties(writer, money);
            break;
        }
        case 'C': {
            const auto car = m_Cars.find(carNo);
            if (result != kSuccess || car == m_Cars.end()) {
                writer.Put(uint32_t{0});
                break;
            }
            PutProperties(writer.Put(uint32_t{1}).Put(carNo), car->second);
            break;
        }
        case 'G':
            writer.Put(static_cast<uint32_t>(result == kSuccess ? request.gameItems.size() : 0));
            for (size_t i = 0; result == kSuccess && i < request.gameItems.size(); ++i)
                writer.Put(request.gameItems[i]);
            break;
        case 'U': {
            Properties stage;
            if (result == kSuccess)
                stage.push_back({kCurrentStage, m_CurrentStage});
            PutProperties(writer, stage);
            writer.Put(static_cast<uint32_t>(result == kSuccess ? m_CompleteRaces.size() : 0));
            for (auto race = m_CompleteRaces.begin(); result == kSuccess && race != m_CompleteRaces.end(); ++race)
                PutProperties(writer.Put(static_cast<int16_t>(race->first)), {{kRaceComplete, race->second}});
            break;
        }
        case 'R':  // the player's rank, then no rows
            writer.Put(int32_t{0}).Put(uint32_t{0});
            break;
        case 'I':  // properties, texts, items
            writer.Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0});
            break;
        case 'N':  // properties, races, start grids, conditions
            writer.Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0}).Put(uint32_t{0});
            break;
        case 'P':  // properties, races
            writer.Put(uint32_t{0}).Put(uint32_t{0});
            break;
        default:
            writer.Put(uint32_t{0});
            break;
        }
    }
    return writer.Take();
}

std::vector<StageAnswers::Request> StageAnswers::GetRequests() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

int32_t StageAnswers::GetCarGasoline(int16_t carNo) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto car = m_Cars.find(carNo);
    return car != m_Cars.end() ? ValueOf(car->second, kCarGasoline) : 0;
}

int32_t StageAnswers::FuelOf(int16_t carNo) const {
    const auto fuel = m_FuelByGrade.find(carNo / 1000);
    return fuel != m_FuelByGrade.end() ? fuel->second : m_FuelPerRace;
}

} // namespace Orvex
