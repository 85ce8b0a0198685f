/*
 * Keeps a square grid of 16-bit height samples and derives from it the world heights, normals,
 * per-patch error and bounds, vertex data and the physics height field. Reset or a read through
 * Transfer fills the arrays, but only Reset and CheckLayout set m_Valid, so a read must be
 * followed by CheckLayout before the samples count. An infinite patch error marks a patch as
 * stale; RecomputeInvalidPatches replaces it and the height range together. Sample lookups clamp
 * to the grid, which lets interpolation and normals reach past an edge. OnLoaded then builds the
 * physics object before the colliders that use it.
 */
#include "Runtime/Terrain/Heightmap.h"

#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IndexBufferData.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Terrain/PatchIndexStrips.h"
#include "Runtime/Terrain/QuadTreeNode.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TerrainTransfer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex {

namespace {

// Beyond this the sample grid would not fit a 32-bit count.
constexpr int32_t kMaxLevels = 11;

// Sums the patches of every level, each coarser level having a quarter of the one before: levels =
// 2 gives 16 + 4 + 1 = 21.
int32_t PatchCountOf(int32_t levels) {
    int32_t count = 0;
    for (int32_t k = 0; k <= levels; ++k)
        count += 1 << (2 * (levels - k));
    return count;
}

// A patch spans 16 cells, and the extra sample closes the last one: levels = 1 gives 33 samples
// for two patches, which share sample 16.
int32_t SideOf(int32_t levels) {
    return 16 * (1 << levels) + 1;
}

} // namespace

Heightmap::~Heightmap() {
    ReleaseHeightField();
    for (TerrainCollider* collider : m_Colliders)
        collider->ForgetHeightmap();
}

void Heightmap::Reset(int32_t levels, const Vector3f& scale) {
    m_Levels = std::clamp(levels, 0, kMaxLevels);
    m_Width = m_Height = SideOf(m_Levels);
    m_Scale = scale;
    m_Heights.assign(size_t(m_Width) * size_t(m_Height), 0);
    // Infinity is the stale mark that RecomputeInvalidPatches looks for. A computed error is
    // finite, so the mark cannot be mistaken for a result.
    m_PrecomputedError.assign(size_t(PatchCountOf(m_Levels)), std::numeric_limits<float>::infinity());
    m_MinMaxPatchHeights.assign(size_t(PatchCountOf(m_Levels)) * 2, 0.0f);
    m_Valid = true;
}

// Positions outside the grid are ignored here, whereas reads clamp them, so a stray write cannot
// alter a border sample.
void Heightmap::SetHeightValue(int32_t x, int32_t z, int16_t value) {
    if (!m_Valid || x < 0 || z < 0 || x >= m_Width || z >= m_Height)
        return;
    m_Heights[size_t(x) * size_t(m_Height) + size_t(z)] = std::clamp<int16_t>(value, 0, int16_t(kMaxHeightValue));
}

// The scale, the default physic material and the linked colliders survive; only the samples, what
// is derived from them and the sizes go.
void Heightmap::Clear() {
    ReleaseHeightField();
    m_Heights.clear();
    m_PrecomputedError.clear();
    m_MinMaxPatchHeights.clear();
    m_Width = m_Height = m_Levels = 0;
    m_Valid = false;
}

// The level range is tested first because PatchCountOf and SideOf shift by it, and the && chain
// keeps SideOf from running on a bad level. For levels = 1 the arrays must hold 33 * 33 = 1089
// heights, 5 errors and 10 range values.
void Heightmap::CheckLayout(int32_t instanceID) {
    const bool levelsFit = m_Levels >= 0 && m_Levels <= kMaxLevels;
    const int32_t patches = levelsFit ? PatchCountOf(m_Levels) : 0;
    m_Valid = levelsFit && m_Width == SideOf(m_Levels) && m_Height == m_Width &&
              m_Heights.size() == size_t(m_Width) * size_t(m_Height) && m_PrecomputedError.size() == size_t(patches) &&
              m_MinMaxPatchHeights.size() == size_t(patches) * 2;
    // A terrain that never had samples is also not valid, but that is a normal state and is not
    // logged.
    const bool empty = m_Width == 0 && m_Height == 0 && m_Heights.empty();
    if (!m_Valid && !empty)
        ReportLogMessage("Terrain heightmap sizes do not match its samples and patches; it is treated as empty", 0,
                         __FILE__, __LINE__, kLogError, instanceID, 0);
}

