/*
 * Turns a mesh into eleven packed bit vectors and back. Compress packs the channels the mesh has
 * at the bit sizes of its level, then hands the skin to CompressSkin. Decompress first checks the
 * vectors with IsWellFormed, rebuilds the indices and the vertex layout from which vectors hold
 * items, fills the channels, and leaves the skin to DecompressSkin. What is dropped on the way in,
 * such as the z of normals and tangents or the last weight of a four-bone vertex, is derived again
 * on the way out, so each packing step has an unpacking step that must change with it.
 */
#include "Runtime/Meshes/CompressedMesh.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvex {

namespace {

// Bits kept for each packed float; normals also sets the size for tangents.
struct LevelBits {
    int32_t positions, uvs, normals;
};

// Higher levels keep fewer bits: level 1 gives a position coordinate 20 bits, level 3 only 10. A
// level outside 1 to 3 gets zero bits for everything instead of an index outside the table.
LevelBits BitsOfLevel(int32_t level) {
    constexpr LevelBits kLevels[3] = {{20, 16, 8}, {16, 10, 8}, {10, 8, 6}};
    return level >= 1 && level <= 3 ? kLevels[level - 1] : LevelBits{0, 0, 0};
}

constexpr uint32_t Bit(int32_t channel) {
    return 1u << channel;
}

// The x and y of a channel's directions, packed in pairs, and the signs the decoder rebuilds z from.
template <class T>
void PackDirections(const StrideIterator<T>& in, uint32_t n, int32_t bits, PackedBitVector& xy) {
    // Copied out because the packer reads a fixed number of floats at a fixed stride; here that is
    // two floats every 8 bytes, whatever the source type T is.
    std::vector<float> pairs(2 * size_t(n));
    for (uint32_t v = 0; v < n; ++v) {
        const T d = in.Get(v);
        pairs[2 * v] = d.x;
        pairs[2 * v + 1] = d.y;
    }
    xy.PackFloats(pairs.data(), 2, 8, n, bits, false);
}

// z from x and y of a unit vector; x and y renormalized when they are already too long.
Vector3f RebuildDirection(float x, float y, bool positive) {
    // For x = 0.6 and y = 0, s is 0.64 and z becomes 0.8.
    const float s = 1.0f - x * x - y * y;
    float z = 0.0f;
    if (s >= 0.0f) {
        z = std::sqrt(s);
    } else {
        // Rounding in the packed values can push x and y outside the unit circle. With 0.8 and
        // 0.8, s is -0.28 and the square root would be NaN; instead both are divided by 1.131,
        // giving 0.707 each, and z stays 0.
        const float length = std::sqrt(x * x + y * y);
        x /= length;
        y /= length;
    }
    return Vector3f(x, y, positive ? z : -z);
}

} // namespace

bool CompressedMesh::IsEmpty() const {
    return m_Vertices.IsEmpty() && m_UV.IsEmpty() && m_BindPoses.IsEmpty() && m_Normals.IsEmpty() &&
           m_Tangents.IsEmpty() && m_Weights.IsEmpty() && m_NormalSigns.IsEmpty() && m_TangentSigns.IsEmpty() &&
           m_BoneIndices.IsEmpty() && m_Triangles.IsEmpty() && m_Colors.IsEmpty();
}

// Every vector holds what its bit size says, and no more items than a mesh of kMaxVertices vertices
// has: items of zero bits take no bytes, so the data size alone would not bound them.
bool CompressedMesh::IsWellFormed() const {
    constexpr uint64_t kMaxIndices = uint64_t(1) << 24;
    constexpr uint64_t kMaxBones = kMaxVertices;
    // The factors are the most items one vertex or bone can need: three coordinates, two UV sets
    // of two, sixteen matrix floats, x and y of a direction, three stored weights but four bone
    // indices, and two signs for a tangent.
    const std::pair<const PackedBitVector*, uint64_t> limits[] = {
        {&m_Vertices, 3 * uint64_t(kMaxVertices)},    {&m_UV, 4 * uint64_t(kMaxVertices)},
        {&m_BindPoses, 16 * kMaxBones},                {&m_Normals, 2 * uint64_t(kMaxVertices)},
        {&m_Tangents, 2 * uint64_t(kMaxVertices)},     {&m_Weights, 3 * uint64_t(kMaxVertices)},
        {&m_NormalSigns, uint64_t(kMaxVertices)},      {&m_TangentSigns, 2 * uint64_t(kMaxVertices)},
        {&m_BoneIndices, 4 * uint64_t(kMaxVertices)},  {&m_Triangles, kMaxIndices},
        {&m_Colors, uint64_t(kMaxVertices)},
    };
    for (const auto& [vector, maxItems] : limits)
        if (!vector->IsWellFormed() || vector->GetNumItems() > maxItems)
            return false;
    return true;
}

