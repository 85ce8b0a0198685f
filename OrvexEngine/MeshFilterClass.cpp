// OrvexEngine/MeshFilterClass.cpp
#include "OrvexEngine/MeshFilterClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/MeshCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Gives scripts the mesh of a filter through three internal calls and registers them as properties
// of the managed MeshFilter class. Each call goes through a static binding built from its managed
// signature on first use.
EngineObjectLayout* MeshFilterLayout::GetMesh() {
    static ManagedInternalCallBinding binding("OrvexEngine.MeshFilter::get_mesh()");
    return binding.Get<MeshFilterCalls::get_mesh>()(this);
}

void MeshFilterLayout::SetMesh(EngineObjectLayout* mesh) {
    static ManagedInternalCallBinding binding("OrvexEngine.MeshFilter::set_mesh(OrvexEngine.Mesh)");
    binding.Get<MeshFilterCalls::set_mesh>()(this, mesh);
}

// Borrows the function type of get_mesh, since both take the filter and return a mesh; the
// signature text alone makes this the sharing variant.
EngineObjectLayout* MeshFilterLayout::GetSharedMesh() {
    static ManagedInternalCallBinding binding("OrvexEngine.MeshFilter::get_sharedMesh()");
    return binding.Get<MeshFilterCalls::get_mesh>()(this);
}

// Component and Mesh are looked up by name, the first as base class and the second as property
// type, so both must be defined beforehand.
void DefineMeshFilterClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using F = MeshFilterLayout;
    ManagedClass& filter =
        *DefineClass<EngineObjectLayout>(image, "MeshFilter", image.FindClass(kNamespace, "Component"));
    const ManagedType* mesh = image.FindClass(kNamespace, "Mesh")->GetType();
    DefineManagedMethod<&F::GetMesh>(filter, "get_mesh", kProperty, mesh, {});
    DefineManagedMethod<&F::SetMesh>(filter, "set_mesh", kProperty, GetCoreType(kCoreVoid), {mesh});
    DefineManagedMethod<&F::GetSharedMesh>(filter, "get_sharedMesh", kProperty, mesh, {});
}

} // namespace Orvex
