// Assets/net/Components/NetScriptSupport.h
#pragma once
// What the connector components ask of the engine, through the typed engine API and the kit: the
// timed and end-of-frame waits, coroutines started by name, engine object equality and lifetime,
// and their completions.
#include <cstdint>

namespace Orvex {
struct CoroutineLayout;
struct EngineObjectLayout;
struct GameObjectLayout;
struct ManagedDelegate;
struct ManagedObject;
struct ScriptBehaviourLayout;
} // namespace Orvex

namespace Tovrel::Components {

// A WaitForSeconds of the time.
Orvex::ManagedObject* NewWaitForSeconds(float seconds);
// The coroutine of that name with one float argument; null when it ended in its first step.
Orvex::CoroutineLayout* StartCoroutineByName(Orvex::ScriptBehaviourLayout& behaviour, const char* name,
                                             float argument);
// A completion (OnComplete) with (sent, result code).
void Report(const Orvex::ManagedDelegate* onComplete, bool ret, int16_t code);
Orvex::ManagedObject* NewWaitForEndOfFrame();

// The game object of a component.
Orvex::GameObjectLayout* GameObjectOf(Orvex::EngineObjectLayout& component);
void Destroy(Orvex::EngineObjectLayout* object);
// Engine object equality: a destroyed component compares equal to null.
bool IsAlive(Orvex::EngineObjectLayout* object);
void KeepAcrossLoads(Orvex::EngineObjectLayout* object);

} // namespace Tovrel::Components
