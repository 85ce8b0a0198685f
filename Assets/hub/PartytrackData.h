// Assets/hub/PartytrackData.h
#pragma once
// The installation's record of first-time milestones already reported, kept in "FirstTimeData.se"
// in the record store's folder and loaded once a run, at the first question asked of it.
#include "Assets/data/FirstTimeData.h"
#include "Assets/data/GameDataFormatter.h"

#include <memory>
#include <string>

namespace Game::Party {

class PartytrackData {
public:
    static inline const std::string firstTimeDataFileName = "FirstTimeData.se";

    static PartytrackData& instance();
    // The next access loads the record again, as the next start would.
    static void Reset();

    // True for a milestone not recorded yet, which is then recorded and the file rewritten before
    // the caller tells anyone. A file that cannot be written is logged; the milestone stays recorded
    // for the rest of the run.
    bool IsFirstTime(Activity activity);
    bool IsItPlayedBefore(Activity activity) const;
    bool SerializeFirstTimeData() const;
    // A missing, unreadable or corrupt file leaves the record empty; an unreadable one is then never
    // written over in this run, and a corrupt one is moved aside at the first write.
    void DeSerializeFirstTimeData();

    // Errors are ignored. The record in memory stays until the next start.
    static void DeleteFile(const std::string& fileName);
    static void DeleteAllFiles();

    FirstTimeData firstTimeData;

private:
    PartytrackData();

    mutable GameDataFormatter::ReadOutcome m_ReadOutcome = GameDataFormatter::ReadOutcome::kMissing;
    mutable bool m_KeptReported = false;
    static std::unique_ptr<PartytrackData>& Slot();
};

} // namespace Game::Party
