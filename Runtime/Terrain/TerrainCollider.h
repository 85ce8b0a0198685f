// Runtime/Terrain/TerrainCollider.h
#pragma once
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex {

class Heightmap;
class TerrainData;

namespace Kit {
class Shape;
} // namespace Kit

// Whether the world plays: tree colliders are made only then. The script host keeps the flag above
// terrain, so the player's start-up installs the query; without one the world does not play.
using TerrainWorldPlayingQuery = bool (*)();
void SetTerrainWorldPlayingQuery(TerrainWorldPlayingQuery query);
bool HasTerrainWorldPlayingQuery();

// Makes a terrain solid: one height-field shape over its terrain data's heightmap, placed at the
// game object's position; the transform's rotation and scale never reach it. While the world plays,
// each tree whose prefab has a capsule collider gets an upright static capsule where it stood when
// the collider was made.
class TerrainCollider : public Collider {
public:
    static constexpr int32_t kClassID = 154;

    TerrainCollider(MemLabelId label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~TerrainCollider() override;

    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    bool SupportsMaterial() const override { return false; }
    void Create(const Rigidbody* ignore) override;
    void Cleanup() override;
    void ScaleChanged() override {}

    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    // Rebuilds at once when the data differs, whether or not the collider is enabled.
    void SetTerrainData(PPtr<TerrainData> terrainData);
    bool GetCreateTreeColliders() const { return m_CreateTreeColliders; }
    void SetCreateTreeColliders(bool create) { m_CreateTreeColliders = create; }
    // Only the terrain data's destruction concerns the collider: it lets go of its shapes.
    void OnTerrainChangedMessage(int32_t flags);
    static void InitializeClass();
    // The heightmap went first; the shape keeps the kit's height field alive on its own.
    void ForgetHeightmap() { m_LinkedHeightmap = nullptr; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    Kit::Mat34 GetWorldPose() const override;

private:
    void Unlink();
    void CreateTreeColliders(TerrainData& data);
    void ReleaseTreeShapes();

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;
    // The heightmap this collider is linked into, while it has a shape on it.
    Heightmap* m_LinkedHeightmap = nullptr;
    // The first shape of each tree's static actor.
    std::vector<Kit::Shape*> m_TreeShapes;
};

ORVEX_DECLARE_CLASS(TerrainCollider)

} // namespace Orvex