int16_t Heightmap::GetHeightValue(int32_t x, int32_t z) const {
    if (!m_Valid)
        return 0;
    // Clamping repeats the border sample outwards, so callers may ask for x - 1 or x + 1 at an
    // edge without testing first.
    x = std::clamp(x, 0, m_Width - 1);
    z = std::clamp(z, 0, m_Height - 1);
    return m_Heights[size_t(x) * size_t(m_Height) + size_t(z)];
}

float Heightmap::GetHeight(int32_t x, int32_t z) const {
    return ToWorld(GetHeightValue(x, z));
}

// Each cell is split along the diagonal from (ix, iz) to (ix + 1, iz + 1), the same split
// BuildPatchTriangleList gives its plain cells, so the result lies on a flat triangle and not on a
// bilinear surface. At u = 1 the cell index is the last sample, dx is 0 and the clamped read of ix
// + 1 adds nothing.
float Heightmap::GetInterpolatedHeight(float u, float v) const {
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const auto ix = int32_t(fx), iz = int32_t(fz);
    const float dx = fx - float(ix), dz = fz - float(iz);
    const float h00 = GetHeight(ix, iz), h11 = GetHeight(ix + 1, iz + 1);
    // With corner heights h00 = 0, h10 = 4, h11 = 6 and dx = 0.5, dz = 0.25, the height is 0 + 0.5
    // * 4 + 0.25 * 2 = 2.5.
    if (dz < dx) {
        const float h10 = GetHeight(ix + 1, iz);
        return h00 + dx * (h10 - h00) + dz * (h11 - h10);
    }
    const float h01 = GetHeight(ix, iz + 1);
    return h00 + dz * (h01 - h00) + dx * (h11 - h01);
}

// Takes the slope from the eight samples around (x, z) with weights 1, 2, 1. Those weights add up
// to 4 across a distance of two samples, so the difference is 8 times the rise per sample, which
// is why the y part is 8. A ramp rising 1 unit per sample at scale 1 gives gx = 8 and the vector
// (-8, 8, 0), a 45 degree normal. The height source is a parameter so that the plain and the
// neighbour-aware normals share the arithmetic.
template <class HeightAt>
Vector3f Heightmap::NormalFrom(int32_t x, int32_t z, const HeightAt& h) const {
    const float gx = (h(x + 1, z - 1) + 2 * h(x + 1, z) + h(x + 1, z + 1)) -
                     (h(x - 1, z - 1) + 2 * h(x - 1, z) + h(x - 1, z + 1));
    const float gz = (h(x - 1, z + 1) + 2 * h(x, z + 1) + h(x + 1, z + 1)) -
                     (h(x - 1, z - 1) + 2 * h(x, z - 1) + h(x + 1, z - 1));
    const Vector3f n(-gx / m_Scale.x, 8, -gz / m_Scale.z);
    const float length = Magnitude(n);
    return length > 0 ? n / length : n;
}

Vector3f Heightmap::CalculateNormal(int32_t x, int32_t z) const {
    return NormalFrom(x, z, [this](int32_t a, int32_t b) { return GetHeight(a, b); });
}

Vector3f Heightmap::CalculateNormalWithNeighbors(int32_t x, int32_t z, const TerrainRenderer* renderer) const {
    return NormalFrom(x, z, [&](int32_t a, int32_t b) { return GetHeightWithNeighbors(a, b, renderer); });
}

