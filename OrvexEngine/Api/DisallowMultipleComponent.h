// OrvexEngine/Api/DisallowMultipleComponent.h
#pragma once
// OrvexEngine.DisallowMultipleComponent for compiled game code: a game class a game object holds
// once at most, with the classes derived from it.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"

namespace OrvexEngine {

using DisallowMultipleComponent = MarkerAttribute<"DisallowMultipleComponent">;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(DisallowMultipleComponent,
                  DeclaredInstance<".ctor", void() const, DisallowMultipleComponent>())
