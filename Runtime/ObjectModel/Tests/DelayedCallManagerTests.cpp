#include "Runtime/ObjectModel/Managers/DelayedCallManager.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Mode = DelayedCallManager::RunMode;

std::vector<std::string> g_Ran;
std::vector<std::string> g_Cleaned;
DelayedCallManager* g_Calls = nullptr;
Object* g_Target = nullptr;

// User data of the recording calls: their name.
void RecordRun(Object*, void* userData) {
    g_Ran.push_back(static_cast<const char*>(userData));
}

void RecordCleanup(void* userData) {
    g_Cleaned.push_back(static_cast<const char*>(userData));
}

// The manager is read through the context as the player loop reads it; time and frame are set by hand.
class DelayedCallManagerTest : public testing::Test {
protected:
    void SetUp() override {
        EnsureTestClassesRegistered();
        m_SavedTime = GetManagerFromContext(kTimeManagerSlot);
        m_SavedCalls = GetManagerFromContext(kDelayedCallManagerSlot);
        SetManagerInContext(kTimeManagerSlot, &m_Time);
        SetManagerInContext(kDelayedCallManagerSlot, &m_Calls);
        m_Time.SetTime(10.0);
        g_Ran.clear();
        g_Cleaned.clear();
        g_Calls = &m_Calls;
        g_Target = m_Object = Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    }

    void TearDown() override {
        m_Calls.ClearAll();
        DestroySingleObject(m_Object);
        SetManagerInContext(kTimeManagerSlot, m_SavedTime);
        SetManagerInContext(kDelayedCallManagerSlot, m_SavedCalls);
    }

    // The next frame, with its clock at the given time.
    void NextFrame(double time) {
        m_Time.Update();
        m_Time.SetTime(time);
    }

    void Queue(const char* name, float delay, int32_t mode = Mode::kRunAfterUpdate, float rate = 0.0f,
               DelayedCallManager::Callback callback = &RecordRun) {
        m_Calls.CallDelayed(callback, PPtr<Object>(m_Object->GetInstanceID()), delay, const_cast<char*>(name),
                            rate, &RecordCleanup, mode);
    }

    TimeManager m_Time{kMemManager, kCreateObjectDefault};
    DelayedCallManager m_Calls{kMemManager, kCreateObjectDefault};
    Object* m_Object = nullptr;
    Object* m_SavedTime = nullptr;
    Object* m_SavedCalls = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DelayedCallManagerTest, RegistryProducesTheManagerAsAGlobalManager) {
    Object* produced = Object::Produce(DelayedCallManager::kClassID, 0, kMemManager, kCreateObjectDefault);
    EXPECT_NE(dynamic_cast<DelayedCallManager*>(produced), nullptr);
    EXPECT_STREQ(Object::ClassIDToString(DelayedCallManager::kClassID), "DelayedCallManager");
    EXPECT_TRUE(Object::IsDerivedFrom(DelayedCallManager::kClassID, GlobalGameManager::kClassID));
    DestroySingleObject(produced);
}

TEST_F(DelayedCallManagerTest, RunsByTimeWithZeroDelayAsOneSecondAgoAndEqualTimesInQueueOrder) {
    Queue("half a second ago", -0.5f);
    Queue("zero a", 0.0f);
    Queue("start", -10.0f);
    Queue("zero b", 0.0f);
    Queue("zero c", 0.0f);
    Queue("later", 0.25f);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"start", "zero a", "zero b", "zero c", "half a second ago"}));
    EXPECT_EQ(g_Cleaned, g_Ran);
    m_Time.SetTime(10.25);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran.back(), "later");
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 0u);
}

void QueueAgain(Object* object, void* userData) {
    RecordRun(object, userData);
    g_Calls->CallDelayed(&RecordRun, PPtr<Object>(object->GetInstanceID()), -100.0f, userData, 0.0f, nullptr,
                         Mode::kRunAfterUpdate);
}

TEST_F(DelayedCallManagerTest, CallQueuedDuringAPassWaitsForTheNextPass) {
    Queue("first", 0.0f, Mode::kRunAfterUpdate, 0.0f, &QueueAgain);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"first"}));
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"first", "first"}));
}

TEST_F(DelayedCallManagerTest, NextFrameCallQueuedDuringUpdateRunsAfterUpdateOfTheNextFrame) {
    NextFrame(10.0);
    Queue("next frame", 0.0f, Mode::kRunAfterUpdate | Mode::kWaitForNextFrame);
    m_Calls.Update(Mode::kRunAfterUpdate);
    m_Calls.Update(Mode::kRunAfterUpdate);
    NextFrame(10.02);
    m_Calls.Update(Mode::kRunStartOfFrame);
    m_Calls.Update(Mode::kRunFixedStep);
    EXPECT_TRUE(g_Ran.empty());
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"next frame"}));
}

