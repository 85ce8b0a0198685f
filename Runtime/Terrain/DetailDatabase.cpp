#include "Runtime/Terrain/DetailDatabase.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/SplatDatabase.h"

#include <algorithm>
#include <string>

namespace Orvex {

namespace {

// 32-bit ARGB, clamped.
constexpr int32_t kAtlasFormat = 5;
constexpr int32_t kAtlasWrapMode = 1;
constexpr int32_t kMaxAtlasSize = 2048;
constexpr ColorRGBA32 kWhite(0xFFFFFFFFu);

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

} // namespace

DetailDatabase::~DetailDatabase() {
    if (m_AtlasTexture != nullptr)
        DestroySingleObject(m_AtlasTexture);
}

const DetailPatch* DetailDatabase::FindPatch(int32_t x, int32_t y) const {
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
        const bool counted = patch.numberOfObjects.empty() || patch.numberOfObjects.size() == patch.layerIndices.size() * cells;
        const bool known = std::all_of(patch.layerIndices.begin(), patch.layerIndices.end(),
                                       [this](uint8_t layer) { return layer < m_DetailPrototypes.size(); });
        if (counted && known)
            continue;
        ReportErrorFormat(0, "Detail patch (%zu, %zu) names an unknown prototype or miscounts its cells: it is emptied",
                          index % size_t(m_PatchCount), index / size_t(m_PatchCount));
        patch.layerIndices.clear();
        patch.numberOfObjects.clear();
    }
}

void DetailDatabase::RefreshPrototypesIfDirty() {
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

bool DetailDatabase::SetupMeshPrototype(DetailPrototype& detail, GameObject& prototype, Texture2D*& source) {
    const std::string name = prototype.GetName();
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
    SetupPrototypeMeshes(sources);
    if (m_AtlasTexture == nullptr) {
        m_AtlasTexture = ProduceAtlas();
        if (m_AtlasTexture == nullptr)
            return;
        RegisterAtlas(*m_AtlasTexture);
        m_AtlasTexture->InitTexture(2, 2, kAtlasFormat, Texture2D::kMipChainFlag, 1);
        PackAtlas(sources);
    } else if (m_AtlasTexture->GetInstanceID() == 0) {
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
    m_AtlasTexture = atlas;
}

} // namespace Orvex
