// Runtime/Platform/GameCenter/GameCenterScores.cpp
#include "Runtime/Platform/GameCenter/GameCenterScores.h"

#include "Platform/GameServices/GameService.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"
#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenter/GameCenterClient.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"

namespace Orvex {
namespace {

// Turns the service's scores into script records and hands them over through the callback queue.
// Both leaderboard loads fill a request and pass it to StartLoad, which puts a new native handle
// in the owner's slot; the completion then queues a data call that fills the owner, followed by
// the leaderboard result. The top score travels as a data call alone, with no result entry behind
// it. Completions carry only native data and handle numbers, and managed arrays and strings are
// built on delivery.
GameCenterScoreRecord ToRecord(const GameScore& score) {
    // The record holds the 64-bit score as two 32-bit halves: 4294967298 becomes low 2 and high 1,
    // and -1 becomes -1 in both. Going through unsigned keeps the shift from depending on the
    // sign.
    const uint64_t value = static_cast<uint64_t>(score.value);
    return {GameCenterString(score.category),
            static_cast<int32_t>(static_cast<uint32_t>(value)),
            static_cast<int32_t>(value >> 32),
            static_cast<int32_t>(score.date),
            GameCenterString(score.formatted),
            GameCenterString(score.player),
            score.rank};
}

// Main thread only: the records' strings are made here.
ScriptingArray* NewScoreArray(const std::vector<GameScore>& scores) {
    const int32_t count = static_cast<int32_t>(scores.size());
    ScriptingArray* array = ScriptingArrayNew(GetGameCenterRecordClass("GcScoreData"), count);
    for (int32_t index = 0; index < count; ++index) {
        PrintfConsole("Nr %d: %s - %s - %lld\n", static_cast<int>(index), scores[index].player.c_str(),
                      scores[index].formatted.c_str(), static_cast<long long>(scores[index].date));
        *static_cast<GameCenterScoreRecord*>(ScriptingArrayElementAddress(
            array, index, sizeof(GameCenterScoreRecord))) = ToRecord(scores[index]);
    }
    return array;
}

void QueueScoreLoaderResult(const std::vector<GameScore>& scores) {
    // The scores are copied into the lambda, since the completion's own result is gone by the time
    // the entry is delivered.
    GetGameCenterCallbackQueue().QueueData(
        [scores] { CallPlatformMethodArray("ScoreLoaderCallbackWrapper", NewScoreArray(scores)); });
}

void SendLeaderboardDetails(ScriptingObject* owner, const GameScoreResult& result) {
    // Without a local score the owner's SetLocalScore is not called, while the range and title are
    // sent regardless.
    if (result.localScore) {
        GameCenterScoreRecord local = ToRecord(*result.localScore);
        CallOwnerMethodRecord(owner, "SetLocalScore", &local);
    }
    CallOwnerMethodInt(owner, "SetMaxRange", static_cast<int32_t>(result.maxRange));
    CallOwnerMethodString(owner, "SetTitle", result.title);
}

// The owner's strong handle is released on the main thread once the results are handed over.
void OnScoresLoaded(uint32_t ownerHandle, const GameScoreResult& result, bool error) {
    GetGameCenterCallbackQueue().QueueData([ownerHandle, result, error] {
        ScriptingObject* owner = ScriptingGCHandleGetTarget(ownerHandle);
        // On an error the owner receives no scores or details, but its handle is still freed
        // below; an early return here would keep the owner alive for good.
        if (error) {
            PrintfConsole("Failed to load scores %s\n", "(the service failed)");
        } else {
            CallOwnerMethodArray(owner, "SetScores", NewScoreArray(result.scores));
            SendLeaderboardDetails(owner, result);
        }
        ScriptingGCHandleFree(ownerHandle);
    });
    // Queued behind the data call, so the owner is already filled when the script's callback
    // learns the outcome.
    GetGameCenterCallbackQueue().Queue("LeaderboardCallbackWrapper", error ? 0 : 1);
}

void StartLoad(ScriptingObject* owner, intptr_t& handleSlot, const GameScoreRequest& request) {
    // Deleting the earlier handle drops only its share of the load. The completion holds the
    // owner's handle by value and never touches the native handle, so a load still under way can
    // finish and free what it holds.
    DisposeLeaderboardHandle(handleSlot);
    auto* handle = new GcLeaderboardHandle;
    // Stored before the service is checked, so the slot holds a handle even when the load fails at
    // once. That handle has no load, so it reports not loading, and it still has to be disposed.
    handleSlot = reinterpret_cast<intptr_t>(handle);
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        GetGameCenterCallbackQueue().Queue("LeaderboardCallbackWrapper", 0);
        return;
    }
    // Taken only once a service exists, because the completion is what frees it.
    const uint32_t ownerHandle = ScriptingGCHandleNew(owner, kScriptingGCHandleStrong);
    handle->m_Load = service->LoadScores(request, [ownerHandle](GameScoreResult result, bool error) {
        OnScoresLoaded(ownerHandle, result, error);
    });
}

} // namespace

