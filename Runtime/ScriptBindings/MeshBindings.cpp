// Runtime/ScriptBindings/MeshBindings.cpp
#include "Runtime/ScriptBindings/MeshBindings.h"

#include "OrvexEngine/Interop/MeshCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/ScriptMadeObjects.h"

#include <vector>

namespace Orvex {
namespace {

using ScriptBindingConversions::WrapperOf;

Mesh& RequireMesh(EngineObjectLayout* self) {
    return *static_cast<Mesh*>(SelfCheck<Mesh::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

// Null when the mesh may not be read from scripts, after the error naming what was refused.
Mesh* ReadableMesh(EngineObjectLayout* self, const char* refused) {
    Mesh& mesh = RequireMesh(self);
    if (mesh.GetIsReadable())
        return &mesh;
    ReportErrorFormat(0, refused, mesh.GetName());
    return nullptr;
}

// The array's elements in place; a null array is an empty one.
template <typename Element>
const Element* ElementsOf(ManagedArray* array, size_t& count) {
    count = array != nullptr ? static_cast<size_t>(ManagedArrayGetLength(array)) : 0;
    return count != 0 ? static_cast<const Element*>(ManagedArrayElementAddress(array, 0, sizeof(Element)))
                      : nullptr;
}

void Mesh_Internal_Create(EngineObjectLayout* mono) {
    CreateObjectForScriptWrapper(AsScripting(mono), Mesh::kClassID, kMemGeometry);
}

void Mesh_Clear(EngineObjectLayout* self, bool keepVertexLayout) {
    RequireMesh(self).Clear(keepVertexLayout);
}

void Mesh_set_vertices(EngineObjectLayout* self, ManagedArray* values) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to access vertices on mesh '%s'")) {
        size_t count = 0;
        const Vector3f* elements = ElementsOf<Vector3f>(values, count);
        mesh->SetVertices(elements, count);
    }
}

void Mesh_set_normals(EngineObjectLayout* self, ManagedArray* values) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to access normals on mesh '%s'")) {
        size_t count = 0;
        const Vector3f* elements = ElementsOf<Vector3f>(values, count);
        mesh->SetNormals(elements, count);
    }
}

void Mesh_set_tangents(EngineObjectLayout* self, ManagedArray* values) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to access tangents on mesh '%s'")) {
        size_t count = 0;
        const Vector4f* elements = ElementsOf<Vector4f>(values, count);
        mesh->SetTangents(elements, count);
    }
}

ManagedArray* NewVector2Array(size_t count) {
    static ManagedClass* vector2 =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Vector2");
    return ManagedHeap::NewArray(vector2, static_cast<int32_t>(count));
}

ManagedArray* Mesh_get_uv(EngineObjectLayout* self) {
    Mesh* mesh = ReadableMesh(self, "Not allowed to access uv on mesh '%s'");
    if (mesh == nullptr || !mesh->GetVertexData().HasChannel(kShaderChannelTexCoord0))
        return NewVector2Array(0);
    ManagedArray* uv = NewVector2Array(mesh->GetVertexCount());
    if (uv != nullptr && mesh->GetVertexCount() != 0)
        mesh->GetUv(0, static_cast<Vector2f*>(ManagedArrayElementAddress(uv, 0, sizeof(Vector2f))));
    return uv;
}

void Mesh_set_uv(EngineObjectLayout* self, ManagedArray* values) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to access uv on mesh '%s'")) {
        size_t count = 0;
        const Vector2f* elements = ElementsOf<Vector2f>(values, count);
        mesh->SetUv(0, elements, count);
    }
}

void Mesh_set_colors32(EngineObjectLayout* self, ManagedArray* values) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to access colors on mesh '%s'")) {
        size_t count = 0;
        const ColorRGBA32* elements = ElementsOf<ColorRGBA32>(values, count);
        mesh->SetColors(elements, count);
    }
}

