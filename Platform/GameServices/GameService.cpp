// Platform/GameServices/GameService.cpp
#include "Platform/GameServices/GameService.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace Orvex {
namespace {

// Owns the service that Get hands out as a bare pointer. Enable and Disable destroy the old one,
// so such a pointer must not be kept across them.
std::unique_ptr<GameService> g_Service;

// Steady rather than wall time, so that setting the system clock neither delays nor hurries a job.
// The values serve only for comparing due times; stored dates come from std::time.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, '|'))
        fields.push_back(field);
    // getline does not yield an empty field after a final separator: "a|b|" gives "a" and "b", and
    // this adds the third, empty one.
    if (!line.empty() && line.back() == '|')
        fields.emplace_back();
    return fields;
}

// A missing field reads as empty or 0, so a short line never reads past its end.
struct Fields {
    std::vector<std::string> values;
    std::string Text(size_t index) const { return index < values.size() ? values[index] : std::string(); }
    // Text that is no number reads as 0, and trailing text is ignored, so "12x" reads as 12.
    int64_t Integer(size_t index) const { return std::strtoll(Text(index).c_str(), nullptr, 10); }
    double Number(size_t index) const { return std::strtod(Text(index).c_str(), nullptr); }
    // Flags are numbers in the file: "1" is true, while a word such as "true" reads as 0 and so as
    // false.
    bool Flag(size_t index) const { return Integer(index) != 0; }
};

// Keeps the slash so that a name can be appended directly: "data/players.txt" gives "data/". A
// bare file name gives an empty folder, which means the working directory.
std::string Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Image names come from the file: a name with a separator would leave its folder.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

int32_t PhotoDelay(int64_t delayMs, const std::string& playerID) {
    // Clamped in 64 bits before the narrowing, so a huge value cannot wrap: 9000 becomes 5000 and
    // -20 becomes 0.
    const int64_t kept = std::clamp<int64_t>(delayMs, 0, GameService::kMaximumPhotoDelayMs);
    if (kept != delayMs)
        ReportErrorFormat(0, "The game service keeps player %s's photo delay of %lld ms at %lld ms", playerID.c_str(),
                          static_cast<long long>(delayMs), static_cast<long long>(kept));
    return static_cast<int32_t>(kept);
}

// Names written back into the file: a line break would start a record of its own, a separator a
// field of its own.
bool IsStorableName(const std::string& name) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative, fall
    // below 0x20 and be refused.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '|'; });
}

// True means refused, so the answer can be joined directly to the error flag of a report.
bool RefusesName(const char* what, const std::string& name) {
    if (IsStorableName(name))
        return false;
    ReportErrorFormat(0, "The game service refuses a report for %s holding a control character or '|'", what);
    return true;
}

} // namespace

bool GameScoreLoad::IsLoading() const {
    std::lock_guard<std::mutex> lock(mutex);
    return loading;
}

GameService* GameService::Get() {
    return g_Service.get();
}

bool GameService::Enable(const std::string& path, std::string& error) {
    // The new service is loaded before it replaces the current one, so a file that fails to load
    // leaves the current service running.
    auto service = std::make_unique<GameService>(path);
    if (!service->Load(error))
        return false;
    g_Service = std::move(service);
    return true;
}

// Waits for the completion in progress, because the destructor joins the worker. It must therefore
// not be called from a completion, where the worker would join itself.
void GameService::Disable() {
    g_Service.reset();
}

// The worker starts running Work at once. It is safe to start here because m_Worker is declared
// last, after the mutex, queue and flags that Work uses.
GameService::GameService(std::string path) : m_Path(std::move(path)), m_Worker([this] { Work(); }) {}

GameService::~GameService() {
    {
        // The flag is set under the lock so that the worker cannot check it, miss the change and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(m_JobMutex);
        m_Stopping = true;
        // A completion far in the future (a slow photo) is not worth waiting for at exit.
        m_Jobs = {};
    }
    m_JobChanged.notify_all();
    // Queued jobs capture this, so the thread has to end before the members are destroyed.
    m_Worker.join();
}

