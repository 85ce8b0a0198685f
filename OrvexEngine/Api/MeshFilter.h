// OrvexEngine/Api/MeshFilter.h
#pragma once
// OrvexEngine.MeshFilter for compiled game code: the mesh a filter hands its renderer. Reading
// `mesh` gives the filter its own copy ("<name> Instance") on the first read; `sharedMesh` never
// copies.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Component.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/MeshFilterClass.h"

namespace OrvexEngine {

class MeshFilter : public Component {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "MeshFilter";
    static MeshFilter FromManagedReference(Orvex::ManagedObject* object) {
        return MeshFilter(static_cast<Layout*>(object));
    }

    using Component::Component;

    Mesh mesh() const {
        EngineFrame<"MeshFilter", "get_mesh", 0> frame;
        return Mesh(Members().GetMesh());
    }
    void mesh(Mesh value) const {
        EngineFrame<"MeshFilter", "set_mesh", 1> frame;
        Members().SetMesh(value.GetLayout());
    }
    Mesh sharedMesh() const {
        EngineFrame<"MeshFilter", "get_sharedMesh", 0> frame;
        return Mesh(Members().GetSharedMesh());
    }

private:
    Orvex::MeshFilterLayout& Members() const { return MembersAs<Orvex::MeshFilterLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(MeshFilter, Getter<"get_mesh">(&MeshFilter::mesh), Setter<"set_mesh">(&MeshFilter::mesh),
                  Getter<"get_sharedMesh">(&MeshFilter::sharedMesh))
