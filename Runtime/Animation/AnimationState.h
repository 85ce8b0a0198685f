// Runtime/Animation/AnimationState.h
#pragma once
// The playback of one clip inside a legacy animation component: time, speed, weight and fading,
// wrap mode, layer and blend mode, the transforms it is restricted to, and the cursor into the
// clip's events that its time update fires.
#include "Runtime/Animation/AnimationStateListNode.h"
#include "Runtime/Core/Utilities/EngineString.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Orvex {

class AnimationClip;
class Component;
class Transform;
template <class T>
class AnimationCurveTpl;

class AnimationState {
public:
    enum WrapMode : int32_t { kDefault = 0, kOnce = 1, kLoop = 2, kPingPong = 4, kClampHold = 8 };
    enum Flags : uint16_t {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        kAutoCleanup = 0x8,
        kOwnsCurveArray = 0x10,
        kEndFadeStarted = 0x20,
        kCleanupPending = 0x40,
        kHasEvents = 0x80,
        kIsClone = 0x100,
        kEventCursorMask = 0x600,
    };
    // The event cursor's state inside the flags.
    enum EventCursor : uint16_t { kCursorValid = 0, kCursorResync = 0x200, kCursorNoneAhead = 0x400, kCursorParked = 0x600 };
    enum DirtyMask : int32_t { kRebindDirty = 1, kLayersDirty = 2 };
    using Curve = AnimationCurveTpl<float>;

    AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    ~AnimationState();

    void Init(const EngineString& name, AnimationClip* clip, double globalTime, int32_t wrapMode, bool isClone);

    // The garbage-collector handle of the state's one managed wrapper; 0 until a script asks.
    uint32_t& GetScriptObjectHandle() { return m_ScriptObject; }
    // The script host sits above animation: it installs what lets go of a wrapper, clearing its
    // pointer so that a script keeping it sees a gone state rather than freed memory.
    using WrapperRelease = void (*)(uint32_t handle);
    static void SetWrapperRelease(WrapperRelease release);

    void SetTime(double time);
    void SetSpeed(float speed);
    void SetWrapMode(int32_t mode);
    void SetEnabled(bool enabled);
    // Back to time 0, disabled; the weight stays.
    void Stop();
    void FadeTo(float target, float length, bool stopWhenFaded);
    void SetWeightImmediate(float weight);
    // A running fade goes on from the new weight.
    void SetWeightKeepingFade(float weight) { m_Weight = weight; }
    void SetEndFadeLength(float length) { m_EndFadeLength = length; }
    // The component sorts its states again.
    void SetLayer(int32_t layer) {
        m_Layer = layer;
        m_DirtyMask |= kLayersDirty;
    }
    // A clone that its component deletes once it has stopped.
    void SetAutoCleanup() { m_Flags |= kAutoCleanup; }
    void SetCleanupPending() { m_Flags |= kCleanupPending; }
    bool IsCleanupPending() const { return (m_Flags & kCleanupPending) != 0; }
    // The dirty bits since the last call.
    int32_t TakeDirtyMask() {
        const int32_t mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    // Advances the time and fading, firing the events crossed on the receiver's game object. True
    // when the end of a fade stopped the state.
    bool UpdateTime(double globalTime, Component& receiver);
    float WrapTime(float time) const;
    bool ShouldMixTransform(const Transform& transform) const;

    bool AllocateCurveArray(size_t count);
    void ReleaseCurveArray();
    void ShareCurveArray(const AnimationState& source);
    void BeginFinalSample();
    void EndFinalSample();

    // Installed on clips: the states of a changed clip take its new range, those of a clip that
    // goes forget it.
    static void OnClipChanged(AnimationClip* clip, AnimationStateListNode& states);

    // Fires the clip's events from the cursor up to the target in the direction; false when a
    // handler changed the time or direction, and nothing more fires in this update.
    bool FireEvents(float target, bool forward, Component& receiver, float passStart, float passBase, bool mirrored);

    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    float GetSpeed() const { return m_Speed; }
    float GetWeight() const { return m_Weight; }
    float GetLength() const { return m_Range.second; }
    std::pair<float, float> GetRange() const { return m_Range; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    const EngineString& GetName() const { return m_Name; }
    AnimationClip* GetClip() const { return m_Clip; }
    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    uint16_t GetFlags() const { return m_Flags; }
    int32_t GetEventIndex() const { return m_EventIndex; }
    int32_t GetDirtyMask() const { return m_DirtyMask; }
    Curve** GetCurveArray() const { return m_CurveForBoundCurve; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    void AddMixingTransform(int32_t transformInstanceID, bool recursive) {
        m_MixingTransforms[transformInstanceID] = recursive;
    }

    int32_t m_Layer = 0;
    int32_t m_BlendMode = 0;
    float m_SyncedSpeed = 1.0f;
    EngineString m_ParentName;

private:
    uint16_t GetEventCursor() const { return m_Flags & kEventCursorMask; }
    void SetEventCursor(uint16_t cursor) { m_Flags = static_cast<uint16_t>((m_Flags & ~kEventCursorMask) | cursor); }
    void UpdateStopTime();
    bool UpdateFading(float delta);
    bool FadeStep(float delta, bool immediate);
    void ResyncEventCursor(bool forward);
    // The wrapped time of the step and its events, by wrap mode.
    float StepLoop(float candidate, bool forward, Component& receiver);
    float StepPingPong(double before, bool forward, Component& receiver);

    uint32_t m_ScriptObject = 0;
    Curve** m_CurveForBoundCurve = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    float m_Speed = 1.0f;
    float m_StopTime = 0.0f;
    float m_EndFadeLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint16_t m_Flags = 0;
    int32_t m_EventIndex = -1;
    int32_t m_DirtyMask = 0;
    int32_t m_WrapMode = kDefault;
    float m_FadeSpeed = 0.0f;
    float m_SavedWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    std::pair<float, float> m_Range{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    AnimationStateListNode m_ClipNode;
    EngineString m_Name;
    std::map<int32_t, bool> m_MixingTransforms;
};

} // namespace Orvex
