// Runtime/Animation/AnimationState.cpp
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

namespace Orvex {

namespace {

// Advances one playing clip instance: its time, its wrapped position in the clip, its weight fade
// and the events it passes. UpdateTime steps m_Time, lets the wrap mode choose a stepping method,
// fires events through FireEvents, then runs UpdateFading, which may stop the state. An event
// cursor remembers the next event between updates; setters that jump or reverse mark it for
// resync. Event handlers can call those setters in the middle of a step, so the stepping code
// checks after each call whether the state was moved and then gives up the rest of its events.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr size_t kMaxCurveArrayCount = size_t{1} << 30;
// Just above the weight below which a state counts as silent.
const float kFinalSampleWeight = std::bit_cast<float>(0x38D1ECC8u);

// Gives -1, 0 or 1, so that a stop counts as a change of direction too.
int Sign(float value) {
    return (value > 0.0f) - (value < 0.0f);
}

// The ping-pong pass that holds a time: even passes run up the clip, odd ones down.
int32_t PassOf(double time, std::pair<float, float> range) {
    const double length = double(range.second) - range.first;
    if (!(length > 0.0))
        return 0;
    // The cast truncates toward zero, so a negative quotient is first lowered by almost one to
    // round down. With range (0, 2), time 5 gives 2.5 and pass 2, while time -1 gives -0.5, then
    // about -1.5, and pass -1.
    float quotient = static_cast<float>((time - range.first) / length);
    if (quotient < 0.0f)
        quotient -= 0.99999994f;
    return static_cast<int32_t>(quotient);
}

AnimationState::WrapperRelease g_WrapperRelease = nullptr;

} // namespace

AnimationState::AnimationState() : m_ClipNode(this) {}

void AnimationState::SetWrapperRelease(WrapperRelease release) {
    g_WrapperRelease = release;
}

AnimationState::~AnimationState() {
    m_Clip = nullptr;
    m_MixingTransforms.clear();
    // Leaves the clip's list, which OnClipChanged walks to reach its states.
    m_ClipNode.Unlink();
    if (m_ScriptObject != 0 && g_WrapperRelease != nullptr)
        g_WrapperRelease(m_ScriptObject);
    m_ScriptObject = 0;
    ReleaseCurveArray();
}

void AnimationState::Init(const EngineString& name, AnimationClip* clip, double globalTime, int32_t wrapMode,
                          bool isClone) {
    m_Clip = clip;
    // Clears the low eleven flags except array ownership: Init keeps the curve array, and without
    // its flag ReleaseCurveArray would drop the pointer without freeing it.
    uint16_t kept = m_Flags & static_cast<uint16_t>(~0x7FFu | kOwnsCurveArray);
    if (isClone)
        kept |= kIsClone;
    if (clip != nullptr) {
        m_Range = clip->GetRange();
        // Joining the clip's list is what lets OnClipChanged refresh the range and the event flag
        // later.
        clip->GetAnimationStateList().Append(m_ClipNode);
        m_Name = name;
        if (clip->HasAnimationEvents())
            kept |= kHasEvents;
    }
    m_Flags = kept;
    m_BlendMode = 0;
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_EndFadeLength = 0.0f;
    m_EventIndex = -1;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = m_SyncedSpeed = 1.0f;
    // Comes after the range and the speed are set, because the stop time is derived from both.
    SetWrapMode(wrapMode);
    SetTime(0.0);
    m_DirtyMask = kRebindDirty | kLayersDirty;
}

void AnimationState::SetTime(double time) {
    m_Time = time;
    m_WrappedTime = WrapTime(static_cast<float>(time));
    // Events between the old and the new time are not fired; the next firing looks up its place
    // from the new wrapped time.
    SetEventCursor(kCursorResync);
}

void AnimationState::SetSpeed(float speed) {
    if (GetEventCursor() == kCursorParked) {
        if (speed != 0.0f) {
            // A parked state stands on an event that has already fired, so the cursor steps past
            // it in the direction of travel. Parked on event 2, a positive speed continues at 3,
            // but on an odd ping-pong pass, which runs down the clip, at 1.
            int32_t direction = speed > 0.0f ? 1 : -1;
            if (m_WrapMode == kPingPong && PassOf(m_Time, m_Range) % 2 != 0)
                direction = -direction;
            SetEventCursor(kCursorValid);
            m_EventIndex += direction;
        }
    } else if (Sign(speed) != Sign(m_Speed)) {
        // A change of magnitude alone keeps the cursor; a new direction needs the nearest event on
        // the other side.
        SetEventCursor(kCursorResync);
    }
    m_Speed = m_SyncedSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetWrapMode(int32_t mode) {
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(static_cast<float>(m_Time));
    UpdateStopTime();
}

// Only the default and once modes have an end to stop at: the range's end when playing forward,
// its start when playing backward. The other modes get an infinity that time does not reach.
void AnimationState::UpdateStopTime() {
    const bool forward = m_Speed >= 0.0f;
    if (m_WrapMode == kDefault || m_WrapMode == kOnce)
        m_StopTime = forward ? m_Range.second : m_Range.first;
    else
        m_StopTime = forward ? kUnbounded : -kUnbounded;
}

void AnimationState::SetEnabled(bool enabled) {
    // A state switched on again starts from now, not from where it was paused.
    if (enabled && !IsEnabled()) {
        if (const TimeManager* time = GetTimeManager())
            m_LastGlobalTime = time->GetCurTime();
    }
    if (enabled)
        m_Flags |= kEnabled;
    else
        m_Flags &= static_cast<uint16_t>(~kEnabled);
}

void AnimationState::Stop() {
    // Tested before kEnabled is cleared below, so stopping an already stopped state does not
    // request cleanup.
    if ((m_Flags & kEnabled) && (m_Flags & kAutoCleanup))
        m_Flags |= kCleanupPending;
    m_Time = 0.0;
    // Zero may lie outside the range: in once mode with range (1, 3) the wrapped time becomes 1.
    m_WrappedTime = WrapTime(0.0f);
    m_Flags &= static_cast<uint16_t>(~(kFading | kEnabled | kStopWhenFaded));
    SetEventCursor(kCursorResync);
}

void AnimationState::FadeTo(float target, float length, bool stopWhenFaded) {
    // Weight change per second; a length of a millisecond or less becomes a speed high enough to
    // finish almost at once.
    const float speed = length > 0.001f ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A faster fade already heading for the same target keeps its speed. At weight 0.5, fading to
    // 1 at 2 per second, a request for 1 over one second would need just 0.5 per second, so 2
    // stays.
    const bool keepRunning = (m_Flags & kFading) && std::fabs(m_FadeTarget - target) < 0.0001f &&
                             std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepRunning)
        m_FadeSpeed = speed;
    // A weight already at its target gives speed zero, which would never pass the target; the
    // large speed makes the next positive step arrive, so a requested stop still happens.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_FadeTarget = target;
    m_Flags &= static_cast<uint16_t>(~(kStopWhenFaded | kEndFadeStarted));
    m_Flags |= kFading;
    if (stopWhenFaded)
        m_Flags |= kStopWhenFaded;
}

// Cancels a running fade together with its pending stop.
void AnimationState::SetWeightImmediate(float weight) {
    m_Weight = weight;
    m_Flags &= static_cast<uint16_t>(~(kFading | kStopWhenFaded | kEndFadeStarted));
}

float AnimationState::WrapTime(float time) const {
    const auto [start, end] = m_Range;
    // The end itself is outside this test: at that time the once and clamp modes return the end,
    // and loop mode returns the start.
    if (start <= time && time < end)
        return time;
    if (m_WrapMode == kOnce || m_WrapMode == kClampHold)
        return time >= end ? end : start;
    if (m_WrapMode != kLoop && m_WrapMode != kPingPong)
        return time;
    const float length = end - start;
    // A range without length has nowhere to wrap to: its one time is the start.
    if (!(length > 0.0f))
        return start;
    const float offset = time - start;
    // Floor also handles times before the start. With range (0, 2), time 5 gives 1 and time -0.5
    // gives 1.5.
    if (m_WrapMode == kLoop)
        return start + (offset - length * std::floor(offset / length));
    // Folds the time over a period of two lengths. With range (0, 2), time 2 gives 2, time 3 gives
    // 1, time 4 gives 0 and time 5 gives 1 again.
    return start + (length - std::fabs(offset - 2.0f * length * std::floor(offset / (2.0f * length)) - length));
}

// Returns true when a fade stopped the state in this update. The fade uses the unscaled time
// difference, so it goes on while the speed is zero.
bool AnimationState::UpdateTime(double globalTime, Component& receiver) {
    const float delta = static_cast<float>(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float step = delta * m_SyncedSpeed;
    if (step != 0.0f) {
        const double before = m_Time;
        const float wrappedBefore = m_WrappedTime;
        const bool forward = m_SyncedSpeed >= 0.0f;
        const bool events = (m_Flags & kHasEvents) != 0 && m_Clip != nullptr;
        const auto [start, end] = m_Range;
        // Advanced before any event fires, since the stepping methods derive their pass bases from
        // the new time.
        m_Time += step;
        float wrapped = m_WrappedTime + step;
        switch (m_WrapMode) {
        case kDefault:
            // Unwrapped, its time is the state's own, which decides its stop: a sum in single
            // precision can fall short of an event on the end that the stop has passed.
            wrapped = static_cast<float>(m_Time);
            if (events)
                FireEvents(wrapped, forward, receiver, start, start, false);
            break;
        case kOnce:
        case kClampHold:
            // The max keeps the bounds ordered, as std::clamp requires, even for a reversed range.
            wrapped = std::clamp(static_cast<float>(m_Time), start, std::max(start, end));
            if (events)
                FireEvents(static_cast<float>(m_Time), forward, receiver, start, start, false);
            break;
        case kLoop:
            wrapped = StepLoop(wrapped, forward, receiver);
            break;
        case kPingPong:
            wrapped = StepPingPong(before, forward, receiver);
            break;
        default:
            ReportError(__LINE__, "Unknown wrapMode");
            break;
        }
        // A handler that moved the state has written its own wrapped time, which must win over the
        // one computed for this step.
        if (m_WrappedTime == wrappedBefore)
            m_WrappedTime = wrapped;
    }
    return UpdateFading(delta);
}

float AnimationState::StepLoop(float candidate, bool forward, Component& receiver) {
    const auto [start, end] = m_Range;
    const double length = double(end) - start;
    const bool events = (m_Flags & kHasEvents) != 0 && m_Clip != nullptr;
    const double time = m_Time;
    // Without length the step has no wrap: it stays at the start.
    const bool inside = start <= candidate && candidate < end;
    // The last-but-one argument is the m_Time at which the current pass began, so a handler's
    // reversal can be turned back into unwrapped time: range (0, 2), time 5 and wrapped time 1
    // give 4.
    if (inside || !(length > 0.0)) {
        const float wrapped = inside ? candidate : start;
        if (events)
            FireEvents(wrapped, forward, receiver, start, static_cast<float>(time - (wrapped - start)), false);
        return wrapped;
    }
    const double offset = time - start;
    const float wrapped = static_cast<float>(start + (offset - length * std::floor(offset / length)));
    if (!events)
        return wrapped;
    const int32_t count = static_cast<int32_t>(m_Clip->m_Events.size());
    if (candidate >= end) {
        // Crossing the end fires in two legs, first up to the end of the pass being left, then
        // from the start to the new position. With range (0, 2), time 4.5 and wrapped time 0.5,
        // the first leg's base is 2 and the second's is 4.
        const double base = time - (wrapped - start) - length;
        // False means a handler moved the state, so the second leg no longer applies.
        if (FireEvents(end, forward, receiver, start, static_cast<float>(base), false)) {
            m_EventIndex = 0;
            SetEventCursor(kCursorValid);
            FireEvents(wrapped, forward, receiver, start, static_cast<float>(base + length), false);
        }
    } else {
        // The same split going backward. With range (0, 2), time -0.5 and wrapped time 1.5, the
        // pass being left began at 0 and the one entered at -2.
        const double base = time + (end - wrapped);
        if (FireEvents(start, forward, receiver, start, static_cast<float>(base), false)) {
            m_EventIndex = count - 1;
            SetEventCursor(kCursorValid);
            FireEvents(wrapped, forward, receiver, start, static_cast<float>(base - length), false);
        }
    }
    return wrapped;
}

float AnimationState::StepPingPong(double before, bool forward, Component& receiver) {
    const auto [start, end] = m_Range;
    const float length = end - start;
    const bool events = (m_Flags & kHasEvents) != 0 && m_Clip != nullptr;
    const double time = m_Time;
    if (!(length > 0.0f)) {
        if (events)
            FireEvents(start, forward, receiver, start, static_cast<float>(time), false);
        return start;
    }
    const float offset = static_cast<float>(time - start);
    const float wrapped =
        start + (length - std::fabs(offset - 2.0f * length * std::floor(offset / (2.0f * length)) - length));
    if (!events)
        return wrapped;
    const int32_t pass = PassOf(time, m_Range);
    // Playing forward climbs on even passes and playing backward climbs on odd ones.
    const bool up = forward != (pass % 2 != 0);
    if (PassOf(before, m_Range) == pass) {
        FireEvents(wrapped, up, receiver, start, static_cast<float>(time - (wrapped - start)), false);
        return wrapped;
    }
    const auto& clipEvents = m_Clip->m_Events;
    const int32_t count = static_cast<int32_t>(clipEvents.size());
    if (up) {
        // The m_Time of the turn at the start: with range (0, 2), forward time 4.5 has wrapped
        // time 0.5 and turned at 4.
        const double base = m_SyncedSpeed < 0.0f ? time + (wrapped - start) : time - (wrapped - start);
        if (FireEvents(start, false, receiver, start, static_cast<float>(base), forward)) {
            // An event exactly on the turn fired in the first leg, so the way back begins with its
            // neighbour.
            m_EventIndex = clipEvents.front().time == start ? 1 : 0;
            SetEventCursor(kCursorValid);
            FireEvents(wrapped, true, receiver, end, static_cast<float>(base), !forward);
        }
    } else {
        const double base = m_SyncedSpeed < 0.0f ? time + (end - wrapped) : time - (end - wrapped);
        if (FireEvents(end, true, receiver, end, static_cast<float>(base), !forward)) {
            // With events at 0, 0.7 and 2 in range (0, 2), the turn at 2 fires the last one and
            // continues at index 1. A lone event on the end gives -1, which FireEvents treats as
            // nothing left.
            m_EventIndex = clipEvents.back().time == end ? count - 2 : count - 1;
            SetEventCursor(kCursorValid);
            FireEvents(wrapped, false, receiver, start, static_cast<float>(base), forward);
        }
    }
    return wrapped;
}

// Finds the nearest event in the playing direction by a scan that relies on the events being
// sorted by time. An event exactly at the wrapped time counts as still to come.
void AnimationState::ResyncEventCursor(bool forward) {
    const auto& events = m_Clip->m_Events;
    const int32_t count = static_cast<int32_t>(events.size());
    int32_t found = -1;
    if (forward) {
        for (int32_t i = 0; i < count && found < 0; ++i)
            if (events[size_t(i)].time >= m_WrappedTime)
                found = i;
    } else {
        for (int32_t i = count - 1; i >= 0 && found < 0; --i)
            if (events[size_t(i)].time <= m_WrappedTime)
                found = i;
    }
    if (found >= 0) {
        m_EventIndex = found;
        SetEventCursor(kCursorValid);
    } else {
        SetEventCursor(kCursorNoneAhead);
    }
}

// Fires events from the cursor up to and including the target. Returns false when a handler moved
// or reversed the state, telling the caller to drop the rest of its step. passStart and passBase
// pair a clip time with an m_Time, and mirrored says that the two run in opposite directions.
bool AnimationState::FireEvents(float target, bool forward, Component& receiver, float passStart, float passBase,
                                bool mirrored) {
    if (m_Clip == nullptr)
        return true;
    const float wrappedOnEntry = m_WrappedTime;
    if (GetEventCursor() == kCursorResync)
        ResyncEventCursor(forward);
    if (m_EventIndex < 0)
        return true;
    const int startSign = Sign(m_SyncedSpeed);
    // Handlers run script code: the list and the cursor are read again after every call.
    while (m_Clip != nullptr && m_EventIndex < static_cast<int32_t>(m_Clip->m_Events.size())) {
        AnimationEvent& event = m_Clip->m_Events[size_t(m_EventIndex)];
        // Copied before the call, because a handler may change the event or the list that holds
        // it.
        const float eventTime = event.time;
        if (forward ? eventTime > target : eventTime < target)
            return true;
        FireEvent(event, this, receiver);
        if (GetEventCursor() == kCursorResync) {
            // With the direction unchanged or the wrapped time rewritten, the handler chose a new
            // time itself, which is left as it set it.
            if (Sign(m_SyncedSpeed) == startSign || m_WrappedTime != wrappedOnEntry)
                return false;
            // The handler reversed the direction in place: the state stands on the event.
            const double offset = double(eventTime) - passStart;
            // Converts the event's clip time to unwrapped time: passStart 0, passBase 4 and an
            // event at 0.5 give 4.5, or 3.5 when mirrored.
            m_Time = mirrored ? passBase - offset : passBase + offset;
            m_WrappedTime = eventTime;
            if (m_SyncedSpeed != 0.0f) {
                // Steps back off the event just fired, so that the reversed motion does not fire
                // it again.
                m_EventIndex += forward ? -1 : 1;
                SetEventCursor(kCursorValid);
            } else {
                // Speed zero gives no direction to step in; SetSpeed moves the cursor once there
                // is one.
                SetEventCursor(kCursorParked);
            }
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return true;
    }
    return true;
}

bool AnimationState::UpdateFading(float delta) {
    bool stopped = false;
    if (!(m_Flags & kEndFadeStarted) && (m_WrapMode == kDefault || m_WrapMode == kOnce)) {
        // How far time has passed the point where the end fade begins: stop time 2, fade length
        // 0.5 and time 1.7 give 0.2.
        const double over = m_Speed >= 0.0f ? m_Time - (double(m_StopTime) - m_EndFadeLength)
                                             : (double(m_StopTime) + m_EndFadeLength) - m_Time;
        if (over > 0.0) {
            FadeTo(0.0f, m_EndFadeLength, true);
            // Set after FadeTo, which clears it; it keeps later updates from starting the end fade
            // anew.
            m_Flags |= kEndFadeStarted;
            stopped = FadeStep(static_cast<float>(over), m_EndFadeLength == 0.0f);
        }
    }
    // A stop above has already cleared kFading, so its result is not overwritten here.
    if (m_Flags & kFading)
        stopped = FadeStep(delta, false);
    return stopped;
}

// Returns true only when the fade both arrived and stopped the state; the weight then sits exactly
// on the target, without overshoot.
bool AnimationState::FadeStep(float delta, bool immediate) {
    m_Weight += delta * m_FadeSpeed;
    const bool arrived = immediate || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) ||
                         (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!arrived)
        return false;
    m_Weight = m_FadeTarget;
    const bool stop = (m_Flags & kStopWhenFaded) != 0;
    m_Flags &= static_cast<uint16_t>(~(kFading | kEndFadeStarted));
    if (!stop)
        return false;
    // Stop rewinds the time, so the position is saved first for BeginFinalSample to show.
    m_SavedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

// An empty list admits every transform. A recursive entry admits its transform and all
// descendants, found by walking up the parents; other entries match by their own ID alone.
bool AnimationState::ShouldMixTransform(const Transform& transform) const {
    if (m_MixingTransforms.empty())
        return true;
    for (const auto& [instanceID, recursive] : m_MixingTransforms) {
        if (!recursive) {
            if (instanceID == transform.GetInstanceID())
                return true;
            continue;
        }
        for (const Transform* node = &transform; node != nullptr; node = node->GetParent())
            if (node->GetInstanceID() == instanceID)
                return true;
    }
    return false;
}

// The old array goes first, so after a failure the state has none. The new entries start out null.
bool AnimationState::AllocateCurveArray(size_t count) {
    ReleaseCurveArray();
    if (count >= kMaxCurveArrayCount)
        return false;
    m_CurveForBoundCurve = new (std::nothrow) Curve*[count]();
    if (m_CurveForBoundCurve == nullptr)
        return false;
    m_Flags |= kOwnsCurveArray;
    return true;
}

void AnimationState::ReleaseCurveArray() {
    if (m_Flags & kOwnsCurveArray)
        delete[] m_CurveForBoundCurve;
    m_CurveForBoundCurve = nullptr;
    m_Flags &= static_cast<uint16_t>(~kOwnsCurveArray);
}

// Borrows the pointer without the ownership flag, so the source must keep its array for as long as
// this state uses it.
void AnimationState::ShareCurveArray(const AnimationState& source) {
    ReleaseCurveArray();
    m_CurveForBoundCurve = source.m_CurveForBoundCurve;
}

// Puts a stopped state back at the position where it stopped, enabled and with a barely audible
// weight, for one last sample. EndFinalSample must follow to undo it.
void AnimationState::BeginFinalSample() {
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = kFinalSampleWeight;
    m_Flags |= kEnabled;
}

void AnimationState::EndFinalSample() {
    // The second swap returns both times to their places.
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= static_cast<uint16_t>(~kEnabled);
}

void AnimationState::OnClipChanged(AnimationClip* clip, AnimationStateListNode& states) {
    for (AnimationStateListNode* node = states.next; node != &states; node = node->next) {
        AnimationState& state = *node->owner;
        state.m_DirtyMask |= kRebindDirty;
        // Cleared first for either case, then set again if the changed clip still has events.
        state.m_Flags &= static_cast<uint16_t>(~kHasEvents);
        if (clip == nullptr) {
            state.m_Clip = nullptr;
            continue;
        }
        state.m_Range = clip->GetRange();
        if (clip->HasAnimationEvents())
            state.m_Flags |= kHasEvents;
    }
    // Unlinking waits until the loop is done, because the loop follows the links it would clear.
    if (clip == nullptr)
        states.UnlinkAll();
}

} // namespace Orvex
