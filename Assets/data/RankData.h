// Assets/data/RankData.h
#pragma once
// The local record store: the one owner of the client's 22 record files, read when the store is
// made and each written again by the operation that changes its record.
#include "Assets/data/RecordClasses.h"
#include "Assets/net/Common/NetworkErrorCounter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Orvex {
struct ModuleAreaDoors;
}

namespace brask::protocol {
class game_track_info;
class player_crew_info;
class player_league_race_rank_table_info;
} // namespace brask::protocol

namespace Game {

class RankData {
public:
    // The folder of the record files, without a trailing separator; the store's start-up sets it to
    // the persistent data path.
    inline static std::string m_path;

    static constexpr const char* leagueRankFileName = "LeagueRank.mv";
    static constexpr const char* leagueRankForMainFileName = "LeagueRankForMain.mv";
    static constexpr const char* amateurLeagueRankFileName = "AmateurLeagueRank.mv";
    static constexpr const char* amateurLeagueRankForMainFileName = "AmateurLeagueRankForMain.mv";
    static constexpr const char* cupClassRankfileName = "CupClassRank.mv";
    static constexpr const char* cupClassRankInTrackfileName = "CupClassRankIntrack.mv";
    static constexpr const char* expertCupClassRankfileName = "ExpertCupClassRank.mv";
    static constexpr const char* expertCupClassRankInTrackfileName = "ExpertCupClassRankIntrack.mv";
    static constexpr const char* leagueRaceRankFileName = "LeagueRaceRank.mv";
    static constexpr const char* amateurLeagueRaceRankFileName = "AmateurLeagueRaceRank.mv";
    static constexpr const char* clanDataFileName = "ClanData.mv";
    static constexpr const char* crewDataFileName = "CrewData.mv";
    static constexpr const char* mainMenuButtonNewDataFileName = "MainMenuButtonNewData.mv";
    static constexpr const char* toolTipShowFileName = "toolTipShow.mv";
    static constexpr const char* leagueClassShowFileName = "LeagueClassShow.mv";
    static constexpr const char* missionIsNewTrackFileName = "missionIsNewTack.mv";
    static constexpr const char* clientErrorCountFileName = "ClientErrorCount.mv";
    static constexpr const char* isEvaluatedFileName = "IsEvaluated.mv";
    static constexpr const char* mainLeagueRewardIconFileName = "MainLeagueRewardIcon.mv";
    static constexpr const char* isCupT1ClosedPopupShownFileName = "IsCupT1ClosedPopupShownFileName.mv";
    static constexpr const char* cupPointOldDataFileName = "CupPointOldData.mv";
    static constexpr const char* practiceDataFileName = "practiceData.mv";
    static const std::span<const char* const> kRecordFileNames;

    // Made on first use from the record files.
    static RankData* get_instance();
    // Drops the records and the instance; the next get_instance reads the files again.
    void InitLocalClasses();
    // Deletes the 22 record files; ghost files stay.
    static void DeleteAllFiles();

    // The records, each owned by the store.
    std::shared_ptr<LeagueRankData> leagueRankData;
    std::shared_ptr<LeagueRankData> leagueRankDataForMain;
    std::shared_ptr<AmateurLeagueRankData> amateurLeagueRankData;
    std::shared_ptr<AmateurLeagueRankData> amateurLeagueRankDataForMain;
    std::shared_ptr<CupClassRank> cupClassRank;
    std::shared_ptr<CupClassRank> cupClassRankInTrack;
    std::shared_ptr<CupClassRank> expertCupClassRank;
    std::shared_ptr<CupClassRank> expertCupClassRankInTrack;
    std::shared_ptr<LeagueRaceRankData> leagueRaceRankData;
    std::shared_ptr<AmateurLeagueRaceRankData> amateurLeagueRaceRankData;
    std::shared_ptr<ClanData> clanData;
    std::shared_ptr<CrewData> crewData;
    std::shared_ptr<MainMenuButtonNewData> mainMenuButtonNewData;
    std::shared_ptr<ToolTipShow> toolTipData;
    std::shared_ptr<LeagueClassShow> leagueClassShow;
    std::shared_ptr<MissionIsNewTrack> missionIsNewTrack;
    std::shared_ptr<ClientNetworkError> clientNetworkError;
    std::shared_ptr<IsEvaluated> isEvaluated;
    std::shared_ptr<MainLeagueRewardIcon> mainLeagueRewardIcon;
    std::shared_ptr<IsCupT1ClosedPopupShown> isCupT1ClosedPopupShown;
    std::shared_ptr<CupPointOldData> cupPointOldData;
    std::shared_ptr<PracticeData> practiceData;

