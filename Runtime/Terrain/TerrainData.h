// Runtime/Terrain/TerrainData.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <cstdint>
#include <set>

namespace Orvex {

class GameObject;

// The terrain asset: its heightmap, texture layers, details and trees. The game objects that use
// it hear of its changes through "OnTerrainChanged"; its class start-up installs the terrain
// manager.
class TerrainData : public NamedObject {
public:
    static constexpr int32_t kClassID = 156;

    TerrainData(MemLabelId label, ObjectCreationMode mode);
    ~TerrainData() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }

    void AddUser(const GameObject& user);
    void RemoveUser(const GameObject& user);
    // A null game object is looked up as instance ID 0.
    bool HasUser(const GameObject* user) const;
    // Sends "OnTerrainChanged" with the flags to every user that still resolves.
    void UpdateUsers(int32_t flags);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int32_t> m_Users;
};

ORVEX_DECLARE_CLASS(TerrainData)

} // namespace Orvex
