/*
 * Gives a terrain its physics shapes and takes them away again. Create starts with Cleanup,
 * resolves the terrain data, asks the terrain manager for the heightmap's height field and has the
 * Collider base build the shape. Only then does it link itself to the heightmap and, in a playing
 * world, add a static capsule actor for each suitable tree. Cleanup undoes these steps, both on a
 * rebuild and when the terrain data announces its destruction. m_LinkedHeightmap and m_TreeShapes
 * record what there is to undo.
 */
#include "Runtime/Terrain/TerrainCollider.h"

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Core/Utilities/ITerrainManager.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

// The unchecked cast relies on InitializeClass registering this handler under TerrainCollider's
// own class ID.
void HandleTerrainChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<TerrainCollider*>(receiver)->OnTerrainChangedMessage(int32_t(payload.value));
}

TerrainWorldPlayingQuery g_WorldPlaying = nullptr;

bool IsTerrainWorldPlaying() {
    return g_WorldPlaying != nullptr && g_WorldPlaying();
}

// The capsule collider of the tree's prototype prefab; null for a bad index, a missing prefab or a
// prefab without one.
const CapsuleCollider* TreeCapsule(TreeDatabase& trees, const TreeInstance& tree, GameObject*& prefab) {
    // The prefab is written only once the index is in range, so callers may read it only when a
    // capsule comes back.
    std::vector<TreePrototype>& prototypes = trees.GetTreePrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
        return nullptr;
    prefab = PPtr<GameObject>::Resolve(prototypes[size_t(tree.index)].prefab.GetInstanceID());
    return prefab != nullptr
               ? static_cast<const CapsuleCollider*>(prefab->QueryComponentDerivedFrom(CapsuleCollider::kClassID))
               : nullptr;
}

} // namespace

void SetTerrainWorldPlayingQuery(TerrainWorldPlayingQuery query) {
    g_WorldPlaying = query;
}

bool HasTerrainWorldPlayingQuery() {
    return g_WorldPlaying != nullptr;
}

// The heightmap knows this collider through LinkCollider, so the link must be cut before the
// object goes.
TerrainCollider::~TerrainCollider() {
    Unlink();
}

void TerrainCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTerrainChanged, &HandleTerrainChanged, kMessageParameterInt);
}

// Compares instance IDs, so setting the same data again rebuilds nothing, even if its heights have
// changed since.
void TerrainCollider::SetTerrainData(PPtr<TerrainData> terrainData) {
    if (terrainData.GetInstanceID() == m_TerrainData.GetInstanceID())
        return;
    m_TerrainData = terrainData;
    Create(nullptr);
}

// The value is compared whole, not tested as a bit: TerrainData's destructor sends this flag
// alone.
void TerrainCollider::OnTerrainChangedMessage(int32_t flags) {
    if (flags == kTerrainWillBeDestroyed)
        Cleanup();
}

Kit::Mat34 TerrainCollider::GetWorldPose() const {
    Kit::Mat34 pose;
    const Vector3f position = GetGameObject()->GetTransformComponent()->GetPosition();
    pose.t = Kit::Vec3{position.x, position.y, position.z};
    return pose;
}

// Cleaning up first keeps a repeated call from stacking shapes. Each early return therefore leaves
// the collider with no shape, no trees and no link.
void TerrainCollider::Create(const Rigidbody* ignore) {
    Cleanup();
    TerrainData* data = PPtr<TerrainData>::Resolve(m_TerrainData.GetInstanceID());
    ITerrainManager* terrain = GetITerrainManager();
    if (data == nullptr || terrain == nullptr || GetGameObject() == nullptr)
        return;
    Heightmap& heightmap = data->GetHeightmap();
    Kit::HeightField* field = terrain->GetHeightField(heightmap);
    if (field == nullptr)
        return;
    const Vector3f scale = heightmap.GetScale();
    Kit::ShapeDesc desc = Kit::ShapeDesc::heightFieldShape();
    desc.heightField = field;
    // Maps a raw sample to world height: with scale.y at 600, a sample of kMaxHeightValue stands
    // at 600 and one of half that at 300.
    desc.heightScale = scale.y / Heightmap::kMaxHeightValue;
    desc.rowScale = scale.x;
    desc.columnScale = scale.z;
    // Clears the low seven bits: index 300 gives 256, and an index below 128 gives 0.
    desc.materialIndexHighBits = uint16_t(terrain->GetMaterialIndex(heightmap) & ~0x7F);
    // The kit's shape makes no holes: the samples carry the terrain's own material, which may well
    // have index 1.
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    CreateShapeFromDesc(desc, true, ignore);
    if (m_Shape == nullptr)
        return;
    // The heightmap is remembered by pointer because SetTerrainData replaces m_TerrainData before
    // Create cleans up; Unlink must still reach the old heightmap.
    heightmap.LinkCollider(*this);
    m_LinkedHeightmap = &heightmap;
    if (m_CreateTreeColliders && IsTerrainWorldPlaying())
        CreateTreeColliders(*data);
}

