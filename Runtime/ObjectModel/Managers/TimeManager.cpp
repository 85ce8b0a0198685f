#include "Runtime/ObjectModel/Managers/TimeManager.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kDefaultDeltaTime = 0.02f;
constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
constexpr float kMinimumFixedDeltaTime = 0.0001f;
constexpr float kMaximumFixedDeltaTime = 10.0f;
constexpr float kMinimumDeltaTime = 1e-5f;
constexpr float kMaximumTimeScale = 100.0f;
// The first advance after a pause or a level load, in seconds before scaling.
constexpr float kResumeDeltaTime = 0.02f;
constexpr float kSmoothingStep = 0.2f;
constexpr float kSmoothingDecay = 0.8f;
constexpr int32_t kTimeScaleErrorLine = 364;
constexpr int32_t kFixedStepLimitWarningLine = 412;

double GetRealtime() {
    return GetMonotonicTimeSeconds();
}

bool IsValidTimeScale(float scale) {
    // False for NaN as well.
    return scale >= 0.0f && scale <= kMaximumTimeScale;
}

} // namespace

float SafeInverseDeltaTime(float delta) {
    return delta > kMinimumDeltaTime ? 1.0f / delta : 1.0f;
}

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_MaximumTimestep(kDefaultMaximumTimestep) {
    m_FixedTime.m_DeltaTime = kDefaultDeltaTime;
    ResetTime();
}

