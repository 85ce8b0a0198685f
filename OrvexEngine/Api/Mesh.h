// OrvexEngine/Api/Mesh.h
#pragma once
// OrvexEngine.Mesh for compiled game code: meshes the game makes and refills, such as the quads of
// a widget panel. Arrays are managed arrays of the value types, read in place by the engine.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/MeshClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

class Mesh : public Object {
public:
    using Layout = Orvex::EngineObjectLayout;
    static constexpr const char* kClassName = "Mesh";
    static Mesh FromManagedReference(Orvex::ManagedObject* object) {
        return Mesh(static_cast<Layout*>(object));
    }

    using Object::Object;

    // "new Mesh()": empty and readable.
    static Mesh New() {
        Mesh mesh(static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<Mesh>())));
        EngineFrame<"Mesh", ".ctor", 0> frame;
        mesh.Members().Construct();
        return mesh;
    }

    void Clear(bool keepVertexLayout) const {
        EngineFrame<"Mesh", "Clear", 1> frame;
        Members().Clear(keepVertexLayout);
    }
    void Clear() const {
        EngineFrame<"Mesh", "Clear", 0> frame;
        Members().Clear(true);
    }
    // Vector3[].
    void vertices(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_vertices", 1> frame;
        Members().SetVertices(value);
    }
    // Vector3[].
    void normals(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_normals", 1> frame;
        Members().SetNormals(value);
    }
    // Vector4[].
    void tangents(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_tangents", 1> frame;
        Members().SetTangents(value);
    }
    // Vector2[], empty when the mesh has no first texture coordinates.
    Orvex::ManagedArray* uv() const {
        EngineFrame<"Mesh", "get_uv", 0> frame;
        return Members().GetUV();
    }
    void uv(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_uv", 1> frame;
        Members().SetUV(value);
    }
    // Color32[].
    void colors32(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_colors32", 1> frame;
        Members().SetColors32(value);
    }
    void RecalculateBounds() const {
        EngineFrame<"Mesh", "RecalculateBounds", 0> frame;
        Members().RecalculateBounds();
    }
    // Int32[], three a triangle, as the one sub-mesh.
    void triangles(Orvex::ManagedArray* value) const {
        EngineFrame<"Mesh", "set_triangles", 1> frame;
        Members().SetTriangles(value);
    }
    int32_t vertexCount() const {
        EngineFrame<"Mesh", "get_vertexCount", 0> frame;
        return Members().GetVertexCount();
    }
    void MarkDynamic() const {
        EngineFrame<"Mesh", "MarkDynamic", 0> frame;
        Members().MarkDynamic();
    }

private:
    Orvex::MeshLayout& Members() const { return MembersAs<Orvex::MeshLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Mesh, DeclaredInstance<".ctor", void() const, Mesh>(),
                  Method<"Clear">(Pick<void(bool) const>(&Mesh::Clear)),
                  Method<"Clear">(Pick<void() const>(&Mesh::Clear)), Setter<"set_vertices">(&Mesh::vertices),
                  Setter<"set_normals">(&Mesh::normals), Setter<"set_tangents">(&Mesh::tangents),
                  Getter<"get_uv">(&Mesh::uv), Setter<"set_uv">(&Mesh::uv),
                  Setter<"set_colors32">(&Mesh::colors32),
                  Method<"RecalculateBounds">(&Mesh::RecalculateBounds),
                  Setter<"set_triangles">(&Mesh::triangles), Getter<"get_vertexCount">(&Mesh::vertexCount),
                  Method<"MarkDynamic">(&Mesh::MarkDynamic))
