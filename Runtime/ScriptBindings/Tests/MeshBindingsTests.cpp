// Scripts make meshes with `new Mesh()` and fill them across the internal-call frame. The program's
// environment (the engine's classes over the managed runtime) is the one SendMouseEventsTests.cpp
// installs.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace MeshBindingsTests {
namespace {

// Makes a script Mesh and calls its members by name through the managed runtime, then checks the
// native mesh behind it. The fixture sets up a scripting manager, opens the engine assembly and
// runs the script constructor, which leaves a wrapper bound to a native mesh. Tests build managed
// arrays with Vertices and Indices, pass them through Call and inspect the outcome through Native
// or the captured console. The runtime itself must already be running.
class MeshBindingsTest : public testing::Test {
protected:
    // The manager gets its assembly names and its context slot before OnLoaded runs. The wrapper
    // comes last: NewObject allocates it and the constructor call gives it its native mesh.
    MeshBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        m_Class = m_Image->FindClass("OrvexEngine", "Mesh");
        m_Wrapper = ManagedHeap::NewObject(m_Class);
        EXPECT_EQ(CallMember(*m_Class, m_Wrapper, ".ctor", {}).exception, nullptr);
    }
    // The mesh goes while the manager is still in its slot. The slot is then cleared because
    // m_Scripting is a member and ends with the fixture, which would leave a dangling pointer
    // behind.
    ~MeshBindingsTest() override {
        if (Mesh* mesh = Native())
            DestroyObjectHighLevel(mesh, true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }
    // Asks the wrapper again on each call and may return null, which the destructor allows for.
    Mesh* Native() const {
        return static_cast<Mesh*>(ScriptingObjectToObject(reinterpret_cast<ScriptingObject*>(m_Wrapper), 43));
    }
    ScriptResult Call(const char* name, std::initializer_list<void*> arguments) {
        return CallMember(*m_Class, m_Wrapper, name, arguments);
    }
    // Lays the points out in rows of two at z = 0: four vertices give (0,0), (1,0), (0,1) and
    // (1,1).
    ManagedArray* Vertices(size_t count) {
        ManagedArray* array =
            ManagedHeap::NewArray(m_Image->FindClass("OrvexEngine", "Vector3"), int32_t(count));
        for (size_t index = 0; index < count; ++index)
            *static_cast<Vector3Layout*>(ManagedArrayElementAddress(array, index, sizeof(Vector3Layout))) = {
                float(index % 2), float(index / 2), 0};
        return array;
    }
    static ManagedArray* Indices(std::initializer_list<int32_t> values) {
        ManagedArray* array = ManagedHeap::NewArray(GetCoreClass(kCoreInt32), int32_t(values.size()));
        size_t index = 0;
        for (int32_t value : values)
            *static_cast<int32_t*>(ManagedArrayElementAddress(array, index++, sizeof(int32_t))) = value;
        return array;
    }

    // Owned by the fixture, so each test runs with a fresh manager; the context holds only its
    // address.
    ScriptAssemblyManager m_Scripting;
    ManagedImage* m_Image = nullptr;
    ManagedClass* m_Class = nullptr;
    ManagedObject* m_Wrapper = nullptr;
};

TEST_F(MeshBindingsTest, FourVerticesAndSixIndicesGiveOneSubMeshOfTwoTriangles) {
    ASSERT_NE(Native(), nullptr);
    EXPECT_TRUE(Native()->GetIsReadable());
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 0);
    // A mesh without texture coordinates returns an empty array, not null.
    auto* uv = reinterpret_cast<ManagedArray*>(Call("get_uv", {}).value);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(ManagedArrayGetLength(uv), 0);

    ManagedArray* vertices = Vertices(4);
    // Vertices go first because triangle indices are checked against the vertex count.
    ASSERT_EQ(Call("set_vertices", {vertices}).exception, nullptr);
    // Six indices form the triangles 0, 1, 2 and 2, 3, 0, which share the edge between vertices 0
    // and 2.
    ManagedArray* triangles = Indices({0, 1, 2, 2, 3, 0});
    ASSERT_EQ(Call("set_triangles", {triangles}).exception, nullptr);
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 4);
    // The count is asserted before sub-mesh 0 is read. Setting the triangles put them all into
    // that one sub-mesh.
    ASSERT_EQ(Native()->GetSubMeshCount(), 1u);
    EXPECT_EQ(Native()->GetSubMesh(0).indexCount, 6u);
    ASSERT_EQ(Call("MarkDynamic", {}).exception, nullptr);
    EXPECT_TRUE(Native()->IsDynamic());
}

