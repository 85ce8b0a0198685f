// expect: a message's name is one method: an overloaded name is never sent
#include "Assets/kit/ScriptClass.h"

struct Reporter : Orvex::ScriptBehaviourLayout {
    void Start() {}
    void Start(int32_t) {}
};

void Define(Orvex::ManagedImage& image) {
    Game::DefineScriptClass<Reporter, Orvex::ScriptBehaviourLayout>(image, "Checks", "Reporter");
}
