// The built-in resources as the content builder writes them, loaded by the player's table: each
// primitive draws its own mesh.
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/CreatePrimitive.h"
#include "Runtime/Loading/Tests/LoadedBuiltinResources.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

// The skin's styles own native records their managed wrappers free when finalised, which a test
// program's run never reaches.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer matches this pattern against the functions in a leak's stack, so leaks
    // allocated elsewhere are still reported.
    return "leak:Orvex::GUISkinMembers::BuildStyleCache\n";
}

namespace Orvex {
namespace {

TEST(BuiltinResources, EveryPrimitiveGetsItsMeshFromTheWrittenFile) {
    TemporaryFolder folder;
    ASSERT_TRUE(WriteBuiltinResources(folder.Path()));
    PathNamePersistentManager persistent;
    // The table's path is pointed at the file just written. Both the remap and the manager have to
    // be in place before InitializeBuiltinResources, so that loads go to the temporary folder.
    persistent.SetPathRemap("library/orvex default resources", folder.Path("orvex default resources"));
    SetPersistentManager(&persistent);
    InitializeBuiltinResources();
    struct Case {
        int32_t type;
        const char* mesh;
        uint32_t vertices, triangles;
        Vector3f extent;
    };
    // Extents are half sizes: the plane's 5, 0, 5 is a flat square 10 units a side, its 121
    // vertices an 11 x 11 grid and its 200 triangles two for each of 10 x 10 cells. The cube has 6
    // faces of 4 vertices and 2 triangles, making 24 and 12.
    const Case cases[] = {
        {kPrimitiveSphere, "Sphere", 425, 720, {0.5f, 0.5f, 0.5f}},
        {kPrimitiveCapsule, "Capsule", 450, 768, {0.5f, 1, 0.5f}},
        {kPrimitiveCylinder, "Cylinder", 150, 96, {0.5f, 1, 0.5f}},
        {kPrimitiveCube, "Cube", 24, 12, {0.5f, 0.5f, 0.5f}},
        {kPrimitivePlane, "Plane", 121, 200, {5, 0, 5}},
        {kPrimitiveQuad, "Quad", 4, 2, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        GameObject* primitive = CreatePrimitive(c.type);
        ASSERT_NE(primitive, nullptr) << c.mesh;
        // Other console output is tolerated; only a message mentioning an .fbx fails the case.
        EXPECT_EQ(console.GetText().find(".fbx"), std::string::npos) << c.mesh << ": " << console.GetText();
        const auto* filter = static_cast<const MeshFilter*>(primitive->QueryComponentExactType(MeshFilter::kClassID));
        ASSERT_NE(filter, nullptr) << c.mesh;
        // The filter holds a reference by instance ID, so it is resolved to the mesh itself before
        // anything is compared.
        const Mesh* mesh = PPtr<Mesh>::Resolve(filter->GetSharedMesh().GetInstanceID());
        ASSERT_NE(mesh, nullptr) << c.mesh;
        EXPECT_STREQ(mesh->GetName(), c.mesh);
        EXPECT_EQ(mesh->GetVertexCount(), c.vertices) << c.mesh;
        // Three indices a triangle: the cube's 12 triangles need 36.
        EXPECT_EQ(mesh->GetTotalIndexCount(), c.triangles * 3) << c.mesh;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(mesh->GetLocalAABB().m_Extent[axis], c.extent[axis], 1e-5f) << c.mesh << " axis " << axis;
        DestroyObjectHighLevel(primitive, true);
    }
    // The loaded resources go first, while the persistent manager is still set; the global pointer
    // is then cleared because the manager is a local of this test.
    DestroyLoadedBuiltinResources();
    SetPersistentManager(nullptr);
}

} // namespace
} // namespace Orvex