// Makes one actor with a single capsule for each tree, all sharing the terrain's actor group and
// material, while the shape's group is the layer of the tree's prefab. Trees without a usable
// capsule are skipped.
void TerrainCollider::CreateTreeColliders(TerrainData& data) {
    Kit::Scene* scene = GetDynamicsScene();
    ITerrainManager* terrain = GetITerrainManager();
    if (scene == nullptr || terrain == nullptr)
        return;
    TreeDatabase& trees = data.GetTreeDatabase();
    const Vector3f size = terrain->GetTerrainSize(data.GetHeightmap());
    const Vector3f origin = GetGameObject()->GetTransformComponent()->GetPosition();
    const uint16_t group = StaticActorGroupFor(GetGameObject()->GetMessageInterestMask());
    const uint16_t material = GetMaterialIndex();
    for (const TreeInstance& tree : trees.GetInstances()) {
        GameObject* prefab = nullptr;
        const CapsuleCollider* capsule = TreeCapsule(trees, tree, prefab);
        if (capsule == nullptr)
            continue;
        // Scales may be negative. The radius and height use absolute values, while the centre
        // offset below keeps the sign and so moves to the other side.
        const float width = std::abs(tree.widthScale);
        Kit::ShapeDesc shape = Kit::ShapeDesc::capsule();
        // With width 1, radius 0.5 and a scaled height of 2, the caps take 1 and the height
        // becomes 1. With a scaled height of 0.5 the difference is -0.5, so 1e-5 is used.
        shape.radius = std::max(1e-5f, width * capsule->GetRadius());
        // Between the caps' centres; a capsule shorter than its caps keeps a sliver.
        shape.height = std::max(1e-5f, std::max(1e-5f, std::abs(tree.heightScale * capsule->GetHeight())) -
                                           2 * width * capsule->GetRadius());
        shape.group = uint16_t(prefab->GetLayer());
        shape.materialIndex = material;
        shape.userData = this;
        const Vector3f& center = capsule->GetCenter();
        // Tree positions are fractions of the terrain's size: (0.5, 0.1, 0.25) on a terrain of
        // 1000 by 600 by 1000 lies at (500, 60, 250) from the origin, before the capsule's own
        // centre is added.
        const Vector3f at = origin + Scale(size, tree.position) +
                            Vector3f(center.x * tree.widthScale, center.y * tree.heightScale, center.z * tree.widthScale);
        Kit::ActorDesc actor;
        actor.globalPose.t = Kit::Vec3{at.x, at.y, at.z};
        actor.group = group;
        actor.shapes.push_back(shape);
        Kit::Actor* made = scene->createActor(actor);
        // One failure gives up all the tree capsules, including those already made, but the
        // terrain's height-field shape stays.
        if (made == nullptr) {
            ReportLogMessage("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?",
                             0, "", 0, kLogError, 0, 0);
            ReleaseTreeShapes();
            return;
        }
        m_TreeShapes.push_back(made->getShape(0));
    }
}

// Releases the whole actor behind each shape, since every tree has its own. Without a scene there
// is nothing to release from, and the list is just emptied.
void TerrainCollider::ReleaseTreeShapes() {
    Kit::Scene* scene = GetDynamicsScene();
    for (Kit::Shape* shape : m_TreeShapes)
        if (scene != nullptr)
            scene->releaseActor(shape->getActor());
    m_TreeShapes.clear();
}

void TerrainCollider::Cleanup() {
    Collider::Cleanup();
    ReleaseTreeShapes();
    Unlink();
}

// Clearing the pointer makes a second call do nothing. It is also null when ForgetHeightmap ran
// first, so a heightmap that has gone is not touched.
void TerrainCollider::Unlink() {
    if (m_LinkedHeightmap != nullptr)
        m_LinkedHeightmap->UnlinkCollider(*this);
    m_LinkedHeightmap = nullptr;
}

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer) {
    // Writing, reading and the type tree all run through this one function, so the field order,
    // the names and the alignment step agree among them.
    Collider::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_TerrainData, "m_TerrainData");
    transfer.Transfer(m_CreateTreeColliders, "m_CreateTreeColliders");
}

void TerrainCollider::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void TerrainCollider::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

// Visits object references only, so the tree flag is left out. A new PPtr field has to be added
// both here and in Transfer.
void TerrainCollider::TransferRemap(RemapPPtrTransfer& transfer) {
    Collider::TransferRemap(transfer);
    transfer.Transfer(m_TerrainData, "m_TerrainData");
}

void TerrainCollider::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TerrainCollider", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(TerrainCollider, TerrainCollider::kClassID, Collider::kClassID,
                      &TerrainCollider::InitializeClass)

} // namespace Orvex