bool GameService::Load(std::string& error) {
    std::ifstream file(m_Path, std::ios::binary);
    if (!file) {
        error = Format("the game service file %s cannot be opened", m_Path.c_str());
        return false;
    }
    // One byte past the bound tells a file at the bound from a larger one, or an endless device.
    std::string text(kMaximumFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the fail bit at its end, which is the normal case here,
    // so only bad() counts as an error and gcount() gives the real size.
    if (file.bad()) {
        error = Format("the game service file %s cannot be read", m_Path.c_str());
        return false;
    }
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > kMaximumFileSize) {
        error = Format("the game service file %s is larger than %zu bytes", m_Path.c_str(), kMaximumFileSize);
        return false;
    }
    // Records are added to those already held, so loading twice into one service would list each
    // player, score and board twice.
    ReadRecords(text);
    return true;
}

void GameService::ReadRecords(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::istringstream lines(text);
    std::string line;
    // A line of an unknown kind is skipped without an error, and since Save writes just the known
    // kinds, it is gone from the file after the next report.
    while (std::getline(lines, line)) {
        const Fields f{SplitFields(line)};
        const std::string kind = f.Text(0);
        if (kind == "local") {
            // The file order is id, alias, underage, photo, as in "local|p1|Ann|0|p1.png". A later
            // local line replaces an earlier one, whereas the other kinds accumulate.
            m_Local = {f.Text(1), f.Text(2), f.Text(4), 0, false};
            m_Underage = f.Flag(3);
        } else if (kind == "player") {
            m_Players.push_back({f.Text(1), f.Text(2), f.Text(4), PhotoDelay(f.Integer(5), f.Text(1)), f.Flag(3)});
        } else if (kind == "description") {
            // The image is the last field in the file but comes before points in the struct. Save
            // has to write the fields in the order read here.
            m_Descriptions.push_back({f.Text(1), f.Text(2), f.Text(3), f.Text(4), f.Text(7),
                                      static_cast<int32_t>(f.Integer(5)), f.Flag(6)});
        } else if (kind == "achievement") {
            m_Achievements.push_back({f.Text(1), f.Number(2), f.Flag(3), f.Flag(4), f.Integer(5), f.Flag(6)});
        } else if (kind == "board") {
            m_Boards.emplace_back(f.Text(1), f.Text(2));
        } else if (kind == "score") {
            // The formatted text stands last in the file but third in the struct. The rank starts
            // at 0 and is worked out by Scores for each request.
            m_Scores.push_back({f.Text(1), f.Text(2), f.Text(5), f.Integer(3), f.Integer(4), 0});
        } else if (kind == "fail") {
            m_Failures.insert(f.Text(1));
        }
    }
}

// The whole file is made first and then replaces the old one at once, so a failed write leaves it whole.
bool GameService::Save() const {
    // The caller holds m_Mutex: the records are read here without locking, and the mutex is not
    // recursive.
    std::ostringstream file;
    if (!m_Local.id.empty())
        file << "local|" << m_Local.id << '|' << m_Local.alias << '|' << m_Underage << '|' << m_Local.photo
             << '\n';
    for (const GamePlayer& p : m_Players)
        file << "player|" << p.id << '|' << p.alias << '|' << p.isFriend << '|' << p.photo << '|'
             << p.photoDelayMs << '\n';
    for (const GameAchievementDescription& d : m_Descriptions)
        file << "description|" << d.id << '|' << d.title << '|' << d.achieved << '|' << d.unachieved << '|'
             << d.points << '|' << d.hidden << '|' << d.image << '\n';
    // 17 significant digits bring a double back unchanged. With the default of 6, a percent of
    // 33.3333333 would return as 33.3333.
    file.precision(17);
    for (const GameAchievement& a : m_Achievements)
        file << "achievement|" << a.id << '|' << a.percent << '|' << a.completed << '|' << a.hidden << '|'
             << a.lastReported << '|' << a.showsBanner << '\n';
    for (const auto& [category, title] : m_Boards)
        file << "board|" << category << '|' << title << '\n';
    for (const GameScore& s : m_Scores)
        file << "score|" << s.category << '|' << s.player << '|' << s.value << '|' << s.date << '|'
             << s.formatted << '\n';
    for (const std::string& operation : m_Failures)
        file << "fail|" << operation << '\n';
    const std::string text = file.str();
    if (WritePrivateFileAtomically(text.data(), text.size(), m_Path))
        return true;
    ReportErrorFormat(0, "The game service file %s cannot be written; the report fails", m_Path.c_str());
    return false;
}

