// Runtime/ScriptBindings/MeshBindings.h
#pragma once
// The native bodies of OrvexEngine.Mesh's internal calls: the mesh's readable check, then the
// engine mesh's own setters and their checks.

namespace Orvex {

void RegisterMeshInternalCalls();
// Makes RegisterMeshInternalCalls the registration of the class Mesh; before the runtime starts.
void InstallMeshInternalCalls();

} // namespace Orvex
