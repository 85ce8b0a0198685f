/*
 * Turns the object counts stored for a terrain's cells into one mesh per patch, and keeps the
 * textures of the detail prototypes in one atlas. RefreshPrototypes comes first: it fills the
 * prototypes' vertex arrays from a mesh or a quad and moves their texture coordinates into the
 * atlas. BuildMesh then counts what a patch will hold and places instances within those totals.
 * The loading thread may pack the atlas ahead in PrepareTextureAtlas; RefreshPrototypes finishes
 * it on the main thread, knowing it by its instance ID of 0. The database destroys its atlas,
 * while a built mesh belongs to the caller.
 */
#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/Renderers/PerlinNoise.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvex {

namespace {

// 32-bit ARGB, clamped.
constexpr int32_t kAtlasFormat = 5;
constexpr int32_t kAtlasWrapMode = 1;
constexpr int32_t kMaxAtlasSize = 2048;
constexpr ColorRGBA32 kWhite(0xFFFFFFFFu);

// An empty vertex list marks a prototype that draws nothing, as LayerPrototype rejects it. The
// entry itself stays, so the patches' layer indices keep their meaning.
void Clear(DetailPrototype& detail) {
    detail.vertices.clear();
    detail.uvs.clear();
    detail.colors.clear();
    detail.triangles.clear();
}

void ReportPrototype(const std::string& message, const GameObject* prototype) {
    ReportLogMessage(message.c_str(), 0, "", 0, kLogError, prototype != nullptr ? prototype->GetInstanceID() : 0, 0);
}

// The unit quad standing in the x-y plane on its base, darker and clear at the ground.
void SetupQuad(DetailPrototype& detail) {
    const ColorRGBA32 ground(0x00A0A0A0u);
    // The corners run bottom left, top left, top right, bottom right; PlaceInstance gives
    // billboards their offsets in this same order.
    detail.vertices = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}};
    detail.colors = {ground, kWhite, kWhite, ground};
    detail.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    detail.triangles = {0, 1, 2, 2, 3, 0};
}

template <typename T>
void CopyChannel(const Mesh& mesh, int32_t channel, std::vector<T>& out) {
    const StrideIterator<T> values = mesh.GetVertexData().MakeStrideIterator<T>(channel);
    out.resize(mesh.GetVertexCount());
    for (size_t index = 0; index < out.size(); ++index)
        out[index] = values.Get(index);
}

int32_t MainTexID() {
    static int32_t s_ID = [] {
        int32_t id = FastPropertyName::kNotInitialised;
        FastPropertyName::Init(id, "_MainTex");
        return id;
    }();
    return s_ID;
}

// Without an instance ID: made on the loading thread, it gets one on the main thread.
Texture2D* ProduceAtlas() {
    auto* texture = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectDefault));
    if (texture != nullptr)
        texture->Reset();
    return texture;
}

void RegisterAtlas(Texture2D& atlas) {
    Object::AllocateNextInstanceID(&atlas);
    atlas.SetHideFlags(kTerrainRuntimeHideFlags);
    atlas.SetWrapMode(kAtlasWrapMode);
}

// 1 when any source keeps a colour space of its own.
void SetAtlasColorSpace(Texture2D& atlas, const std::vector<Texture2D*>& sources) {
    const bool any = std::any_of(sources.begin(), sources.end(),
                                 [](const Texture2D* source) { return source != nullptr && source->GetStoredColorSpace() != 0; });
    atlas.SetStoredColorSpaceNoApply(any ? 1 : 0);
}

// The ordered dither: column c mod 8 picks the row, row r mod 8 the entry.
constexpr uint8_t kDither[64] = {1,  49, 13, 61, 4,  52, 16, 64, 33, 17, 45, 29, 36, 20, 48, 32,
                                 9,  57, 5,  53, 12, 60, 8,  56, 41, 25, 37, 21, 44, 28, 40, 24,
                                 3,  51, 15, 63, 2,  50, 14, 62, 35, 19, 47, 31, 34, 18, 46, 30,
                                 11, 59, 7,  55, 10, 58, 6,  54, 43, 27, 39, 23, 42, 26, 38, 22};

