// Runtime/UI/EventSystems/RaycastResultList.h
#pragma once
// The list of hits a ray cast fills, as scripts see it.
#include "Runtime/UI/EventSystems/RaycastResult.h"
#include "Runtime/UI/EventSystems/ValueList.h"

namespace OrvexEngine::EventSystems {

using RaycastResultList = Game::ListOf<RaycastResult>;
using RaycastResults = ValueList<RaycastResult>;

} // namespace OrvexEngine::EventSystems
