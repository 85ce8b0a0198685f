// Platform/GameServices/GameService.h
#pragma once
// The game service the Game Center bridge talks to: on this platform none exists unless one is
// turned on, and then it is a local service kept in a text file (the local player, other players
// with their friends flag and PNG photos, achievement descriptions with images, the player's
// achievements, leaderboards and their scores). Every completion runs on the service's own worker
// thread, never on the caller's; reports are written back to the file.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {

struct GamePlayer {
    std::string id;
    std::string alias;
    std::string photo; // a PNG file beside the service file; empty for none
    int32_t photoDelayMs = 0;
    bool isFriend = false;
};

struct GameAchievementDescription {
    std::string id;
    std::string title;
    std::string achieved;
    std::string unachieved;
    std::string image;
    int32_t points = 0;
    bool hidden = false;
};

struct GameAchievement {
    std::string id;
    double percent = 0.0;
    bool completed = false;
    bool hidden = false;
    int64_t lastReported = 0; // seconds since 1970-01-01
    // Whether the service shows its banner when the achievement completes; set by the first report.
    bool showsBanner = false;
};

// A system screen the game asked for: the achievements, or a leaderboard of a category (empty for
// every one) over a time scope.
struct GameScreen {
    enum Kind : int32_t { kAchievements = 0, kLeaderboard = 1 };
    Kind kind = kAchievements;
    std::string category;
    int32_t timeScope = 2;
    // The screen object shown, numbered from 1 as made: the achievement screen is one object, made
    // on its first show; each leaderboard show makes its own.
    int32_t object = 0;
};

struct GameScore {
    std::string category;
    std::string player;
    std::string formatted;
    int64_t value = 0;
    int64_t date = 0;
    int32_t rank = 0;
};

struct GameScoreRequest {
    std::string category;
    std::vector<std::string> players; // empty: every player, by the scope
    int32_t timeScope = 2;
    int32_t playerScope = 0;
    int32_t from = 1;
    int32_t count = 10;
};

struct GameScoreResult {
    std::vector<GameScore> scores;
    std::optional<GameScore> localScore;
    uint32_t maxRange = 0;
    std::string title;
};

// A score load in flight; loading until its completion has run.
struct GameScoreLoad {
    GameScoreRequest request;
    bool IsLoading() const;

    mutable std::mutex mutex;
    bool loading = true;
};

using GameImage = std::vector<uint8_t>;

class GameService {
public:
    // Null while no service is turned on.
    static GameService* Get();
    // Turns on the service kept in the file; false, with the reason in the error, when it cannot
    // be read.
    static bool Enable(const std::string& path, std::string& error);
    static void Disable();

    explicit GameService(std::string path);
    ~GameService();
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

    // The file is read whole; one far larger than any service's records is refused unread.
    static constexpr size_t kMaximumFileSize = 1024 * 1024;
    // A player's photo arrives after its delay, at most this late, so that no stop waits for long.
    static constexpr int32_t kMaximumPhotoDelayMs = 5000;

    // False, with the reason in the error, when the file cannot be read or is too large.
    bool Load(std::string& error);

    bool IsAuthenticated() const;
    std::string GetLocalAlias() const;
    std::string GetLocalID() const;
    bool IsUnderage() const;

    void Authenticate(std::function<void(bool authenticated)> done);
    void LoadPhoto(const std::string& playerID, std::function<void(GameImage png, bool error)> done);
    void LoadFriends(std::function<void(std::vector<std::string> ids, bool error)> done);
    void LoadPlayers(const std::vector<std::string>& ids,
                     std::function<void(std::vector<GamePlayer>, bool error)> done);
    void LoadAchievementDescriptions(
        std::function<void(std::vector<GameAchievementDescription>, bool error)> done);
    void LoadDescriptionImage(const std::string& id, std::function<void(GameImage png, bool error)> done);
    void LoadAchievements(std::function<void(std::vector<GameAchievement>, bool error)> done);
    void ReportAchievement(const std::string& id, double percent, std::function<void(bool error)> done,
                           bool showsBanner = false);
    void ResetAchievements(std::function<void(bool error)> done);
    void ReportScore(const std::string& category, int64_t value, std::function<void(bool error)> done);
    std::shared_ptr<GameScoreLoad> LoadScores(const GameScoreRequest& request,
                                              std::function<void(GameScoreResult, bool error)> done);

    // Screens are recorded in the order shown, each with the object it is shown on; nothing here
    // draws them.
    void ShowScreen(const GameScreen& screen);
    std::vector<GameScreen> GetShownScreens() const;

    // Waits until every posted completion has run (tests). Destroying the service runs the one in
    // progress and drops those still queued.
    void Drain();
    // How many reports reached the service, for tests that check nothing was sent.
    int32_t GetReportCount() const;

private:
    struct Job {
        int64_t due;
        int64_t order;
        std::function<void()> run;
        bool operator>(const Job& other) const {
            return due != other.due ? due > other.due : order > other.order;
        }
    };

    void Post(std::function<void()> run, int32_t delayMs = 0);
    void ReadRecords(const std::string& text);
    void Work();
    bool Fails(const char* operation) const;
    GameImage ReadImage(const std::string& file) const;
    const GamePlayer* FindPlayer(const std::string& id) const;
    GameScoreResult Scores(const GameScoreRequest& request) const;
    // False, with a line, when the file cannot be written; the old one stays whole.
    bool Save() const;

    std::string m_Path;
    mutable std::mutex m_Mutex;
    GamePlayer m_Local;
    bool m_Underage = false;
    bool m_Authenticated = false;
    std::vector<GamePlayer> m_Players;
    std::vector<GameAchievementDescription> m_Descriptions;
    std::vector<GameAchievement> m_Achievements;
    std::vector<std::pair<std::string, std::string>> m_Boards; // category, title
    std::vector<GameScore> m_Scores;
    std::set<std::string> m_Failures;
    int32_t m_Reports = 0;
    std::vector<GameScreen> m_Screens;
    int32_t m_ScreenObjects = 0;
    int32_t m_AchievementScreen = 0;

    std::mutex m_JobMutex;
    std::condition_variable m_JobChanged;
    std::priority_queue<Job, std::vector<Job>, std::greater<Job>> m_Jobs;
    int64_t m_NextOrder = 0;
    int32_t m_Running = 0;
    bool m_Stopping = false;
    std::thread m_Worker;
};

} // namespace Orvex