// The dither adds between 1/128 and 127/128 before the cut to an integer, so a fractional count
// becomes a share of the cells instead of vanishing. One object at density 0.5 stays where the
// entry is 33 (1.008) and goes where it is 32 (0.992). At density 1 the count comes back
// unchanged.
int32_t DitheredCount(int32_t count, float density, int32_t column, int32_t row) {
    const int32_t dither = kDither[(column % 8) * 8 + (row % 8)];
    return int32_t(float(count) * density + (float(dither) - 0.5f) / 64.0f);
}

// The layer's prototype when it draws in the mode and has a mesh.
const DetailPrototype* LayerPrototype(const std::vector<DetailPrototype>& prototypes, uint8_t layer, int32_t renderMode) {
    // Counting and placing both pick layers through this test, so they skip the same ones. The
    // pointer leads into the prototype list and holds only until that list changes.
    if (layer >= prototypes.size())
        return nullptr;
    const DetailPrototype& detail = prototypes[layer];
    return detail.renderMode == renderMode && !detail.vertices.empty() ? &detail : nullptr;
}

ColorRGBA32 InstanceColor(const DetailPrototype& detail, float t) {
    const ColorRGBAf& healthy = detail.healthyColor;
    const ColorRGBAf& dry = detail.dryColor;
    ColorRGBA32 color;
    color.r = TerrainColorByte(healthy.r * t + dry.r * (1 - t));
    color.g = TerrainColorByte(healthy.g * t + dry.g * (1 - t));
    color.b = TerrainColorByte(healthy.b * t + dry.b * (1 - t));
    color.a = TerrainColorByte(healthy.a * t + dry.a * (1 - t));
    return color;
}

} // namespace

void ModulateDetailColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 instance, size_t count) {
    // Adding 1 to the scale lets a shift by 8 stand in for a division by 255 and keeps the ends
    // exact: a scale of 255 returns the value, 0 returns 0, and 200 scaled by 127 gives 100. The
    // result cannot pass 255.
    const auto channel = [](uint8_t value, uint8_t scale) { return uint8_t((uint32_t(value) * (uint32_t(scale) + 1)) >> 8); };
    for (size_t index = 0; index < count; ++index) {
        destination[index].r = channel(source[index].r, instance.r);
        destination[index].g = channel(source[index].g, instance.g);
        destination[index].b = channel(source[index].b, instance.b);
        destination[index].a = channel(source[index].a, instance.a);
    }
}

// The per-vertex arrays of one patch mesh, sized once to the counted totals.
struct DetailDatabase::PatchArrays {
    size_t capacity = 0;
    size_t indexCapacity = 0;
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uvs;
    std::vector<Vector2f> terrainUVs;
    std::vector<Vector4f> tangents;
    std::vector<uint16_t> indices;
    // The largest height and half width among the placed billboards, which BuildMesh needs to
    // widen the bounds.
    float tallest = 0;
    float widest = 0;
};

DetailDatabase::~DetailDatabase() {
    if (m_AtlasTexture != nullptr)
        DestroySingleObject(m_AtlasTexture);
}

const DetailPatch* DetailDatabase::FindPatch(int32_t x, int32_t y) const {
    // Both axes are tested, because with 4 patches a side (4, 0) would otherwise give index 4,
    // which is patch (0, 1). The size test covers a list shorter than the layout says.
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount)
        return nullptr;
    const size_t index = size_t(x) + size_t(y) * size_t(m_PatchCount);
    return index < m_Patches.size() ? &m_Patches[index] : nullptr;
}

bool DetailDatabase::IsPatchEmpty(int32_t x, int32_t y) const {
    const DetailPatch* patch = FindPatch(x, y);
    return patch == nullptr || patch->numberOfObjects.empty();
}

bool DetailDatabase::IsPatchDirty(int32_t x, int32_t y) const {
    const DetailPatch* patch = FindPatch(x, y);
    return patch != nullptr && patch->dirty;
}

