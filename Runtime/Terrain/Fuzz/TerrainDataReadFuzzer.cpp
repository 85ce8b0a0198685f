// Reads arbitrary bytes as a terrain data, then queries, loads and writes it back; every outcome
// must be a terrain whose parts agree or a reported refusal, never a fault or an allocation the
// bytes cannot back. The first byte chooses the form: the bytes alone, or bit flips laid over a
// valid terrain data so that most inputs get past the first fields.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Serialize/InMemorySerialization.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace Orvex;

int DiscardConsoleText(ConsoleOutputKind, const char*, va_list) {
    return 0;
}

TerrainData* ProduceTerrainData() {
    return static_cast<TerrainData*>(
        Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<uint8_t> g_Template;

// One level of patches with a ramp, a layer at the least map sizes, a detail patch and a tree.
void WriteTemplate() {
    TerrainData* data = ProduceTerrainData();
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.Reset(1, Vector3f(1, 10, 1));
    for (int32_t x = 0; x < heightmap.GetWidth(); ++x)
        heightmap.SetHeightValue(x, 0, int16_t(x * 100));
    heightmap.RecomputeInvalidPatches();
    data->GetSplatDatabase().GetSplatPrototypes().emplace_back();
    // Small maps keep each input quick; a flip can still ask for any size.
    data->GetSplatDatabase().SetAlphamapResolution(SplatDatabase::kMinResolution);
    data->GetSplatDatabase().SetBaseMapResolution(SplatDatabase::kMinResolution);
    DetailPatch patch;
    patch.layerIndices.assign(3, 1);
    data->GetDetailDatabase().GetPatches().push_back(patch);
    data->GetTreeDatabase().GetInstances().emplace_back();
    DynamicArray<uint8_t> bytes;
    WriteObjectToVector(*data, bytes, 0);
    g_Template.assign(bytes.begin(), bytes.end());
    DestroySingleObject(data);
}

void Exercise(TerrainData& data) {
    data.OnLoadedThreaded();
    data.OnLoaded(1);
    Heightmap& heightmap = data.GetHeightmap();
    heightmap.GetInterpolatedHeight(0.3f, 0.7f);
    heightmap.GetInterpolatedNormal(1.2f, -0.1f);
    heightmap.RecomputeInvalidPatches();
    for (int32_t level = 0; level <= heightmap.GetLevels() && heightmap.GetPatchCount() > 0; ++level)
        heightmap.GetPatchBounds(0, 0, level);
    DynamicArray<uint8_t> written;
    WriteObjectToVector(data, written, 0);
    TerrainData* again = ProduceTerrainData();
    ReadObjectFromVector(*again, written, 0);
    DestroySingleObject(again);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RuntimeInitialize(false);
    SetLogConsoleHook(&DiscardConsoleText);
    RegisterTerrainDataClassCallbacks();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    WriteTemplate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::vector<uint8_t> input(data + 1, data + size);
    if (data[0] % 2 != 0) {
        std::vector<uint8_t> image = g_Template;
        for (size_t i = 0; i + 1 < input.size(); i += 2)
            image[(size_t(input[i]) * 7 + i) % image.size()] ^= input[i + 1];
        input.swap(image);
    }
    DynamicArray<uint8_t> bytes;
    if (!bytes.resize_uninitialized(input.size()))
        return 0;
    if (!input.empty())
        std::memcpy(bytes.data(), input.data(), input.size());
    TerrainData* terrain = ProduceTerrainData();
    ReadObjectFromVector(*terrain, bytes, 0);
    Exercise(*terrain);
    DestroySingleObject(terrain);
    return 0;
}