TEST_F(MeshBindingsTest, TexCoordsReadBackInVertexOrder) {
    ManagedArray* vertices = Vertices(2);
    Call("set_vertices", {vertices});
    ManagedArray* uv = ManagedHeap::NewArray(m_Image->FindClass("OrvexEngine", "Vector2"), 2);
    // Both writes take the address of element 0 and index from there, since the elements lie side
    // by side.
    static_cast<Vector2Layout*>(ManagedArrayElementAddress(uv, 0, sizeof(Vector2Layout)))[0] = {0.25f, 0.5f};
    static_cast<Vector2Layout*>(ManagedArrayElementAddress(uv, 0, sizeof(Vector2Layout)))[1] = {1, 0.75f};
    ASSERT_EQ(Call("set_uv", {uv}).exception, nullptr);
    auto* read = reinterpret_cast<ManagedArray*>(Call("get_uv", {}).value);
    ASSERT_EQ(ManagedArrayGetLength(read), 2);
    const auto* values =
        static_cast<const Vector2Layout*>(ManagedArrayElementAddress(read, 0, sizeof(Vector2Layout)));
    // The second entry is the one checked, and its x and y differ, so a wrong order or swapped
    // components would show.
    EXPECT_EQ(values[1].x, 1.0f);
    EXPECT_EQ(values[1].y, 0.75f);
}

TEST_F(MeshBindingsTest, AcceptsUpTo65535VerticesAndRefusesMore) {
    ConsoleCapture console;
    ManagedArray* most = Vertices(65535);
    Call("set_vertices", {most});
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 65535);
    // One vertex over the limit. The whole set is refused: the earlier 65535 vertices stay,
    // nothing is cut to fit, and the message is logged once.
    ManagedArray* tooMany = Vertices(65536);
    Call("set_vertices", {tooMany});
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 65535);
    EXPECT_EQ(CountOf(console, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."),
              1);
}

TEST_F(MeshBindingsTest, ARefusedTrianglesSetStillLeavesOneSubMeshWithTheFirstsIndices) {
    ManagedArray* vertices = Vertices(4);
    Call("set_vertices", {vertices});
    // Starting from three sub-meshes shows that set_triangles brings the count down to one even
    // when it then refuses the indices.
    Native()->SetSubMeshCount(3);
    const std::vector<uint16_t> first{0, 1, 2};
    Native()->SetIndices(0, first, kPrimitiveTriangles);
    ConsoleCapture console;
    // Four indices do not divide into triangles. They are refused after the count has dropped, so
    // the first sub-mesh keeps the three indices it was given above.
    ManagedArray* four = Indices({0, 1, 2, 3});
    Call("set_triangles", {four});
    EXPECT_EQ(CountOf(console, "The number of supplied triangle indices must be a multiple of 3."), 1);
    ASSERT_EQ(Native()->GetSubMeshCount(), 1u);
    EXPECT_EQ(Native()->GetSubMesh(0).indexCount, 3u);
    // The length is valid this time, but index 4 lies outside vertices 0 to 3, so a different
    // check refuses it.
    ManagedArray* outside = Indices({0, 1, 4});
    Call("set_triangles", {outside});
    EXPECT_EQ(CountOf(console, "Some indices are referencing out of bounds vertices."), 1);
    EXPECT_EQ(Native()->GetSubMeshCount(), 1u);
}

TEST_F(MeshBindingsTest, AnUnreadableMeshRefusesItsSettersByNameAndIgnoresMarkDynamic) {
    // The name appears in the expected messages, so it is set before anything is refused.
    Native()->SetName("Road");
    Native()->SetIsReadable(false);
    ConsoleCapture console;
    ManagedArray* vertices = Vertices(3);
    Call("set_vertices", {vertices});
    // Reading is refused as well as writing, and the message names the property without its get_
    // prefix; for a method it names the call.
    Call("get_uv", {});
    Call("RecalculateBounds", {});
    EXPECT_EQ(CountOf(console, "Not allowed to access vertices on mesh 'Road'"), 1);
    EXPECT_EQ(CountOf(console, "Not allowed to access uv on mesh 'Road'"), 1);
    EXPECT_EQ(CountOf(console, "Not allowed to call RecalculateBounds() on mesh 'Road'"), 1);
    // The count can still be read on an unreadable mesh, and 0 shows that the refused vertices
    // were not stored.
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 0);
    // Here the call neither throws nor takes effect; only the flag afterwards shows it was
    // ignored.
    ASSERT_EQ(Call("MarkDynamic", {}).exception, nullptr);
    EXPECT_FALSE(Native()->IsDynamic());
}

} // namespace
} // namespace MeshBindingsTests
} // namespace Orvex