    // Loads set the member(s) to the file's record, null when there is none; saves answer whether
    // the file now holds the record (a failed write keeps the old file and the change in memory).
    void DeSerializeLeagueRank() { Load(leagueRankFileName, leagueRankData); }
    bool SerializeLeagueRank() { return Save(leagueRankFileName, leagueRankData); }
    void DeSerializeLeagueRankForMain() { Load(leagueRankForMainFileName, leagueRankDataForMain); }
    bool SerializeLeagueRankForMain() { return Save(leagueRankForMainFileName, leagueRankDataForMain); }
    void DeSerializeAmateurLeagueRank() { Load(amateurLeagueRankFileName, amateurLeagueRankData); }
    bool SerializeAmateurLeagueRank() { return Save(amateurLeagueRankFileName, amateurLeagueRankData); }
    void DeSerializeAmateurLeagueRankForMain() { Load(amateurLeagueRankForMainFileName, amateurLeagueRankDataForMain); }
    bool SerializeAmateurLeagueRankForMain() {
        return Save(amateurLeagueRankForMainFileName, amateurLeagueRankDataForMain);
    }
    void DeSerializeCupClassRank() {
        Load(cupClassRankfileName, cupClassRank);
        Load(cupClassRankInTrackfileName, cupClassRankInTrack);
    }
    bool SerializeCupClassRank() {
        const bool plain = Save(cupClassRankfileName, cupClassRank);
        return Save(cupClassRankInTrackfileName, cupClassRankInTrack) && plain;
    }
    void DeSerializeExpertCupClassRank() {
        Load(expertCupClassRankfileName, expertCupClassRank);
        Load(expertCupClassRankInTrackfileName, expertCupClassRankInTrack);
    }
    bool SerializeExpertCupClassRank() {
        const bool plain = Save(expertCupClassRankfileName, expertCupClassRank);
        return Save(expertCupClassRankInTrackfileName, expertCupClassRankInTrack) && plain;
    }
    void DeSerializeLeagueRaceRank() { Load(leagueRaceRankFileName, leagueRaceRankData); }
    bool SerializeLeagueRaceRank() { return Save(leagueRaceRankFileName, leagueRaceRankData); }
    void DeSerializeAmateurLeagueRaceRank() { Load(amateurLeagueRaceRankFileName, amateurLeagueRaceRankData); }
    bool SerializeAmateurLeagueRaceRank() { return Save(amateurLeagueRaceRankFileName, amateurLeagueRaceRankData); }
    void DeSerializeClanData() { Load(clanDataFileName, clanData); }
    bool SerializeClanData() { return Save(clanDataFileName, clanData); }
    void DeSerializeCrewData() { Load(crewDataFileName, crewData); }
    bool SerializeCrewData() { return Save(crewDataFileName, crewData); }
    void DeSerializeMainMenuButtonNewData() { Load(mainMenuButtonNewDataFileName, mainMenuButtonNewData); }
    bool SerializeMainMenuButtonNewData() { return Save(mainMenuButtonNewDataFileName, mainMenuButtonNewData); }
    void DeSerializeToolTipData() { Load(toolTipShowFileName, toolTipData); }
    bool SerializeToolTipData() { return Save(toolTipShowFileName, toolTipData); }
    void DeSerializeLeagueClassShowData() { Load(leagueClassShowFileName, leagueClassShow); }
    bool SerializeLeagueClassShowData() { return Save(leagueClassShowFileName, leagueClassShow); }
    void DeSerializeMissionIsNewTrackData() { Load(missionIsNewTrackFileName, missionIsNewTrack); }
    bool SerializeMissionIsNewTrackData() { return Save(missionIsNewTrackFileName, missionIsNewTrack); }
    void DeSerializeClientNetworkErrorData() { Load(clientErrorCountFileName, clientNetworkError); }
    bool SerializeClientNetworkErrorData() { return Save(clientErrorCountFileName, clientNetworkError); }
    void DeSerializeIsEvaluatedData() { Load(isEvaluatedFileName, isEvaluated); }
    bool SerializeIsEvaluatedData() { return Save(isEvaluatedFileName, isEvaluated); }
    void DeSerializeMainLeagueRewardIconData() { Load(mainLeagueRewardIconFileName, mainLeagueRewardIcon); }
    bool SerializeMainLeagueRewardIconData() { return Save(mainLeagueRewardIconFileName, mainLeagueRewardIcon); }
    void DeSerializeIsCupT1ClosedPopupShownData() { Load(isCupT1ClosedPopupShownFileName, isCupT1ClosedPopupShown); }
    bool SerializeIsCupT1ClosedPopupShownData() {
        return Save(isCupT1ClosedPopupShownFileName, isCupT1ClosedPopupShown);
    }
    void DeSerializeCupPointOldData() { Load(cupPointOldDataFileName, cupPointOldData); }
    bool SerializeCupPointOldData() { return Save(cupPointOldDataFileName, cupPointOldData); }
    void DeSerializePracticeData() { Load(practiceDataFileName, practiceData); }
    bool SerializePracticeData() { return Save(practiceDataFileName, practiceData); }

