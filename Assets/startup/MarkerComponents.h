// Assets/startup/MarkerComponents.h
#pragma once
// Components that only mark an object for the scenes and prefabs that carry them: a car card, a
// car part card, a kept-once object and the device log printer, kept together as one pattern.
// None has behaviour of its own.
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

struct CarCard : Orvex::ScriptBehaviourLayout {};
struct CarPartCard : Orvex::ScriptBehaviourLayout {};
// The script class "Singleton"; the kit's manager base has that name in C++.
struct SingletonMarker : Orvex::ScriptBehaviourLayout {};
struct IOSLogPrinter : Orvex::ScriptBehaviourLayout {};

} // namespace Game
