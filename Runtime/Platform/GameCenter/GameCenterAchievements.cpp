// Runtime/Platform/GameCenter/GameCenterAchievements.cpp
#include "Runtime/Platform/GameCenter/GameCenterAchievements.h"

#include "Platform/GameServices/GameService.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"
#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenter/GameCenterClient.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Each way a progress report can end comes through here: sent, failed, or refused without being
// sent.
void QueueProgressResult(bool reported) {
    GetGameCenterCallbackQueue().Queue("ProgressCallbackWrapper", reported ? 1 : 0);
}

void QueueSetDescription(const GameAchievementDescription& d, int32_t index) {
    // The description is captured by copy because the caller's list may be gone when the queue
    // runs this. The script strings are made only at delivery, inside the call that uses them.
    GetGameCenterCallbackQueue().QueueData([d, index] {
        GameCenterDescriptionRecord record{
            GameCenterString(d.id),         GameCenterString(d.title), nullptr, GameCenterString(d.achieved),
            GameCenterString(d.unachieved), d.hidden ? 1 : 0,          d.points};
        CallPlatformMethodObject("SetAchievementDescription", &record, index, true);
    });
}

void QueueSetDescriptionImage(ScriptingObject* texture, int32_t index) {
    // The queue holds just a number, which would not stop the collector from freeing the texture.
    // The strong handle keeps it alive until delivery.
    const uint32_t handle = ScriptingGCHandleNew(texture, kScriptingGCHandleStrong);
    GetGameCenterCallbackQueue().QueueData([handle, index] {
        CallPlatformMethodObject("SetAchievementDescriptionImage", ScriptingGCHandleGetTarget(handle), index,
                                 false);
        // Freed after the script call has received the texture; without this the handle would hold
        // the texture for good.
        ScriptingGCHandleFree(handle);
    });
}

// Queues the clearing call with the new count first, then the descriptions by index, and asks for
// each image as it goes. The script's final callback is queued once, when the last image request
// has answered.
void DeliverDescriptions(const std::vector<GameAchievementDescription>& descriptions) {
    const int32_t count = static_cast<int32_t>(descriptions.size());
    GetGameCenterCallbackQueue().QueueData(
        [count] { CallPlatformMethodInt("ClearAchievementDescriptions", count); });
    // One counter per load, so overlapping loads each end after their own last image.
    auto finished = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t index = 0; index < count; ++index) {
        QueueSetDescription(descriptions[index], index);
        GameCenterClient::GetService()->LoadDescriptionImage(
            descriptions[index].id, [finished, index, count](GameImage png, bool error) {
                // A failed image is skipped but still counted below, otherwise one missing picture
                // would keep the final callback from ever being queued.
                if (!error) {
                    ScriptingThreadScope scope;
                    QueueSetDescriptionImage(TextureFromImage(png), index);
                }
                // fetch_add returns the value before the addition, so exactly one answer sees the
                // full count, whatever order they arrive in. With three images the sums are 1, 2
                // and 3, and only the third triggers the callback.
                if (finished->fetch_add(1) + 1 == count)
                    GetGameCenterCallbackQueue().QueueNoArgs("TriggerAchievementDescriptionCallback");
            });
    }
    // With no descriptions no image answer will come, so the callback has to be queued here.
    if (count == 0)
        GetGameCenterCallbackQueue().QueueNoArgs("TriggerAchievementDescriptionCallback");
}

// The array is made on the main thread when delivered.
void QueueAchievementResult(const std::vector<GameAchievement>& achievements) {
    // The list is copied into the queued call, since the caller's may be gone by then.
    GetGameCenterCallbackQueue().QueueData([achievements] {
        ScriptingClass* recordClass = GetGameCenterRecordClass("GcAchievementData");
        const int32_t count = static_cast<int32_t>(achievements.size());
        ScriptingArray* array = ScriptingArrayNew(recordClass, count);
        for (int32_t index = 0; index < count; ++index) {
            const GameAchievement& a = achievements[index];
            // Records are written straight into the array's storage, so
            // GameCenterAchievementRecord must match the layout of the script class in size and
            // field order.
            auto* record = static_cast<GameCenterAchievementRecord*>(
                ScriptingArrayElementAddress(array, index, sizeof(GameCenterAchievementRecord)));
            *record = {GameCenterString(a.id), a.percent, a.completed ? 1 : 0, a.hidden ? 1 : 0,
                       static_cast<int32_t>(a.lastReported)};
        }
        CallPlatformMethodArray("AchievementCallbackWrapper", array);
    });
}

} // namespace

void GameCenterAchievements::LoadAchievementDescriptions() {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        // Without a service the script still gets an empty list and its callback.
        DeliverDescriptions({});
        return;
    }
    service->LoadAchievementDescriptions(
        [](std::vector<GameAchievementDescription> descriptions, bool error) {
            if (error) {
                PrintfConsole("Failed to load achievement descriptions %s\n", "(the service failed)");
                GetGameCenterCallbackQueue().Queue("ClearAchievementDescriptions", 0);
                GetGameCenterCallbackQueue().QueueNoArgs("TriggerAchievementDescriptionCallback");
                return;
            }
            DeliverDescriptions(descriptions);
        });
}

