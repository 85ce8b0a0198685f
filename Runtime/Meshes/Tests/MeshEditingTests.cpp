/*
 * Edits meshes through their public setters and checks what is stored, what is refused and which
 * message is printed. Most tests build a small mesh from Positions, make one change and read back
 * vertices, submesh ranges or bounds. Refused edits must leave the earlier state in place. Later
 * tests cover reading triangles back from other topologies, clearing, transformed copies and
 * instances for an owner. ConsoleCapture must exist before the call whose message is counted.
 */
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshInstance.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/Meshes/TriangleStrips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Orvex {
namespace {

// Vertex i lies at x = i, with y cycling through 0, 1 and 2, so n vertices have an x extent of (n
// - 1) / 2.
std::vector<Vector3f> Positions(size_t count) {
    std::vector<Vector3f> positions(count);
    for (size_t i = 0; i < count; ++i)
        positions[i] = Vector3f(float(i), float(i % 3), 0);
    return positions;
}

TEST(MeshEditing, VertexCountsAreCheckedAgainstTheLimitAndTheIndices) {
    ConsoleCapture console;
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(Positions(65535));
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);
    // One vertex more than the largest accepted count; the refusal leaves the 65,535 vertices set
    // before.
    mesh->SetVertices(Positions(65536));
    EXPECT_EQ(CountOf(console, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1);
    EXPECT_EQ(mesh->GetVertexCount(), 65535u);

    mesh->SetVertices(Positions(4));
    // Vertex 3 is now in use, so an array of three vertices would leave this index without a
    // target.
    mesh->SetIndices(0, {0, 1, 3}, kPrimitiveTriangles);
    mesh->SetVertices(Positions(3));
    EXPECT_EQ(CountOf(console, "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                               "referenced by the triangles array."),
              1);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
}

TEST(MeshEditing, GrowingGivesNewVerticesWhiteColoursAndTheirFirstUVsAsSecond) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(Positions(3));
    const ColorRGBA32 colors[3] = {ColorRGBA32(0x11223344u), ColorRGBA32(0x11223344u), ColorRGBA32(0x11223344u)};
    mesh->SetColors(colors, 3);
    const Vector2f uvs[3] = {{0.5f, 0.25f}, {1, 1}, {0, 0}};
    mesh->SetUv(0, uvs, 3);
    mesh->SetUv(1, uvs, 3);
    mesh->SetVertices(Positions(5));
    const VertexData& data = mesh->GetVertexData();
    EXPECT_EQ(data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(0).GetUInt32(), 0x11223344u);
    // Vertices 3 and 4 are new. White is expected only there; the first three keep the colour they
    // were given.
    EXPECT_EQ(data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Get(4).GetUInt32(), 0xFFFFFFFFu);
    // Vertex 3 had no coordinates in either set, so the second set must repeat whatever growing
    // put in the first.
    const Vector2f uv1 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1).Get(3);
    const Vector2f uv0 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0).Get(3);
    EXPECT_EQ(uv1.x, uv0.x);
    EXPECT_EQ(uv1.y, uv0.y);
    // Five vertices span x from 0 to 4, hence an extent of 2; with three it was 1.
    EXPECT_EQ(mesh->GetLocalAABB().m_Extent.x, 2.0f) << "bounds follow a new count";
}

TEST(MeshEditing, AttributeArraysMustMatchTheVertexCount) {
    ConsoleCapture console;
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(Positions(3));
    const Vector3f normals[3] = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    mesh->SetNormals(normals, 3);
    // Two normals for three vertices are refused, and the channel set just before must survive.
    mesh->SetNormals(normals, 2);
    EXPECT_EQ(CountOf(console, "Mesh.normals is out of bounds. The supplied array needs to be the same size as the "
                               "Mesh.vertices array."),
              1);
    EXPECT_TRUE(mesh->GetVertexData().HasChannel(kShaderChannelNormal));
    const Vector2f uvs[2] = {};
    mesh->SetUv(1, uvs, 2);
    EXPECT_EQ(CountOf(console, "Mesh.uv2 is out of bounds."), 1);
    // A null array of length zero is a request to remove the channel, not a size mismatch.
    mesh->SetNormals(nullptr, 0);
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kShaderChannelNormal));
    // Meshes with stream compression are left alone by every vertex setter.
    mesh->SetStreamCompression(1);
    mesh->SetVertices(Positions(5));
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
}

