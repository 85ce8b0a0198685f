// Operation records, budgets and level filtering, without the loading thread.
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Serialize/Tests/EngineClassesForTests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

TEST(IntegrationBudget, FollowsTheLoadingThreadsPriority) {
    struct Case {
        int32_t priority;
        float seconds;
    };
    // The budget does not rise steadily with the priority: 2 gets 10 ms, yet 3 drops back to 4 ms.
    // Values outside 0 to 4, here -1 and 7, get the same 4 ms as 1 and 3.
    const Case cases[] = {{0, 0.002f}, {1, 0.004f},  {2, 0.010f}, {3, 0.004f},
                          {4, 0.050f}, {-1, 0.004f}, {7, 0.004f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetIntegrationBudgetSeconds(c.priority), c.seconds) << c.priority;
}

TEST(LevelObjects, GlobalManagersNeverLoadAndAnAdditiveLevelKeepsOnlyLightmapSettingsOfItsManagers) {
    EnsureEngineClassesRegistered();
    constexpr int32_t kGameObject = 1, kLevelManager = 3, kGlobalManager = 6, kRenderSettings = 104,
                      kLightmapSettings = 157, kTimeManager = 5;
    struct Case {
        int32_t classID;
        int32_t mode;
        bool loaded;
    };
    // Mode 1 is the additive one. Render settings (104) load in modes 0 and 2 but not in 1, while
    // lightmap settings (157) load in 1 as well. The classes numbered 5 and 6 are refused in each
    // mode tried.
    const Case cases[] = {
        {kGameObject, 0, true},       {kGameObject, 1, true},       {kRenderSettings, 0, true},
        {kRenderSettings, 2, true},   {kRenderSettings, 1, false},  {kLevelManager, 1, false},
        {kLightmapSettings, 1, true}, {kLightmapSettings, 0, true}, {kGlobalManager, 0, false},
        {kTimeManager, 0, false},     {kTimeManager, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreloadLevelOperation::IsLoadedWithLevel(c.classID, c.mode), c.loaded)
            << c.classID << " mode " << c.mode;
}

// Notes what ran, as "completion <value>" and "cleanup <value>".
std::vector<std::string> g_Calls;

void NoteCompletion(Object* target, void* userData) {
    // The user data must point to an int that outlives the registration, as the test's locals do.
    g_Calls.push_back("completion " + std::to_string(*static_cast<int*>(userData)) +
                      (target != nullptr ? " with target" : ""));
}

void NoteCleanup(void* userData, int32_t code) {
    // The code tells the two endings apart: 0 after an invocation, the caller's own number after
    // an abandonment.
    g_Calls.push_back("cleanup " + std::to_string(*static_cast<int*>(userData)) + " code " + std::to_string(code));
}

class CountedOperation : public AsyncOperation {
public:
    explicit CountedOperation(int& destroyed) : m_Destroyed(destroyed) {}

protected:
    // Protected, so a test cannot delete the operation directly or put it on the stack; it has to
    // go through Release().
    ~CountedOperation() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

TEST(AsyncOperationRecord, StartsWithOneReferenceAndTheLastReleaseDeletesIt) {
    int destroyed = 0;
    CountedOperation* operation = new CountedOperation(destroyed);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 0.0f);
    EXPECT_EQ(operation->GetPriority(), 0);
    // The plain record ignores both setters: the priority still reads 0 and activation stays
    // allowed. Operations that need either one have to override it.
    operation->SetPriority(3);
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->IsActivationAllowed());
    operation->SetActivationAllowed(false);
    EXPECT_TRUE(operation->IsActivationAllowed());
    // The count goes from 1 to 2, back to 1, then to 0, so the destructor runs in the second
    // Release().
    operation->Retain();
    operation->Release();
    EXPECT_EQ(destroyed, 0);
    operation->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(AsyncOperationRecord, ACompletionRunsOnlyForALiveOwnerAndItsCleanupRunsOnceEitherWay) {
    EnsureEngineClassesRegistered();
    int destroyed = 0;
    CountedOperation* operation = new CountedOperation(destroyed);
    Object* owner = Object::Produce(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(owner, nullptr);
    int first = 1, second = 2, third = 3;
    g_Calls.clear();

    operation->SetCompletionCallback(&NoteCompletion, owner, &first, &NoteCleanup);
    EXPECT_TRUE(operation->HasCompletionCallback());
    operation->InvokeCompletionCallback();
    // The first invocation used up the registration, so this one adds nothing to the list.
    operation->InvokeCompletionCallback();
    EXPECT_FALSE(operation->HasCompletionCallback());

    operation->SetCompletionCallback(&NoteCompletion, owner, &second, &NoteCleanup);
    // Abandoning skips the completion and hands its code to the clean-up. The second call finds
    // nothing registered, so 5 is noted and 6 is not.
    operation->AbandonCompletionCallback(5);
    operation->AbandonCompletionCallback(6);

    operation->SetCompletionCallback(&NoteCompletion, owner, &third, &NoteCleanup);
    // With the owner destroyed after registration, the invocation drops the completion but still
    // cleans up, which gives "cleanup 3 code 0" alone.
    DestroySingleObject(owner);
    operation->InvokeCompletionCallback();

    int fourth = 4;
    // A null owner is treated like a dead one: no "completion 4" appears, yet the clean-up runs.
    operation->SetCompletionCallback(&NoteCompletion, nullptr, &fourth, &NoteCleanup);
    operation->InvokeCompletionCallback();

    // Registering a null callback clears the earlier registration. That one had no clean-up to
    // run, so neither call below it adds an entry.
    operation->SetCompletionCallback(&NoteCompletion, nullptr, &third, nullptr);
    operation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(operation->HasCompletionCallback());
    operation->InvokeCompletionCallback();
    operation->AbandonCompletionCallback(7);

    EXPECT_EQ(g_Calls, (std::vector<std::string>{"completion 1 with target", "cleanup 1 code 0", "cleanup 2 code 5",
                                                 "cleanup 3 code 0", "cleanup 4 code 0"}));
    operation->Release();
}

TEST(AsyncOperationRecord, ACompletedLevelOperationIsDoneAtFullProgressAndNotQueued) {
    EnsureEngineClassesRegistered();
    PreloadLevelOperation* operation = PreloadLevelOperation::CreateCompleted();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(operation->IsActivationAllowed());
    // An operation made complete bypasses the queue, so the single Release() below is enough to
    // drop it.
    EXPECT_FALSE(GetPreloadManager().IsBusy());
    operation->Release();
    ReleasePreloadManager();
}

} // namespace
} // namespace Orvex