// Call with m_Mutex held. A line "fail|report" in the file makes achievement reports answer an
// error; the names must match exactly, so "score" (reporting) and "scores" (loading) are separate.
bool GameService::Fails(const char* operation) const {
    return m_Failures.count(operation) != 0;
}

bool GameService::IsAuthenticated() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated;
}

std::string GameService::GetLocalAlias() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The alias is withheld until Authenticate has succeeded, although it is known from the moment
    // the file is loaded.
    return m_Authenticated ? m_Local.alias : std::string();
}

std::string GameService::GetLocalID() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated ? m_Local.id : std::string();
}

bool GameService::IsUnderage() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Authenticated && m_Underage;
}

int32_t GameService::GetReportCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Reports;
}

// May be called with m_Mutex held, as LoadPhoto does. The lock order is m_Mutex, then m_JobMutex;
// the worker keeps to it by releasing m_JobMutex before it runs a job.
void GameService::Post(std::function<void()> run, int32_t delayMs) {
    {
        std::lock_guard<std::mutex> lock(m_JobMutex);
        // The running number settles ties: two jobs due in the same millisecond run in the order
        // they were posted.
        m_Jobs.push({NowMs() + delayMs, m_NextOrder++, std::move(run)});
    }
    // The worker and Drain wait on the same condition variable, so waking just one could wake the
    // wrong one.
    m_JobChanged.notify_all();
}

// Each wait is followed by a fresh pass through the checks, so a spurious wake-up does no harm,
// and a job posted with an earlier due time is taken before the one being waited for.
void GameService::Work() {
    std::unique_lock<std::mutex> lock(m_JobMutex);
    for (;;) {
        if (m_Stopping)
            return;
        if (m_Jobs.empty()) {
            m_JobChanged.wait(lock);
            continue;
        }
        const int64_t wait = m_Jobs.top().due - NowMs();
        if (wait > 0) {
            m_JobChanged.wait_for(lock, std::chrono::milliseconds(wait));
            continue;
        }
        // top() gives a const reference, so the function is copied out before pop destroys the
        // original.
        std::function<void()> run = m_Jobs.top().run;
        m_Jobs.pop();
        // Raised before the lock is released; otherwise Drain could see an empty queue while this
        // job is still running.
        ++m_Running;
        // Completions run unlocked so that they can post further jobs, as a friends callback does
        // when it asks for the players.
        lock.unlock();
        run();
        lock.lock();
        --m_Running;
        m_JobChanged.notify_all();
    }
}

// Also waits for jobs that completions post, and for delayed photos. Called from a completion it
// would never return, since that job itself keeps m_Running above 0.
void GameService::Drain() {
    std::unique_lock<std::mutex> lock(m_JobMutex);
    m_JobChanged.wait(lock, [this] { return m_Jobs.empty() && m_Running == 0; });
}

// An empty image stands for every failure, and the callers turn it into their error flag. No lock
// is needed, because m_Path does not change after construction.
GameImage GameService::ReadImage(const std::string& name) const {
    if (!IsPlainFileName(name))
        return {};
    // Regular files only: reading a folder of that name through a stream would throw on this thread.
    std::string bytes;
    if (!ReadFileToString(bytes, Folder(m_Path) + name))
        return {};
    return GameImage(bytes.begin(), bytes.end());
}

// The pointer leads into m_Local or m_Players, so the caller must hold m_Mutex for as long as it
// uses it.
const GamePlayer* GameService::FindPlayer(const std::string& id) const {
    if (id == m_Local.id)
        return &m_Local;
    for (const GamePlayer& player : m_Players) {
        if (player.id == id)
            return &player;
    }
    return nullptr;
}

void GameService::Authenticate(std::function<void(bool)> done) {
    Post([this, done = std::move(done)] {
        bool authenticated;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Authenticated = !m_Local.id.empty() && !Fails("authenticate");
            authenticated = m_Authenticated;
        }
        // Called after m_Mutex is released, so the completion can ask for the local ID or alias
        // without deadlocking.
        done(authenticated);
    });
}