// Adjoining terrains repeat the samples of their common edge, so crossing shifts by the width
// minus one: with 33 samples a side, x = -1 becomes 31 on the left terrain and x = 33 becomes 1 on
// the right one. Where there is no renderer, neighbour or terrain data, the coordinate stays
// outside and GetHeight clamps it to the border.
float Heightmap::GetHeightWithNeighbors(int32_t x, int32_t z, const TerrainRenderer* renderer) const {
    const Heightmap* heightmap = this;
    // Each step looks at the neighbours of the terrain the earlier steps reached.
    const auto step = [&](TerrainSide side, bool beyond, auto&& move) {
        if (!beyond || renderer == nullptr)
            return;
        TerrainRenderer* next = renderer->GetNeighbor(side);
        TerrainData* data = next != nullptr ? next->GetTerrainData() : nullptr;
        if (data == nullptr)
            return;
        move(data->GetHeightmap());
        // The heightmap and renderer advance together, so a later z step starts from the terrain
        // reached along x; that is how a diagonal neighbour is found for a corner sample.
        heightmap = &data->GetHeightmap();
        renderer = next;
    };
    step(kTerrainSideLeft, x < 0, [&](const Heightmap& h) { x += h.m_Width - 1; });
    step(kTerrainSideRight, x >= heightmap->m_Width, [&](const Heightmap& h) { x += 1 - h.m_Width; });
    step(kTerrainSideBottom, z < 0, [&](const Heightmap& h) { z += h.m_Height - 1; });
    step(kTerrainSideTop, z >= heightmap->m_Height, [&](const Heightmap& h) { z += 1 - h.m_Height; });
    return heightmap->GetHeight(x, z);
}

// Blends the normals of the four surrounding samples. Averaging unit vectors that differ gives a
// shorter one, hence the renormalizing at the end.
Vector3f Heightmap::GetInterpolatedNormal(float u, float v) const {
    const float fx = u * float(m_Width - 1);
    const float fz = v * float(m_Height - 1);
    const auto ix = int32_t(fx), iz = int32_t(fz);
    const float dx = fx - float(ix), dz = fz - float(iz);
    const Vector3f bottom = CalculateNormal(ix, iz) * (1 - dx) + CalculateNormal(ix + 1, iz) * dx;
    const Vector3f top = CalculateNormal(ix, iz + 1) * (1 - dx) + CalculateNormal(ix + 1, iz + 1) * dx;
    const Vector3f n = bottom * (1 - dz) + top * dz;
    const float length = Magnitude(n);
    return length > 0 ? n / length : n;
}

// Lengths count cells, not samples: 33 samples at a spacing of 2 span 64 units. The y part is the
// scale itself because ToWorld maps the highest sample value to it.
Vector3f Heightmap::GetSize() const {
    return Vector3f(m_Scale.x * float(m_Width - 1), m_Scale.y, m_Scale.z * float(m_Height - 1));
}

int32_t Heightmap::GetPatchCount() const {
    return m_Valid ? PatchCountOf(m_Levels) : 0;
}

// With levels = 2, patch (1, 1) of level 1 comes after the 16 patches of level 0 and has 2 patches
// per row: 16 + 1 + 1 * 2 = 19. The coordinates are not checked, so x and y must be below
// 2^(levels - level).
int32_t Heightmap::PatchIndex(int32_t levels, int32_t x, int32_t y, int32_t level) {
    int32_t index = 0;
    for (int32_t k = 0; k < level; ++k)
        index += 1 << (2 * (levels - k));
    return index + x + y * (1 << (levels - level));
}

float Heightmap::GetPatchError(int32_t x, int32_t y, int32_t level) const {
    if (!m_Valid)
        return 0;
    return m_PrecomputedError[size_t(GetPatchIndex(x, y, level))];
}

// The box is relative to the terrain's origin. The stored range is a fraction of the height scale,
// so a new m_Scale.y takes effect here without recomputing patches. On level 1 a patch covers 32
// cells, so patch (1, 0) with a spacing of 2 runs from x = 64 to 128.
AABB Heightmap::GetPatchBounds(int32_t x, int32_t y, int32_t level) const {
    if (!m_Valid)
        return AABB();
    const float span = float(16 << level);
    const size_t index = size_t(GetPatchIndex(x, y, level));
    const float low = m_MinMaxPatchHeights[index * 2] * m_Scale.y;
    const float high = m_MinMaxPatchHeights[index * 2 + 1] * m_Scale.y;
    const Vector3f min(float(x) * span * m_Scale.x, low, float(y) * span * m_Scale.z);
    const Vector3f max(float(x + 1) * span * m_Scale.x, high, float(y + 1) * span * m_Scale.z);
    return AABB((min + max) * 0.5f, (max - min) * 0.5f);
}

