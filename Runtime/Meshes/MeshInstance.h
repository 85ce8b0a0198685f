// Runtime/Meshes/MeshInstance.h
#pragma once
// A component's own editable copy of a shared mesh.

namespace Orvex {

class Mesh;
class Object;

// The owner's instance of the shared mesh: the shared mesh itself when it already is one, else a
// copy named "<name> Instance" when it holds vertices, else the shared mesh (or a new one) claimed
// for the owner. Outside play mode the copy is reported, as nothing will release it.
Mesh* CreateMeshInstance(Mesh* shared, Object& owner, bool worldPlaying);

} // namespace Orvex
