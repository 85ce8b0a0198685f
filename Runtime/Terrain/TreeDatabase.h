// Runtime/Terrain/TreeDatabase.h
#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Terrain/TerrainTransfer.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orvex {

class Material;
class Mesh;
class TerrainData;

// A packed colour stored as the one word "rgba" of a "ColorRGBA" node.
template <class TransferFunction>
void TransferTreeColor(TransferFunction& transfer, ColorRGBA32& color, const char* name) {
    uint32_t rgba = color.GetUInt32();
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "ColorRGBA", &color, kMetaNone);
        transfer.Transfer(rgba, "rgba");
        transfer.EndField();
    } else {
        transfer.Transfer(rgba, name);
    }
    if (transfer.IsReading())
        color = ColorRGBA32(rgba);
}

// A placed tree; its position runs 0 to 1 across the terrain's size.
struct TreeInstance {
    static constexpr size_t kMinimumStoredSize = 32;
    static const char* GetTypeString() { return "TreeInstance"; }

    Vector3f position;
    float widthScale = 0;
    float heightScale = 0;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int32_t index = 0;
    // Not stored: the nine-word record is read and written field by field.
    float temporaryDistance = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        TransferTerrainVector(transfer, position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        TransferTreeColor(transfer, color, "color");
        TransferTreeColor(transfer, lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

struct TreePrototype {
    static constexpr size_t kMinimumStoredSize = 12;
    static const char* GetTypeString() { return "TreePrototype"; }

    PPtr<GameObject> prefab;
    float bendFactor = 1;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

// The tree prototypes and placed trees of a terrain data; they travel in the detail block. Each
// prototype gets a runtime record of its prefab's mesh, material copies and size figures.
class TreeDatabase {
public:
    // What the tree renderers read of one prototype's prefab; it owns its material copies.
    struct Prototype {
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;

        // From the prefab; a prefab without a mesh renderer or with a missing material leaves
        // the record undrawn, with a report.
        void Set(PPtr<GameObject> prefab, float bendFactor, TerrainData& data);
        // The copies of material slot j; false when its shader names no "BillboardShader".
        bool SetupMaterial(size_t j, Material& material);

        PPtr<GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> halfOverCutoff;
        std::vector<Material*> materials;
        std::vector<ColorRGBAf> prototypeMaterialColors;
        std::vector<Material*> imposterMaterials;
        float treeHeight = 1;
        float treeVisibleHeight = 1;
        float treeWidth = 1;
        float treeAspectRatio = 1;
        AABB bounds{Vector3f::zero, Vector3f::zero};
        float bendFactor = 0;
    };

    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TerrainData* GetTerrainData() const { return m_Owner; }

    // Rebuilds every prototype's record; the users hear of it with 8.
    void RefreshPrototypes();
    // Clamps every position into 0 to 1 and removes the trees of unknown prototypes, reporting
    // each bad index once, in ascending order.
    void ValidateTrees();
    // After heightmap edits: every tree back on the ground.
    void RecalculateTreePositions();
    const std::vector<std::unique_ptr<Prototype>>& GetPrototypeRecords() const { return m_Records; }

    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetTreePrototypes() { return m_Prototypes; }

    // Appends the tree standing on the heightmap (its y is taken from the terrain, not the caller);
    // false, with an error, for a prototype index outside the prototypes.
    bool AddTree(const TreeInstance& tree);
    // Removes the trees of the prototype (-1: of any) within the radius of (x, z) in the terrain's
    // 0-to-1 coordinates; answers how many went. The users hear of it only when any did.
    int32_t RemoveTrees(float x, float z, float radius, int32_t prototypeIndex);

private:
    TerrainData* m_Owner;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<TreeInstance> m_Instances;
    std::vector<std::unique_ptr<Prototype>> m_Records;
};

} // namespace Orvex