// Replaces the cached percentages with the service's list and queues that list for the script. A
// failed load queues an empty list and leaves the cache as it was.
void GameCenterAchievements::LoadAchievements() {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        QueueAchievementResult({});
        return;
    }
    service->LoadAchievements([this](std::vector<GameAchievement> achievements, bool error) {
        if (error) {
            PrintfConsole("Failed to load achievements %s\n", "(the service failed)");
            QueueAchievementResult({});
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Cache.clear();
            // Set even when the list is empty: this flag, not the map's size, tells that a load
            // has succeeded.
            m_HasCache = true;
            for (size_t index = 0; index < achievements.size(); ++index) {
                const GameAchievement& a = achievements[index];
                PrintfConsole("Nr %d: %s - %d - %lld\n", static_cast<int>(index), a.id.c_str(),
                              a.completed ? 1 : 0, static_cast<long long>(a.lastReported));
                m_Cache[a.id] = a.percent;
            }
        }
        QueueAchievementResult(achievements);
    });
}

// Reports progress only when it exceeds what is known. The first report may have to load the known
// percentages first, and then it is finished in that load's callback.
void GameCenterAchievements::ReportProgress(const std::string& id, double progress) {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        QueueProgressResult(false);
        return;
    }
    bool report;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Without the loaded percentages a lower value could not be recognised and would be sent.
        if (!m_HasCache) {
            // A failed preliminary load still answers, so the script's callback is not left waiting.
            service->LoadAchievements(
                [this, id, progress](std::vector<GameAchievement> achievements, bool error) {
                    if (error) {
                        QueueProgressResult(false);
                        return;
                    }
                    bool loadedReport;
                    {
                        // The cache is filled and this report claimed in one step: a report made
                        // meanwhile on the main thread sees both or neither.
                        std::lock_guard<std::mutex> inner(m_Mutex);
                        // Another load may have filled the cache while this one was under way. Its
                        // contents are then kept, because they may already include claims newer
                        // than this list.
                        if (!m_HasCache) {
                            m_HasCache = true;
                            for (const GameAchievement& a : achievements)
                                m_Cache[a.id] = a.percent;
                        }
                        loadedReport = ClaimReport(id, progress);
                    }
                    SendReport(loadedReport, id, progress);
                });
            return;
        }
        report = ClaimReport(id, progress);
    }
    // Sent after the lock is released: SendReport reads the banner setting, which takes the same
    // mutex, and a std::mutex cannot be locked twice by one thread.
    SendReport(report, id, progress);
}

// The caller must hold m_Mutex, so that the check and the store are one step. With 40 cached, 30
// and 40 are refused, while 60 is stored and accepted. Once 100 is stored, even 120 is refused. An
// id not in the cache is always accepted.
bool GameCenterAchievements::ClaimReport(const std::string& id, double progress) {
    auto found = m_Cache.find(id);
    if (found != m_Cache.end() && (found->second >= 100.0 || found->second >= progress))
        return false;
    // Stored before the service answers, so a repeat of the same report made meanwhile is refused.
    m_Cache[id] = progress;
    return true;
}

// Must be called without m_Mutex held. A refused report is answered with false at once, so the
// script's callback runs either way.
void GameCenterAchievements::SendReport(bool report, const std::string& id, double progress) {
    if (!report) {
        QueueProgressResult(false);
        return;
    }
    GameCenterClient::GetService()->ReportAchievement(
        id, progress, [](bool error) { QueueProgressResult(!error); },
        GetGameCenterAchievements().GetShowCompletionBanner());
}

void GameCenterAchievements::ResetAllAchievements() {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        GetGameCenterCallbackQueue().Queue("TriggerResetAchievementCallback", 0);
        return;
    }
    service->ResetAchievements([](bool error) {
        // The service reports an error while the script expects success, so the value is turned
        // round: 1 for a completed reset, 0 for a failed one.
        GetGameCenterCallbackQueue().Queue("TriggerResetAchievementCallback", error ? 0 : 1);
    });
}

void GameCenterAchievements::SetShowCompletionBanner(bool show) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_ShowCompletionBanner = show;
}

bool GameCenterAchievements::GetShowCompletionBanner() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ShowCompletionBanner;
}

// The -1 for an unknown id lies below any real percentage, which keeps it apart from an
// achievement recorded at 0.
double GameCenterAchievements::GetCachedPercent(const std::string& id) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto found = m_Cache.find(id);
    return found != m_Cache.end() ? found->second : -1.0;
}

GameCenterAchievements& GetGameCenterAchievements() {
    // Created on first use and never deleted, so the object pointer captured by the load callbacks
    // stays valid even while the process is shutting down.
    static GameCenterAchievements* achievements = new GameCenterAchievements;
    return *achievements;
}

} // namespace Orvex
