#include "Runtime/Terrain/TerrainCollider.h"

#include "Platform/PhysicsKit/KitDescriptors.h"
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

namespace Orvex {

namespace {

void HandleTerrainChanged(Object* receiver, int32_t, const MessagePayload& payload) {
    static_cast<TerrainCollider*>(receiver)->OnTerrainChangedMessage(int32_t(payload.value));
}

} // namespace

TerrainCollider::~TerrainCollider() {
    Unlink();
}

void TerrainCollider::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnTerrainChanged, &HandleTerrainChanged, kMessageParameterInt);
}

void TerrainCollider::SetTerrainData(PPtr<TerrainData> terrainData) {
    if (terrainData.GetInstanceID() == m_TerrainData.GetInstanceID())
        return;
    m_TerrainData = terrainData;
    Create(nullptr);
}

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
    desc.heightScale = scale.y / Heightmap::kMaxHeightValue;
    desc.rowScale = scale.x;
    desc.columnScale = scale.z;
    desc.materialIndexHighBits = uint16_t(terrain->GetMaterialIndex(heightmap) & ~0x7F);
    // The kit's shape makes no holes: the samples carry the terrain's own material, which may well
    // have index 1.
    desc.holeMaterial = 1;
    desc.meshFlags = 1;
    CreateShapeFromDesc(desc, true, ignore);
    if (m_Shape == nullptr)
        return;
    heightmap.LinkCollider(*this);
    m_LinkedHeightmap = &heightmap;
}

void TerrainCollider::Cleanup() {
    Collider::Cleanup();
    Unlink();
}

void TerrainCollider::Unlink() {
    if (m_LinkedHeightmap != nullptr)
        m_LinkedHeightmap->UnlinkCollider(*this);
    m_LinkedHeightmap = nullptr;
}

template <class TransferFunction>
void TerrainCollider::Transfer(TransferFunction& transfer) {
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
