#include "Runtime/Terrain/SplatDatabase.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kFormatRGBA32 = 4;
constexpr int32_t kFormatARGB32 = 5;
constexpr int32_t kWrapClamp = 1;

Texture2D* AsTexture2D(PPtr<Texture2D> reference) {
    return PPtr<Texture2D>::Resolve(reference.GetInstanceID());
}


void FillTextureWithColor(Texture2D& texture, const ColorRGBAf& color) {
    uint8_t* pixels = texture.GetRawImageData();
    if (pixels == nullptr) {
        ReportLogMessage("Unable to retrieve image reference", 0, __FILE__, __LINE__, kLogError,
                         texture.GetInstanceID(), 0);
        return;
    }
    const uint8_t argb[4] = {TerrainColorByte(color.a), TerrainColorByte(color.r), TerrainColorByte(color.g), TerrainColorByte(color.b)};
    const size_t count = size_t(texture.GetDataWidth()) * size_t(texture.GetDataHeight());
    for (size_t i = 0; i < count; ++i)
        std::memcpy(pixels + i * 4, argb, 4);
    texture.Apply(true, false);
}

// The texture's level read as RGBA words; false (the buffer zeroed) when it cannot be read.
bool ReadPixels32(const Texture2D& texture, int32_t level, int32_t width, int32_t height, std::vector<uint32_t>& out) {
    out.assign(size_t(width) * size_t(height), 0);
    if (texture.GetPixels32(level, reinterpret_cast<uint8_t*>(out.data()), out.size() * 4))
        return true;
    std::fill(out.begin(), out.end(), 0);
    return false;
}

// A new, reset texture without an instance ID: made on the loading thread, it gets one only on
// the main thread.
Texture2D* ProduceTexture2D() {
    auto* texture = static_cast<Texture2D*>(ProduceObject<Texture2D>(kMemTexture, kCreateObjectDefault));
    if (texture != nullptr)
        texture->Reset();
    return texture;
}

uint32_t Fixed(double value) {
    return uint32_t(int64_t(value));
}

} // namespace

SplatDatabase::~SplatDatabase() {
    if (m_BaseMap != nullptr)
        DestroySingleObject(m_BaseMap);
    for (int32_t id : m_MadeAlphaTextures)
        if (Texture2D* texture = PPtr<Texture2D>::Resolve(id))
            DestroySingleObject(texture);
}

int32_t SplatDatabase::GetAlphamapResolution() const {
    return std::clamp(m_AlphamapResolution, kMinResolution, kMaxResolution);
}

int32_t SplatDatabase::GetBaseMapResolution() const {
    return std::clamp(m_BaseMapResolution, kMinResolution, kMaxResolution);
}

void SplatDatabase::Clear() {
    m_Splats.clear();
    m_AlphaTextures.clear();
    m_AlphamapResolution = m_BaseMapResolution = kDefaultResolution;
    m_BaseMapDirty = true;
}

bool SplatDatabase::FitsLayerBudget(int32_t resolution) const {
    const uint64_t edge = uint64_t(std::clamp(resolution, kMinResolution, kMaxResolution));
    return m_Splats.size() <= kMaxLayerPixels / (edge * edge);
}

void SplatDatabase::CheckLayerBudget(int32_t instanceID) {
    const int32_t resolution = std::max(GetAlphamapResolution(), GetBaseMapResolution());
    if (FitsLayerBudget(resolution))
        return;
    ReportLogMessage(Format("Terrain data has %zu splat layers at %d pixels a side, more than %llu layer pixels; its "
                            "layers are dropped",
                            m_Splats.size(), int(resolution), static_cast<unsigned long long>(kMaxLayerPixels))
                         .c_str(),
                     0, __FILE__, __LINE__, kLogError, instanceID, 0);
    Clear();
}

Texture2D* SplatDatabase::GetAlphaTexture(size_t index) const {
    return index < m_AlphaTextures.size() ? AsTexture2D(m_AlphaTextures[index]) : nullptr;
}