// Coarser levels skip samples but still take 17 a side: on level 1, patch x = 1 reads columns 32,
// 34 and so on up to 64. The last column is the first one of the next patch, which keeps
// neighbours joined.
void Heightmap::GetPatchHeights(int32_t x, int32_t y, int32_t level, float out[17 * 17]) const {
    const int32_t step = 1 << level;
    for (int32_t i = 0; i < 17; ++i)
        for (int32_t j = 0; j < 17; ++j)
            out[i * 17 + j] = GetHeight((x * 16 + i) * step, (y * 16 + j) * step);
}

// Coordinates are scaled by 17, not 16, so the last sample sits at 16/17 and u and v must stay
// below 1. ComputeMaximumError divides by the matching 17 << level: on level 1, offset 3 gives 3 /
// 34 * 17 = 1.5, halfway between samples 1 and 2.
float Heightmap::InterpolatePatchSamples(const float samples[17 * 17], float u, float v) {
    const float gx = u * 17, gz = v * 17;
    const auto i = int32_t(gx), j = int32_t(gz);
    const int32_t i1 = std::min(i + 1, 16), j1 = std::min(j + 1, 16);
    const float fx = gx - float(i), fz = gz - float(j);
    const float a = samples[i * 17 + j] * (1 - fx) + samples[i1 * 17 + j] * fx;
    const float b = samples[i * 17 + j1] * (1 - fx) + samples[i1 * 17 + j1] * fx;
    return a * (1 - fz) + b * fz;
}

// Finds the largest height difference, in world units, between the full samples under the patch
// and its own 17 x 17 ones. Level 0 uses every sample, so its error is 0 without a search. The
// cost grows fourfold per level, as the loops visit every full-resolution sample of the patch.
float Heightmap::ComputeMaximumError(int32_t x, int32_t y, int32_t level) const {
    if (level == 0 || !m_Valid)
        return 0;
    float samples[17 * 17];
    GetPatchHeights(x, y, level, samples);
    const int32_t span = 16 << level;
    const float divisor = float(17 << level);
    float error = 0;
    for (int32_t i = 0; i <= span; ++i) {
        for (int32_t j = 0; j <= span; ++j) {
            const float exact = GetHeight(x * span + i, y * span + j);
            const float coarse = InterpolatePatchSamples(samples, float(i) / divisor, float(j) / divisor);
            error = std::max(error, std::fabs(exact - coarse));
        }
    }
    return error;
}

// Takes the range from the samples that FillPatchVertices uses for this level, so it bounds the
// patch as drawn; a peak that a coarse level skips is not included. Dividing by the scale stores
// fractions that GetPatchBounds multiplies back.
void Heightmap::UpdatePatchMinMax(int32_t x, int32_t y, int32_t level) {
    if (!m_Valid)
        return;
    float samples[17 * 17];
    GetPatchHeights(x, y, level, samples);
    const auto [low, high] = std::minmax_element(samples, samples + 17 * 17);
    const size_t index = size_t(GetPatchIndex(x, y, level));
    m_MinMaxPatchHeights[index * 2] = *low / m_Scale.y;
    m_MinMaxPatchHeights[index * 2 + 1] = *high / m_Scale.y;
}

// Visits patches in storage order, so the returned indices ascend. A patch with a finite error is
// passed over with its height range untouched, and a second call straight after returns nothing.
std::vector<int32_t> Heightmap::RecomputeInvalidPatches() {
    std::vector<int32_t> recomputed;
    if (!m_Valid)
        return recomputed;
    for (int32_t level = 0; level <= m_Levels; ++level) {
        const int32_t side = 1 << (m_Levels - level);
        for (int32_t y = 0; y < side; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                const int32_t index = GetPatchIndex(x, y, level);
                if (m_PrecomputedError[size_t(index)] != std::numeric_limits<float>::infinity())
                    continue;
                m_PrecomputedError[size_t(index)] = ComputeMaximumError(x, y, level);
                UpdatePatchMinMax(x, y, level);
                recomputed.push_back(index);
            }
        }
    }
    return recomputed;
}

