// Runtime/Input/TouchInput.h
// The touch layer: turns the platform's touch events into touch slots, freezes one set of touches
// per frame for the scripts and drives the emulated mouse from that set.
#pragma once
#include "Runtime/Input/InputCodes.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace Orvex {

// A touch's location and previous location in a reference view, with that view's bounds, in points
// with the origin at the top-left.
struct TouchLocation {
    InputVector2 location;
    InputVector2 previousLocation;
    InputVector2 boundsSize;
};

// One platform touch as the touch layer reads it; the shell adapts its own touch objects. Touches
// and views are compared by identity only and never kept beyond their identity.
class PlatformTouch {
public:
    virtual const void* GetIdentity() const = 0;
    virtual int32_t GetPhase() const = 0;
    virtual const void* GetView() const = 0;
    virtual TouchLocation Locate(const void* referenceView) const = 0;
    virtual int32_t GetTapCount() const = 0;
    virtual double GetTimestamp() const = 0;

protected:
    ~PlatformTouch() = default;
};

using PlatformTouchSet = std::span<const PlatformTouch* const>;

// One tracked touch: the script record, then the bookkeeping that follows its platform touch.
struct TouchSlot : ScriptTouch {
    const void* touchObject;
    uint32_t updateFrame;
    float timestamp;
    // 0, or the end phase of a touch that began and finished within one input frame, held back so
    // that scripts first see it begin.
    int32_t pendingEndPhase;
};

enum ViewTouchProcessing : int32_t {
    kViewTouchesIgnored = 0,
    kViewTouchesInMainView = 1,
};

class TouchInput {
public:
    static constexpr int32_t kMaxTouches = 128;

    TouchInput();

    // Input frame 1 and an empty table.
    void Initialize();
    void Reset();

    void ProcessTouchEvents(PlatformTouchSet changedTouches, PlatformTouchSet allTouches);
    // Settles the frame's touches, publishes them and runs the mouse emulation.
    void UpdateTouchesForFrame();

    int32_t GetFrameTouchCount() const;
    // False, with the record untouched, when there is no such published touch.
    bool GetFrameTouch(int32_t index, ScriptTouch& touch) const;
    // Frame-table touches not finished, whatever their update frame.
    int32_t GetActiveTouchCount() const;

    // Mode 0 ignores the view's touches, mode 1 locates them in the main view (TouchMainView.h),
    // any other mode handles them normally.
    void SetViewTouchProcessing(const void* view, int32_t mode);
    void RemoveViewTouchProcessing(const void* view);

    // Any thread: the accelerometer's sample thread reads it.
    uint32_t GetInputFrame() const { return m_InputFrame.load(std::memory_order_relaxed); }

private:
    struct MouseEmulation {
        int32_t previousActiveCount = 0;
        InputVector2 lastMeanPosition = {0.0f, 0.0f};
        bool buttonPressed[2] = {false, false};
    };

    void FreeFinishedSlots();
    int32_t FindOrTakeSlot(const void* touchObject);
    void ApplyEvent(TouchSlot& slot, const PlatformTouch& touch);
    void CancelStaleTouches(PlatformTouchSet allTouches);
    void SettleSlots();
    const TouchSlot* FindPublished(int32_t index) const;
    int32_t GetLargestTapCount(int32_t below) const;
    void EmulateMouse();

    TouchSlot m_Live[kMaxTouches];
    TouchSlot m_Frame[kMaxTouches];
    int32_t m_LiveCount = 0;
    int32_t m_FrameCount = 0;
    std::atomic<uint32_t> m_InputFrame{1};
    std::vector<const void*> m_IgnoredViews;
    std::vector<const void*> m_MainViewViews;
    MouseEmulation m_Mouse;
};

// The one touch layer of the process, main thread only.
TouchInput& GetTouchInput();

// Graphics start-up: input frame 1, an empty table.
void InitializeInput();
// Player clean-up, before the process ends.
void ShutdownInput();
void ResetTouches();
void ProcessTouchEvents(PlatformTouchSet changedTouches, PlatformTouchSet allTouches);
void UpdateTouchesForFrame();
int32_t GetFrameTouchCount();
bool GetFrameTouch(int32_t index, ScriptTouch& touch);
int32_t GetActiveTouchCount();
void SetViewTouchProcessing(const void* view, int32_t mode);
void RemoveViewTouchProcessing(const void* view);

} // namespace Orvex