TEST(MeshEditing, SetIndicesRefusesWhatItCannotStore) {
    ConsoleCapture console;
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(Positions(4));
    const uint16_t four[4] = {0, 1, 2, 3};
    // With four vertices, index 4 is the first one out of range.
    const uint16_t outside[3] = {0, 1, 4};
    struct Case {
        const void* indices;
        uint32_t count, subMesh;
        int32_t topology;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, 3, 0, kPrimitiveTriangles, "failed setting triangles. triangles is NULL"},
        {four, 3, 1, kPrimitiveTriangles, "Failed setting triangles. Submesh index is out of bounds."},
        {four, 4, 0, kPrimitiveTriangles,
         "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."},
        {outside, 3, 0, kPrimitiveTriangles,
         "Failed setting triangles. Some indices are referencing out of bounds vertices."},
    };
    for (const Case& c : cases) {
        // Clearing the capture ties the count of one to the current case.
        console.Clear();
        EXPECT_FALSE(mesh->SetIndices(c.indices, c.count, c.subMesh, c.topology, kIndices16Bit)) << c.message;
        EXPECT_EQ(CountOf(console, c.message), 1) << c.message;
        EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    }
    // The same four indices that were refused as triangles are a whole quad.
    EXPECT_TRUE(mesh->SetIndices(four, 4, 0, kPrimitiveQuads, kIndices16Bit));
    // Cut to 16 bits, 0x10002 would become 2, a valid vertex, so a check made after narrowing
    // would let it through.
    const uint32_t wide[3] = {0x10002, 1, 3};
    mesh->SetVertices(Positions(4));
    EXPECT_FALSE(mesh->SetTriangles(wide, 3, 0, kPrimitiveTriangles)) << "checked before truncation";
}

TEST(MeshEditing, IndexFlagsChooseTheRangeBoundsAndCopy) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {1, 1, 1}});
    const uint16_t indices[3] = {1, 2, 3};
    // The indices start at vertex 1, but this flag records the whole mesh as the submesh's range,
    // so no scan of the indices shows in firstVertex or vertexCount.
    ASSERT_TRUE(mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles, kIndices16Bit | kIndicesWholeMeshRange));
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 0u);
    EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, 4u);
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent.x, mesh->GetLocalAABB().m_Extent.x);

    ASSERT_TRUE(mesh->SetIndices(indices, 3, 0, kPrimitiveTriangles, kIndices16Bit | kIndicesKeepBounds));
    // Keeping the bounds doesn't keep the range: without the whole-mesh flag it follows the lowest
    // index again.
    EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, 1u);
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent.x, 2.0f) << "bounds left as they were";
    // Vertices 0, 2 and 3 have x of 0, 0 and 1, an extent of 0.5. Vertex 1 at x = 4 lies inside
    // the range 0 to 3 but isn't referenced, so it must not widen the bounds.
    const uint16_t near[3] = {0, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(near, 3, 0, kPrimitiveTriangles, kIndices16Bit));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent.x, 0.5f) << "only the referenced vertices";

    // Reserved room for six indices, written in place by the caller.
    ASSERT_TRUE(mesh->SetIndices(nullptr, 6, 0, kPrimitiveTriangles, kIndicesReserveOnly));
    // A null pointer is accepted when only room is reserved, and the reserved indices read as zero
    // until they are filled.
    EXPECT_EQ(mesh->GetTotalIndexCount(), 6u);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(0)[5], 0);
}