void DetailDatabase::ValidatePatches() {
    // The sign and upper limit are tested before the count is squared, so the product is taken of
    // a bounded number. 16 patches a side, for example, need exactly 256 entries.
    const bool square = m_PatchCount >= 0 && m_PatchCount <= kMaxPatchCount &&
                        m_Patches.size() == size_t(m_PatchCount) * size_t(m_PatchCount);
    if (!square || m_PatchSamples < 1 || m_PatchSamples > kMaxPatchSamples) {
        if (!m_Patches.empty() || m_PatchCount != 0)
            ReportErrorFormat(0, "The detail patches break their layout (%zu patches, %d a side, %d samples): "
                                 "the terrain keeps no details", m_Patches.size(), m_PatchCount, m_PatchSamples);
        m_Patches.clear();
        m_PatchCount = 0;
        return;
    }
    const size_t cells = size_t(m_PatchSamples) * size_t(m_PatchSamples);
    for (size_t index = 0; index < m_Patches.size(); ++index) {
        DetailPatch& patch = m_Patches[index];
        // Counts are stored layer after layer, one per cell: 2 layers of 16 x 16 cells need 512.
        // Having no counts at all is valid and means an empty patch.
        const bool counted = patch.numberOfObjects.empty() || patch.numberOfObjects.size() == patch.layerIndices.size() * cells;
        const bool known = std::all_of(patch.layerIndices.begin(), patch.layerIndices.end(),
                                       [this](uint8_t layer) { return layer < m_DetailPrototypes.size(); });
        if (counted && known)
            continue;
        ReportErrorFormat(0, "Detail patch (%zu, %zu) names an unknown prototype or miscounts its cells: it is emptied",
                          index % size_t(m_PatchCount), index / size_t(m_PatchCount));
        // The patch is emptied but not removed, since FindPatch works out positions from the index
        // and the patches behind it would shift.
        patch.layerIndices.clear();
        patch.numberOfObjects.clear();
    }
}

void DetailDatabase::ComputeVertexAndIndexCount(const DetailPatch& patch, int32_t renderMode, float density,
                                                size_t& vertices, size_t& indices) const {
    vertices = indices = 0;
    const size_t samples = size_t(m_PatchSamples);
    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer) {
        const DetailPrototype* detail = LayerPrototype(m_DetailPrototypes, patch.layerIndices[layer], renderMode);
        if (detail == nullptr || patch.numberOfObjects.size() < (layer + 1) * samples * samples)
            continue;
        // The same dither as in GenerateMesh decides each cell, and a result below 0 counts as
        // none, as it would wrap to a huge number in size_t.
        size_t total = 0;
        for (size_t row = 0; row < samples; ++row)
            for (size_t column = 0; column < samples; ++column)
                if (const uint8_t count = patch.numberOfObjects[(layer * samples + row) * samples + column])
                    total += size_t(std::max(0, DitheredCount(count, density, int32_t(column), int32_t(row))));
        // Earlier layers take the room first and only whole instances are kept: with 49,990 of
        // 50,000 vertices used, a quad layer keeps at most 10 / 4 = 2 and the total ends at
        // 49,998. LayerPrototype has ruled out a prototype without vertices, so the divisor is
        // never 0.
        const size_t kept = std::min(total, (kMaxPatchVertices - vertices) / detail->vertices.size());
        vertices += kept * detail->vertices.size();
        indices += kept * detail->triangles.size();
    }
}