void GameService::LoadPhoto(const std::string& playerID, std::function<void(GameImage, bool)> done) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Looked up at the call rather than in the job, because the delay has to be known when
    // posting. An unknown player gives an empty name, which ReadImage answers with an empty image
    // and so an error.
    const GamePlayer* player = FindPlayer(playerID);
    const std::string photo = player != nullptr ? player->photo : std::string();
    Post(
        [this, photo, done = std::move(done)] {
            GameImage png = ReadImage(photo);
            // Worked out before the image is moved into the call, after which its size could no
            // longer be relied on.
            const bool error = png.empty();
            done(std::move(png), error);
        },
        player != nullptr ? player->photoDelayMs : 0);
}

// Having no friends is an empty list, not an error, and no fail record is looked up here.
void GameService::LoadFriends(std::function<void(std::vector<std::string>, bool)> done) {
    Post([this, done = std::move(done)] {
        std::vector<std::string> ids;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (const GamePlayer& player : m_Players) {
                if (player.isFriend)
                    ids.push_back(player.id);
            }
        }
        done(std::move(ids), false);
    });
}

void GameService::LoadPlayers(const std::vector<std::string>& ids,
                              std::function<void(std::vector<GamePlayer>, bool)> done) {
    Post([this, ids, done = std::move(done)] {
        std::vector<GamePlayer> players;
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (const std::string& id : ids) {
                if (const GamePlayer* player = FindPlayer(id))
                    players.push_back(*player);
            }
            // Unknown ids are left out quietly: three ids with one known give one player and no
            // error. If none is found, or none was asked for, that is an error.
            error = Fails("players") || players.empty();
        }
        done(std::move(players), error);
    });
}

void GameService::LoadAchievementDescriptions(
    std::function<void(std::vector<GameAchievementDescription>, bool)> done) {
    Post([this, done = std::move(done)] {
        std::vector<GameAchievementDescription> descriptions;
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            error = Fails("descriptions");
            if (!error)
                descriptions = m_Descriptions;
        }
        done(std::move(descriptions), error);
    });
}

void GameService::LoadDescriptionImage(const std::string& id, std::function<void(GameImage, bool)> done) {
    std::string image;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The loop runs to the end, so of several descriptions with the same id the last one gives
        // the image.
        for (const GameAchievementDescription& description : m_Descriptions) {
            if (description.id == id)
                image = description.image;
        }
    }
    Post([this, image, done = std::move(done)] {
        GameImage png = ReadImage(image);
        const bool error = png.empty();
        done(std::move(png), error);
    });
}

void GameService::LoadAchievements(std::function<void(std::vector<GameAchievement>, bool)> done) {
    Post([this, done = std::move(done)] {
        std::vector<GameAchievement> achievements;
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            error = Fails("achievements");
            if (!error)
                achievements = m_Achievements;
        }
        done(std::move(achievements), error);
    });
}

void GameService::ReportAchievement(const std::string& id, double percent, std::function<void(bool)> done,
                                    bool showsBanner) {
    Post([this, id, percent, showsBanner, done = std::move(done)] {
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Counted before the checks, so reports that are refused or set to fail count as well.
            ++m_Reports;
            error = Fails("report") || RefusesName("an achievement", id);
            if (!error) {
                auto found = std::find_if(m_Achievements.begin(), m_Achievements.end(),
                                          [&](const GameAchievement& a) { return a.id == id; });
                if (found == m_Achievements.end()) {
                    // Inserting may move the whole vector, so the iterator is taken anew from the
                    // result.
                    found = m_Achievements.insert(m_Achievements.end(), GameAchievement{id});
                    found->showsBanner = showsBanner;
                }
                found->percent = percent;
                // Follows the latest report rather than the best: 100 and then 40 leaves the
                // achievement at 40 and not completed.
                found->completed = percent >= 100.0;
                found->lastReported = static_cast<int64_t>(std::time(nullptr));
                error = !Save();
            }
        }
        done(error);
    });
}

