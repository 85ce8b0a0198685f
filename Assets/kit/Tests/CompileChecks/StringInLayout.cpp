// expect: no member may need destruction
#include "Assets/kit/ScriptClass.h"

#include <string>

struct Named : Orvex::ScriptBehaviourLayout {
    std::string name;
};

void Define(Orvex::ManagedImage& image) {
    Game::DefineClass<Named, Orvex::ScriptBehaviourLayout>(image, "Checks", "Named");
}
