// The editing operations of Mesh: attributes, indices and sub-meshes, bounds, clearing, reading
// triangles back and transformed copies.
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/ObjectModel/MessageRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

// Masks channel bits: a channel numbered c has the bit 1 << c, the form GetAvailableChannels and
// ReformatVertices use.
constexpr uint32_t kPositionBit = 1u << kShaderChannelVertex;

// Writes nothing when the vertex data lacks the channel, so callers reformat the vertices first to
// make it exist. The values must hold count entries.
template <class T>
void CopyIntoChannel(const VertexData& data, int32_t channel, const T* values, size_t count) {
    const StrideIterator<T> out = data.MakeStrideIterator<T>(channel);
    if (out.IsNull())
        return;
    for (size_t i = 0; i < count; ++i)
        out.Set(i, values[i]);
}

// Widens either index width to 32 bits, so SetIndices can check an index against the vertex count
// before it narrows it for storage.
uint32_t ReadIndex(const void* indices, uint32_t i, bool sixteenBit) {
    if (sixteenBit)
        return static_cast<const uint16_t*>(indices)[i];
    return static_cast<const uint32_t*>(indices)[i];
}

} // namespace

// Replaces the positions and, when the count differs, resizes every other channel with them. Both
// count checks come before the first change, so a rejected call leaves the mesh as it was. A mesh
// with stream compression ignores the call without an error.
void Mesh::SetVertices(const Vector3f* positions, size_t count) {
    if (m_StreamCompression != 0)
        return;
    if (count >= kMaxVertexCount) {
        ReportError(0, "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.");
        return;
    }
    // Only a shrinking mesh can strand an index, so the scan is skipped otherwise. Going from 4
    // vertices to 3 fails if the index buffer still holds a 3, since 3 >= 3.
    if (count < GetVertexCount()) {
        for (size_t i = 0; i < GetTotalIndexCount(); ++i) {
            uint16_t index;
            // The index buffer is an array of bytes holding 16-bit indices, hence the factor 2 and
            // the copy through memcpy.
            std::memcpy(&index, m_IndexBuffer.data() + 2 * i, 2);
            if (index >= count) {
                ReportError(0, "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                               "referenced by the triangles array.");
                return;
            }
        }
    }
    // Comes before the vertex data is reallocated or written, so that pending skinning is done
    // with it first.
    WaitForSkinningFence();
    const uint32_t oldCount = static_cast<uint32_t>(GetVertexCount());
    const bool countChanged = count != oldCount;
    if (countChanged) {
        ReformatVertices(static_cast<uint32_t>(count), GetAvailableChannels() | kPositionBit);
        const uint32_t others = GetAvailableChannels() & ~kPositionBit;
        // Gives the added vertices defined values in the channels that this call does not supply.
        // Growing from 4 to 6 vertices fills vertices 4 and 5; the existing four keep their
        // values.
        if (oldCount != 0 && count > oldCount && others != 0)
            InitChannelsToDefault(oldCount, static_cast<uint32_t>(count) - oldCount, others);
    }
    CopyIntoChannel(m_VertexData, kShaderChannelVertex, positions, count);
    SetChannelsDirty(kPositionBit, false);
    // With an unchanged count the stored bounds stay as they are, even if the positions moved;
    // RecalculateBounds is the way to refresh them.
    if (countChanged) {
        ComputeBounds();
        NotifyBoundsChanged();
    }
}

// The attribute setters but the position's: count 0 or no array removes the channel.
template <class T>
void Mesh::SetChannel(int32_t channel, const T* values, size_t count, const char* name, bool setChannelsDirty) {
    if (m_StreamCompression != 0)
        return;
    WaitForSkinningFence();
    const uint32_t bit = 1u << channel;
    const uint32_t vertexCount = static_cast<uint32_t>(GetVertexCount());
    // This test comes first, so on a mesh without vertices an empty array removes the channel
    // rather than matching the vertex count of 0.
    if (count == 0 || values == nullptr) {
        ReformatVertices(vertexCount, GetAvailableChannels() & ~bit);
    } else if (count == vertexCount) {
        // Adds the channel before the copy; without it CopyIntoChannel would find no channel and
        // drop the values.
        ReformatVertices(vertexCount, GetAvailableChannels() | bit);
        CopyIntoChannel(m_VertexData, channel, values, count);
    } else {
        ReportError(0, Format("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                              "Mesh.vertices array.",
                              name)
                           .c_str());
        return;
    }
    // The UV setters pass true and go through SetChannelsDirty; normals, tangents and colors pass
    // false, which marks the vertices dirty and notifies the users directly.
    if (setChannelsDirty) {
        SetChannelsDirty(bit, false);
    } else {
        m_VerticesDirty = true;
        NotifyUsers(kOnDidModifyMesh);
    }
}

void Mesh::SetNormals(const Vector3f* normals, size_t count) {
    SetChannel(kShaderChannelNormal, normals, count, "normals", false);
}

void Mesh::SetTangents(const Vector4f* tangents, size_t count) {
    SetChannel(kShaderChannelTangent, tangents, count, "tangents", false);
}

// Only sets 0 and 1 exist here; another set number is ignored without an error.
void Mesh::SetUv(int32_t set, const Vector2f* uvs, size_t count) {
    if (set == 0)
        SetChannel(kShaderChannelTexCoord0, uvs, count, "uv", true);
    else if (set == 1)
        SetChannel(kShaderChannelTexCoord1, uvs, count, "uv2", true);
}

void Mesh::SetColors(const ColorRGBA32* colors, size_t count) {
    m_ColorsInDeviceOrder = false;
    SetChannel(kShaderChannelColor, colors, count, "colors", false);
}

// The caller provides room for GetVertexCount() entries. Without a position channel the output is
// left untouched, not zeroed.
void Mesh::GetVertices(Vector3f* out) const {
    const StrideIterator<Vector3f> in = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    if (in.IsNull())
        return;
    for (size_t i = 0; i < GetVertexCount(); ++i)
        out[i] = in.Get(i);
}

// Leaves the output untouched for a set other than 0 or 1, or when the channel is absent, so a
// caller that needs zeros must write them beforehand.
void Mesh::GetUv(int32_t set, Vector2f* out) const {
    if (set != 0 && set != 1)
        return;
    const StrideIterator<Vector2f> in =
        m_VertexData.MakeStrideIterator<Vector2f>(set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1);
    if (in.IsNull())
        return;
    for (size_t i = 0; i < GetVertexCount(); ++i)
        out[i] = in.Get(i);
}

// Fills the vertices from begin up to, but not including, begin + count. The mask may name only
// channels the vertex data already has, because apart from the first UV set as a source, the
// iterators are not tested for null.
void Mesh::InitChannelsToDefault(uint32_t begin, uint32_t count, uint32_t mask) {
    const VertexData& data = m_VertexData;
    // Fetched whatever the mask says, since the second UV set takes its default from the first.
    const StrideIterator<Vector2f> uv0 = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
    for (uint32_t v = begin; v < begin + count; ++v) {
        if (mask & (1u << kShaderChannelVertex))
            data.MakeStrideIterator<Vector3f>(kShaderChannelVertex).Set(v, Vector3f());
        if (mask & (1u << kShaderChannelNormal))
            data.MakeStrideIterator<Vector3f>(kShaderChannelNormal).Set(v, Vector3f());
        // All four bytes are 0xFF, which is opaque white in either byte order, so
        // m_ColorsInDeviceOrder does not matter here.
        if (mask & (1u << kShaderChannelColor))
            data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor).Set(v, ColorRGBA32(0xFFFFFFFFu));
        // Must precede the second UV set: when both are in the mask, the second copies the value
        // just written here and not leftover memory.
        if (mask & (1u << kShaderChannelTexCoord0))
            uv0.Set(v, Vector2f());
        if (mask & (1u << kShaderChannelTexCoord1))
            data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord1)
                .Set(v, uv0.IsNull() ? Vector2f() : uv0.Get(v));
        if (mask & (1u << kShaderChannelTangent))
            data.MakeStrideIterator<Vector4f>(kShaderChannelTangent).Set(v, Vector4f());
    }
}