TEST(MeshEditing, SubMeshRangesStayContiguous) {
    MeshHandle mesh = MakeMesh();
    mesh->SetVertices(Positions(6));
    mesh->SetSubMeshCount(2);
    mesh->SetIndices(0, {0, 1, 2, 3, 4, 5}, kPrimitiveTriangles);
    mesh->SetIndices(1, {5, 4, 3}, kPrimitiveTriangles);
    // Six indices of 16 bits come before this submesh, which makes 12 bytes.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    // Halving the first submesh moves the second one's indices down to byte 6. Their values have
    // to move along with the offset, which is why the first of them is read back.
    mesh->SetIndices(0, {2, 1, 0}, kPrimitiveTriangles);
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 6u);
    EXPECT_EQ(mesh->GetSubMeshIndexPointer(1)[0], 5);
    // Indices 5, 4 and 3 give a lowest vertex of 3 and a span of three vertices.
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 3u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 3u);

    MeshHandle one = MakeMesh();
    one->SetVertices(Positions(6));
    one->SetIndices(0, {0, 1, 2, 3, 4, 5}, kPrimitiveTriangles);
    // Added submeshes are empty and start where the index data ends, so a later fill keeps the
    // ranges adjoining.
    one->SetSubMeshCount(3);
    EXPECT_EQ(one->GetSubMesh(2).firstByte, 12u);
    EXPECT_EQ(one->GetSubMesh(2).indexCount, 0u);
    one->SetSubMeshCount(0);
    EXPECT_EQ(one->GetSubMeshCount(), 0u);
    EXPECT_EQ(one->GetTotalIndexCount(), 0u);
}

TEST(MeshEditing, TrianglesReadBackFromStripsAndQuads) {
    struct Case {
        std::vector<uint16_t> strip;
        std::vector<uint32_t> triangles;
    };
    // Every second triangle of a strip has its first two corners swapped to keep the winding: 1,
    // 2, 3 becomes 2, 1, 3. The repeated 2 in the first strip makes two triangles without area,
    // which are dropped but still count for the alternation, so 2, 3, 4 becomes 3, 2, 4. Two
    // indices form no triangle.
    const Case cases[] = {
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1}, {}},
    };
    for (const Case& c : cases) {
        MeshHandle mesh = MakeMesh();
        mesh->SetVertices(Positions(5));
        mesh->SetIndices(0, c.strip, kPrimitiveTriangleStrip);
        std::vector<uint32_t> out;
        mesh->GetTriangles(out);
        EXPECT_EQ(out, c.triangles);
        // The count must leave out the triangles without area too, or a buffer sized by it
        // wouldn't match what is written.
        EXPECT_EQ(CountTrianglesInStrip(c.strip.data(), c.strip.size()), c.triangles.size() / 3);
    }
    MeshHandle mixed = MakeMesh();
    mixed->SetVertices(Positions(5));
    mixed->SetSubMeshCount(2);
    mixed->SetIndices(0, {4, 3, 2}, kPrimitiveTriangles);
    mixed->SetIndices(1, {0, 1, 2, 3}, kPrimitiveQuads);
    std::vector<uint32_t> out;
    // The submeshes follow one another in the output, and the quad 0, 1, 2, 3 is split along its 0
    // to 2 diagonal.
    mixed->GetTriangles(out);
    EXPECT_EQ(out, (std::vector<uint32_t>{4, 3, 2, 0, 1, 2, 0, 2, 3}));
    ConsoleCapture console;
    // Lines have no triangles to append, and submesh 2 doesn't exist, so each of the two calls
    // below reports its own error.
    mixed->SetIndices(1, {0, 1}, kPrimitiveLines);
    mixed->AppendTriangles(out, 1);
    mixed->AppendTriangles(out, 2);
    EXPECT_EQ(CountOf(console, "Failed getting triangles. Submesh topology is lines or points."), 1);
    EXPECT_EQ(CountOf(console, "Failed getting triangles. Submesh index is out of bounds."), 1);
}