void TimeManager::ResetTime() {
    m_DynamicTime = TimeClock{0.0, 0.0, kDefaultDeltaTime, 0.0f, 0.0f, 1.0f / kDefaultDeltaTime};
    m_FixedTime.m_CurFrameTime = 0.0;
    m_FixedTime.m_LastFrameTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_ActiveTime = m_DynamicTime;
    m_FirstFrameAfterReset = true;
    m_FirstFrameAfterPause = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;
    m_ZeroTime = m_RealtimeStartup = GetRealtime();
    m_LevelLoadTimeOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::AdvanceDynamicClock(double newTime) {
    TimeClock& clock = m_DynamicTime;
    clock.m_LastFrameTime = clock.m_CurFrameTime;
    clock.m_CurFrameTime = newTime;
    clock.m_DeltaTime = static_cast<float>(newTime - clock.m_LastFrameTime);
    clock.m_InvDeltaTime = SafeInverseDeltaTime(clock.m_DeltaTime);
    // A weight of 0 makes the first smoothed value the delta itself.
    clock.m_SmoothingWeight = clock.m_SmoothingWeight * kSmoothingDecay + kSmoothingStep;
    const float share = kSmoothingStep / clock.m_SmoothingWeight;
    clock.m_SmoothDeltaTime = clock.m_DeltaTime * share + (1.0f - share) * clock.m_SmoothDeltaTime;
    m_ActiveTime = clock;
}

void TimeManager::SetTime(double newTime) {
    AdvanceDynamicClock(newTime);
    // From now on real time minus m_ZeroTime is what an unscaled clock would show.
    m_ZeroTime = GetRealtime() - newTime;
}

void TimeManager::ReplaceNonFiniteSettings() {
    if (!std::isfinite(m_FixedTime.m_DeltaTime)) {
        m_FixedTime.m_DeltaTime = kDefaultDeltaTime;
        m_FixedTime.m_InvDeltaTime = 1.0f / kDefaultDeltaTime;
    }
    if (!std::isfinite(m_MaximumTimestep))
        m_MaximumTimestep = kDefaultMaximumTimestep;
    if (!std::isfinite(m_TimeScale))
        m_TimeScale = 1.0f;
}

void TimeManager::Update() {
    ReplaceNonFiniteSettings();
    ++m_FrameCount;
    ++m_RenderFrameCount;
    if (m_FirstFrameAfterReset) {
        m_FirstFrameAfterReset = false;
        return;
    }
    const double current = m_DynamicTime.m_CurFrameTime;
    if (m_SteppedFrames) {
        // With the fixed step, the fixed clock adds the same widened step, so it meets the frame
        // clock exactly.
        const double step = m_FrameStep > 0.0 ? m_FrameStep : static_cast<double>(m_FixedTime.m_DeltaTime);
        m_FirstFrameAfterPause = false;
        m_UnscaledDeltaTime = step;
        m_UnscaledTime += step;
        AdvanceDynamicClock(current + step * static_cast<double>(m_TimeScale));
        return;
    }
    if (m_FirstFrameAfterPause) {
        m_FirstFrameAfterPause = false;
        SetTime(current + kResumeDeltaTime * m_TimeScale);
        m_ActiveTime.m_SmoothingWeight = 0.0f;
        m_DynamicTime.m_SmoothingWeight = 0.0f;
        return;
    }

    const double now = GetRealtime();
    m_UnscaledDeltaTime = (now - m_RealtimeStartup) - m_UnscaledTime;
    m_UnscaledTime = now - m_RealtimeStartup;

    const double elapsed = (now - m_ZeroTime) - current;
    // Scaled advances are 32-bit products added to the 64-bit time.
    if (elapsed > m_MaximumTimestep) {
        SetTime(current + m_MaximumTimestep * m_TimeScale);
    } else if (elapsed < kMinimumDeltaTime) {
        SetTime(current + kMinimumDeltaTime * m_TimeScale);
    } else if (std::fabs(m_TimeScale - 1.0f) < 1e-6f) {
        // Unscaled: the clock follows real time, so m_ZeroTime stays where it is.
        AdvanceDynamicClock(now - m_ZeroTime);
    } else {
        SetTime(current + static_cast<float>(elapsed) * m_TimeScale);
    }
}

// Update advances the frame clock by at most the larger of the maximum timestep and the resume
// step, times the time scale; the fixed clock lags by less than one step, and one more step is the
// one that runs at a reset. Only settings that were never checked (a step too small to move the
// clock, a huge maximum timestep) or a clock moved by hand make a frame need more.
uint32_t TimeManager::GetFixedStepLimit() const {
    const double advance = static_cast<double>(std::max(m_MaximumTimestep, kResumeDeltaTime)) * m_TimeScale;
    const double needed = std::max(std::ceil(advance / m_FixedTime.m_DeltaTime) + 1.0, 1.0);
    // Written so that NaN, from no advance over a zero step, takes the maximum too.
    const uint32_t maximum = m_MaximumFixedStepsPerFrame;
    return needed < static_cast<double>(maximum) ? static_cast<uint32_t>(needed) : maximum;
}

// The steps left over would otherwise be tried again by every later frame.
void TimeManager::DropFixedBacklog() {
    if (!m_ReportedFixedStepLimit) {
        m_ReportedFixedStepLimit = true;
        ReportLogMessage("The fixed steps of a frame reached their limit; the fixed clock skips ahead to the "
                         "frame time.",
                         0, "", kFixedStepLimitWarningLine, kLogWarning, 0, 0);
    }
    m_FixedTime.m_CurFrameTime = m_DynamicTime.m_CurFrameTime;
}

void TimeManager::EndFixedSteps() {
    m_ActiveTime = m_DynamicTime;
    m_InsideFixedStep = false;
    m_FixedStepsThisFrame = 0;
    m_FixedStepLimit = 0;
}

bool TimeManager::StepFixedTime() {
    if (m_FixedStepsThisFrame == 0)
        ReplaceNonFiniteSettings();
    const double next = m_FixedTime.m_CurFrameTime + m_FixedTime.m_DeltaTime;
    if (next > m_DynamicTime.m_CurFrameTime && !m_FirstFixedFrameAfterReset) {
        EndFixedSteps();
        return false;
    }
    // A step that changes the settings neither cuts short what the frame's start needed nor escapes
    // the per-frame maximum.
    m_FixedStepLimit = std::max(m_FixedStepLimit, GetFixedStepLimit());
    if (m_FixedStepsThisFrame >= m_FixedStepLimit) {
        DropFixedBacklog();
        EndFixedSteps();
        return false;
    }
    m_FixedTime.m_LastFrameTime = m_FixedTime.m_CurFrameTime;
    // The first step after a reset runs at the clock's current time.
    if (!m_FirstFixedFrameAfterReset)
        m_FixedTime.m_CurFrameTime = next;
    m_ActiveTime = m_FixedTime;
    m_InsideFixedStep = true;
    m_FirstFixedFrameAfterReset = false;
    ++m_FixedStepsThisFrame;
    return true;
}

void TimeManager::SetTimeScale(float scale) {
    if (!IsValidTimeScale(scale)) {
        ReportError(kTimeScaleErrorLine, "Time.timeScale is out of range. Needs to be between 0 and 100.");
        return;
    }
    m_TimeScale = scale;
}

void TimeManager::OnLevelLoaded() {
    m_LevelLoadTimeOffset = -m_DynamicTime.m_CurFrameTime;
    m_FirstFrameAfterReset = true;
    m_FirstFrameAfterPause = true;
}

double TimeManager::GetRealtimeSinceStartup() const {
    return GetRealtime() - m_RealtimeStartup;
}

void TimeManager::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void TimeManager::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void TimeManager::TransferRemap(RemapPPtrTransfer&) {}

void TimeManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TimeManager", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

void TimeManager::OnLoaded(int32_t) {
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency() {
    // Stored values are untrusted, and NaN would pass every range check below unchanged.
    float& fixedDelta = m_FixedTime.m_DeltaTime;
    if (std::isnan(fixedDelta))
        fixedDelta = kDefaultDeltaTime;
    if (fixedDelta < kMinimumFixedDeltaTime)
        fixedDelta = kMinimumFixedDeltaTime;
    else if (fixedDelta > kMaximumFixedDeltaTime)
        fixedDelta = kMaximumFixedDeltaTime;
    if (std::isnan(m_MaximumTimestep) || m_MaximumTimestep < fixedDelta)
        m_MaximumTimestep = fixedDelta;
    if (!IsValidTimeScale(m_TimeScale))
        m_TimeScale = 1.0f;
}

ORVEX_IMPLEMENT_CLASS(TimeManager, TimeManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