TEST_F(DelayedCallManagerTest, CallRunsOnlyInPassesItsModeMeets) {
    Queue("fixed", 0.0f, Mode::kRunFixedStep);
    Queue("end", 0.0f, Mode::kRunEndOfFrame);
    m_Calls.Update(Mode::kRunAfterLevelLoad);
    m_Calls.Update(Mode::kRunAfterUpdate | Mode::kRunStartOfFrame);
    EXPECT_TRUE(g_Ran.empty());
    m_Calls.Update(Mode::kRunEndOfFrame);
    m_Calls.Update(Mode::kRunFixedStep);
    EXPECT_EQ(g_Ran, (Names{"end", "fixed"}));
}

void CancelAfterThirdRun(Object* object, void* userData) {
    RecordRun(object, userData);
    if (g_Ran.size() == 3)
        g_Calls->CancelCallDelayed(PPtr<Object>(object->GetInstanceID()), &CancelAfterThirdRun, nullptr,
                                   nullptr);
}

TEST_F(DelayedCallManagerTest, RepeatingCallRunsEveryRateUntilItCancelsItself) {
    m_Time.SetTime(0.0);
    Queue("half", 0.5f, Mode::kRunAfterUpdate, 0.5f, &CancelAfterThirdRun);
    const double times[] = {0.4, 0.5, 0.9, 1.0, 1.25, 1.5, 2.0, 2.5};
    const size_t expectedRuns[] = {0, 1, 1, 2, 2, 3, 3, 3};
    for (size_t i = 0; i < std::size(times); ++i) {
        m_Time.SetTime(times[i]);
        m_Calls.Update(Mode::kRunAfterUpdate);
        EXPECT_EQ(g_Ran.size(), expectedRuns[i]) << times[i];
    }
    EXPECT_EQ(g_Cleaned, (Names{"half"}));
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 0u);
}

TEST_F(DelayedCallManagerTest, NegativeRateNextFrameCallRunsOncePerFrame) {
    Queue("poll", 0.0f, Mode::kRunAfterUpdate | Mode::kWaitForNextFrame, -1.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        NextFrame(10.0 + 0.02 * frame);
        m_Calls.Update(Mode::kRunAfterUpdate);
        m_Calls.Update(Mode::kRunAfterUpdate);
        EXPECT_EQ(g_Ran.size(), static_cast<size_t>(frame));
    }
    EXPECT_TRUE(g_Cleaned.empty());
}

void CountAndStop(Object* object, void* userData) {
    RecordRun(object, userData);
    // Without a bound a faulty queue would spin here for ever.
    if (g_Ran.size() > 8)
        g_Calls->CancelCallDelayed(PPtr<Object>(object->GetInstanceID()), &CountAndStop, nullptr, nullptr);
}

TEST_F(DelayedCallManagerTest, RepeatingCallsWhoseNextTimeIsStillDueRunOncePerPass) {
    // 1e-6 is far below the float spacing at 1000 s (6e-5), so it leaves the time as it was; the
    // others move it, but not past the pass's time.
    for (const float rate : {1e-6f, 1e-3f, 0.25f}) {
        g_Ran.clear();
        m_Time.SetTime(1000.0);
        Queue("a", 0.0f, Mode::kRunAfterUpdate, rate, &CountAndStop);
        Queue("b", 0.0f, Mode::kRunAfterUpdate, rate, &CountAndStop);
        m_Calls.Update(Mode::kRunAfterUpdate);
        EXPECT_EQ(g_Ran, (Names{"a", "b"})) << rate;
        m_Calls.Update(Mode::kRunAfterUpdate);
        EXPECT_EQ(g_Ran, (Names{"a", "b", "a", "b"})) << rate;
        m_Calls.ClearAll();
    }
}

TEST_F(DelayedCallManagerTest, CallOfAGoneObjectIsDroppedWithItsCleanupByTheFirstMatchingDuePass) {
    Queue("gone", 1.0f, Mode::kRunAfterUpdate | Mode::kWaitForNextFrame);
    DestroySingleObject(m_Object);
    m_Object = nullptr;
    m_Calls.Update(Mode::kRunAfterUpdate);
    m_Time.SetTime(11.0);
    m_Calls.Update(Mode::kRunAfterUpdate);
    m_Calls.Update(Mode::kRunFixedStep);
    NextFrame(11.0);
    m_Calls.Update(Mode::kRunFixedStep);
    EXPECT_TRUE(g_Cleaned.empty());
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_TRUE(g_Ran.empty());
    EXPECT_EQ(g_Cleaned, (Names{"gone"}));
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 0u);
}

int32_t MatchName(void* userData, void* matchData) {
    return std::string(static_cast<const char*>(userData)) == static_cast<const char*>(matchData) ? 1 : 2;
}

void OtherCallback(Object*, void*) {}

