// expect: the message's parameters do not receive what the engine sends with it
#include "Assets/kit/ScriptClass.h"

struct Reporter : Orvex::ScriptBehaviourLayout {
    void OnCollisionEnter(float) {}
};

void Define(Orvex::ManagedImage& image) {
    Game::DefineScriptClass<Reporter, Orvex::ScriptBehaviourLayout>(image, "Checks", "Reporter");
}