void SplatDatabase::CreateMissingAlphaTextures(int32_t loadMode) {
    if (loadMode & 2)
        return;
    const size_t needed = (m_Splats.size() + 3) / 4;
    // An asset with fewer entries than its layers need gets the missing ones here.
    if (m_AlphaTextures.size() < needed)
        m_AlphaTextures.resize(needed);
    for (size_t i = 0; i < needed; ++i) {
        if (PPtr<Object>::Resolve(m_AlphaTextures[i].GetInstanceID()) != nullptr)
            continue;
        Texture2D* texture = CreateAlphaTexture(i == 0 ? ColorRGBAf{1, 0, 0, 0} : ColorRGBAf{0, 0, 0, 0});
        m_AlphaTextures[i] = PPtr<Texture2D>(texture != nullptr ? texture->GetInstanceID() : 0);
        if (texture != nullptr)
            m_MadeAlphaTextures.push_back(texture->GetInstanceID());
    }
    m_BaseMapDirty = true;
}

Texture2D* SplatDatabase::CreateAlphaTexture(const ColorRGBAf& color) {
    Texture2D* texture = ProduceTexture2D();
    if (texture == nullptr)
        return nullptr;
    Object::AllocateNextInstanceID(texture);
    const int32_t resolution = GetAlphamapResolution();
    texture->Resize(resolution, resolution, kFormatARGB32, true);
    texture->SetWrapMode(kWrapClamp);
    FillTextureWithColor(*texture, color);
    texture->SetName(Format("SplatAlpha %u", unsigned(m_AlphaTextures.size())).c_str());
    return texture;
}

void SplatDatabase::ReadAlphaWeights(std::vector<uint8_t>& out) {
    for (size_t i = 0; i < m_AlphaTextures.size(); ++i) {
        const Texture2D* texture = GetAlphaTexture(i);
        if (texture == nullptr) {
            ReportErrorFormat(0, "splatdatabase alphamap %d is null", int(i));
        } else if (texture->GetDataWidth() != GetAlphamapResolution()) {
            // The layers' weights are sized by the adopted width, so it must fit their budget too.
            if (i == 0 && !FitsLayerBudget(texture->GetDataWidth())) {
                ReportErrorFormat(0, "splatdatabase alphamap %d of %d pixels a side is too large for %zu layers", 0,
                                  int(texture->GetDataWidth()), m_Splats.size());
            } else if (i == 0) {
                ReportLogMessage(Format("splatdatabase alphamap %d texture size doesn't match alphamap resolution "
                                        "setting: please resave the terrain asset.", 0).c_str(),
                                 0, __FILE__, __LINE__, kLogWarning, 0, 0);
                m_AlphamapResolution = texture->GetDataWidth();
            } else {
                ReportErrorFormat(0, "splatdatabase alphamap %d texture size doesn't match to other alphamap textures.",
                                  int(i));
            }
        }
    }
    const int32_t resolution = GetAlphamapResolution();
    const size_t layers = m_Splats.size(), pixels = size_t(resolution) * size_t(resolution);
    out.assign(pixels * layers, 0);
    std::vector<uint32_t> scratch;
    for (size_t i = 0; i < m_AlphaTextures.size() && i * 4 < layers; ++i) {
        const Texture2D* texture = GetAlphaTexture(i);
        if (texture == nullptr || texture->GetDataWidth() != resolution || texture->GetDataHeight() != resolution) {
            ReportErrorFormat(0, "splatdatabase alphamap %d is invalid", int(i));
            continue;
        }
        // Pixels that cannot be read weigh nothing, and say so.
        if (!ReadPixels32(*texture, 0, resolution, resolution, scratch))
            ReportErrorFormat(0, "splatdatabase alphamap %d is invalid", int(i));
        const size_t channels = std::min<size_t>(4, layers - i * 4);
        for (size_t p = 0; p < pixels; ++p)
            for (size_t c = 0; c < channels; ++c)
                out[p * layers + i * 4 + c] = uint8_t(scratch[p] >> (8 * c));
    }
}

