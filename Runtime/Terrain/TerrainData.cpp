/*
 * Holds a terrain's heightmap, layers, details and trees together through loading, saving and
 * destruction, and tells the game objects that use them about changes. After a read, OnLoaded
 * brings the parts up to date in order and makes the users flush; OnLoadedThreaded does the
 * heavier preparation beforehand on the reading thread. Users are kept as instance IDs and reached
 * by message, so this class needs no knowledge of renderers or colliders. The class registration
 * also starts and stops the terrain manager.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainManager.h"

#include <vector>

namespace Orvex {

// Members are built in the order of their declaration, so the tree database must stay declared
// before the detail database, which receives its address.
TerrainData::TerrainData(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_SplatDatabase(this), m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase), m_Heightmap(this) {}

// The body runs before the members are destroyed, so a collider handling this message can still
// unlink itself from the heightmap.
TerrainData::~TerrainData() {
    UpdateUsers(kTerrainWillBeDestroyed);
}

void TerrainData::OnLoaded(int32_t awakeMode) {
    m_DetailDatabase.ValidatePatches();
    m_DetailDatabase.SetDetailPrototypesDirty();
    if (awakeMode & 2)
        m_DetailDatabase.RefreshPrototypesIfDirty();
    m_TreeDatabase.ValidateTrees();
    m_TreeDatabase.RefreshPrototypes();
    m_SplatDatabase.CreateMissingAlphaTextures(awakeMode);
    UpdateUsers(kTerrainFlushEverythingImmediately);
    m_Heightmap.OnLoaded();
    // With bit 2 set the base map is registered rather than generated here; OnLoadedThreaded is
    // the step that computes it.
    if (awakeMode & 2)
        m_SplatDatabase.RegisterBaseMap();
    else
        m_SplatDatabase.GenerateBaseMapIfDirty();
}

// Runs on the reading thread: it computes the base map's pixels and packs the detail atlas, and
// uploads nothing.
void TerrainData::OnLoadedThreaded() {
    m_SplatDatabase.GenerateBaseMap(false);
    m_DetailDatabase.ValidatePatches();
    m_DetailDatabase.SetDetailPrototypesDirty();
    m_DetailDatabase.PrepareTextureAtlas();
}

// Users form a set: adding one twice leaves a single entry, and one RemoveUser takes it out.
void TerrainData::AddUser(const GameObject& user) {
    m_Users.insert(user.GetInstanceID());
}

void TerrainData::RemoveUser(const GameObject& user) {
    m_Users.erase(user.GetInstanceID());
}

bool TerrainData::HasUser(const GameObject* user) const {
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::UpdateUsers(int32_t flags) {
    // A handler may add or remove users, so the walk runs over a copy.
    const std::vector<int32_t> users(m_Users.begin(), m_Users.end());
    // Each ID is resolved just before its message, so a user destroyed by an earlier handler is
    // skipped.
    for (int32_t id : users)
        if (GameObject* user = PPtr<GameObject>::Resolve(id))
            user->SendMessage(kOnTerrainChanged, MessagePayload::Int(flags));
}

// The tree database has no field of its own at this level; the detail database was given a pointer
// to it.
template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kTerrainMetaFlags);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kTerrainMetaFlags);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kTerrainMetaFlags);
}

void TerrainData::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void TerrainData::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
    // A refused read leaves no half-read heightmap or layers behind: layers read from later fields
    // would have the base map blend them.
    if (transfer.HasFailed()) {
        m_Heightmap.Clear();
        m_SplatDatabase.Clear();
    } else {
        m_Heightmap.CheckLayout(GetInstanceID());
        m_SplatDatabase.CheckLayerBudget(GetInstanceID());
    }
}

void TerrainData::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::TransferRemap(transfer);
    m_SplatDatabase.TransferReferences(transfer);
    m_DetailDatabase.TransferReferences(transfer);
    m_Heightmap.TransferReferences(transfer);
}

void TerrainData::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TerrainData", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

static void StartTerrainModule() {
    SetITerrainManager(new TerrainManager());
}

// The manager is deleted as the type StartTerrainModule created. The null set afterwards is what
// TerrainCollider tests for before using it.
static void StopTerrainModule() {
    delete static_cast<TerrainManager*>(GetITerrainManager());
    SetITerrainManager(nullptr);
}

ORVEX_IMPLEMENT_CLASS(TerrainData, TerrainData::kClassID, NamedObject::kClassID, &StartTerrainModule, nullptr,
                      &StopTerrainModule)

} // namespace Orvex