// Expects freshly made vectors: those of channels the mesh lacks are not touched, so they keep
// what they held. Bind poses are not packed here, and Decompress leaves the mesh's own in place
// when m_BindPoses is empty.
void CompressedMesh::Compress(const Mesh& mesh, int32_t level) {
    const LevelBits bits = BitsOfLevel(level);
    const VertexData& data = mesh.GetVertexData();
    const uint32_t n = static_cast<uint32_t>(mesh.GetVertexCount());
    const uint32_t channels = mesh.GetAvailableChannels();
    if (channels & Bit(kShaderChannelVertex)) {
        const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        m_Vertices.PackFloats(reinterpret_cast<const float*>(positions.GetPointer()), 3, positions.GetStride(), n,
                              bits.positions, false);
    }
    // The whole index buffer goes in as one run of 16-bit values; the sub-mesh ranges are not part
    // of this form.
    m_Triangles.PackInts(reinterpret_cast<const uint16_t*>(mesh.GetIndexBuffer().data()), mesh.GetTotalIndexCount());

    const bool uv0 = (channels & Bit(kShaderChannelTexCoord0)) != 0, uv1 = (channels & Bit(kShaderChannelTexCoord1)) != 0;
    if (uv0 && uv1) {
        // The sets are stored one after the other, not interleaved: all of UV0, then all of UV1.
        // With 100 vertices that makes 400 floats, and Decompress knows the second set by that
        // count and reads it from item 200.
        std::vector<Vector2f> sets(2 * size_t(n));
        mesh.GetUv(0, sets.data());
        mesh.GetUv(1, sets.data() + n);
        m_UV.PackFloats(reinterpret_cast<const float*>(sets.data()), 2, 8, 2 * n, bits.uvs, true);
    } else if (uv0) {
        const StrideIterator<Vector2f> uvs = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        m_UV.PackFloats(reinterpret_cast<const float*>(uvs.GetPointer()), 2, uvs.GetStride(), n, bits.uvs, true);
    } else if (uv1) {
        // Only the UVs are lost; the rest of the mesh is still compressed. A lone UV1 would come
        // back as UV0, since one stored set is read as the first.
        ReportError(0, "Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. UVs "
                       "will be dropped.");
    }

    if (channels & Bit(kShaderChannelNormal)) {
        const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        PackDirections(normals, n, bits.normals, m_Normals);
        // One sign per vertex, 1 only for z above zero; z itself is not stored.
        std::vector<uint32_t> signs(n);
        for (uint32_t v = 0; v < n; ++v)
            signs[v] = normals.Get(v).z > 0.0f ? 1u : 0u;
        m_NormalSigns.PackInts(signs.data(), signs.size());
    }
    if (channels & Bit(kShaderChannelTangent)) {
        const StrideIterator<Vector4f> tangents = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
        PackDirections(tangents, n, bits.normals, m_Tangents);
        // Two signs per vertex, z then w. Only the sign of w survives, so it comes back as 1 or -1
        // whatever its size was.
        std::vector<uint32_t> signs(2 * size_t(n));
        for (uint32_t v = 0; v < n; ++v) {
            signs[2 * v] = tangents.Get(v).z > 0.0f ? 1u : 0u;
            signs[2 * v + 1] = tangents.Get(v).w > 0.0f ? 1u : 0u;
        }
        m_TangentSigns.PackInts(signs.data(), signs.size());
    }
    if (channels & Bit(kShaderChannelColor)) {
        const StrideIterator<ColorRGBA32> colors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        std::vector<uint32_t> words(n);
        for (uint32_t v = 0; v < n; ++v)
            words[v] = colors.Get(v).GetUInt32();
        m_Colors.PackInts(words.data(), words.size());
    }
    if (!mesh.GetSkin().empty())
        CompressSkin(mesh);
}