SplatSampler SplatDatabase::MakeSampler(size_t layer, int32_t baseResolution, bool& linearColorSpace) const {
    SplatSampler sampler;
    const SplatPrototype& splat = m_Splats[layer];
    const Texture2D* texture = AsTexture2D(splat.texture);
    if (texture == nullptr) {
        ReportErrorFormat(0, "Terrain splat %d is null.", int(layer));
        sampler.pixels.assign(1, 0xFFFFFFFFu);
        return sampler;
    }
    linearColorSpace = linearColorSpace || texture->GetStoredColorSpace() != 0;
    const Vector3f size = m_Owner->GetHeightmap().GetSize();
    // A tile of no size or of negative size would give no finite tiling: it covers the terrain once.
    const float tx = splat.tileSize.x > 0 ? splat.tileSize.x : size.x;
    const float tz = splat.tileSize.y > 0 ? splat.tileSize.y : size.z;
    const float nx = size.x / tx, nz = size.z / tz;
    const float b = float(baseResolution);
    const int32_t px = std::max(1, int32_t(b / nx)), pz = std::max(1, int32_t(b / nz));
    const int64_t ratio = int64_t(texture->GetDataWidth()) * texture->GetDataHeight() / (int64_t(px) * pz);
    const int32_t mipCount =
        texture->HasMipMaps() ? CalculateMipMapCount3D(texture->GetDataWidth(), texture->GetDataHeight(), 1) : 1;
    const int32_t level = ratio > 0 ? std::clamp(int32_t(std::log2(double(ratio)) * 0.5), 0, mipCount - 1) : 0;
    int32_t w = 0, h = 0;
    texture->GetPixels32Size(level, w, h);
    if (!ReadPixels32(*texture, level, w, h, sampler.pixels))
        ReportLogMessage("Failed to get pixels of splat texture", 0, __FILE__, __LINE__, kLogError,
                         texture->GetInstanceID(), 0);
    sampler.width = uint32_t(w);
    sampler.xStep = Fixed(double(nx) * w / b * 65536);
    sampler.zStep = Fixed(double(nz) * h / b * 65536);
    sampler.xStart = Fixed(double(nx) * (splat.tileOffset.x / size.x) * w * 65536);
    sampler.zStart = Fixed(double(nz) * (splat.tileOffset.y / size.z) * h * 65536);
    sampler.xMask = uint32_t(w) * 65536 - 1;
    sampler.zMask = uint32_t(h) * 65536 - 1;
    return sampler;
}

Texture2D* SplatDatabase::PrepareBaseMap(int32_t resolution) {
    if (m_BaseMap == nullptr) {
        m_BaseMap = ProduceTexture2D();
        if (m_BaseMap == nullptr)
            return nullptr;
        m_BaseMap->InitTexture(resolution, resolution, kFormatRGBA32,
                               Texture2D::kMipChainFlag | Texture2D::kKeepStorageFlag, 1);
    } else if (m_BaseMap->GetDataWidth() != resolution || m_BaseMap->GetDataHeight() != resolution ||
               m_BaseMap->GetTextureFormat() != kFormatRGBA32 || !m_BaseMap->HasMipMaps()) {
        m_BaseMap->Resize(resolution, resolution, kFormatRGBA32, true);
    }
    return m_BaseMap->GetRawImageData() != nullptr ? m_BaseMap : nullptr;
}

