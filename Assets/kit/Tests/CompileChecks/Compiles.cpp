// The cases' common ground compiles: each failing case differs from it in one mistake.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Time.h"

// Uses the kit's delegate, class-definition, message and delayed-call templates in ways that
// type-check. Reporter supplies the field and the methods that both forms of registration and both
// calls name, and Notify is filled from a lambda and then invoked with a real GameObject handle.
struct Notify : Game::Delegate<void(OrvexEngine::GameObject, bool)> {};

struct Reporter : Orvex::ScriptBehaviourLayout {
    int32_t hits;
    void OnCollisionEnter(OrvexEngine::Collision) { ++hits; }
    void Start() {}
    void Tick() {}
    void Take(int32_t amount) { hits += amount; }
};

namespace Game {
ORVEX_SCRIPT_CLASS(Reporter) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Registered")
        ORVEX_FIELD(hits)
        ORVEX_METHOD(Tick)
        ORVEX_METHOD(Take);
}
} // namespace Game

void Call(Reporter& reporter) {
    // A delayed call accepts only a method without parameters, so Tick can stand here and Take
    // could not.
    Game::Invoke<&Reporter::Tick>(reporter, 1.0f);
    Game::SendMessage<&Reporter::Take>(OrvexEngine::ScriptBehaviour(&reporter), int32_t{2});
}

void Define(Orvex::ManagedImage& image, OrvexEngine::GameObject sender) {
    Game::DefineClass<Reporter, Orvex::ScriptBehaviourLayout>(image, "Checks", "Reporter")
        .Field<&Reporter::hits>("hits")
        .Message<&Reporter::OnCollisionEnter>(Game::Messages::OnCollisionEnter);
    const int32_t captured = 3;
    // The captured integer is a plain value, which a delegate's closure may hold, as it may a
    // managed reference.
    Notify* notify = Game::MakeDelegate<Notify>([captured](OrvexEngine::GameObject, bool) { (void)captured; });
    notify->Invoke(sender, OrvexEngine::Time::deltaTime() > 0.0f);
}
