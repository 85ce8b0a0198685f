/*
 * Feeds deliberately edited stored meshes through reading and loading and checks what the mesh
 * keeps. A test starts from a StoredMesh triangle, changes some fields, and usually passes it to
 * Load, which reads it into a fresh mesh and then calls OnLoaded. Spoiled data still reads
 * successfully: the part that does not fit is dropped with one console error while the other parts
 * stay. The last test stops before OnLoaded to look at a mesh whose sub-mesh range is still the
 * stored one.
 */
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Meshes/Tests/StoredMeshBytes.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {


// Reports a failed read with EXPECT_TRUE because the ASSERT forms need a function returning void,
// so OnLoaded runs either way. Every spoiled case below passes through here too, which means bad
// contents must not make the read itself fail.
MeshHandle Load(const StoredMesh& stored) {
    MeshHandle mesh = MakeMesh();
    EXPECT_TRUE(stored.ReadInto(*mesh));
    mesh->OnLoaded(kAwakeFromFile);
    return mesh;
}

TEST(MeshLoading, ReadingRecomputesTheLayoutFromTheStreamMasks) {
    StoredMesh stored = StoredMesh::Triangle();
    MeshHandle mesh = Load(stored);
    // Three 4-byte floats per position give 12.
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).stride, 12) << "not the 0x77 the file holds";
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).offset, 0u);
    Vector3f positions[3];
    mesh->GetVertices(positions);
    EXPECT_EQ(positions[1].x, 1.0f);
    EXPECT_EQ(positions[2].y, 1.0f);
}

TEST(MeshLoading, DataWithoutStreamsIsLaidOutInOneDefaultStream) {
    StoredMesh stored = StoredMesh::Triangle();
    // With every mask zero and every channel at its default, nothing describes the vertex bytes.
    // The mesh must then assume positions alone, so the available channels are 1, the lowest bit,
    // and the stride is 12.
    stored.streamMasks.assign(4, 0);
    stored.channels.assign(6, StoredChannel());
    MeshHandle mesh = Load(stored);
    EXPECT_EQ(mesh->GetAvailableChannels(), 1u);
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).stride, 12);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(0)[2], 2);
}

// The device has no half-float vertices, so the mesh's layout is the float one and loading converts.
TEST(MeshLoading, HalfFloatNormalsBecomeFloatsOnADeviceWithoutThem) {
    // As half floats the four values are 0, 0.5, -1 and 1. The loaded normal has three float
    // components, so the fourth value has no place in it.
    const StoredMesh stored = StoredMesh::TriangleWithNormals(
        1, kChannelFormatFloat16, StoredBytes().U16(0x0000).U16(0x3800).U16(0xBC00).U16(0x3C00));
    MeshHandle mesh = Load(stored);
    EXPECT_EQ(mesh->GetVertexData().GetChannel(kShaderChannelNormal).format, kChannelFormatFloat);
    EXPECT_EQ(mesh->GetVertexData().GetChannel(kShaderChannelNormal).dimension, 3);
    const Vector3f normal = mesh->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal).Get(2);
    EXPECT_EQ(normal.x, 0.0f);
    EXPECT_EQ(normal.y, 0.5f);
    EXPECT_EQ(normal.z, -1.0f);
    // Positions are read back as well, since widening the normals changes the vertex layout around
    // them.
    Vector3f p[3];
    mesh->GetVertices(p);
    EXPECT_EQ(p[2].y, 1.0f);
}

TEST(MeshLoading, VertexDataThatDoesNotFitItsLayoutLeavesNoVertices) {
    const char* const kMessage = "The mesh's vertex data does not fit its layout";
    struct Case {
        const char* what;
        void (*spoil)(StoredMesh&);
    };
    // Each lambda breaks one property of a valid triangle, so the error can only come from that
    // property. They capture nothing, which lets them convert to the plain function pointer in
    // Case.
    const Case cases[] = {
        {"format above 3", [](StoredMesh& m) { m.channels[0].format = 4; }},
        {"dimension above 4", [](StoredMesh& m) { m.channels[0].dimension = 5; }},
        {"blob one byte short", [](StoredMesh& m) { m.vertexBytes.pop_back(); }},
        // 16 bytes times 2^28 vertices is 2^32: a 32-bit sum would wrap to 0 and pass.
        {"size past 32 bits", [](StoredMesh& m) { m.channels[0].dimension = 4; m.vertexCount = 0x10000000; }},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts its message count at zero, so an error from an
        // earlier case cannot satisfy the check.
        ConsoleCapture console;
        StoredMesh stored = StoredMesh::Triangle();
        c.spoil(stored);
        MeshHandle mesh = Load(stored);
        EXPECT_EQ(mesh->GetVertexCount(), 0u) << c.what;
        EXPECT_EQ(mesh->GetAvailableChannels(), 0u) << c.what;
        EXPECT_EQ(CountOf(console, kMessage), 1) << c.what;
    }
}