void DetailDatabase::PlaceInstance(const DetailPrototype& detail, int32_t renderMode, float nx, float nz,
                                   const Vector3f& terrainSize, PatchArrays& arrays) {
    const Heightmap& heightmap = m_TerrainData->GetHeightmap();
    const Vector3f at(nx * terrainSize.x, heightmap.GetInterpolatedHeight(nx, nz), nz * terrainSize.z);
    // The shift and scale bring noise between -0.69 and 0.793 to the range 0 to 1. The one value t
    // drives colour and size together: towards 1 an instance nears both the healthy colour and the
    // maximum width and height.
    const float t = (PerlinNoise(std::abs(detail.noiseSpread * at.x), std::abs(detail.noiseSpread * at.z)) + 0.69f) / 1.483f;
    const size_t first = arrays.positions.size(), count = detail.vertices.size();
    arrays.colors.resize(first + count);
    ModulateDetailColors(detail.colors.data(), arrays.colors.data() + first, InstanceColor(detail, t), count);
    arrays.uvs.insert(arrays.uvs.end(), detail.uvs.begin(), detail.uvs.end());
    arrays.terrainUVs.insert(arrays.terrainUVs.end(), count, Vector2f{nx, nz});
    const Vector3f ground = heightmap.GetInterpolatedNormal(nx, nz);
    if (renderMode == kDetailGrassBillboard) {
        const float height = detail.minHeight + (detail.maxHeight - detail.minHeight) * t;
        const float halfWidth = (detail.minWidth + (detail.maxWidth - detail.minWidth) * t) / 2;
        arrays.tallest = std::max(arrays.tallest, height);
        arrays.widest = std::max(arrays.widest, halfWidth);
        // All vertices of a billboard sit at its anchor, and the corner offsets travel in the
        // tangents, because the direction to the camera is not known here.
        arrays.positions.insert(arrays.positions.end(), count, at);
        arrays.normals.insert(arrays.normals.end(), count, ground);
        const Vector4f corners[] = {{-halfWidth, 0, 0, 0}, {-halfWidth, height, 0, 0}, {halfWidth, height, 0, 0}, {halfWidth, 0, 0, 0}};
        for (size_t index = 0; index < count; ++index)
            arrays.tangents.push_back(corners[index % 4]);
    } else {
        // A turn about the vertical axis: the quaternion holds the sine and cosine of half the
        // angle. The draw comes from the generator that GenerateMesh seeds for the cell, so the
        // turn repeats on a rebuild.
        const float angle = m_Random.GetFloat() * 6.283185f;
        const Quaternionf turn(0, std::sin(angle / 2), 0, std::cos(angle / 2));
        const float width = detail.minWidth * (1 - t) + detail.maxWidth * t;
        const float height = detail.minHeight * (1 - t) + detail.maxHeight * t;
        Matrix4x4f placement;
        placement.SetTRS(at, turn, Vector3f(width, height, width));
        // Normals are turned by a matrix without scale or shift, so they keep their length. Grass
        // takes the ground's normal instead, as does a vertex the prototype has no normal for.
        Matrix4x4f rotation;
        rotation.SetTRS(Vector3f::zero, turn, Vector3f(1, 1, 1));
        for (size_t index = 0; index < count; ++index) {
            arrays.positions.push_back(placement.MultiplyPoint3(detail.vertices[index]));
            arrays.normals.push_back(renderMode == kDetailGrass || index >= detail.normals.size()
                                         ? ground
                                         : rotation.MultiplyVector3(detail.normals[index]));
        }
    }
    // A quad's index 3 becomes 403 when 400 vertices came before. The sum fits 16 bits, because
    // the vertex cap of 50,000 is below 65,536.
    for (uint16_t index : detail.triangles)
        arrays.indices.push_back(uint16_t(index + first));
}

