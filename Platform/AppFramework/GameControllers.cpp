/*
 * Reads game controllers through SDL and keeps a list of those attached. Load starts SDL's
 * controller subsystem and installs an event watch; after that, callers poll GetControllers, which
 * updates the devices, discards their queued events and rebuilds the list. Button and axis values
 * are read on demand by ReadState, while START presses go from the watch to the handler of the
 * controller they came from. The watch knows only controllers listed by an earlier poll.
 */
#include "Platform/AppFramework/GameControllers.h"

#include "Platform/AppFramework/SdlSubSystems.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Orvex {

namespace {

SDL_GameController* Native(void* controller) {
    return static_cast<SDL_GameController*>(controller);
}

float AxisValue(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767, so the lowest reading would come out just below -1
    // without the clamp.
    return std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f);
}

bool Pressed(SDL_GameController* controller, SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(controller, button) != 0;
}

// Triggers are analog here and pressed past a third of their travel.
bool TriggerPressed(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    // The integer quotient is 10922, so 10923 is the first reading that counts as pressed.
    return SDL_GameControllerGetAxis(controller, axis) > 32767 / 3;
}

// The one live framework, set by Load and cleared by the destructor; the event watch finds the
// controllers through it.
GameControllerFramework* s_Framework = nullptr;

// A press of START pauses; run as SDL posts the event, so that presses between two polls each count.
int WatchPauseButton(void*, SDL_Event* event) {
    if (s_Framework == nullptr || event->type != SDL_CONTROLLERBUTTONDOWN ||
        event->cbutton.button != SDL_CONTROLLER_BUTTON_START)
        return 1;
    // Uses the list as it stands: GetControllers would update the devices and rebuild the list
    // from inside the posting of an event.
    for (GameController* controller : s_Framework->GetKnownControllers())
        if (controller->GetInstanceID() == event->cbutton.which)
            controller->NotifyPaused();
    return 1;
}

} // namespace

// Takes over the opened SDL controller and closes it on destruction. The instance id is kept to
// match events and to recognise the device in Refresh.
GameController::GameController(void* sdlController)
    : m_Controller(sdlController),
      m_InstanceID(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Native(sdlController)))) {}

GameController::~GameController() {
    SDL_GameControllerClose(Native(m_Controller));
}

// All four axes must be there; if one is missing, ReadState leaves the right stick and both
// triggers at the defaults of State.
bool GameController::HasExtendedProfile() const {
    SDL_GameController* controller = Native(m_Controller);
    return SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
           SDL_GameControllerHasAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
}

GameController::State GameController::ReadState() const {
    SDL_GameController* controller = Native(m_Controller);
    State state;
    state.up = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    state.right = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    state.down = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    state.left = Pressed(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    // Opposite directions cancel: left and right held together give 0.
    state.dpadX = (state.right ? 1.0f : 0.0f) - (state.left ? 1.0f : 0.0f);
    state.dpadY = (state.up ? 1.0f : 0.0f) - (state.down ? 1.0f : 0.0f);
    state.a = Pressed(controller, SDL_CONTROLLER_BUTTON_A);
    state.b = Pressed(controller, SDL_CONTROLLER_BUTTON_B);
    state.x = Pressed(controller, SDL_CONTROLLER_BUTTON_X);
    state.y = Pressed(controller, SDL_CONTROLLER_BUTTON_Y);
    state.leftShoulder = Pressed(controller, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    state.rightShoulder = Pressed(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // SDL's y axes run downwards.
    state.leftX = AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX);
    // Negated so that up is positive: a stick pushed fully up reads -32768 in SDL and 1.0 here.
    state.leftY = -AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY);
    if (HasExtendedProfile()) {
        state.rightX = AxisValue(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        state.rightY = -AxisValue(controller, SDL_CONTROLLER_AXIS_RIGHTY);
        state.leftTrigger = TriggerPressed(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        state.rightTrigger = TriggerPressed(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    }
    return state;
}

void GameController::NotifyPaused() {
    if (m_PausedHandler)
        m_PausedHandler(*this);
}

bool GameController::IsAttached() const {
    return SDL_GameControllerGetAttached(Native(m_Controller)) == SDL_TRUE;
}

GameControllerFramework* GameControllerFramework::Load() {
    if (s_Framework != nullptr)
        return s_Framework;
    // The framework reports controllers whether or not a window of the program has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!StartSdlSubSystems(SDL_INIT_GAMECONTROLLER))
        return nullptr;
    // Set only once the subsystem runs, so a failed Load can be tried again, and set before the
    // watch is added, which needs it.
    s_Framework = new GameControllerFramework;
    SDL_AddEventWatch(&WatchPauseButton, nullptr);
    return s_Framework;
}

GameControllerFramework::~GameControllerFramework() {
    // The watch goes first, so no event walks the list while it is emptied; the controllers are
    // closed before the subsystem they belong to quits.
    SDL_DelEventWatch(&WatchPauseButton, nullptr);
    m_Controllers.clear();
    m_Owned.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_Framework = nullptr;
}

const std::vector<GameController*>& GameControllerFramework::GetControllers() {
    // Reads the devices, which posts their events (the pause watch sees them as they come) and finds
    // new ones. Nothing else reads those events, so they do not pile up in SDL's queue.
    SDL_GameControllerUpdate();
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    Refresh();
    return m_Controllers;
}

void GameControllerFramework::Refresh() {
    // Destroys detached controllers, so pointers from an earlier GetControllers call may dangle
    // after the next one.
    std::erase_if(m_Owned, [](const std::unique_ptr<GameController>& controller) {
        return !controller->IsAttached();
    });
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index))
            continue;
        // Device indices shift as devices come and go; the instance id stays with a device while
        // it is attached, so it decides whether the device is already open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(m_Owned.begin(), m_Owned.end(), [id](const auto& controller) {
            return controller->GetInstanceID() == id;
        });
        // A known device is not opened again, since SDL counts opens and each would need its own
        // close. One that fails to open is tried again at the next refresh.
        SDL_GameController* opened = known ? nullptr : SDL_GameControllerOpen(index);
        if (opened != nullptr)
            m_Owned.push_back(std::make_unique<GameController>(opened));
    }
    m_Controllers.clear();
    for (const std::unique_ptr<GameController>& controller : m_Owned)
        m_Controllers.push_back(controller.get());
}

} // namespace Orvex