void Mesh_RecalculateBounds(EngineObjectLayout* self) {
    if (Mesh* mesh = ReadableMesh(self, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh->RecalculateBounds();
}

void Mesh_set_triangles(EngineObjectLayout* self, ManagedArray* values) {
    Mesh* mesh = ReadableMesh(self, "Not allowed to access triangles on mesh '%s'");
    if (mesh == nullptr)
        return;
    size_t count = 0;
    const int32_t* elements = ElementsOf<int32_t>(values, count);
    // The sub-mesh count is set before the indices are checked: a refused set still leaves one.
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(reinterpret_cast<const uint32_t*>(elements), static_cast<uint32_t>(count), 0,
                       kPrimitiveTriangles);
}

int32_t Mesh_get_vertexCount(EngineObjectLayout* self) {
    return static_cast<int32_t>(RequireMesh(self).GetVertexCount());
}

void Mesh_MarkDynamic(EngineObjectLayout* self) {
    Mesh& mesh = RequireMesh(self);
    if (mesh.GetIsReadable())
        mesh.MarkDynamic();
}

MeshFilter& RequireMeshFilter(EngineObjectLayout* self) {
    return *static_cast<MeshFilter*>(
        SelfCheck<MeshFilter::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

EngineObjectLayout* MeshFilter_get_mesh(EngineObjectLayout* self) {
    return WrapperOf(RequireMeshFilter(self).GetInstantiatedMesh());
}

void MeshFilter_set_mesh(EngineObjectLayout* self, EngineObjectLayout* mesh) {
    MeshFilter& filter = RequireMeshFilter(self);
    auto* given =
        static_cast<Mesh*>(SelfCheck<Mesh::kClassID, SelfCheckFailure::kGiveNull>(AsScripting(mesh)));
    filter.SetSharedMesh(PPtr<Mesh>(given != nullptr ? given->GetInstanceID() : 0));
}

EngineObjectLayout* MeshFilter_get_sharedMesh(EngineObjectLayout* self) {
    return WrapperOf(PPtr<Mesh>::Resolve(RequireMeshFilter(self).GetSharedMesh().GetInstanceID()));
}

void RegisterMeshFilterInternalCalls() {
    using C = MeshFilterCalls;
    RegisterInternalCall<C::get_mesh>("OrvexEngine.MeshFilter::get_mesh", &MeshFilter_get_mesh);
    RegisterInternalCall<C::set_mesh>("OrvexEngine.MeshFilter::set_mesh", &MeshFilter_set_mesh);
    RegisterInternalCall<C::get_mesh>("OrvexEngine.MeshFilter::get_sharedMesh", &MeshFilter_get_sharedMesh);
}

} // namespace

void RegisterMeshInternalCalls() {
    using C = MeshCalls;
    RegisterInternalCall<C::Internal_Create>("OrvexEngine.Mesh::Internal_Create", &Mesh_Internal_Create);
    RegisterInternalCall<C::Clear>("OrvexEngine.Mesh::Clear", &Mesh_Clear);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_vertices", &Mesh_set_vertices);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_normals", &Mesh_set_normals);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_tangents", &Mesh_set_tangents);
    RegisterInternalCall<C::get_uv>("OrvexEngine.Mesh::get_uv", &Mesh_get_uv);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_uv", &Mesh_set_uv);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_colors32", &Mesh_set_colors32);
    RegisterInternalCall<C::RecalculateBounds>("OrvexEngine.Mesh::RecalculateBounds",
                                               &Mesh_RecalculateBounds);
    RegisterInternalCall<C::SetArray>("OrvexEngine.Mesh::set_triangles", &Mesh_set_triangles);
    RegisterInternalCall<C::get_vertexCount>("OrvexEngine.Mesh::get_vertexCount", &Mesh_get_vertexCount);
    RegisterInternalCall<C::MarkDynamic>("OrvexEngine.Mesh::MarkDynamic", &Mesh_MarkDynamic);
}

void InstallMeshInternalCalls() {
    SetInternalCallClassRegistration("Mesh", &RegisterMeshInternalCalls);
    SetInternalCallClassRegistration("MeshFilter", &RegisterMeshFilterInternalCalls);
}

} // namespace Orvex