    // Client marks and counters. Operations that change a mark save its record before they return
    // and answer whether the file now holds it.
    bool CountNetworkError(int16_t errorCode, const std::string& url, const std::string& errorStr);
    ClientNetworkError& get_NetworkError() { return *clientNetworkError; }
    void ClearNetworkError();
    bool IsToolTipShow(TIP tip) const;
    bool SetToolTipShow(TIP tip);
    bool SetRecentLeagueNo(int32_t no);
    bool IsLeagueButtonNew(int32_t no) const;
    bool SetRecentClanMissionNo(int32_t no);
    bool IsClanMissionButtonNew(int32_t no) const;
    bool SetRecentCupNo(int32_t classNo, int32_t cupNo);
    // A stored cup text that is no decimal int counts as older than any cup.
    bool IsCupButtonNew(int32_t classNo, int32_t cupNo) const;
    // Not saved: the new entries reach the file with the next SetMissionIsNewTrackTable.
    void UpdateMissionIsNewTrackTable(std::span<const int16_t> trackNumbers);
    bool SetMissionIsNewTrackTable(int32_t trackNo);
    bool GetMissionIsNewTrackTable(int32_t trackNo) const;
    int32_t get_LastestClanMatchSeason() const { return clanData->clanMatchSeason; }
    int32_t get_ClanMemberLastVisitedTime() const { return clanData->clanMemberLastVisitedTime; }
    bool set_ClanMemberLastVisitedTime(int32_t value);
    bool ResetClanData();
    bool IsClanResultShow(int32_t matchSeason);
    bool SetOldPlayerALLCrewInfo(std::span<const int16_t> crewKeys);
    bool SetOldPlayerCrewInfo(std::span<const int16_t> crewKeys);
    std::vector<int16_t>& GetOldPlayerCrewList() { return crewData->playerCrewList; }
    int32_t CupOldPoint() const { return cupPointOldData->oldPoint; }
    int32_t CupOldPointLv() const { return cupPointOldData->oldLv; }
    bool SetCupPointOldData(int32_t newLv, int32_t newPoint);
    // The earlier flag; saves on every call.
    bool IsT1ClosedPopupShown();
    void GetIsEvaluatedValue(bool& isEval, bool& isDone) const;
    bool SetIsEvaluatedValue(bool isEval, bool isDone);
    bool GetEnterStamp(int32_t timeIndex) const;
    bool SetEnterStamp(int32_t timeIndex);
    bool ResetEnterStamp();
    bool IsShowLeagueClass(int32_t leagueNo);