// Writes 8 floats per vertex with x as the outer index, the order the strip indices assume.
// Positions use this terrain's samples, while normals look across the border so that shading
// continues onto the next terrain. Texture coordinates run from 0 to 1 over the whole terrain:
// with 33 samples a side, patch x = 1 of level 0 at i = 8 gets 16/32 + 8/32 = 0.75.
void Heightmap::FillPatchVertices(float* out, int32_t x, int32_t y, int32_t level,
                                  const TerrainRenderer* renderer) const {
    const int32_t step = 1 << level;
    const float width = float(m_Width - 1), height = float(m_Height - 1);
    for (int32_t i = 0; i < kPatchSide; ++i) {
        for (int32_t j = 0; j < kPatchSide; ++j) {
            const int32_t sx = (x * 16 + i) * step, sz = (y * 16 + j) * step;
            const Vector3f normal = CalculateNormalWithNeighbors(sx, sz, renderer);
            const float vertex[8] = {m_Scale.x * float(sx),
                                     GetHeight(sx, sz),
                                     m_Scale.z * float(sz),
                                     normal.x,
                                     normal.y,
                                     normal.z,
                                     float(x * step * 16) / width + float(step * i) / width,
                                     float(y * step * 16) / height + float(step * j) / height};
            std::copy(vertex, vertex + 8, out + (i * kPatchSide + j) * 8);
        }
    }
}

void Heightmap::UpdatePatchMesh(VBO& vbo, QuadTreeNode& node, const TerrainRenderer* renderer) const {
    std::vector<float> vertices(size_t(kPatchVertexCount) * 8);
    FillPatchVertices(vertices.data(), node.x, node.y, node.level, renderer);
    VertexBufferData data;
    const auto channel = [&](int32_t index, uint8_t offset, uint8_t dimension) {
        data.channels[index] = ChannelInfo{0, offset, 0, dimension};
        data.streams[0].channelMask |= 1u << index;
    };
    // Offsets are in bytes within one 32-byte vertex. Both texture coordinate channels read the
    // same two floats at offset 24, so the pair is stored once.
    channel(kShaderChannelVertex, 0, 3);
    channel(kShaderChannelNormal, 12, 3);
    channel(kShaderChannelTexCoord0, 24, 2);
    channel(kShaderChannelTexCoord1, 24, 2);
    data.streams[0].stride = 32;
    data.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    data.bufferSize = uint32_t(vertices.size() * sizeof(float));
    data.vertexCount = kPatchVertexCount;
    vbo.UpdateVertexData(data);
    node.vertexCount = kPatchVertexCount;
    node.localBounds = GetPatchBounds(node.x, node.y, node.level);
}

// The vertices do not depend on the edge mask, so a change of a neighbour's level needs only new
// indices. An empty strip leaves the node with an index count of 0.
void Heightmap::UpdatePatchIndices(VBO& vbo, QuadTreeNode& node) const {
    const std::vector<uint16_t>& strip = GetPatchIndexStrip(uint32_t(node.edgeMask));
    IndexBufferData data;
    data.indices = strip.data();
    data.count = uint32_t(strip.size());
    data.topologies = 1u << kPrimitiveTriangleStrip;
    vbo.UpdateIndexData(data);
    node.indexCount = uint32_t(strip.size());
    node.topology = kPrimitiveTriangleStrip;
}

// A negative index from the material also becomes 0, since the result is packed as an unsigned bit
// field.
int32_t Heightmap::GetMaterialIndex() const {
    const PhysicMaterial* material = PPtr<PhysicMaterial>::Resolve(m_DefaultPhysicMaterial.GetInstanceID());
    return material != nullptr ? std::max(material->GetMaterialIndex(), 0) : 0;
}

// Rows run along x and columns along z, which matches the storage order, so samples are copied
// straight across. Each 32-bit sample holds the height in its low 16 bits and the material in bits
// 16 to 22 and again in bits 24 to 30; the 0x7F mask keeps the material out of bit 23. Material 2
// gives the upper part 0x02820000.
void Heightmap::BuildHeightFieldDesc(Kit::HeightFieldDesc& desc, std::vector<uint32_t>& samples) const {
    desc = Kit::HeightFieldDesc();
    desc.nbRows = uint32_t(m_Width);
    desc.nbColumns = uint32_t(m_Height);
    desc.format = 1;
    desc.sampleStride = 4;
    desc.convexEdgeThreshold = 4.0f;
    const uint32_t material = uint32_t(GetMaterialIndex()) & 0x7F;
    const uint32_t high = (material << 16) | (1u << 23) | (material << 24);
    samples.resize(m_Heights.size());
    for (size_t i = 0; i < m_Heights.size(); ++i)
        samples[i] = uint32_t(uint16_t(m_Heights[i])) | high;
    desc.samples = samples.data();
}

