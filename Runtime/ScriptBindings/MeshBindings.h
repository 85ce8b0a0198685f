// Runtime/ScriptBindings/MeshBindings.h
#pragma once
// The native bodies of OrvexEngine.Mesh's internal calls (the mesh's readable check, then the
// engine mesh's own setters and their checks) and of OrvexEngine.MeshFilter's.

namespace Orvex {

void RegisterMeshInternalCalls();
// Makes RegisterMeshInternalCalls the registration of the class Mesh, and the filter's calls that of
// MeshFilter; before the runtime starts.
void InstallMeshInternalCalls();

} // namespace Orvex