TEST(MeshLoading, EachPartThatDisagreesIsDroppedWithOneError) {
    struct Case {
        const char* what;
        void (*spoil)(StoredMesh&);
        const char* message;
        bool keepsIndices, keepsSkin, keepsShapes;
    };
    const char* const kIndices = "sub-meshes or indices do not fit";
    const char* const kSkin = "skin does not hold one record per vertex";
    const char* const kShapes = "blend shapes name vertices or frames";
    // The limits come from the valid mesh built in the loop: three indices, three vertices, one
    // frame owning one moved vertex, and one channel owning one frame. So an index count of 4,
    // vertex number 3, a frame of two vertices and a channel starting at frame 1 are each just one
    // past the end.
    const Case cases[] = {
        {"sub-mesh past the buffer", [](StoredMesh& m) { m.subMeshes[0].indexCount = 4; }, kIndices, false, true, true},
        {"index past the vertices", [](StoredMesh& m) { m.indices[2] = 3; }, kIndices, false, true, true},
        {"topology 6", [](StoredMesh& m) { m.subMeshes[0].topology = 6; }, kIndices, false, true, true},
        {"skin of two records", [](StoredMesh& m) { m.skin = {{1.0f, 0}, {1.0f, 0}}; }, kSkin, true, false, true},
        {"negative bone", [](StoredMesh& m) { m.skin = {{1.0f, 0}, {1.0f, -1}, {1.0f, 0}}; }, kSkin, true, false, true},
        {"frame past its vertices", [](StoredMesh& m) { m.shapes = {{0, 2}}; }, kShapes, true, true, false},
        {"moved vertex past the mesh", [](StoredMesh& m) { m.shapeVertexIndices = {3}; }, kShapes, true, true, false},
        {"channel past its frames", [](StoredMesh& m) { m.shapeChannels = {{1, 1}}; }, kShapes, true, true, false},
    };
    for (const Case& c : cases) {
        ConsoleCapture console;
        StoredMesh stored = StoredMesh::Triangle();
        // Skin and blend shapes are filled in before spoiling, so that every part is present and
        // can be seen to survive or go. The spoiler must run after this, as it overwrites some of
        // these fields.
        stored.skin = {{1.0f, 0}, {1.0f, 1}, {1.0f, 0}};
        stored.shapeVertexIndices = {2};
        stored.shapes = {{0, 1}};
        stored.fullWeights = 1;
        stored.shapeChannels = {{0, 1}};
        c.spoil(stored);
        MeshHandle mesh = Load(stored);
        EXPECT_EQ(CountOf(console, c.message), 1) << c.what;
        // Counts the word across all messages, so a second part dropped with a different text also
        // fails the case.
        EXPECT_EQ(CountOf(console, "dropped"), 1) << c.what << ": only one part goes";
        // Compares two booleans: the count must be exactly 3 when the part is kept and anything
        // else when it is dropped. A partly kept index buffer therefore counts as dropped.
        EXPECT_EQ(mesh->GetTotalIndexCount() == 3, c.keepsIndices) << c.what;
        // Dropping the indices must still leave one sub-mesh, the same number a fresh mesh has.
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u) << c.what;
        EXPECT_EQ(mesh->GetSkin().size() == 3, c.keepsSkin) << c.what;
        EXPECT_EQ(mesh->GetBlendShapeData().shapes.size() == 1, c.keepsShapes) << c.what;
    }
}

TEST(MeshLoading, ASubMeshIndexPointerNeedsItsWholeRange) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    EXPECT_NE(mesh->GetSubMeshIndexPointer(0), nullptr);
    StoredMesh stored = StoredMesh::Triangle();
    stored.subMeshes[0].indexCount = 4;
    MeshHandle read = MakeMesh();
    // Reads without OnLoaded, so the range of four indices is still in place over a buffer of
    // three. The pointer lookup has to check the end of the range itself, because the start at the
    // first index is valid.
    ASSERT_TRUE(stored.ReadInto(*read));
    EXPECT_EQ(read->GetSubMeshIndexPointer(0), nullptr) << "first byte inside, last index outside";
}

} // namespace
} // namespace Orvex