// Relies on the sub-meshes' index ranges lying back to back in order, so that dropping the last
// ones means cutting the end off the index buffer.
void Mesh::SetSubMeshCount(size_t count, bool recomputeBounds) {
    WaitForSkinningFence();
    if (count == 0) {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < m_SubMeshes.size()) {
        // Cuts at the first byte of the first dropped sub-mesh. With ranges starting at bytes 0,
        // 12 and 18, a count of 1 keeps 12 bytes. The minimum stops an offset beyond the buffer
        // from making resize grow it.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[count].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(count);
        return;
    }
    if (count == m_SubMeshes.size())
        return;
    // Each new sub-mesh is an empty range at the end of the buffer, which keeps the ranges in
    // order for a later ResizeSubMeshIndices.
    SubMesh appended;
    appended.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
    m_SubMeshes.resize(count, appended);
    if (recomputeBounds) {
        ComputeBounds();
        NotifyBoundsChanged();
    }
}

// Replaces one sub-mesh's indices. The arguments and every index are checked before anything is
// resized, so a false result means the old indices are still in place. A null array is accepted
// with a count of 0, which empties the sub-mesh, or with kIndicesReserveOnly, which sizes the
// range without reading the array.
bool Mesh::SetIndices(const void* indices, uint32_t count, uint32_t subMesh, int32_t topology, uint32_t flags) {
    WaitForSkinningFence();
    const bool reserveOnly = (flags & kIndicesReserveOnly) != 0;
    if (indices == nullptr && count != 0 && !reserveOnly) {
        ReportError(0, "failed setting triangles. triangles is NULL");
        return false;
    }
    if (subMesh >= m_SubMeshes.size()) {
        ReportError(0, "Failed setting triangles. Submesh index is out of bounds.");
        return false;
    }
    if (topology == kPrimitiveTriangles && count % 3 != 0) {
        ReportError(0, "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
        return false;
    }
    // Describes the supplied array only; the index buffer itself holds 16-bit indices whichever
    // width comes in.
    const bool sixteenBit = (flags & kIndices16Bit) != 0;
    if (!reserveOnly)
        for (uint32_t i = 0; i < count; ++i)
            if (ReadIndex(indices, i, sixteenBit) >= GetVertexCount()) {
                ReportError(0, "Failed setting triangles. Some indices are referencing out of bounds vertices.");
                return false;
            }
    // Has to run before the copy: it gives the sub-mesh its final firstByte and enough room, and
    // shifts the ranges behind it.
    ResizeSubMeshIndices(subMesh, count);
    SubMesh& target = m_SubMeshes[subMesh];
    target.topology = topology;
    if (!reserveOnly)
        for (uint32_t i = 0; i < count; ++i) {
            // Narrowing loses nothing as long as the vertex count fits in 16 bits, because each
            // index was found to be below that count above.
            const uint16_t index = static_cast<uint16_t>(ReadIndex(indices, i, sixteenBit));
            std::memcpy(m_IndexBuffer.data() + target.firstByte + 2 * i, &index, 2);
        }
    // Takes the whole mesh's vertex range and box instead of scanning the indices for tighter
    // ones.
    if (flags & kIndicesWholeMeshRange) {
        target.firstVertex = 0;
        target.vertexCount = static_cast<uint32_t>(GetVertexCount());
        target.localAABB = m_LocalAABB;
    } else {
        // Reads the indices back from the buffer, so it must follow the copy.
        UpdateSubMeshVertexRange(subMesh);
        if ((flags & kIndicesKeepBounds) == 0) {
            RecalculateSubMeshBounds(subMesh);
            NotifyBoundsChanged();
        }
    }
    if (flags & kIndicesMarkCollisionDirty)
        m_CollisionData.MarkDirty();
    // No vertex channel changed, so the mask is 0; the second argument reports the index change.
    SetChannelsDirty(0, true);
    return true;
}

// Rebuilds all sub-meshes and returns zeroed storage for the caller to fill. Counts of 3 and 6
// give ranges starting at bytes 0 and 6 in an 18-byte buffer. The pointer holds only until the
// index buffer is next resized. Vertex ranges and boxes are left at their defaults for
// SetSubMeshRange to set, and nothing is marked dirty here.
uint16_t* Mesh::ReserveSubMeshIndices(const uint32_t* indexCounts, size_t subMeshCount) {
    WaitForSkinningFence();
    m_SubMeshes.resize(subMeshCount);
    size_t bytes = 0;
    for (size_t k = 0; k < subMeshCount; ++k) {
        SubMesh& subMesh = m_SubMeshes[k];
        // Resets sub-meshes that survived the resize, so no old topology, vertex range or box
        // carries over.
        subMesh = SubMesh();
        subMesh.firstByte = static_cast<uint32_t>(bytes);
        subMesh.indexCount = indexCounts[k];
        bytes += 2 * size_t(indexCounts[k]);
    }
    m_IndexBuffer.assign(bytes, 0);
    return reinterpret_cast<uint16_t*>(m_IndexBuffer.data());
}

// Stores the values as given, without comparing them with the indices; subMesh must be below the
// sub-mesh count.
void Mesh::SetSubMeshRange(size_t subMesh, uint32_t firstVertex, uint32_t vertexCount, const AABB& bounds) {
    SubMesh& target = m_SubMeshes[subMesh];
    target.firstVertex = firstVertex;
    target.vertexCount = vertexCount;
    target.localAABB = bounds;
}

// Moves the bytes behind the sub-mesh's range rather than rebuilding the buffer.
void Mesh::ResizeSubMeshIndices(uint32_t subMesh, uint32_t count) {
    SubMesh& target = m_SubMeshes[subMesh];
    // Both ends are clamped to the buffer, so a range reaching past it counts only the bytes that
    // exist and the iterators below stay valid.
    const size_t end = std::min<size_t>(size_t(target.firstByte) + 2 * size_t(target.indexCount), m_IndexBuffer.size());
    const size_t first = std::min<size_t>(target.firstByte, end);
    const size_t oldBytes = end - first;
    const size_t newBytes = 2 * size_t(count);
    // Shrinking removes bytes from the front of the range, growing adds zeros at its end. Going
    // from 6 indices to 3 at byte 0 erases 6 bytes, and a neighbour at byte 12 moves to 6. What
    // remains in the range is old data until the caller overwrites it.
    if (newBytes <= oldBytes)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + ptrdiff_t(first), m_IndexBuffer.begin() + ptrdiff_t(first + oldBytes - newBytes));
    else
        m_IndexBuffer.insert(m_IndexBuffer.begin() + ptrdiff_t(end), newBytes - oldBytes, 0);
    target.firstByte = static_cast<uint32_t>(first);
    target.indexCount = count;
    // Each later start is derived from the one before it, so the loop must run in ascending order
    // and after the target's own fields are set.
    for (size_t later = subMesh + 1; later < m_SubMeshes.size(); ++later)
        m_SubMeshes[later].firstByte = m_SubMeshes[later - 1].firstByte + 2 * m_SubMeshes[later - 1].indexCount;
}