TEST_F(DelayedCallManagerTest, CancelRemovesOnlyWhatMatchesAndRunsTheirCleanups) {
    Queue("keep", 5.0f);
    Queue("drop", 5.0f);
    Queue("other", 5.0f, Mode::kRunAfterUpdate, 0.0f, &OtherCallback);
    m_Calls.CancelCallDelayed(PPtr<Object>(m_Object->GetInstanceID()), &RecordRun, &MatchName,
                              const_cast<char*>("drop"));
    EXPECT_EQ(g_Cleaned, (Names{"drop"}));
    m_Calls.CancelCallDelayed(PPtr<Object>(0), &RecordRun, nullptr, nullptr);
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 2u);
    m_Calls.CancelCallDelayedEither(PPtr<Object>(m_Object->GetInstanceID()), &OtherCallback, &RecordRun);
    EXPECT_EQ(g_Cleaned, (Names{"drop", "keep", "other"}));
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 0u);
}

// Calls leave their object's list out of order (one cancelled first); a later cancel's clean-ups
// still run in the queue's order: by time, and in the order queued among equal times.
TEST_F(DelayedCallManagerTest, CancelRunsCleanupsInQueueOrder) {
    Queue("c", 3.0f);
    Queue("x", 2.0f, Mode::kRunAfterUpdate, 0.0f, &OtherCallback);
    Queue("a", 1.0f);
    Queue("b1", 2.0f);
    Queue("b2", 2.0f);
    m_Calls.CancelCallDelayed(PPtr<Object>(m_Object->GetInstanceID()), &OtherCallback, nullptr, nullptr);
    m_Calls.CancelCallDelayed(PPtr<Object>(m_Object->GetInstanceID()), &RecordRun, nullptr, nullptr);
    EXPECT_EQ(g_Cleaned, (Names{"x", "a", "b1", "b2", "c"}));
}

void CancelTheOthers(Object* object, void* userData) {
    RecordRun(object, userData);
    g_Calls->CancelCallDelayed(PPtr<Object>(object->GetInstanceID()), &RecordRun, nullptr, nullptr);
}

TEST_F(DelayedCallManagerTest, CallbackMayCancelTheCallThatWouldRunNext) {
    Queue("canceller", 0.0f, Mode::kRunAfterUpdate, 0.0f, &CancelTheOthers);
    Queue("next", 0.0f);
    Queue("after", 0.0f);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"canceller"}));
    EXPECT_EQ(g_Cleaned, (Names{"next", "after", "canceller"}));
}

void CancelRemainingOnCleanup(void* userData) {
    RecordCleanup(userData);
    g_Calls->CancelCallDelayed(PPtr<Object>(g_Target->GetInstanceID()), &RecordRun, nullptr, nullptr);
}

TEST_F(DelayedCallManagerTest, DestroyingTheManagerRunsEachCleanupWithUserDataOnce) {
    {
        DelayedCallManager calls(kMemManager, kCreateObjectDefault);
        g_Calls = &calls;
        const PPtr<Object> target(m_Object->GetInstanceID());
        calls.CallDelayed(&RecordRun, target, 1.0f, const_cast<char*>("first"), 0.0f,
                          &CancelRemainingOnCleanup, Mode::kRunFixedStep);
        calls.CallDelayed(&RecordRun, target, 2.0f, const_cast<char*>("second"), 0.0f, &RecordCleanup,
                          Mode::kRunFixedStep);
        calls.CallDelayed(&RecordRun, target, 3.0f, nullptr, 0.0f, &RecordCleanup, Mode::kRunFixedStep);
        calls.CallDelayed(&RecordRun, target, 4.0f, const_cast<char*>("repeating"), 1.0f, &RecordCleanup,
                          Mode::kRunEndOfFrame);
    }
    EXPECT_EQ(g_Cleaned, (Names{"first", "second", "repeating"}));
    EXPECT_TRUE(g_Ran.empty());
}

TEST_F(DelayedCallManagerTest, NaNDelayNeverRunsAndKeepsTheOrderOfTheRest) {
    Queue("b", -1.0f);
    Queue("never", std::numeric_limits<float>::quiet_NaN());
    Queue("a", -2.0f);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(g_Ran, (Names{"a", "b"}));
    EXPECT_EQ(m_Calls.GetQueuedCallCount(), 1u);
}

TEST_F(DelayedCallManagerTest, DelayedDestructionRunsInTheFirstFixedStepOrAfterUpdatePassDue) {
    DelayedCallManager::InitializeClass();
    const int32_t instanceID = m_Object->GetInstanceID();
    DestroyObjectDelayed(m_Object, 0.5f);
    m_Calls.Update(Mode::kRunFixedStep);
    m_Time.SetTime(10.5);
    m_Calls.Update(Mode::kRunStartOfFrame | Mode::kRunEndOfFrame);
    EXPECT_EQ(FindObjectInIDMapLocked(instanceID), m_Object);
    m_Calls.Update(Mode::kRunAfterUpdate);
    EXPECT_EQ(FindObjectInIDMapLocked(instanceID), nullptr);
    m_Object = nullptr;
}

} // namespace
} // namespace Orvex
