// Platform/AppFramework/GameControllers.h
#pragma once
// The system's game-controller framework over SDL's game controllers. It is present once SDL's
// controller subsystem starts. A connected controller offers the extended profile when it has a right
// stick and both triggers, else the standard one; y values run upwards; each press of START calls the
// controller's pause handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex {

class GameController {
public:
    // What the active profile reads: stick and direction-pad values from -1 to 1, buttons pressed or
    // not. The standard profile has no right stick and no triggers.
    struct State {
        float leftX = 0.0f, leftY = 0.0f, rightX = 0.0f, rightY = 0.0f;
        float dpadX = 0.0f, dpadY = 0.0f;
        bool up = false, right = false, down = false, left = false;
        bool a = false, b = false, x = false, y = false;
        bool leftShoulder = false, rightShoulder = false, leftTrigger = false, rightTrigger = false;
    };
    using PausedHandler = std::function<void(GameController& controller)>;

    explicit GameController(void* sdlController);
    ~GameController();
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    bool HasExtendedProfile() const;
    State ReadState() const;
    bool HasPausedHandler() const { return static_cast<bool>(m_PausedHandler); }
    void SetPausedHandler(PausedHandler handler) { m_PausedHandler = std::move(handler); }
    void NotifyPaused();

    int32_t GetInstanceID() const { return m_InstanceID; }
    bool IsAttached() const;

private:
    void* m_Controller;
    int32_t m_InstanceID;
    PausedHandler m_PausedHandler;
};

class GameControllerFramework {
public:
    // Null when SDL's controller subsystem cannot start.
    static GameControllerFramework* Load();

    // The connected controllers in the order they came, after the pending controller events; the
    // pause handlers run on the way.
    const std::vector<GameController*>& GetControllers();
    // The list as the last call left it, without reading the devices.
    const std::vector<GameController*>& GetKnownControllers() const { return m_Controllers; }

    ~GameControllerFramework();

private:
    GameControllerFramework() = default;
    void Refresh();

    std::vector<std::unique_ptr<GameController>> m_Owned;
    std::vector<GameController*> m_Controllers;
};

} // namespace Orvex
