// Assets/kit/Tests/RegisteredScripts.h
#pragma once
// The kit tests' classes in the registered form: a greeter with engine messages, a message and
// methods that delayed calls and messages name by member, a subclass with messages of its own, an
// echo that answers the greeter's message, and a class whose registration no list runs.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>

namespace Orvex {
class ManagedImage;
}

namespace Game::KitTests {

struct Greeter : Orvex::ScriptBehaviourLayout {
    int32_t starts;
    int32_t updates;
    int32_t hellos;
    int32_t taken;
    int32_t ticks;

    void Start() { ++starts; }
    void Update() { ++updates; }
    void Hello() { ++hellos; }
    void Take(int32_t amount) { taken += amount; }
    void Tick() { ++ticks; }
};

// Its parent's Start and Update are the parent class's; Awake is its own.
struct PoliteGreeter : Greeter {
    int32_t awakes;

    void Awake() { ++awakes; }
};

struct Echo : Orvex::ScriptBehaviourLayout {
    int32_t hellos;

    void Hello() { ++hellos; }
};

// A function-only base between the parent's layout and the class, as a screen's controller base
// is: its Start has no class of its own, so it is the class's.
template <typename T>
struct Starting : Orvex::ScriptBehaviourLayout {
    void Start() { ++static_cast<T*>(this)->starts; }
};
struct StartedByItsBase : Starting<StartedByItsBase> {
    int32_t starts;
};

struct Forgotten : Orvex::ScriptBehaviourLayout {};

// The registered classes, in the kit tests' namespace of the image.
void DefineRegisteredTestClasses(Orvex::ManagedImage& image);

} // namespace Game::KitTests
