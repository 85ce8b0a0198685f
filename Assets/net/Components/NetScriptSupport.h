// Assets/net/Components/NetScriptSupport.h
#pragma once
// What the connector components ask of the engine, through the typed engine API and the kit:
// engine object equality and lifetime, and the time-out their polls take.
#include <cstdint>

namespace Orvex {
struct EngineObjectLayout;
struct GameObjectLayout;
} // namespace Orvex

namespace Tovrel::Components {

// The game object of a component.
Orvex::GameObjectLayout* GameObjectOf(Orvex::EngineObjectLayout& component);
void Destroy(Orvex::EngineObjectLayout* object);
// Engine object equality: a destroyed component compares equal to null.
bool IsAlive(Orvex::EngineObjectLayout* object);
void KeepAcrossLoads(Orvex::EngineObjectLayout* object);

// The waits count one poll off their time before they first look, as the scripts they come from
// do: the milliseconds of game time their poll may take, never negative.
int64_t PollTimeOut(float remainMilliseconds);

// Whether an owner's exchange (its Exchange()) has its answer or its time-out: a poll's condition.
template <class Owner>
bool IsAnswered(Owner& owner) {
    return !owner.Exchange().IsPending();
}

} // namespace Tovrel::Components