// Weights in 31sts: up to three stored per vertex, their total made 31 (the fourth is implied).
void CompressedMesh::CompressSkin(const Mesh& mesh) {
    // Both lists run on without a count per vertex. The reader finds where a vertex ends by adding
    // weights until they reach 31 or three have been read, so the weights written here must keep
    // to that rule.
    std::vector<uint32_t> weights, bones;
    for (const BoneInfluence& influence : mesh.GetSkin()) {
        // Last slot with a weight. Zero weights before it are still stored, so that the later ones
        // keep their slots.
        int32_t last = 0;
        for (int32_t j = 1; j < 4; ++j)
            if (influence.weight[j] != 0.0f)
                last = j;
        uint32_t sum = 0;
        // Stops once the total reaches 31, as the reader moves to the next vertex there; later
        // bones of this vertex are dropped.
        for (int32_t j = 0; j < 3 && j <= last && sum <= 30; ++j) {
            const float scaled = influence.weight[j] * 31.0f;
            // Rounded down, so weights adding up to 1 never total more than 31. Negative and NaN
            // weights become 0 and those above 1 become 31, which keeps the conversion to an
            // integer defined.
            const uint32_t q = scaled > 0.0f ? static_cast<uint32_t>(std::min(scaled, 31.0f)) : 0u;
            weights.push_back(q);
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[j]));
            sum += q;
        }
        // With weights 0.4, 0.3, 0.2 and 0.1, the stored 12, 9 and 6 make 27; only the fourth bone
        // is added and its weight is read back as 4/31. With 0.5, 0.25 and 0.25, the values 15, 7
        // and 7 make 29, and the last is raised to 9 so the total is 31. An influence with no
        // weight at all ends as 31 on its first bone.
        if (last == 3 && sum <= 30)
            bones.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
        else if (sum <= 30)
            weights.back() += 31 - sum;
    }
    m_Weights.PackInts(weights.data(), weights.size());
    m_BoneIndices.PackInts(bones.data(), bones.size());
}

bool CompressedMesh::Decompress(Mesh& mesh) const {
    const uint32_t n = m_Vertices.GetNumItems() / 3;
    // Checked before anything is sized, because every allocation below takes its size from these
    // counts.
    if (!IsWellFormed()) {
        ReportError(0, "A compressed mesh does not hold what its counts say; the mesh is left empty",
                    mesh.GetInstanceID());
        mesh.m_IndexBuffer.clear();
        mesh.m_Skin.clear();
        // One default sub-mesh remains, as in a newly constructed mesh.
        mesh.m_SubMeshes.assign(1, SubMesh());
        VertexData empty;
        mesh.m_VertexData.Swap(empty);
        return false;
    }
    mesh.m_IndexBuffer.assign(2 * size_t(m_Triangles.GetNumItems()), 0);
    m_Triangles.UnpackInts(reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data()));

    uint32_t channels = 0;
    channels |= m_Vertices.IsEmpty() ? 0 : Bit(kShaderChannelVertex);
    channels |= m_Normals.IsEmpty() ? 0 : Bit(kShaderChannelNormal);
    channels |= m_UV.IsEmpty() ? 0 : Bit(kShaderChannelTexCoord0);
    // Two sets are recognized by exactly four floats per vertex. Without positions n is 0, so UV
    // items alone never pass for two sets.
    channels |= !m_UV.IsEmpty() && m_UV.GetNumItems() == 4 * n ? Bit(kShaderChannelTexCoord1) : 0;
    channels |= m_Tangents.IsEmpty() ? 0 : Bit(kShaderChannelTangent);
    channels |= m_Colors.IsEmpty() ? 0 : Bit(kShaderChannelColor);
    // Floats are written below, so the channels are laid out in float formats.
    mesh.m_Skin.clear();
    // The skin must be empty by now: GetStreamsLayout would otherwise choose the skinned layout
    // and ResizeVertices would resize the old influences. When the mesh is loaded, FinishLoading
    // later moves the vertices to the layouts it really uses.
    mesh.ResizeVertices(n, channels, mesh.GetStreamsLayout(), kChannelsLayoutDefault);
    const VertexData& data = mesh.m_VertexData;
    // Writes straight into the vertex data at the channel's stride; a channel that was not laid
    // out has a null iterator and is skipped.
    const auto unpackInto = [&](const PackedBitVector& vector, int32_t channel, uint32_t items, uint32_t first) {
        const StrideIterator<float> out = data.MakeStrideIterator<float>(channel);
        if (!out.IsNull())
            vector.UnpackFloats(reinterpret_cast<float*>(out.GetPointer()), items, out.GetStride(), first,
                                static_cast<int32_t>(n));
    };
    unpackInto(m_Vertices, kShaderChannelVertex, 3, 0);
    unpackInto(m_UV, kShaderChannelTexCoord0, 2, 0);
    if (channels & Bit(kShaderChannelTexCoord1))
        unpackInto(m_UV, kShaderChannelTexCoord1, 2, 2 * n);

    if (!m_BindPoses.IsEmpty()) {
        // Items beyond a whole number of matrices are ignored. Fewer than 16 give no matrix at
        // all, and then there is no first element to point to.
        mesh.m_BindPose.assign(m_BindPoses.GetNumItems() / 16, StoredMatrix());
        m_BindPoses.UnpackFloats(mesh.m_BindPose.empty() ? nullptr : mesh.m_BindPose[0].m_Data, 16, 64, 0, -1);
    }

    if (!m_Normals.IsEmpty()) {
        // Sized by the vectors' own counts, which need not agree with n or with each other. The
        // loop below stops at the shorter of the two, and a missing sign reads as negative.
        std::vector<float> xy(m_Normals.GetNumItems());
        std::vector<uint32_t> signs(m_NormalSigns.GetNumItems());
        m_Normals.UnpackFloats(xy.data(), 1, 4, 0, -1);
        m_NormalSigns.UnpackInts(signs.data());
        const StrideIterator<Vector3f> out = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        for (uint32_t v = 0; v < std::min<size_t>(n, xy.size() / 2); ++v)
            out.Set(v, RebuildDirection(xy[2 * v], xy[2 * v + 1], v < signs.size() && signs[v] != 0));
    }
    if (!m_Tangents.IsEmpty()) {
        std::vector<float> xy(m_Tangents.GetNumItems());
        std::vector<uint32_t> signs(m_TangentSigns.GetNumItems());
        m_Tangents.UnpackFloats(xy.data(), 1, 4, 0, -1);
        m_TangentSigns.UnpackInts(signs.data());
        const StrideIterator<Vector4f> out = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
        for (uint32_t v = 0; v < std::min<size_t>(n, xy.size() / 2); ++v) {
            const Vector3f d = RebuildDirection(xy[2 * v], xy[2 * v + 1], 2 * v < signs.size() && signs[2 * v] != 0);
            const bool wPositive = 2 * v + 1 < signs.size() && signs[2 * v + 1] != 0;
            out.Set(v, Vector4f{d.x, d.y, d.z, wPositive ? 1.0f : -1.0f});
        }
    }
    if (!m_Colors.IsEmpty()) {
        std::vector<uint32_t> words(m_Colors.GetNumItems());
        m_Colors.UnpackInts(words.data());
        const StrideIterator<ColorRGBA32> out = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        for (uint32_t v = 0; v < std::min<size_t>(n, words.size()); ++v)
            out.Set(v, ColorRGBA32(words[v]));
    }
    // Without stored weights the mesh stays unskinned, its skin having been cleared above.
    if (!m_Weights.IsEmpty())
        DecompressSkin(mesh, n);
    return true;
}

