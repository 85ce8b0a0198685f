// expect: derives from the layout its parent class was defined with
#include "Assets/kit/ScriptClass.h"

struct Loose : Orvex::ManagedObject {
    int32_t value;
};

void Define(Orvex::ManagedImage& image) {
    Game::DefineClass<Loose, Orvex::ScriptBehaviourLayout>(image, "Checks", "Loose");
}