void SplatDatabase::GenerateBaseMap(bool registerTexture) {
    // Without layers the base map is one colour, whatever its stored size: a file cannot make it
    // a large picture of nothing.
    const int32_t resolution = m_Splats.empty() ? kMinResolution : GetBaseMapResolution();
    Texture2D* baseMap = PrepareBaseMap(resolution);
    if (baseMap == nullptr)
        return;
    auto* out = reinterpret_cast<uint32_t*>(baseMap->GetRawImageData());
    if (m_Splats.empty()) {
        std::fill(out, out + size_t(resolution) * size_t(resolution), 0xFFFFFFFFu);
    } else {
        bool linear = false;
        std::vector<SplatSampler> samplers;
        for (size_t layer = 0; layer < m_Splats.size(); ++layer)
            samplers.push_back(MakeSampler(layer, resolution, linear));
        baseMap->SetStoredColorSpaceNoApply(linear ? 1 : 0);
        std::vector<uint8_t> weights;
        ReadAlphaWeights(weights);
        BlendBaseMap(out, resolution, weights.data(), GetAlphamapResolution(), samplers);
    }
    baseMap->RebuildMipMap();
    if (registerTexture)
        RegisterBaseMap();
    m_BaseMapDirty = false;
}

void SplatDatabase::BlendBaseMap(uint32_t* out, int32_t baseResolution, const uint8_t* weights,
                                 int32_t alphaResolution, std::vector<SplatSampler>& samplers) {
    const size_t layers = samplers.size();
    const uint32_t step = uint32_t((int64_t(alphaResolution) * 65536) / baseResolution);
    std::vector<uint32_t> rowCoordinates(layers), columnCoordinates(layers);
    for (size_t j = 0; j < layers; ++j)
        rowCoordinates[j] = (samplers[j].zStart + samplers[j].zStep / 2) & samplers[j].zMask;
    uint32_t alphaRow = 0;
    for (int32_t r = 0; r < baseResolution; ++r, alphaRow += step) {
        const uint8_t* weightRow = weights + size_t(alphaRow >> 16) * size_t(alphaResolution) * layers;
        for (size_t j = 0; j < layers; ++j)
            columnCoordinates[j] = (samplers[j].xStart + samplers[j].xStep / 2) & samplers[j].xMask;
        uint32_t alphaColumn = 0;
        for (int32_t c = 0; c < baseResolution; ++c, alphaColumn += step) {
            const uint8_t* weight = weightRow + size_t(alphaColumn >> 16) * layers;
            uint32_t red = 0, green = 0, blue = 0;
            for (size_t j = 0; j < layers; ++j) {
                const SplatSampler& sampler = samplers[j];
                const uint32_t texel =
                    sampler.pixels[size_t(rowCoordinates[j] >> 16) * sampler.width + (columnCoordinates[j] >> 16)];
                red += (weight[j] * (texel & 0xFF)) >> 8;
                green += (weight[j] * ((texel >> 8) & 0xFF)) >> 8;
                blue += (weight[j] * ((texel >> 16) & 0xFF)) >> 8;
                columnCoordinates[j] = (columnCoordinates[j] + sampler.xStep) & sampler.xMask;
            }
            // Weights summing above 255 would carry one channel into the next: each saturates instead.
            out[size_t(r) * size_t(baseResolution) + size_t(c)] =
                std::min(red, 255u) | (std::min(green, 255u) << 8) | (std::min(blue, 255u) << 16);
        }
        for (size_t j = 0; j < layers; ++j)
            rowCoordinates[j] = (rowCoordinates[j] + samplers[j].zStep) & samplers[j].zMask;
    }
}

bool SplatDatabase::GenerateBaseMapIfDirty() {
    if (!m_BaseMapDirty)
        return false;
    GenerateBaseMap(true);
    return true;
}

void SplatDatabase::RegisterBaseMap() {
    if (m_BaseMap == nullptr)
        return;
    if (m_BaseMap->GetInstanceID() == 0) {
        Object::AllocateNextInstanceID(m_BaseMap);
        m_BaseMap->SetHideFlags(kTerrainRuntimeHideFlags);
        m_BaseMap->SetWrapMode(kWrapClamp);
    }
    m_BaseMap->OnLoaded(0);
}

} // namespace Orvex