void Mesh::UpdateSubMeshVertexRange(uint32_t subMesh) {
    SubMesh& target = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    // An empty range has no smallest or largest element to dereference, so it must leave before
    // minmax_element.
    if (target.indexCount == 0 || indices == nullptr) {
        target.firstVertex = target.vertexCount = 0;
        return;
    }
    const auto [low, high] = std::minmax_element(indices, indices + target.indexCount);
    target.firstVertex = *low;
    // The range is inclusive of both ends, hence the + 1: indices 5, 9 and 7 give firstVertex 5
    // and vertexCount 5, counting the unused 6 and 8 too.
    target.vertexCount = uint32_t(*high) - *low + 1;
}

// Rebuilds the mesh box and then every sub-mesh box, but notifies nobody; callers follow it with
// NotifyBoundsChanged.
void Mesh::ComputeBounds() {
    const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    MinMaxAABB box;
    if (!positions.IsNull()) {
        for (size_t v = 0; v < GetVertexCount(); ++v)
            box.Encapsulate(positions.Get(v));
        // Blend shape entries are offsets from the base position, so the box also takes in each
        // vertex with one entry's full offset applied. Entries for vertices that no longer exist
        // are skipped.
        for (const BlendShapeVertex& moved : m_Shapes.vertices)
            if (moved.index < GetVertexCount()) {
                Vector3f p = positions.Get(moved.index);
                p += moved.vertex;
                box.Encapsulate(p);
            }
    }
    // Turns corners into centre and half size: a minimum of 0 and a maximum of 4 on an axis give 2
    // and 2. An empty box has no usable corners and becomes the zero box.
    m_LocalAABB = box.IsEmpty() ? AABB::zero : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    for (uint32_t k = 0; k < m_SubMeshes.size(); ++k)
        RecalculateSubMeshBounds(k);
}