TEST(MeshEditing, ClearKeepsTheLayoutOnlyWhenAsked) {
    for (bool keep : {true, false}) {
        MeshHandle mesh = MakeMesh();
        mesh->SetVertices(Positions(3));
        const Vector3f normals[3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh->SetNormals(normals, 3);
        mesh->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
        mesh->Clear(keep);
        EXPECT_EQ(mesh->GetVertexCount(), 0u);
        // The two bits that remain are the channels set above, positions and normals. Keeping them
        // spares a refill from declaring the layout again.
        EXPECT_EQ(mesh->GetAvailableChannels(), keep ? 0x3u : 0u) << keep;
        // One empty submesh remains in both cases, so indices can be set again without setting a
        // count first.
        EXPECT_EQ(mesh->GetSubMeshCount(), 1u);
        EXPECT_EQ(mesh->GetTotalIndexCount(), 0u);
    }
}

TEST(MeshEditing, ACopyTransformedByAUniformScaleKeepsUnitNormalsAndTheSourceBounds) {
    MeshHandle source = MakeMesh();
    source->SetVertices({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    const Vector3f normals[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    source->SetNormals(normals, 3);
    source->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 2));
    MeshHandle copy = MakeMesh();
    copy->CopyTransformed(*source, scale);
    Vector3f positions[3];
    copy->GetVertices(positions);
    EXPECT_EQ(positions[1].y, 2.0f);
    const Vector3f n = copy->GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal).Get(1);
    // Scaling by 2 would double the normal's length, so a length of 1 shows it was normalized
    // after the transform.
    EXPECT_FLOAT_EQ(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.0f);
    // The copy takes over the source's extent of 0.5, although its doubled positions span 0 to 2
    // on each axis.
    EXPECT_EQ(copy->GetLocalAABB().m_Extent.x, source->GetLocalAABB().m_Extent.x);
    EXPECT_EQ(copy->GetSubMeshIndexPointer(0)[2], 2);
}

TEST(MeshEditing, AnOwnerGetsOneInstanceOfASharedMesh) {
    ConsoleCapture console;
    MeshHandle owner = MakeMesh();
    owner->SetName("Owner");
    MeshHandle shared = MakeMesh();
    shared->SetName("Ramp");
    shared->SetVertices(Positions(3));
    shared->SetIndices(0, {0, 1, 2}, kPrimitiveTriangles);
    // The returned instance is a separate object, so it gets a handle of its own.
    MeshHandle instance(CreateMeshInstance(shared.get(), *owner, true));
    ASSERT_NE(instance.get(), shared.get());
    EXPECT_STREQ(instance->GetName(), "Ramp Instance");
    EXPECT_EQ(instance->GetVertexCount(), 3u);
    EXPECT_EQ(instance->GetSubMeshIndexPointer(0)[2], 2);
    // Asking again with the instance returns the same object, so repeated calls by one owner don't
    // pile up copies.
    EXPECT_EQ(CreateMeshInstance(instance.get(), *owner, true), instance.get());
    EXPECT_EQ(console.GetText(), "");

    // A shared mesh without vertex data is claimed rather than copied, with a report outside play.
    MeshHandle empty = MakeMesh();
    // The result is the mesh that the handle above already holds, so it is only compared and not
    // put into a second handle.
    EXPECT_EQ(CreateMeshInstance(empty.get(), *owner, false), empty.get());
    EXPECT_STREQ(empty->GetName(), "Owner");
    EXPECT_EQ(empty->GetInstanceOwner(), owner->GetInstanceID());
    EXPECT_NE(console.GetText().find("Instantiating mesh due to calling MeshFilter.mesh during edit mode."),
              std::string::npos);
}

} // namespace
} // namespace Orvex
