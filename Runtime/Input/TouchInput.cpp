/*
 * Turns the platform's touch events into one settled list of touches per frame and lets those
 * touches act as a mouse. ProcessTouchEvents updates the live table m_Live whenever events arrive;
 * UpdateTouchesForFrame then settles that table, copies it to m_Frame and raises m_InputFrame. The
 * readers and the mouse emulation use the copy, in which a touch is published when its updateFrame
 * equals m_InputFrame - 1. The free functions at the end forward to one shared TouchInput and tie
 * in controllers, hardware keys, accelerations and device orientation.
 */
#include "Runtime/Input/TouchInput.h"

#include "Platform/AppFramework/DeviceRecord.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/IMGUI/InputEventQueue.h"
#include "Runtime/Input/AccelerationList.h"
#include "Runtime/Input/GameControllerInput.h"
#include "Runtime/Input/HardwareKeyInput.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TouchMainView.h"
#include "Runtime/Input/TouchScreenSize.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace Orvex {

namespace {

// A third finger holds a third mouse key in the InputManager but queues no GUI event, as those
// stop at two buttons.
constexpr int32_t kEmulatedButtonKeys = 3;
constexpr int32_t kEmulatedButtonEvents = 2;
// Compared with a sum of squares, so it stands for a movement of 0.001.
constexpr float kMouseMoveThreshold = 1e-6f;

bool Contains(const std::vector<const void*>& views, const void* view) {
    return std::find(views.begin(), views.end(), view) != views.end();
}

void Remove(std::vector<const void*>& views, const void* view) {
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

// Points of a top-left view to pixels of the bottom-left screen.
InputVector2 ToScreenPixels(InputVector2 location, InputVector2 boundsSize) {
    // On a 640 by 960 screen with bounds of 320 by 480, (90, 120) becomes (180, 960 * (1 - 0.25))
    // = (180, 720). The bounds are divisors, so neither may be zero.
    const TouchScreenSize& screen = GetModuleInterface<TouchScreenSize>();
    const float width = static_cast<float>(screen.GetWidth());
    const float height = static_cast<float>(screen.GetHeight());
    return {width * location.x / boundsSize.x, height * (1.0f - location.y / boundsSize.y)};
}

// Positions are in the GUI's top-left origin.
void QueueMouseEvent(const InputManager& input, int32_t type, int32_t button, int32_t clickCount) {
    // Position and delta are read back from the InputManager, so they must be set before this
    // call. A mouse y of 560 on a screen 960 high is queued as 400.
    InputEvent event;
    event.type = type;
    event.mousePositionX = input.GetMousePositionX();
    event.mousePositionY = static_cast<float>(GetModuleInterface<TouchScreenSize>().GetHeight()) - input.GetMousePositionY();
    event.deltaX = input.GetMouseDelta().x;
    event.deltaY = input.GetMouseDelta().y;
    event.button = button;
    event.modifiers = 0;
    event.pressure = 1.0f;
    event.clickCount = clickCount;
    GetInputEventQueue().QueueEvent(event);
}

// A release far off every control, so no GUI control keeps the mouse after the finger is gone.
void QueueReleaseFarAway() {
    InputEvent event;
    event.type = InputEvent::kMouseUp;
    event.mousePositionX = FLT_MAX;
    event.mousePositionY = FLT_MAX;
    GetInputEventQueue().QueueEvent(event);
}

} // namespace

TouchInput::TouchInput() {
    Reset();
}

void TouchInput::Initialize() {
    // Starting at 1 keeps m_InputFrame - 1, the published frame, from wrapping below zero.
    m_InputFrame = 1;
    Reset();
}

// Forgets the touches but leaves m_Mouse alone, so buttons that touches still held are released
// when EmulateMouse next runs.
void TouchInput::Reset() {
    m_LiveCount = 0;
    m_FrameCount = 0;
    for (int32_t i = 0; i < kMaxTouches; ++i) {
        TouchSlot& slot = m_Live[i];
        slot = TouchSlot{};
        // The id belongs to the slot and stays the same whichever touch takes it.
        slot.m_FingerId = i;
        slot.m_Phase = kTouchCanceled;
    }
}

// Old slots are freed before new touches look for one. An ignored touch is skipped before it can
// take a slot, and a touch that finds the table full is dropped.
void TouchInput::ProcessTouchEvents(PlatformTouchSet changedTouches, PlatformTouchSet allTouches) {
    FreeFinishedSlots();
    for (const PlatformTouch* touch : changedTouches) {
        if (Contains(m_IgnoredViews, touch->GetView()))
            continue;
        const int32_t index = FindOrTakeSlot(touch->GetIdentity());
        if (index >= 0)
            ApplyEvent(m_Live[index], *touch);
    }
    CancelStaleTouches(allTouches);
}

// A slot published as finished keeps its touch until the first events after that frame.
void TouchInput::FreeFinishedSlots() {
    int32_t liveCount = 0;
    for (int32_t i = 0; i < m_LiveCount; ++i) {
        TouchSlot& slot = m_Live[i];
        // A touch that ended since the last frame has not been published yet, hence the test on
        // updateFrame.
        if (slot.updateFrame < m_InputFrame &&
            (slot.touchObject == nullptr || IsTouchPhaseFinished(slot.m_Phase)))
            slot.touchObject = nullptr;
        // Touches never change slots, so the count is one past the highest taken slot, gaps
        // included: slots 0 and 2 taken gives 3.
        if (slot.touchObject != nullptr)
            liveCount = i + 1;
    }
    m_LiveCount = liveCount;
}

// -1 when every slot is taken.
int32_t TouchInput::FindOrTakeSlot(const void* touchObject) {
    for (int32_t i = 0; i < m_LiveCount; ++i) {
        const TouchSlot& slot = m_Live[i];
        if (slot.touchObject != touchObject)
            continue;
        // An object can come back with a new touch while the end of its old one still waits to be
        // published. The old touch then keeps its slot and the new one takes another.
        const bool changedThisFrame = slot.updateFrame >= m_InputFrame;
        const bool finished = IsTouchPhaseFinished(slot.pendingEndPhase) ||
                              (changedThisFrame && IsTouchPhaseFinished(slot.m_Phase));
        if (!finished)
            return i;
    }
    for (int32_t i = 0; i < kMaxTouches; ++i) {
        if (m_Live[i].touchObject == nullptr) {
            m_Live[i].touchObject = touchObject;
            m_LiveCount = std::max(m_LiveCount, i + 1);
            return i;
        }
    }
    return -1;
}

void TouchInput::ApplyEvent(TouchSlot& slot, const PlatformTouch& touch) {
    const int32_t phase = touch.GetPhase();
    const double timestamp = touch.GetTimestamp();
    if (phase == kTouchBegan)
        slot.timestamp = static_cast<float>(timestamp);
    // The first event of a frame starts the deltas afresh and later ones add to them. A begin
    // restarts them as well, since the slot may have held another touch.
    if (phase == kTouchBegan || slot.updateFrame < m_InputFrame) {
        slot.m_PositionDelta = {0.0f, 0.0f};
        slot.m_TimeDelta = 0.0f;
        slot.m_TapCount = 0;
        slot.m_Phase = phase;
        slot.pendingEndPhase = 0;
    } else if (phase == kTouchMoved || phase == kTouchStationary) {
        // Later events do not weaken a begin or a move: began then moved stays began, and moved
        // then stationary stays moved.
        if (phase == kTouchMoved && slot.m_Phase == kTouchStationary)
            slot.m_Phase = kTouchMoved;
    } else if (slot.m_Phase == kTouchBegan) {
        // Overwriting the begin would hide a tap shorter than a frame, so the end waits in
        // pendingEndPhase for SettleSlots.
        slot.pendingEndPhase = phase;
    } else {
        slot.m_Phase = phase;
    }

    const void* view = touch.GetView();
    const TouchMainView* mainView = FindModuleInterface<TouchMainView>();
    const void* referenceView =
        mainView != nullptr && Contains(m_MainViewViews, view) ? mainView->GetMainView() : view;
    const TouchLocation location = touch.Locate(referenceView);
    const InputVector2 position = ToScreenPixels(location.location, location.boundsSize);
    const InputVector2 previous = ToScreenPixels(location.previousLocation, location.boundsSize);
    slot.m_RawPosition = location.location;
    slot.m_Position = position;
    // Each event adds its own step: moves of 5 and 10 points to the right at two pixels per point
    // give 30. A move down lowers y.
    slot.m_PositionDelta.x += position.x - previous.x;
    slot.m_PositionDelta.y += position.y - previous.y;
    slot.m_TapCount = touch.GetTapCount();

    // An event older than the last one adds no time but still becomes the new base: after 2.5, the
    // times 2.0 and 2.125 add 0 and 0.125.
    const float elapsed = static_cast<float>(timestamp - static_cast<double>(slot.timestamp));
    slot.m_TimeDelta = std::max(slot.m_TimeDelta + std::max(elapsed, 0.0f), 0.0f);
    slot.timestamp = std::max(static_cast<float>(timestamp), 0.0f);
    // Stamped last, because the check for the first event of a frame needs the old stamp.
    slot.updateFrame = m_InputFrame;
}

// A tracked touch that its own event no longer lists will get no end event.
void TouchInput::CancelStaleTouches(PlatformTouchSet allTouches) {
    for (int32_t i = 0; i < m_LiveCount; ++i) {
        TouchSlot& slot = m_Live[i];
        if (slot.touchObject == nullptr || IsTouchPhaseFinished(slot.m_Phase) ||
            IsTouchPhaseFinished(slot.pendingEndPhase))
            continue;
        const bool listed =
            std::any_of(allTouches.begin(), allTouches.end(),
                        [&](const PlatformTouch* touch) { return touch->GetIdentity() == slot.touchObject; });
        if (!listed) {
            // updateFrame is left alone. A touch that had an event in this frame is therefore
            // published once as canceled, while one that had none is not published again.
            slot.m_Phase = kTouchCanceled;
            ReportError(0, "Stale touch detected!");
        }
    }
}

void TouchInput::UpdateTouchesForFrame() {
    // The order matters: settling writes the stamps that the copy needs, and raising m_InputFrame
    // makes that copy the published frame before the mouse emulation reads it.
    SettleSlots();
    std::memcpy(m_Frame, m_Live, sizeof(TouchSlot) * static_cast<size_t>(m_LiveCount));
    m_FrameCount = m_LiveCount;
    ++m_InputFrame;
    EmulateMouse();
}

// Held-back ends come out one frame after their begin; touches without events stand still.
void TouchInput::SettleSlots() {
    for (int32_t i = 0; i < m_LiveCount; ++i) {
        TouchSlot& slot = m_Live[i];
        // Slots with an event in this frame are already up to date. A finished touch gets no new
        // stamp, which is why its end is published for a single frame.
        if (slot.touchObject == nullptr || slot.updateFrame >= m_InputFrame ||
            IsTouchPhaseFinished(slot.m_Phase))
            continue;
        if (IsTouchPhaseFinished(slot.pendingEndPhase)) {
            slot.m_Phase = slot.pendingEndPhase;
            slot.pendingEndPhase = 0;
        } else {
            slot.m_Phase = kTouchStationary;
        }
        slot.m_PositionDelta = {0.0f, 0.0f};
        slot.updateFrame = m_InputFrame;
    }
}

const TouchSlot* TouchInput::FindPublished(int32_t index) const {
    // index counts published touches, not slots: with slot 0 empty and slot 1 held, index 0 gives
    // slot 1. A negative index finds nothing because seen starts at 0.
    const uint32_t publishedFrame = m_InputFrame - 1;
    int32_t seen = 0;
    for (int32_t i = 0; i < m_FrameCount; ++i) {
        const TouchSlot& slot = m_Frame[i];
        if (slot.touchObject == nullptr || slot.updateFrame != publishedFrame)
            continue;
        if (seen == index)
            return &slot;
        ++seen;
    }
    return nullptr;
}

int32_t TouchInput::GetFrameTouchCount() const {
    // The test has to match the one in FindPublished, because EmulateMouse uses the slot for each
    // index below this count without a null check.
    const uint32_t publishedFrame = m_InputFrame - 1;
    return static_cast<int32_t>(std::count_if(m_Frame, m_Frame + m_FrameCount, [&](const TouchSlot& slot) {
        return slot.touchObject != nullptr && slot.updateFrame == publishedFrame;
    }));
}

bool TouchInput::GetFrameTouch(int32_t index, ScriptTouch& touch) const {
    const TouchSlot* slot = FindPublished(index);
    if (slot == nullptr)
        return false;
    touch = *slot;
    return true;
}

int32_t TouchInput::GetActiveTouchCount() const {
    // The stamp need not be tested, as SettleSlots has stamped each held touch that is not
    // finished.
    return static_cast<int32_t>(std::count_if(m_Frame, m_Frame + m_FrameCount, [](const TouchSlot& slot) {
        return slot.touchObject != nullptr && !IsTouchPhaseFinished(slot.m_Phase);
    }));
}

int32_t TouchInput::GetLargestTapCount(int32_t below) const {
    // With no finger left, as on the last release, the result is one click.
    int32_t largest = 1;
    for (int32_t i = 0; i < below; ++i) {
        if (const TouchSlot* slot = FindPublished(i))
            largest = std::max(largest, slot->m_TapCount);
    }
    return largest;
}

void TouchInput::EmulateMouse() {
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    const int32_t active = GetActiveTouchCount();
    // Fingers are counted, not tied to buttons: when two become one, the second button is released
    // whichever finger was lifted. A button that no touch held is left as it is.
    for (int32_t button = 0; button < kEmulatedButtonKeys; ++button) {
        if (active > button)
            input->SetKeyState(kMouseButtonKeyBase + button, true);
        else if (button < m_Mouse.previousActiveCount)
            input->SetKeyState(kMouseButtonKeyBase + button, false);
    }
    m_Mouse.previousActiveCount = active;

    const int32_t published = GetFrameTouchCount();
    if (published > 0) {
        InputVector2 mean = {0.0f, 0.0f};
        for (int32_t i = 0; i < published; ++i) {
            const TouchSlot* slot = FindPublished(i);
            mean.x += slot->m_Position.x;
            mean.y += slot->m_Position.y;
        }
        mean = {mean.x / static_cast<float>(published), mean.y / static_cast<float>(published)};
        input->SetMousePosition(mean.x, mean.y);
        // Needs the old mean, so it comes before lastMeanPosition is replaced.
        input->SetMouseDelta(mean.x - m_Mouse.lastMeanPosition.x, mean.y - m_Mouse.lastMeanPosition.y);
        input->SetScrollDelta(0.0f, 0.0f);
        m_Mouse.lastMeanPosition = mean;
    }

    bool pressed[kEmulatedButtonEvents];
    for (int32_t button = 0; button < kEmulatedButtonEvents; ++button)
        pressed[button] = active > button;
    const int32_t clickCount = GetLargestTapCount(active);
    const InputVector2 delta = input->GetMouseDelta();
    const InputVector2 scroll = input->GetScrollDelta();
    if (delta.x * delta.x + delta.y * delta.y + scroll.x * scroll.x + scroll.y * scroll.y >
        kMouseMoveThreshold) {
        int32_t type = InputEvent::kMouseMove;
        int32_t button = 0;
        // A drag needs the button down in the previous frame too, so a fresh press is preceded by
        // a plain move. With both held, button 1 wins.
        if (pressed[0] && m_Mouse.buttonPressed[0])
            type = InputEvent::kMouseDrag;
        if (pressed[1] && m_Mouse.buttonPressed[1]) {
            type = InputEvent::kMouseDrag;
            button = 1;
        }
        QueueMouseEvent(*input, type, button, clickCount);
    }
    // Just the changes are queued, and after the move, so the GUI has the new place before the
    // press.
    for (int32_t button = 0; button < kEmulatedButtonEvents; ++button) {
        if (pressed[button] == m_Mouse.buttonPressed[button])
            continue;
        m_Mouse.buttonPressed[button] = pressed[button];
        QueueMouseEvent(*input, pressed[button] ? InputEvent::kMouseDown : InputEvent::kMouseUp, button,
                        clickCount);
        if (!pressed[button])
            QueueReleaseFarAway();
    }
}

void TouchInput::SetViewTouchProcessing(const void* view, int32_t mode) {
    // Removing the view first keeps it in at most one list, and there only once. A mode that
    // matches neither branch simply takes it out.
    RemoveViewTouchProcessing(view);
    if (mode == kViewTouchesIgnored)
        m_IgnoredViews.push_back(view);
    else if (mode == kViewTouchesInMainView)
        m_MainViewViews.push_back(view);
}

void TouchInput::RemoveViewTouchProcessing(const void* view) {
    Remove(m_IgnoredViews, view);
    Remove(m_MainViewViews, view);
}

// Never destroyed: views held by other static objects leave the touch layer as those objects
// go, whatever the order of destruction.
TouchInput& GetTouchInput() {
    static TouchInput* touchInput = new TouchInput;
    return *touchInput;
}

void InitializeInput() {
    GetTouchInput().Initialize();
    ClearAccelerationList();
}

void ShutdownInput() {
    GetTouchInput().Reset();
    ClearAccelerationList();
    DeviceRecord& device = DeviceRecord::GetCurrent();
    // Asked first so that a second shutdown does not end the notifications again.
    if (device.IsGeneratingDeviceOrientationNotifications())
        device.EndGeneratingDeviceOrientationNotifications();
}

void ResetTouches() {
    GetTouchInput().Reset();
}

// Events passed in after UpdateTouchesForFrame count towards the next frame.
void ProcessTouchEvents(PlatformTouchSet changedTouches, PlatformTouchSet allTouches) {
    GetTouchInput().ProcessTouchEvents(changedTouches, allTouches);
}

void UpdateTouchesForFrame() {
    GetTouchInput().UpdateTouchesForFrame();
    // Controllers are polled even without an InputManager, while the hardware keys are handed one.
    PollGameControllers();
    if (InputManager* input = GetInputManager())
        PollHardwareKeys(*input);
}

int32_t GetFrameTouchCount() {
    return GetTouchInput().GetFrameTouchCount();
}

bool GetFrameTouch(int32_t index, ScriptTouch& touch) {
    return GetTouchInput().GetFrameTouch(index, touch);
}

int32_t GetActiveTouchCount() {
    return GetTouchInput().GetActiveTouchCount();
}

void SetViewTouchProcessing(const void* view, int32_t mode) {
    GetTouchInput().SetViewTouchProcessing(view, mode);
}

void RemoveViewTouchProcessing(const void* view) {
    GetTouchInput().RemoveViewTouchProcessing(view);
}

} // namespace Orvex
