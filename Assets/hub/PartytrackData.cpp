// Assets/hub/PartytrackData.cpp
#include "Assets/hub/PartytrackData.h"

#include "Assets/data/RankData.h"
#include "OrvexEngine/Api/Application.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace Game::Party {
namespace {

// The record store's folder is the persistent data folder; the login milestones come before the
// data manager has set it.
const std::string& RecordFolder() {
    if (RankData::m_path.empty())
        RankData::m_path = OrvexEngine::ToUTF8(OrvexEngine::Application::persistentDataPath());
    return RankData::m_path;
}

} // namespace

std::unique_ptr<PartytrackData>& PartytrackData::Slot() {
    static std::unique_ptr<PartytrackData> slot;
    return slot;
}

PartytrackData& PartytrackData::instance() {
    std::unique_ptr<PartytrackData>& slot = Slot();
    if (slot == nullptr)
        slot.reset(new PartytrackData());
    return *slot;
}

void PartytrackData::Reset() {
    Slot().reset();
}

PartytrackData::PartytrackData() {
    DeSerializeFirstTimeData();
}

bool PartytrackData::IsFirstTime(Activity activity) {
    if (IsItPlayedBefore(activity))
        return false;
    firstTimeData.activityHash.push_back(activity);
    SerializeFirstTimeData();
    return true;
}

bool PartytrackData::IsItPlayedBefore(Activity activity) const {
    const std::vector<Activity>& recorded = firstTimeData.activityHash;
    return std::find(recorded.begin(), recorded.end(), activity) != recorded.end();
}

bool PartytrackData::SerializeFirstTimeData() const {
    using Outcome = GameDataFormatter::ReadOutcome;
    RecordFolder();
    const char* kept = m_ReadOutcome == Outcome::kUnreadable ? "cannot be read"
                       : m_ReadOutcome == Outcome::kTooLarge ? "was refused for its size"
                                                             : nullptr;
    if ((m_ReadOutcome == Outcome::kDamaged || m_ReadOutcome == Outcome::kReadPartly) &&
        GameDataFormatter::SetAside(firstTimeDataFileName, "PartytrackData", kept))
        m_ReadOutcome = Outcome::kMissing;
    if (kept != nullptr) {
        if (!std::exchange(m_KeptReported, true))
            GameDataFormatter::Report("PartytrackData: " + firstTimeDataFileName + " " + kept +
                                      " and is kept; its changes stay in memory");
        return false;
    }
    return GameDataFormatter::Serialize(firstTimeDataFileName, firstTimeData);
}

void PartytrackData::DeSerializeFirstTimeData() {
    RecordFolder();
    std::unique_ptr<FirstTimeData> loaded =
        GameDataFormatter::DeSerialize<FirstTimeData>(firstTimeDataFileName, &m_ReadOutcome);
    firstTimeData = loaded != nullptr ? std::move(*loaded) : FirstTimeData{};
}

void PartytrackData::DeleteFile(const std::string& fileName) {
    std::error_code ignored;
    std::filesystem::remove(RecordFolder() + "/" + fileName, ignored);
}

void PartytrackData::DeleteAllFiles() {
    DeleteFile(firstTimeDataFileName);
}

} // namespace Game::Party