    // Rank-change marks: the last values a ranking screen showed per player, compared with the
    // current ones and replaced by them, in memory only; the screens save the records they mean to
    // keep. A negative league, class or cup reports the current values as the last ones.
    void LeagueRank(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentRank, int32_t currentPoint,
                    int32_t& lastRank, int32_t& lastPoint);
    void AmateurLeagueRank(int64_t playerId, int32_t currentRank, int32_t currentPoint, int32_t& lastRank,
                           int32_t& lastPoint);
    void LeagueRankForMain(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                           int32_t currentPoint, int32_t& lastRank, int32_t& lastPoint);
    void AmateurLeagueRankForMain(int64_t playerId, int32_t currentPoint, int32_t& lastPoint);
    bool IsPointChangedForMain(int32_t leagueNo, int32_t classNo, int64_t playerId, int32_t currentPoint);
    // False the first time only.
    bool IsFirstClassShow();
    void LeagueRaceLastRank(int32_t leagueNo, int32_t classNo, int16_t raceNo, int64_t playerId, int32_t currentRank,
                            int32_t raceTime, const brask::protocol::player_league_race_rank_table_info& race_rank_table,
                            int32_t& lastRank);
    void AmateurLeagueRaceLastRank(int16_t raceNo, int64_t playerId, int32_t currentRank, int32_t raceTime,
                                   const brask::protocol::player_league_race_rank_table_info& race_rank_table,
                                   int32_t& lastRank);
    // The change stored for the race and player; 0 when either is not.
    int32_t LeagueRaceRankChange(int16_t raceNo, int64_t playerId) const;
    int32_t AmateurLeagueRaceRankChange(int16_t raceNo, int64_t playerId) const;
    // Places gained (negative: lost) from lastRank to currentRank: places lost count as such while
    // an earlier time exists; gains count the timed rows of the table passed.
    static int32_t GetRankChange(int32_t currentRank, int32_t lastRank, int32_t raceTime, int32_t lastRaceTime,
                                 const brask::protocol::player_league_race_rank_table_info& race_rank_table);
    // A player met in another cup starts afresh.
    void CupClassRankData(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                          int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime);
    void CupClassRankDataInTrack(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                 int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime);
    void ExpertCupClassRankData(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime);
    void ExpertCupClassRankDataInTrack(int32_t cupNo, int32_t classNo, int64_t playerId, int32_t currentRank,
                                       int32_t currentRaceTime, int32_t& lastRank, int32_t& lastRaceTime);

    // Practice records: the best run and its ghost file per practice track key, loaded on demand.
    // The operations below but the load need the record loaded and answer false, logged, without
    // it. A key names files only when it is decimal digits; any other is refused, logged.
    void LoadPracticeData();
    void UnloadPracticeData() { practiceData.reset(); }
    // Writes a ghost file for every entry still holding Base64 text that decodes, skipping (logged)
    // those that do not, then saves the record; whether the save succeeded.
    bool ConvertALLGhostDataToFile();
    // The new ghost replaces the old file in one rename before the record changes; a failed write
    // keeps the old best run and answers false.
    bool SavePracticeData(const std::string& key, std::span<const uint8_t> ghost, int32_t raceTime, int32_t carNo,
                          int32_t carLv, int32_t driverNo);
    // All 0 when the key has no best run.
    void LoadRaceData(const std::string& key, int32_t& raceTime, int32_t& carNo, int32_t& carLv,
                      int32_t& driverNo) const;
    // Empty when the key has none, and (logged) when its file is missing or not a ghost file.
    std::vector<uint8_t> LoadGhostData(const std::string& key) const;

    // The registry's network-error counter, answered by the store: the link and the start-up count
    // through it once the data area is installed.
    static void InstallNetworkErrorCounter();
    static void UninstallNetworkErrorCounter();
    static const Orvex::ModuleAreaDoors& GetDoors();

private:
    RankData();

    template <typename T>
    void Load(const char* fileName, std::shared_ptr<T>& member);
    template <typename T>
    bool Save(const char* fileName, const std::shared_ptr<T>& member);
    // Made with defaults where the load left nothing.
    template <typename T>
    void LoadOrDefault(const char* fileName, std::shared_ptr<T>& member);

    static std::unique_ptr<RankData>& Slot();
    static void Deletefile(const std::string& fileName);
    // Never written over from now on; logged once when a save skips it.
    void Keep(const std::string& fileName, const char* reason);
    // Renames a damaged file to <name>.damaged, in one line; false, the file kept, when it cannot
    // go there (an earlier damaged copy stays where it is).
    bool SetAside(const std::string& fileName);

    // Files that hold what the store could not read, by the reason: refused for their size, or
    // unreadable.
    std::map<std::string, const char*> m_Kept;
    std::set<std::string> m_KeptReported;
    // Damaged files, set aside before their record is first written.
    std::set<std::string> m_Damaged;
    mutable std::recursive_mutex m_ErrorMutex;
};

} // namespace Game