void GameService::ShowScreen(const GameScreen& screen) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    GameScreen& shown = m_Screens.emplace_back(screen);
    // Leaderboard, achievements, leaderboard, achievements give the objects 1, 2, 3, 2. As
    // numbering starts at 1, 0 can mean that the achievement screen has not been made yet.
    if (shown.kind != GameScreen::kAchievements)
        shown.object = ++m_ScreenObjects;
    else
        shown.object = m_AchievementScreen != 0 ? m_AchievementScreen : (m_AchievementScreen = ++m_ScreenObjects);
}

std::vector<GameScreen> GameService::GetShownScreens() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Screens;
}

void GameService::ResetAchievements(std::function<void(bool)> done) {
    Post([this, done = std::move(done)] {
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            error = Fails("reset");
            if (!error) {
                // The records themselves go, so the next report of an id creates it again and sets
                // its banner choice afresh.
                m_Achievements.clear();
                error = !Save();
            }
        }
        done(error);
    });
}

void GameService::ReportScore(const std::string& category, int64_t value, std::function<void(bool)> done) {
    Post([this, category, value, done = std::move(done)] {
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Reports;
            // A score needs a player to belong to, so a file without a local record refuses it.
            // Having authenticated is not required.
            error = Fails("score") || m_Local.id.empty() || RefusesName("a leaderboard", category);
            if (!error) {
                // Every report adds a score; earlier ones of the same player stay and take ranks
                // of their own.
                m_Scores.push_back({category, m_Local.id, std::to_string(value), value,
                                    static_cast<int64_t>(std::time(nullptr)), 0});
                error = !Save();
            }
        }
        done(error);
    });
}

// Call with m_Mutex held. Works on copies, so the ranks set here do not reach m_Scores.
GameScoreResult GameService::Scores(const GameScoreRequest& request) const {
    std::vector<GameScore> board;
    for (const GameScore& score : m_Scores) {
        if (score.category == request.category)
            board.push_back(score);
    }
    // Highest value first. The sort is stable, so equal values keep their stored order and still
    // get different ranks.
    std::stable_sort(board.begin(), board.end(),
                     [](const GameScore& a, const GameScore& b) { return a.value > b.value; });
    GameScoreResult result;
    result.maxRange = static_cast<uint32_t>(board.size());
    for (size_t index = 0; index < board.size(); ++index) {
        GameScore& score = board[index];
        score.rank = static_cast<int32_t>(index + 1);
        // The first match in descending order is the player's best score. It is taken before the
        // filters, so it is returned even when its rank lies outside the requested range.
        if (score.player == m_Local.id && !result.localScore)
            result.localScore = score;
        const GamePlayer* player = FindPlayer(score.player);
        // Player scope 1 is the local player and the friends.
        const bool inScope =
            request.playerScope == 0 || score.player == m_Local.id || (player != nullptr && player->isFriend);
        const bool listed =
            request.players.empty() ||
            std::find(request.players.begin(), request.players.end(), score.player) != request.players.end();
        // Ranks count over the whole board, not over the filtered list: with from 1 and count 10,
        // a friend at rank 12 is left out even if no other friend is listed.
        const bool inRange = score.rank >= request.from && score.rank < request.from + request.count;
        if (inScope && listed && inRange)
            result.scores.push_back(score);
    }
    for (const auto& [category, title] : m_Boards) {
        if (category == request.category)
            result.title = title;
    }
    return result;
}

std::shared_ptr<GameScoreLoad> GameService::LoadScores(const GameScoreRequest& request,
                                                       std::function<void(GameScoreResult, bool)> done) {
    auto load = std::make_shared<GameScoreLoad>();
    load->request = request;
    // The job shares ownership of the load, so the caller may drop its pointer early. If the
    // service is destroyed first, the job is dropped and the load stays marked as loading.
    Post([this, load, done = std::move(done)] {
        GameScoreResult result;
        bool error;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            error = Fails("scores");
            if (!error)
                result = Scores(load->request);
        }
        // Runs before the flag is cleared and without the load's lock, so the completion can call
        // IsLoading and still gets true.
        done(std::move(result), error);
        std::lock_guard<std::mutex> lock(load->mutex);
        load->loading = false;
    });
    return load;
}

} // namespace Orvex
