// Runtime/ObjectModel/Managers/TimeManager.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>

namespace Orvex {

// 1 / delta, or 1 when the delta is not above 1e-5.
float SafeInverseDeltaTime(float delta);

// Owns game time: the frame clock, advanced once per frame from real time scaled by the time scale;
// the fixed clock, stepped in fixed increments until it catches up with the frame clock; and the
// active clock, a copy of whichever is current, which every reader of the time sees.
class TimeManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 5;
    // 10 s of fixed time at the smallest fixed timestep (1e-4 s), and the step that runs at a reset.
    static constexpr uint32_t kDefaultMaximumFixedStepsPerFrame = 100001;

    struct TimeClock {
        double m_CurFrameTime;
        double m_LastFrameTime;
        // For the fixed clock, the fixed timestep.
        float m_DeltaTime;
        float m_SmoothDeltaTime;
        // Grows from 0 towards 1.
        float m_SmoothingWeight;
        float m_InvDeltaTime;
    };

    TimeManager(MemLabelId label, ObjectCreationMode mode);

    void OnLoaded(int32_t awakeMode) override;
    // Brings stored settings into range; the read pass calls it before OnLoaded.
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // The settings hold no references: nothing to visit.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // The per-frame advance; the player loop calls it once per frame.
    virtual void Update();

    // True when one more fixed step fits into the frame: the step is to run now, with the fixed
    // clock active. Between two false answers it is true at most as often as one frame's advance
    // can need, and never more than the per-frame maximum.
    bool StepFixedTime();
    void SetTime(double newTime);
    void ResetTime();
    // Keeps the old value, with an error, outside 0 to 100.
    void SetTimeScale(float scale);
    // The first update after a pause advances by a fixed 0.02 s times the time scale.
    void SetResumeFlag() { m_FirstFrameAfterPause = true; }
    void OnLevelLoaded();
    // For tests that must replay a frame exactly: each frame advances by one fixed step times the
    // time scale, whatever real time did, so every frame runs exactly one fixed step (none while
    // the time scale is 0).
    void SetSteppedFrames(bool stepped) {
        m_SteppedFrames = stepped;
        m_FrameStep = 0.0;
    }
    // The same with a step of its own, for runs that must play alike however fast the machine runs
    // their frames; a step that is not above 0 returns to real time.
    void SetFrameStep(double seconds) {
        m_SteppedFrames = seconds > 0.0;
        m_FrameStep = m_SteppedFrames ? seconds : 0.0;
    }
    bool IsSteppingFrames() const { return m_SteppedFrames; }

    double GetCurTime() const { return m_ActiveTime.m_CurFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    // The fixed-step clock, which interpolation measures the frame's lead against.
    double GetFixedTime() const { return m_FixedTime.m_CurFrameTime; }
    // The fixed step, brought into range as a stored one is.
    void SetFixedDeltaTime(float step) {
        m_FixedTime.m_DeltaTime = step;
        CheckConsistency();
    }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }
    // The most fixed steps one frame runs, whatever the settings; not stored. A frame that reaches
    // it moves the fixed clock up to the frame clock, dropping the fixed time it did not step.
    void SetMaximumFixedStepsPerFrame(uint32_t steps) { m_MaximumFixedStepsPerFrame = steps; }
    float GetUnscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    float GetUnscaledDeltaTime() const { return static_cast<float>(m_UnscaledDeltaTime); }
    float GetTimeScale() const { return m_TimeScale; }
    int32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetRenderFrameCount() const { return m_RenderFrameCount; }
    double GetRealtimeSinceStartup() const;
    bool IsUsingFixedTimeStep() const { return m_InsideFixedStep; }
    double GetTimeSinceLevelLoad() const { return GetCurTime() + m_LevelLoadTimeOffset; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    static constexpr int32_t kSettingMetaFlags = 2048;

    // Moves the frame clock to newTime without touching the real-time reference.
    void AdvanceDynamicClock(double newTime);
    // NaN or infinite settings, which no comparison of the clocks can handle, become the defaults.
    void ReplaceNonFiniteSettings();
    // The steps one frame's advance can need, at most the per-frame maximum.
    uint32_t GetFixedStepLimit() const;
    void DropFixedBacklog();
    void EndFixedSteps();

    TimeClock m_FixedTime = {};
    TimeClock m_DynamicTime = {};
    TimeClock m_ActiveTime = {};
    bool m_FirstFrameAfterReset = false;
    bool m_FirstFrameAfterPause = false;
    bool m_FirstFixedFrameAfterReset = false;
    int32_t m_FrameCount = 0;
    int32_t m_RenderFrameCount = 0;
    // Real time at which the frame clock was 0.
    double m_ZeroTime = 0;
    // Real time at the last reset, the origin of the unscaled time.
    double m_RealtimeStartup = 0;
    // Minus the frame time at the last level load.
    double m_LevelLoadTimeOffset = 0;
    double m_UnscaledTime = 0;
    double m_UnscaledDeltaTime = 0;
    bool m_InsideFixedStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep;
    uint32_t m_FixedStepsThisFrame = 0;
    // The largest limit seen since the frame's first step.
    uint32_t m_FixedStepLimit = 0;
    uint32_t m_MaximumFixedStepsPerFrame = kDefaultMaximumFixedStepsPerFrame;
    bool m_ReportedFixedStepLimit = false;
    bool m_SteppedFrames = false;
    // A stepped frame's advance; 0 for the fixed step.
    double m_FrameStep = 0.0;
};

template <class TransferFunction>
void TimeManager::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kSettingMetaFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kSettingMetaFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kSettingMetaFlags);
}

ORVEX_DECLARE_CLASS(TimeManager)

} // namespace Orvex