// Never past the counted totals: a later layer may not take room an earlier one left unused.
void DetailDatabase::GenerateMesh(int32_t x, int32_t y, const DetailPatch& patch, const Vector3f& terrainSize,
                                  int32_t renderMode, float density, PatchArrays& arrays) {
    const int32_t samples = m_PatchSamples;
    const float patches = float(m_PatchCount);
    for (size_t layer = 0; layer < patch.layerIndices.size(); ++layer) {
        const DetailPrototype* detail = LayerPrototype(m_DetailPrototypes, patch.layerIndices[layer], renderMode);
        if (detail == nullptr || patch.numberOfObjects.size() < (layer + 1) * size_t(samples) * size_t(samples))
            continue;
        const size_t vertices = detail->vertices.size();
        for (int32_t row = 0; row < samples; ++row) {
            for (int32_t column = 0; column < samples; ++column) {
                const int32_t cell = (int32_t(layer) * samples + row) * samples + column;
                const uint8_t stored = patch.numberOfObjects[size_t(cell)];
                if (stored == 0)
                    continue;
                const int32_t cap = int32_t((arrays.capacity - arrays.positions.size()) / vertices);
                const int32_t count = DitheredCount(std::min<int32_t>(stored, cap), density, column, row);
                // Each cell is seeded from its patch and cell number, so a rebuilt patch places
                // its objects where they were, whatever was built in between. Short of the cap, a
                // lower density only shortens the run, and the objects that remain stay put. Patch
                // (1, 2) of 4 a side seeds cell 5 with (4 + 2) * 1013 + 5 = 6083.
                m_Random.SetSeed(uint32_t((m_PatchCount * x + y) * 1013 + cell));
                const auto fits = [&] {
                    return arrays.positions.size() + vertices <= arrays.capacity &&
                           arrays.indices.size() + detail->triangles.size() <= arrays.indexCapacity;
                };
                for (int32_t instance = 0; instance < count && fits(); ++instance) {
                    const float a = m_Random.GetFloat(), b = m_Random.GetFloat();
                    // Patch, cell and random offset add up to a position from 0 to 1 across the
                    // terrain: patch 1 of 4, column 8 of 16 and an offset of 0.5 give 0.25 + 8.5 /
                    // 64 = 0.3828.
                    const float nx = float(x) / patches + (float(column) + a) / (patches * float(samples));
                    const float nz = float(y) / patches + (float(row) + b) / (patches * float(samples));
                    PlaceInstance(*detail, renderMode, nx, nz, terrainSize, arrays);
                }
            }
        }
    }
}

// Returns null when the patch lies outside the grid, when nothing in it draws in this mode, or
// when no mesh could be made. Otherwise the caller must destroy the mesh, as the database keeps no
// pointer to it.
Mesh* DetailDatabase::BuildMesh(int32_t x, int32_t y, const Vector3f& terrainSize, int32_t renderMode, float density) {
    const DetailPatch* patch = FindPatch(x, y);
    if (patch == nullptr)
        return nullptr;
    PatchArrays arrays;
    ComputeVertexAndIndexCount(*patch, renderMode, density, arrays.capacity, arrays.indexCapacity);
    if (arrays.capacity == 0 || arrays.indexCapacity == 0)
        return nullptr;
    arrays.positions.reserve(arrays.capacity);
    arrays.indices.reserve(arrays.indexCapacity);
    GenerateMesh(x, y, *patch, terrainSize, renderMode, density, arrays);
    auto* mesh = static_cast<Mesh*>(Object::AllocateNextInstanceID(ProduceObject<Mesh>(kMemGeometry, kCreateObjectDefault)));
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->OnLoaded(4);
    mesh->SetHideFlags(kTerrainRuntimeHideFlags);
    mesh->SetVertices(arrays.positions);
    mesh->SetNormals(arrays.normals.data(), arrays.normals.size());
    mesh->SetColors(arrays.colors.data(), arrays.colors.size());
    mesh->SetUv(0, arrays.uvs.data(), arrays.uvs.size());
    mesh->SetUv(1, arrays.terrainUVs.data(), arrays.terrainUVs.size());
    if (renderMode == kDetailGrassBillboard)
        mesh->SetTangents(arrays.tangents.data(), arrays.tangents.size());
    mesh->SetIndices(0, arrays.indices, kPrimitiveTriangles);
    mesh->RecalculateBounds();
    if (renderMode == kDetailGrassBillboard) {
        // The billboards stand up from their positions and turn to the camera.
        const AABB& bounds = mesh->GetLocalAABB();
        // The anchors alone give too small a box. Raising the centre and growing the extent by
        // half the tallest height keeps the bottom and lifts the top: anchors from 0 to 2 with a
        // height of 1 end as 0 to 3. Sideways the larger of half width and height is added on both
        // axes, as a billboard may face any way.
        const float margin = std::max(arrays.widest, arrays.tallest);
        mesh->SetBounds(AABB(bounds.m_Center + Vector3f(0, arrays.tallest / 2, 0),
                             bounds.m_Extent + Vector3f(margin, arrays.tallest / 2, margin)));
    }
    return mesh;
}