// A failed creation is not remembered, so a later call tries again once physics and samples are
// there.
Kit::HeightField* Heightmap::GetHeightField() {
    if (m_HeightField == nullptr)
        CreateOrUpdateHeightField();
    return m_HeightField;
}

void Heightmap::CreateOrUpdateHeightField() {
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr || !m_Valid)
        return;
    // An existing field is refilled in place, so pointers already handed out by GetHeightField
    // keep naming the same object.
    if (m_HeightField != nullptr) {
        UpdateHeightField();
        return;
    }
    Kit::HeightFieldDesc desc;
    std::vector<uint32_t> samples;
    BuildHeightFieldDesc(desc, samples);
    m_HeightField = static_cast<Kit::HeightField*>(physics->CreateHeightField(&desc));
}

void Heightmap::UpdateHeightField() {
    if (m_HeightField == nullptr || !m_Valid)
        return;
    Kit::HeightFieldDesc desc;
    std::vector<uint32_t> samples;
    BuildHeightFieldDesc(desc, samples);
    m_HeightField->loadFromDesc(desc);
}

void Heightmap::ReleaseHeightField() {
    if (m_HeightField == nullptr)
        return;
    if (IPhysics* physics = GetIPhysics())
        physics->ReleaseHeightField(m_HeightField);
    // Cleared even when there is no physics interface, so the next GetHeightField starts from
    // nothing.
    m_HeightField = nullptr;
}

void Heightmap::OnLoaded() {
    CreateOrUpdateHeightField();
    // A collider's rebuild relinks it, so the walk runs over a copy.
    const std::vector<TerrainCollider*> colliders = m_Colliders;
    // Rebuilding one collider can change the live list, so each entry of the copy is looked up
    // there again before it is used.
    for (TerrainCollider* collider : colliders)
        if (IsColliderLinked(*collider))
            collider->Create(nullptr);
}

// Unlinking first keeps each collider in the list once; linking it again moves it to the front.
void Heightmap::LinkCollider(TerrainCollider& collider) {
    UnlinkCollider(collider);
    m_Colliders.insert(m_Colliders.begin(), &collider);
}

void Heightmap::UnlinkCollider(TerrainCollider& collider) {
    std::erase(m_Colliders, &collider);
}

bool Heightmap::IsColliderLinked(const TerrainCollider& collider) const {
    return std::find(m_Colliders.begin(), m_Colliders.end(), &collider) != m_Colliders.end();
}

// Writing, reading and the type tree share this one body, so their field order cannot drift apart;
// changing the order changes the stored layout. The validity flag and the physics object are not
// stored and have to be set up after a read.
template <class TransferFunction>
void Heightmap::Transfer(TransferFunction& transfer) {
    TransferTerrainArray(transfer, m_Heights, "m_Heights", true);
    TransferTerrainArray(transfer, m_PrecomputedError, "m_PrecomputedError", false);
    TransferTerrainArray(transfer, m_MinMaxPatchHeights, "m_MinMaxPatchHeights", false);
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial");
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Levels, "m_Levels");
    TransferTerrainVector(transfer, m_Scale, "m_Scale");
}

// The physic material is the only object reference among the stored fields, so a remapping pass
// can skip the large arrays.
template <class TransferFunction>
void Heightmap::TransferReferences(TransferFunction& transfer) {
    transfer.Transfer(m_DefaultPhysicMaterial, "m_DefaultPhysicMaterial", kTerrainMetaFlags);
}

// The template bodies live in this source file, so a transfer type used elsewhere needs its own
// instantiation here to link.
template void Heightmap::Transfer(BinaryTransferWriter&);
template void Heightmap::Transfer(BinaryTransferReader&);
template void Heightmap::Transfer(TypeTreeTransfer&);
template void Heightmap::TransferReferences(RemapPPtrTransfer&);

} // namespace Orvex
