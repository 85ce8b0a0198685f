// expect: a delayed call runs a method without parameters
#include "Assets/kit/ScriptCalls.h"

struct Reporter : Orvex::ScriptBehaviourLayout {
    void Take(int32_t) {}
};

void Delay(Reporter& reporter) {
    Game::Invoke<&Reporter::Take>(reporter, 1.0f);
}