// Covers only the vertices this sub-mesh's indices refer to, at their base positions without blend
// shape offsets. Sub-meshes with no readable indices get the zero box.
void Mesh::RecalculateSubMeshBounds(uint32_t subMesh) {
    SubMesh& target = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    const StrideIterator<Vector3f> positions = m_VertexData.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    MinMaxAABB box;
    if (indices != nullptr && !positions.IsNull())
        for (uint32_t i = 0; i < target.indexCount; ++i)
            if (indices[i] < GetVertexCount())
                box.Encapsulate(positions.Get(indices[i]));
    target.localAABB =
        box.IsEmpty() ? AABB::zero : AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}

void Mesh::RecalculateBounds() {
    ComputeBounds();
    NotifyBoundsChanged();
}

// Overrides the mesh box alone; the sub-mesh boxes keep their values. The next ComputeBounds, for
// instance from a vertex count change, replaces the box set here.
void Mesh::SetBounds(const AABB& bounds) {
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

// Returns null unless the whole range lies inside the buffer at an even offset, so callers treat
// null as having no indices. An empty sub-mesh at the very end of the buffer also yields null. The
// index itself must be valid.
const uint16_t* Mesh::GetSubMeshIndexPointer(size_t index) const {
    const SubMesh& subMesh = m_SubMeshes[index];
    // Summed in 64 bits, as a large offset and count could wrap around in 32 bits and pass the
    // check.
    const uint64_t end = uint64_t(subMesh.firstByte) + 2 * uint64_t(subMesh.indexCount);
    if (m_IndexBuffer.empty() || subMesh.firstByte >= m_IndexBuffer.size() || end > m_IndexBuffer.size() ||
        subMesh.firstByte % 2 != 0)
        return nullptr;
    return reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + subMesh.firstByte);
}

