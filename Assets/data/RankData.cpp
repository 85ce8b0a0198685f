// Assets/data/RankData.cpp
#include "Assets/data/RankData.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/GameDataFormatter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/AuthExchange.h"
#include "OrvexEngine/Api/Object.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <charconv>
#include <filesystem>

namespace Game {
namespace {

constexpr const char* kFileNames[] = {
    RankData::leagueRankFileName, RankData::leagueRankForMainFileName, RankData::amateurLeagueRankFileName,
    RankData::amateurLeagueRankForMainFileName, RankData::cupClassRankfileName, RankData::cupClassRankInTrackfileName,
    RankData::expertCupClassRankfileName, RankData::expertCupClassRankInTrackfileName,
    RankData::leagueRaceRankFileName, RankData::amateurLeagueRaceRankFileName, RankData::clanDataFileName,
    RankData::crewDataFileName, RankData::mainMenuButtonNewDataFileName, RankData::toolTipShowFileName,
    RankData::leagueClassShowFileName, RankData::missionIsNewTrackFileName, RankData::clientErrorCountFileName,
    RankData::isEvaluatedFileName, RankData::mainLeagueRewardIconFileName,
    RankData::isCupT1ClosedPopupShownFileName, RankData::cupPointOldDataFileName, RankData::practiceDataFileName,
};

bool IsAuthCode(int16_t code) { return code >= 10011 && code <= 10013; }
bool IsLobbyCode(int16_t code) { return code >= 10021 && code <= 10025; }

// The server address of the link a code reports, empty while no connector or address exists.
std::string LinkAddress(int16_t code) {
    AuthConnector* auth = AuthConnector::GetInstance();
    if (auth == nullptr || !OrvexEngine::Object(auth))
        return std::string();
    if (IsAuthCode(code))
        return auth->GetAuthIP() != nullptr ? Orvex::ManagedStringToUTF8(auth->GetAuthIP()) : std::string();
    return auth->Exchange().lobbyIp.value_or(std::string());
}

std::string Detail(int16_t code, const std::string& url, const std::string& errorStr) {
    if (IsAuthCode(code) || IsLobbyCode(code))
        return LinkAddress(code);
    if (code == 10031 || code == 10032)
        return url + ", " + errorStr;
    return std::string();
}

// The registry's counter answered by the store.
class StoreNetworkErrorCounter final : public INetworkErrorCounter {
public:
    void CountNetworkError(int16_t code, const std::string& url, const std::string& errorStr) override {
        RankData::get_instance()->CountNetworkError(code, url, errorStr);
    }
    int32_t GetCount(int16_t code) const override {
        int32_t total = 0;
        if (const TextMap<int32_t>* details = RankData::get_instance()->get_NetworkError().dicError.Find(
                std::to_string(code))) {
            for (const auto& [detail, count] : *details)
                total += count;
        }
        return total;
    }
    NetworkErrorTable NetworkError() const override {
        NetworkErrorTable table;
        for (const auto& [code, details] : RankData::get_instance()->get_NetworkError().dicError) {
            for (const auto& [detail, count] : details)
                table[code][detail] = count;
        }
        return table;
    }
    void ClearNetworkError() override { RankData::get_instance()->ClearNetworkError(); }
    void Reset() override { RankData::get_instance()->ClearNetworkError(); }
};

StoreNetworkErrorCounter g_Counter;

bool IsCounterInstalled() {
    return Orvex::FindModuleInterface<INetworkErrorCounter>() == &g_Counter;
}
bool IsRaceManagerInstalled() {
    return Orvex::FindModuleInterface<IRaceManager>() != nullptr;
}
const Orvex::ModuleDoor kDoors[] = {{"the network-error counter (INetworkErrorCounter)", &IsCounterInstalled},
                                    {"the race manager's current race (IRaceManager)", &IsRaceManagerInstalled}};
const Orvex::ModuleAreaDoors kArea{"the client data store", kDoors};

} // namespace

const std::span<const char* const> RankData::kRecordFileNames{kFileNames};

std::unique_ptr<RankData>& RankData::Slot() {
    static std::unique_ptr<RankData> instance;
    return instance;
}

RankData* RankData::get_instance() {
    std::unique_ptr<RankData>& slot = Slot();
    if (slot == nullptr)
        slot.reset(new RankData());
    return slot.get();
}

RankData::RankData() {
    LoadOrDefault(leagueRankFileName, leagueRankData);
    LoadOrDefault(leagueRaceRankFileName, leagueRaceRankData);
    LoadOrDefault(amateurLeagueRankFileName, amateurLeagueRankData);
    LoadOrDefault(amateurLeagueRaceRankFileName, amateurLeagueRaceRankData);
    LoadOrDefault(leagueRankForMainFileName, leagueRankDataForMain);
    LoadOrDefault(amateurLeagueRankForMainFileName, amateurLeagueRankDataForMain);
    LoadOrDefault(cupClassRankfileName, cupClassRank);
    LoadOrDefault(cupClassRankInTrackfileName, cupClassRankInTrack);
    LoadOrDefault(expertCupClassRankfileName, expertCupClassRank);
    LoadOrDefault(expertCupClassRankInTrackfileName, expertCupClassRankInTrack);
    LoadOrDefault(clanDataFileName, clanData);
    LoadOrDefault(crewDataFileName, crewData);
    LoadOrDefault(mainMenuButtonNewDataFileName, mainMenuButtonNewData);
    LoadOrDefault(toolTipShowFileName, toolTipData);
    LoadOrDefault(leagueClassShowFileName, leagueClassShow);
    LoadOrDefault(missionIsNewTrackFileName, missionIsNewTrack);
    LoadOrDefault(clientErrorCountFileName, clientNetworkError);
    LoadOrDefault(isEvaluatedFileName, isEvaluated);
    LoadOrDefault(mainLeagueRewardIconFileName, mainLeagueRewardIcon);
    LoadOrDefault(isCupT1ClosedPopupShownFileName, isCupT1ClosedPopupShown);
    LoadOrDefault(cupPointOldDataFileName, cupPointOldData);
}

template <typename T>
void RankData::Load(const char* fileName, std::shared_ptr<T>& member) {
    using Outcome = GameDataFormatter::ReadOutcome;
    Outcome outcome = Outcome::kMissing;
    member = GameDataFormatter::DeSerialize<T>(fileName, &outcome);
    if (outcome == Outcome::kTooLarge)
        Keep(fileName, "was refused for its size");
    else if (outcome == Outcome::kUnreadable)
        Keep(fileName, "cannot be read");
    else if (outcome == Outcome::kDamaged || outcome == Outcome::kReadPartly)
        m_Damaged.insert(fileName);
}

void RankData::Keep(const std::string& fileName, const char* reason) {
    m_Kept[fileName] = reason;
}

bool RankData::SetAside(const std::string& fileName) {
    m_Damaged.erase(fileName);
    const char* refusal = nullptr;
    if (GameDataFormatter::SetAside(fileName, "RankData", refusal))
        return true;
    Keep(fileName, refusal);
    return false;
}

template <typename T>
void RankData::LoadOrDefault(const char* fileName, std::shared_ptr<T>& member) {
    Load(fileName, member);
    if (member == nullptr)
        member = std::make_shared<T>();
}

template <typename T>
bool RankData::Save(const char* fileName, const std::shared_ptr<T>& member) {
    if (m_Damaged.count(fileName) != 0)
        SetAside(fileName);
    if (const auto kept = m_Kept.find(fileName); kept != m_Kept.end()) {
        if (m_KeptReported.insert(fileName).second)
            GameDataFormatter::Report(std::string("RankData: ") + fileName + " " + kept->second +
                                        " and is kept; its changes stay in memory");
        return false;
    }
    if (member == nullptr)
        return GameDataFormatter::WriteText(fileName, "null");
    return GameDataFormatter::Serialize(fileName, *member);
}

// The header's inline loads and saves of each record are called from other sources, which see only
// the declarations: every record kept is instantiated here.
#define ORVEX_INSTANTIATE_RANK_RECORD(Record)                                                                \
    template void RankData::Load(const char*, std::shared_ptr<Record>&);                                     \
    template bool RankData::Save(const char*, const std::shared_ptr<Record>&);

ORVEX_INSTANTIATE_RANK_RECORD(LeagueRankData)
ORVEX_INSTANTIATE_RANK_RECORD(AmateurLeagueRankData)
ORVEX_INSTANTIATE_RANK_RECORD(CupClassRank)
ORVEX_INSTANTIATE_RANK_RECORD(LeagueRaceRankData)
ORVEX_INSTANTIATE_RANK_RECORD(AmateurLeagueRaceRankData)
ORVEX_INSTANTIATE_RANK_RECORD(ClanData)
ORVEX_INSTANTIATE_RANK_RECORD(CrewData)
ORVEX_INSTANTIATE_RANK_RECORD(MainMenuButtonNewData)
ORVEX_INSTANTIATE_RANK_RECORD(ToolTipShow)
ORVEX_INSTANTIATE_RANK_RECORD(LeagueClassShow)
ORVEX_INSTANTIATE_RANK_RECORD(MissionIsNewTrack)
ORVEX_INSTANTIATE_RANK_RECORD(ClientNetworkError)
ORVEX_INSTANTIATE_RANK_RECORD(IsEvaluated)
ORVEX_INSTANTIATE_RANK_RECORD(MainLeagueRewardIcon)
ORVEX_INSTANTIATE_RANK_RECORD(IsCupT1ClosedPopupShown)
ORVEX_INSTANTIATE_RANK_RECORD(CupPointOldData)
ORVEX_INSTANTIATE_RANK_RECORD(PracticeData)

#undef ORVEX_INSTANTIATE_RANK_RECORD

void RankData::InitLocalClasses() {
    leagueRankData.reset();
    leagueRankDataForMain.reset();
    amateurLeagueRankData.reset();
    amateurLeagueRankDataForMain.reset();
    cupClassRank.reset();
    cupClassRankInTrack.reset();
    expertCupClassRank.reset();
    expertCupClassRankInTrack.reset();
    leagueRaceRankData.reset();
    amateurLeagueRaceRankData.reset();
    clanData.reset();
    crewData.reset();
    mainMenuButtonNewData.reset();
    toolTipData.reset();
    leagueClassShow.reset();
    missionIsNewTrack.reset();
    clientNetworkError.reset();
    isEvaluated.reset();
    mainLeagueRewardIcon.reset();
    isCupT1ClosedPopupShown.reset();
    cupPointOldData.reset();
    practiceData.reset();
    // The store ends here; this object goes with the slot.
    Slot().reset();
}

void RankData::Deletefile(const std::string& fileName) {
    std::error_code error;
    std::filesystem::remove(m_path + "/" + fileName, error);
}

// The damaged copies hold the player's values too, and one left behind would keep the next damaged
// file from being set aside.
void RankData::DeleteAllFiles() {
    for (const char* name : kFileNames) {
        Deletefile(name);
        Deletefile(std::string(name) + ".damaged");
    }
}

bool RankData::CountNetworkError(int16_t errorCode, const std::string& url, const std::string& errorStr) {
    std::lock_guard<std::recursive_mutex> lock(m_ErrorMutex);
    const std::string detail = Detail(errorCode, url, errorStr);
    const std::string code = std::to_string(errorCode);
    if (TextMap<int32_t>* details = clientNetworkError->dicError.Find(code)) {
        if (int32_t* count = details->Find(detail))
            ++*count;
        else
            details->Set(detail, 1);
    } else {
        TextMap<int32_t> made;
        made.Set(detail, 1);
        clientNetworkError->dicError.Set(code, std::move(made));
    }
    return SerializeClientNetworkErrorData();
}

void RankData::ClearNetworkError() {
    std::lock_guard<std::recursive_mutex> lock(m_ErrorMutex);
    Deletefile(clientErrorCountFileName);
    clientNetworkError->dicError = TextMap<TextMap<int32_t>>();
}

bool RankData::IsToolTipShow(TIP tip) const {
    for (TIP shown : toolTipData->tipHash) {
        if (shown == tip)
            return true;
    }
    return false;
}

bool RankData::SetToolTipShow(TIP tip) {
    toolTipData->tipHash.push_back(tip);
    return SerializeToolTipData();
}

bool RankData::SetRecentLeagueNo(int32_t no) {
    mainMenuButtonNewData->recentLeagueNo = no;
    return SerializeMainMenuButtonNewData();
}

bool RankData::IsLeagueButtonNew(int32_t no) const { return mainMenuButtonNewData->recentLeagueNo < no; }

bool RankData::SetRecentClanMissionNo(int32_t no) {
    mainMenuButtonNewData->recentClanMissionNo = no;
    return SerializeMainMenuButtonNewData();
}

bool RankData::IsClanMissionButtonNew(int32_t no) const { return mainMenuButtonNewData->recentClanMissionNo < no; }

bool RankData::SetRecentCupNo(int32_t classNo, int32_t cupNo) {
    const std::string key = std::to_string(classNo);
    mainMenuButtonNewData->recentCupNoTable.Remove(key);
    mainMenuButtonNewData->recentCupNoTable.Set(key, std::to_string(cupNo));
    return SerializeMainMenuButtonNewData();
}

bool RankData::IsCupButtonNew(int32_t classNo, int32_t cupNo) const {
    const std::string* stored = mainMenuButtonNewData->recentCupNoTable.Find(std::to_string(classNo));
    if (stored == nullptr)
        return true;
    int32_t value = 0;
    const char* end = stored->data() + stored->size();
    const auto [next, error] = std::from_chars(stored->data(), end, value);
    if (error != std::errc() || next != end || stored->empty())
        return true;
    return value < cupNo;
}

void RankData::UpdateMissionIsNewTrackTable(std::span<const int16_t> trackNumbers) {
    if (missionIsNewTrack == nullptr)
        return;
    for (int16_t track : trackNumbers) {
        const std::string key = std::to_string(track);
        if (missionIsNewTrack->trackTable.Find(key) == nullptr)
            missionIsNewTrack->trackTable.Set(key, true);
    }
}

bool RankData::SetMissionIsNewTrackTable(int32_t trackNo) {
    const std::string key = std::to_string(trackNo);
    missionIsNewTrack->trackTable.Remove(key);
    missionIsNewTrack->trackTable.Set(key, false);
    return SerializeMissionIsNewTrackData();
}

bool RankData::GetMissionIsNewTrackTable(int32_t trackNo) const {
    if (missionIsNewTrack == nullptr)
        return false;
    const bool* flag = missionIsNewTrack->trackTable.Find(std::to_string(trackNo));
    return flag != nullptr && *flag;
}

bool RankData::set_ClanMemberLastVisitedTime(int32_t value) {
    clanData->clanMemberLastVisitedTime = value;
    return SerializeClanData();
}

bool RankData::ResetClanData() {
    clanData->clanMatchSeason = 0;
    clanData->clanMemberLastVisitedTime = 0;
    return SerializeClanData();
}

bool RankData::IsClanResultShow(int32_t matchSeason) {
    if (clanData->clanMatchSeason >= matchSeason)
        return true;
    clanData->clanMatchSeason = matchSeason;
    SerializeClanData();
    return false;
}

bool RankData::SetOldPlayerALLCrewInfo(std::span<const int16_t> crewKeys) {
    crewData->playerCrewList.clear();
    return SetOldPlayerCrewInfo(crewKeys);
}

bool RankData::SetOldPlayerCrewInfo(std::span<const int16_t> crewKeys) {
    crewData->playerCrewList.insert(crewData->playerCrewList.end(), crewKeys.begin(), crewKeys.end());
    return SerializeCrewData();
}

bool RankData::SetCupPointOldData(int32_t newLv, int32_t newPoint) {
    cupPointOldData->oldPoint = newPoint;
    cupPointOldData->oldLv = newLv;
    return SerializeCupPointOldData();
}

bool RankData::IsT1ClosedPopupShown() {
    const bool shown = isCupT1ClosedPopupShown->isShown;
    isCupT1ClosedPopupShown->isShown = true;
    SerializeIsCupT1ClosedPopupShownData();
    return shown;
}

void RankData::GetIsEvaluatedValue(bool& isEval, bool& isDone) const {
    isEval = isEvaluated->isEval;
    isDone = isEvaluated->isDone;
}

bool RankData::SetIsEvaluatedValue(bool isEval, bool isDone) {
    isEvaluated->isEval = isEval;
    isEvaluated->isDone = isDone;
    return SerializeIsEvaluatedData();
}

bool RankData::GetEnterStamp(int32_t timeIndex) const {
    const std::vector<bool>& stamps = mainLeagueRewardIcon->enterStamp;
    if (timeIndex < 0 || static_cast<size_t>(timeIndex) >= stamps.size())
        return true;
    return stamps[static_cast<size_t>(timeIndex)];
}

bool RankData::SetEnterStamp(int32_t timeIndex) {
    std::vector<bool>& stamps = mainLeagueRewardIcon->enterStamp;
    if (timeIndex < 0 || static_cast<size_t>(timeIndex) >= stamps.size() || stamps[static_cast<size_t>(timeIndex)])
        return true;
    stamps[static_cast<size_t>(timeIndex)] = true;
    return SerializeMainLeagueRewardIconData();
}

bool RankData::ResetEnterStamp() {
    std::vector<bool>& stamps = mainLeagueRewardIcon->enterStamp;
    std::fill(stamps.begin(), stamps.end(), false);
    return SerializeMainLeagueRewardIconData();
}

bool RankData::IsShowLeagueClass(int32_t leagueNo) {
    if (leagueClassShow->leagueNo == leagueNo && leagueClassShow->playerID == AuthConnector::playerID)
        return true;
    leagueClassShow->leagueNo = leagueNo;
    leagueClassShow->playerID = AuthConnector::playerID;
    SerializeLeagueClassShowData();
    return false;
}

void RankData::InstallNetworkErrorCounter() {
    Orvex::InstallModuleInterface<INetworkErrorCounter>(&g_Counter);
}

void RankData::UninstallNetworkErrorCounter() {
    if (IsCounterInstalled())
        Orvex::InstallModuleInterface<INetworkErrorCounter>(nullptr);
}

const Orvex::ModuleAreaDoors& RankData::GetDoors() {
    return kArea;
}

} // namespace Game
