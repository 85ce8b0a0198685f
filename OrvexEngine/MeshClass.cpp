// OrvexEngine/MeshClass.cpp
#include "OrvexEngine/MeshClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/MeshCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

// Forwards each member of a mesh to the engine through an internal call and registers those
// members as the managed Mesh class. Each wrapper keeps a static binding, built on its first call
// from the full managed signature, and calls through a function type from MeshCalls; instance
// members pass the mesh itself first. Arrays are handed on as they come, with no check of null or
// length at this level. DefineMeshClass looks up the base class and the element types by name, so
// these must be in the image before it runs.
void MeshLayout::Internal_Create(EngineObjectLayout* mono) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::Internal_Create(OrvexEngine.Mesh)");
    binding.Get<MeshCalls::Internal_Create>()(mono);
}

void MeshLayout::Clear(bool keepVertexLayout) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::Clear(System.Boolean)");
    binding.Get<MeshCalls::Clear>()(this, keepVertexLayout);
}

// The six array setters share the function type SetArray, so the compiler cannot tell one from
// another. Only the signature text selects the engine function, and a copied wrapper with an
// unchanged text would fill the wrong array.
void MeshLayout::SetVertices(ManagedArray* vertices) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_vertices(OrvexEngine.Vector3[])");
    binding.Get<MeshCalls::SetArray>()(this, vertices);
}

void MeshLayout::SetNormals(ManagedArray* normals) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_normals(OrvexEngine.Vector3[])");
    binding.Get<MeshCalls::SetArray>()(this, normals);
}

void MeshLayout::SetTangents(ManagedArray* tangents) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_tangents(OrvexEngine.Vector4[])");
    binding.Get<MeshCalls::SetArray>()(this, tangents);
}

// Unlike the setters, this needs a function type of its own, as it returns a managed array.
ManagedArray* MeshLayout::GetUV() {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::get_uv()");
    return binding.Get<MeshCalls::get_uv>()(this);
}

void MeshLayout::SetUV(ManagedArray* uv) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_uv(OrvexEngine.Vector2[])");
    binding.Get<MeshCalls::SetArray>()(this, uv);
}

void MeshLayout::SetColors32(ManagedArray* colors) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_colors32(OrvexEngine.Color32[])");
    binding.Get<MeshCalls::SetArray>()(this, colors);
}

void MeshLayout::RecalculateBounds() {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::RecalculateBounds()");
    binding.Get<MeshCalls::RecalculateBounds>()(this);
}

// Indices are plain System.Int32 values, so the element type in the signature comes from the core
// library and not from the engine namespace.
void MeshLayout::SetTriangles(ManagedArray* triangles) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::set_triangles(System.Int32[])");
    binding.Get<MeshCalls::SetArray>()(this, triangles);
}

int32_t MeshLayout::GetVertexCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::get_vertexCount()");
    return binding.Get<MeshCalls::get_vertexCount>()(this);
}

void MeshLayout::MarkDynamic() {
    static ManagedInternalCallBinding binding("OrvexEngine.Mesh::MarkDynamic()");
    binding.Get<MeshCalls::MarkDynamic>()(this);
}

void DefineMeshClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using M = MeshLayout;
    // The layout argument is the common engine object layout: MeshLayout adds only functions to it
    // and no data of its own.
    ManagedClass& mesh =
        *DefineClass<EngineObjectLayout>(image, "Mesh", image.FindClass(kNamespace, "Object"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    // Turns the name of an engine value type into the type of its array. It searches the engine
    // namespace only, which is why the Int32 array for the triangles is built from the core class
    // further down.
    const auto arrayOf = [&](const char* name) {
        return image.FindClass(kNamespace, name)->GetArrayClass(1)->GetType();
    };
    const ManagedType* vector2s = arrayOf("Vector2");
    const ManagedType* vector3s = arrayOf("Vector3");
    DefineManagedMethod<&M::Construct>(mesh, ".ctor", kConstructor, none, {});
    // Private and static: the new mesh travels as an explicit argument. The constructor registered
    // above reaches the same function by passing itself.
    DefineManagedMethod<&M::Internal_Create>(mesh, "Internal_Create", kPrivateStatic, none, {mesh.GetType()});
    // Clear is overloaded, so the cast selects which address is meant; without it the template
    // argument would be ambiguous.
    DefineManagedMethod<static_cast<void (M::*)(bool)>(&M::Clear)>(mesh, "Clear", kPublicMethod, none,
                                                                   {boolean});
    // The form without arguments passes true for keepVertexLayout, so Clear() and Clear(true) do
    // the same.
    DefineManagedMethod<static_cast<void (M::*)()>(&M::Clear)>(mesh, "Clear", kPublicMethod, none, {});
    DefineManagedMethod<&M::SetVertices>(mesh, "set_vertices", kProperty, none, {vector3s});
    DefineManagedMethod<&M::SetNormals>(mesh, "set_normals", kProperty, none, {vector3s});
    DefineManagedMethod<&M::SetTangents>(mesh, "set_tangents", kProperty, none, {arrayOf("Vector4")});
    // Of the array properties registered here, uv alone has a getter; the others can only be
    // assigned through this class.
    DefineManagedMethod<&M::GetUV>(mesh, "get_uv", kProperty, vector2s, {});
    DefineManagedMethod<&M::SetUV>(mesh, "set_uv", kProperty, none, {vector2s});
    DefineManagedMethod<&M::SetColors32>(mesh, "set_colors32", kProperty, none, {arrayOf("Color32")});
    DefineManagedMethod<&M::RecalculateBounds>(mesh, "RecalculateBounds", kPublicMethod, none, {});
    DefineManagedMethod<&M::SetTriangles>(mesh, "set_triangles", kProperty, none,
                                          {GetCoreClass(kCoreInt32)->GetArrayClass(1)->GetType()});
    DefineManagedMethod<&M::GetVertexCount>(mesh, "get_vertexCount", kProperty, int32, {});
    DefineManagedMethod<&M::MarkDynamic>(mesh, "MarkDynamic", kPublicMethod, none, {});
}

} // namespace Orvex