void Mesh::Clear(bool keepVertexLayout) {
    WaitForSkinningFence();
    // Read before the vertex data is emptied, because the final SetChannelsDirty must name the
    // channels that were there.
    const uint32_t channels = GetAvailableChannels();
    // A cleared mesh keeps one empty sub-mesh, so SetIndices on sub-mesh 0 works right away.
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    if (GetVertexCount() != 0) {
        if (keepVertexLayout) {
            ReformatVertices(0, channels);
        } else {
            VertexData empty;
            // The local takes over the old vertex data and is destroyed at the end of this block,
            // leaving the mesh with neither vertices nor channels.
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    m_ColorsInDeviceOrder = false;
    DropSkinCaches();
    SetChannelsDirty(channels, true);
}

// Joins all sub-meshes into one triangle list. A sub-mesh of lines or points reports an error and
// adds nothing, while the others are still appended.
void Mesh::GetTriangles(std::vector<uint32_t>& out) const {
    out.clear();
    for (uint32_t k = 0; k < m_SubMeshes.size(); ++k)
        AppendTriangles(out, k);
}

// Adds to the output without clearing it, which lets GetTriangles call it once per sub-mesh.
void Mesh::AppendTriangles(std::vector<uint32_t>& out, uint32_t subMesh) const {
    if (subMesh >= m_SubMeshes.size()) {
        ReportError(0, "Failed getting triangles. Submesh index is out of bounds.");
        return;
    }
    const SubMesh& source = m_SubMeshes[subMesh];
    const uint16_t* indices = GetSubMeshIndexPointer(subMesh);
    switch (source.topology) {
    case kPrimitiveTriangles:
        if (indices != nullptr)
            out.insert(out.end(), indices, indices + source.indexCount);
        break;
    case kPrimitiveTriangleStrip:
        if (indices != nullptr)
            AppendStripAsTriangles(indices, source.indexCount, out);
        break;
    case kPrimitiveQuads:
        // Splits a quad along its 0-2 diagonal into 0, 1, 2 and 0, 2, 3, keeping the winding.
        // Leftover indices that do not fill a quad are dropped: 10 indices give two quads, and the
        // last two are ignored.
        for (uint32_t q = 0; indices != nullptr && q + 4 <= source.indexCount; q += 4)
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                out.push_back(indices[q + corner]);
        break;
    case kPrimitiveLines:
    case kPrimitiveLineStrip:
    case kPrimitivePoints:
        ReportError(0, "Failed getting triangles. Submesh topology is lines or points.");
        break;
    default:
        break;
    }
}

// Works from index counts alone, so degenerate triangles in a strip are counted too.
size_t Mesh::GetPrimitiveCount() const {
    size_t count = 0;
    for (const SubMesh& subMesh : m_SubMeshes) {
        const size_t n = subMesh.indexCount;
        switch (subMesh.topology) {
        case kPrimitiveTriangles:
            count += n / 3;
            break;
        case kPrimitiveTriangleStrip:
            // The count is unsigned, so the test keeps strips shorter than three indices from
            // wrapping to a huge number. Five indices make 3 triangles.
            count += n > 2 ? n - 2 : 0;
            break;
        case kPrimitiveQuads:
            // Counts a quad as two triangles. The division comes first and drops an incomplete
            // quad: 10 / 4 * 2 is 4, not 5.
            count += n / 4 * 2;
            break;
        case kPrimitiveLines:
            count += n / 2;
            break;
        case kPrimitiveLineStrip:
            count += n > 1 ? n - 1 : 0;
            break;
        case kPrimitivePoints:
            count += n;
            break;
        default:
            break;
        }
    }
    return count;
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix) {
    const uint32_t count = static_cast<uint32_t>(source.GetVertexCount());
    const uint32_t channels = source.GetAvailableChannels();
    ReformatVertices(count, channels);
    const VertexData& in = source.m_VertexData;
    const VertexData& out = m_VertexData;
    Matrix3x3f normalMatrix = Matrix3x3FromMatrix4x4(matrix);
    // Normals need the inverse transpose to stay perpendicular to the surface under uneven scale.
    // Scaling x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalized.
    normalMatrix.InvertTranspose();
    const auto normalize = [](const Vector3f& v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        // A vector too short to have a reliable direction becomes zero instead of being divided by
        // a length near 0.
        return length < 1e-5f ? Vector3f() : Vector3f(v.x / length, v.y / length, v.z / length);
    };
    for (uint32_t v = 0; v < count; ++v) {
        if (channels & kPositionBit)
            out.MakeStrideIterator<Vector3f>(kShaderChannelVertex)
                .Set(v, matrix.MultiplyPoint3(in.MakeStrideIterator<Vector3f>(kShaderChannelVertex).Get(v)));
        if (channels & (1u << kShaderChannelNormal))
            out.MakeStrideIterator<Vector3f>(kShaderChannelNormal)
                .Set(v, normalize(normalMatrix.MultiplyVector3(
                            in.MakeStrideIterator<Vector3f>(kShaderChannelNormal).Get(v))));
        if (channels & (1u << kShaderChannelTangent)) {
            const Vector4f t = in.MakeStrideIterator<Vector4f>(kShaderChannelTangent).Get(v);
            const Vector3f d = normalize(normalMatrix.MultiplyVector3(Vector3f(t.x, t.y, t.z)));
            out.MakeStrideIterator<Vector4f>(kShaderChannelTangent).Set(v, Vector4f{d.x, d.y, d.z, t.w});
        }
    }
    // Colors and UVs do not depend on the matrix, so they are copied as they are; the positions,
    // normals and tangents were already written above.
    const uint32_t copied = channels & ((1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) |
                                        (1u << kShaderChannelTexCoord1));
    CopyVertexChannels(count, copied, in.GetStreams(), in.GetChannels(), in.GetDataPtr(), out.GetStreams(),
                       out.GetChannels(), out.GetDataPtr());
    // The vertices keep their count and order, so the source's indices, sub-meshes and skin apply
    // to the copy unchanged.
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(channels, true);
    DropSkinCaches();
}

} // namespace Orvex
