// Assets/kit/Tests/TwoStateController.h
#pragma once
// An animator controller for script-side tests: one layer playing two motionless states, "Idle"
// (path "Base Layer.Idle", tag "Rest") and "Wave" (path "Base Layer.Wave"), Idle moving to Wave on
// the trigger "Jump"; parameters trigger "Jump" and bool "Run".
#include <cstdint>

namespace Orvex {
class AnimatorController;
}

namespace Game::KitTests {

class TwoStateController {
public:
    TwoStateController();
    ~TwoStateController();
    TwoStateController(const TwoStateController&) = delete;
    TwoStateController& operator=(const TwoStateController&) = delete;

    Orvex::AnimatorController& Get() const { return *m_Controller; }

private:
    Orvex::AnimatorController* m_Controller;
};

} // namespace Game::KitTests