void CompressedMesh::DecompressSkin(Mesh& mesh, uint32_t vertexCount) const {
    std::vector<uint32_t> weights(m_Weights.GetNumItems()), bones(m_BoneIndices.GetNumItems());
    m_Weights.UnpackInts(weights.data());
    m_BoneIndices.UnpackInts(bones.data());
    // If the weights run out early, the remaining vertices keep these zero influences.
    mesh.m_Skin.assign(vertexCount, StoredBoneInfluence());
    size_t bone = 0;
    // Bones are consumed in step with the weights; once they run out, bone 0 is used.
    const auto nextBone = [&] { return bone < bones.size() ? static_cast<int32_t>(bones[bone++]) : 0; };
    // Summed in 64 bits: items of a damaged file may be near 2^32.
    uint32_t v = 0, slot = 0;
    uint64_t sum = 0;
    for (size_t i = 0; i < weights.size() && v < vertexCount; ++i) {
        BoneInfluence& out = mesh.m_Skin[v];
        out.weight[slot] = static_cast<float>(weights[i] / 31.0);
        out.boneIndex[slot] = nextBone();
        sum += weights[i];
        // A total below 31 means another slot follows, but only three are ever stored.
        if (sum < 31 && slot + 1 < 3) {
            ++slot;
            continue;
        }
        // Three weights short of 31 mean a fourth bone, stored without its weight: after 12, 9 and
        // 6 it gets 4/31.
        if (sum < 31) {
            out.weight[3] = static_cast<float>(double(31 - sum) / 31.0);
            out.boneIndex[3] = nextBone();
        }
        // Slots past the last written stay as assigned: weight 0, bone 0.
        ++v;
        slot = sum = 0;
    }
}

} // namespace Orvex
