// Runtime/ScriptBindings/TerrainBindings.h
#pragma once
// The native bodies of OrvexEngine.Terrain's, TerrainData's and TerrainCollider's internal calls, over
// the terrain instances, the terrain manager, the terrain data and the terrain collider.

namespace Orvex {

void RegisterTerrainInternalCalls();
void RegisterTerrainDataInternalCalls();
void RegisterTerrainColliderInternalCalls();
// Makes the three the registrations of their classes; before the runtime starts.
void InstallTerrainInternalCalls();

} // namespace Orvex
