// Runtime/Platform/GameCenter/GameCenterAchievements.h
#pragma once
// Achievements on the Game Center bridge: descriptions with their images, the player's
// achievements, progress reports through a process-wide cache (progress only rises, and an
// achievement at 100 is never reported again), reset and the completion-banner flag.
#include <map>
#include <mutex>
#include <string>

namespace Orvex {

class GameCenterAchievements {
public:
    GameCenterAchievements() = default;
    GameCenterAchievements(const GameCenterAchievements&) = delete;
    GameCenterAchievements& operator=(const GameCenterAchievements&) = delete;

    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& id, double progress);
    void ResetAllAchievements();
    void SetShowCompletionBanner(bool show);
    bool GetShowCompletionBanner() const;
    // The service shows no screens here.
    void ShowAchievementsUI() {}

    // The cached percent of an achievement, or -1 when it is not cached.
    double GetCachedPercent(const std::string& id) const;

private:
    // With the lock held: whether the progress rises past the cached percent, which it then becomes.
    bool ClaimReport(const std::string& id, double progress);
    // Reports a claimed progress to the service, or answers false at once.
    static void SendReport(bool report, const std::string& id, double progress);

    mutable std::mutex m_Mutex;
    bool m_HasCache = false;
    std::map<std::string, double> m_Cache;
    bool m_ShowCompletionBanner = false;
};

GameCenterAchievements& GetGameCenterAchievements();

} // namespace Orvex