bool GcLeaderboardHandle::IsLoading() const {
    return m_Load != nullptr && m_Load->IsLoading();
}

void ReportGameCenterScore(int64_t value, const std::string& category) {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        GetGameCenterCallbackQueue().Queue("ScoreCallbackWrapper", 0);
        return;
    }
    service->ReportScore(category, value, [](bool error) {
        GetGameCenterCallbackQueue().Queue("ScoreCallbackWrapper", error ? 0 : 1);
    });
}

void LoadGameCenterTopScore(const std::string& category) {
    GameService* service = GameCenterClient::GetService();
    if (service == nullptr) {
        // No service looks the same to the scripts as a failed load: an empty array, not a missing
        // callback.
        QueueScoreLoaderResult({});
        return;
    }
    GameScoreRequest request;
    request.category = category;
    request.timeScope = 2;
    // Ranks start at 1, so from 1 with a count of 1 asks for the first score alone.
    request.from = 1;
    request.count = 1;
    service->LoadScores(request, [](GameScoreResult result, bool error) {
        if (error)
            PrintfConsole("Failed to load scores %s\n", "(the service failed)");
        QueueScoreLoaderResult(error ? std::vector<GameScore>() : result.scores);
    });
}

void LoadLeaderboardScores(ScriptingObject* owner, intptr_t& handleSlot, const std::string& category,
                           int32_t from, int32_t count, int32_t playerScope, int32_t timeScope) {
    GameScoreRequest request;
    request.category = category;
    request.timeScope = timeScope;
    request.playerScope = playerScope;
    request.from = from;
    request.count = count;
    StartLoad(owner, handleSlot, request);
}

void LoadLeaderboardScoresWithUsers(ScriptingObject* owner, intptr_t& handleSlot, const std::string& category,
                                    int32_t timeScope, const std::vector<std::string>& playerIDs) {
    GameScoreRequest request;
    request.category = category;
    request.players = playerIDs;
    request.timeScope = timeScope;
    request.playerScope = 0;
    request.from = 1;
    request.count = 10;
    StartLoad(owner, handleSlot, request);
}

bool IsLeaderboardLoading(intptr_t handleSlot) {
    const auto* handle = reinterpret_cast<const GcLeaderboardHandle*>(handleSlot);
    // A slot of 0 reads as a null handle and counts as not loading.
    return handle != nullptr && handle->IsLoading();
}

void DisposeLeaderboardHandle(intptr_t& handleSlot) {
    delete reinterpret_cast<GcLeaderboardHandle*>(handleSlot);
    // Clearing the slot makes a second dispose delete null, which does nothing, and keeps
    // IsLeaderboardLoading off the freed handle.
    handleSlot = 0;
}

} // namespace Orvex