void DetailDatabase::RefreshPrototypesIfDirty() {
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

bool DetailDatabase::SetupMeshPrototype(DetailPrototype& detail, GameObject& prototype, Texture2D*& source) {
    const std::string name = prototype.GetName();
    // Each failure logs its reason with the prototype as context and returns false; the arrays may
    // be half filled by then, so the caller clears them.
    const auto fail = [&](const std::string& message) {
        ReportPrototype(message, &prototype);
        return false;
    };
    auto* renderer = static_cast<Renderer*>(prototype.QueryComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr)
        return fail("Missing renderer " + name);
    if (renderer->GetMaterialCount() != 1)
        return fail(name + " must have exactly one material.");
    Material* material = PPtr<Material>::Resolve(renderer->GetMaterial(0).GetInstanceID());
    if (material == nullptr)
        return fail("Missing material " + name);
    auto* filter = static_cast<MeshFilter*>(prototype.QueryComponentDerivedFrom(MeshFilter::kClassID));
    if (filter == nullptr)
        return fail("Missing mesh filter " + name);
    Mesh* mesh = PPtr<Mesh>::Resolve(filter->GetSharedMesh().GetInstanceID());
    if (mesh == nullptr)
        return fail("Missing mesh " + name);
    const size_t count = mesh->GetVertexCount();
    if (count == 0)
        return fail("No vertices available " + name);
    // A patch indexes its instances' vertices in 16 bits.
    if (count > 65535)
        return fail("Too many vertices " + name);
    detail.vertices.resize(count);
    mesh->GetVertices(detail.vertices.data());
    // White is the neutral default: ModulateDetailColors then yields the instance colour itself,
    // for 255 * 128 >> 8 is 127 for a scale of 127.
    if (mesh->GetVertexData().HasChannel(kShaderChannelColor))
        CopyChannel(*mesh, kShaderChannelColor, detail.colors);
    else
        detail.colors.assign(count, kWhite);
    if (mesh->GetVertexData().HasChannel(kShaderChannelNormal))
        CopyChannel(*mesh, kShaderChannelNormal, detail.normals);
    else
        detail.normals.assign(count, Vector3f(0, 1, 0));
    if (!mesh->GetVertexData().HasChannel(kShaderChannelTexCoord0))
        return fail("No uvs available " + name);
    detail.uvs.resize(count);
    mesh->GetUv(0, detail.uvs.data());
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    if (triangles.empty())
        return fail("No triangles available " + name);
    detail.triangles.assign(triangles.begin(), triangles.end());
    Texture* texture = material->GetTexture(MainTexID());
    source = texture != nullptr && texture->GetClassID() == Texture2D::kClassID ? static_cast<Texture2D*>(texture) : nullptr;
    return true;
}

void DetailDatabase::SetupPrototypeMeshes(std::vector<Texture2D*>& sources) {
    // The list stays parallel to the prototypes, with null for those that failed, so rectangle i
    // of the atlas belongs to prototype i.
    sources.assign(m_DetailPrototypes.size(), nullptr);
    for (size_t index = 0; index < m_DetailPrototypes.size(); ++index) {
        DetailPrototype& detail = m_DetailPrototypes[index];
        GameObject* prototype = PPtr<GameObject>::Resolve(detail.prototype.GetInstanceID());
        if (detail.usePrototypeMesh != 0 && prototype != nullptr) {
            if (!SetupMeshPrototype(detail, *prototype, sources[index])) {
                Clear(detail);
                sources[index] = nullptr;
            }
            continue;
        }
        Texture2D* texture = PPtr<Texture2D>::Resolve(detail.prototypeTexture.GetInstanceID());
        // A prototype set to use a mesh does not fall back to its texture when the mesh object is
        // gone; it is reported and cleared.
        if (detail.usePrototypeMesh != 0 || texture == nullptr) {
            ReportPrototype(prototype != nullptr ? std::string("Missing prototype ") + prototype->GetName()
                                                 : std::string("Missing prototype"),
                            prototype);
            Clear(detail);
            continue;
        }
        SetupQuad(detail);
        sources[index] = texture;
    }
}

void DetailDatabase::MapUVs(size_t prototype, const Rectf& rect) {
    // The coordinates are rewritten in place, so this may run only once after each setup; a second
    // run would shrink them into a part of the rectangle. With x = 0.5 and width 0.25, u = 1
    // becomes 0.75.
    for (Vector2f& uv : m_DetailPrototypes[prototype].uvs)
        uv = Vector2f{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height};
}

void DetailDatabase::PackAtlas(const std::vector<Texture2D*>& sources) {
    SetAtlasColorSpace(*m_AtlasTexture, sources);
    std::vector<Rectf> rects(sources.size());
    const int32_t maxSize = std::min(kMaxAtlasSize, GetGfxDeviceCaps().maxTextureSize);
    m_AtlasTexture->PackTextures(maxSize, int32_t(sources.size()), sources.data(), rects.data(), 0, true, false);
    for (size_t index = 0; index < rects.size(); ++index)
        MapUVs(index, rects[index]);
}

void DetailDatabase::RefreshPrototypes() {
    std::vector<Texture2D*> sources;
    // The meshes are set up again on every path, which also restores the unmapped coordinates that
    // MapUVs needs.
    SetupPrototypeMeshes(sources);
    if (m_AtlasTexture == nullptr) {
        m_AtlasTexture = ProduceAtlas();
        // The dirty flag is not cleared on this exit, so a pending refresh is tried again.
        if (m_AtlasTexture == nullptr)
            return;
        RegisterAtlas(*m_AtlasTexture);
        m_AtlasTexture->InitTexture(2, 2, kAtlasFormat, Texture2D::kMipChainFlag, 1);
        PackAtlas(sources);
    } else if (m_AtlasTexture->GetInstanceID() == 0) {
        // An atlas without an instance ID was packed by PrepareTextureAtlas: it gets its ID here,
        // and the stored rectangles are applied instead of packing again.
        RegisterAtlas(*m_AtlasTexture);
        for (size_t index = 0; index < m_DetailPrototypes.size() && index < m_PreloadAtlasRects.size(); ++index)
            MapUVs(index, m_PreloadAtlasRects[index]);
        m_AtlasTexture->OnLoaded(0);
    } else {
        PackAtlas(sources);
    }
    m_PrototypesDirty = false;
}

void DetailDatabase::PrepareTextureAtlas() {
    // Rectangles that do not match the prototypes one to one could not be mapped: the main thread
    // packs from the prototypes instead.
    if (m_PreloadTextureAtlasData.empty() || m_PreloadTextureAtlasData.size() != m_DetailPrototypes.size() ||
        m_AtlasTexture != nullptr)
        return;
    std::vector<Texture2D*> sources;
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData) {
        // All sources are found, through the thread-safe lookup, before the atlas is made, so an
        // early return here leaves nothing to release.
        Object* object = InstanceIDToObjectThreadSafe(reference.GetInstanceID());
        if (object == nullptr || object->GetClassID() != Texture2D::kClassID)
            return;
        sources.push_back(static_cast<Texture2D*>(object));
    }
    Texture2D* atlas = ProduceAtlas();
    if (atlas == nullptr)
        return;
    atlas->OnLoadedThreaded();
    m_PreloadAtlasRects.assign(sources.size(), Rectf{});
    SetAtlasColorSpace(*atlas, sources);
    atlas->PackTextures(kMaxAtlasSize, int32_t(sources.size()), sources.data(), m_PreloadAtlasRects.data(), 0, false, false);
    // The pointer is set last, after packing; from then on RefreshPrototypes finds an atlas to
    // finish.
    m_AtlasTexture = atlas;
}

} // namespace Orvex
