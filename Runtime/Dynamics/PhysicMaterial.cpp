/*
 * Keeps a collider material's friction and bounce values and mirrors them into a material of the
 * kit's scene. Setters correct the value, store it, and pass it on when a kit material exists;
 * OnLoaded creates or refreshes that kit material from the stored fields. The fields are thus the
 * lasting copy, from which the kit side can be rebuilt after a scene reset. When this object is
 * the manager's default material, UpdateDefaultMaterial also copies the kit description into
 * material 0.
 */
#include "Runtime/Dynamics/PhysicMaterial.h"

#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace Orvex {

namespace {

constexpr uint32_t kMaterialMetaFlags = 2048;
// A second friction direction shorter than this counts as none.
constexpr float kIsotropicBelow = 0.1f;

} // namespace

// The kit material belongs to the scene, so it is released there. After ForgetKitMaterial the
// pointer is null and nothing is released twice.
PhysicMaterial::~PhysicMaterial() {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene != nullptr && m_Material != nullptr)
        scene->releaseMaterial(*m_Material);
}

// Script mode 1 becomes multiply and 2 becomes minimum; a number outside 0 to 3 falls back to
// average.
int32_t PhysicMaterial::ScriptToKitCombineMode(int32_t scriptMode) {
    static constexpr int32_t kTable[] = {Kit::kCombineAverage, Kit::kCombineMultiply, Kit::kCombineMin,
                                         Kit::kCombineMax};
    return scriptMode >= 0 && scriptMode <= 3 ? kTable[scriptMode] : Kit::kCombineAverage;
}

// Touches the stored fields only. An existing kit material keeps its old values until OnLoaded
// runs.
void PhysicMaterial::Reset() {
    m_FrictionCombine = 0;
    m_BounceCombine = 0;
    m_DynamicFriction = 0.4f;
    m_StaticFriction = 0.4f;
    m_Bounciness = 0;
    m_DynamicFriction2 = 0;
    m_StaticFriction2 = 0;
    m_FrictionDirection2 = Vector3f(0, 0, 0);
}

Kit::MaterialDesc PhysicMaterial::MakeKitDesc() const {
    Kit::MaterialDesc desc;
    desc.dynamicFriction = m_DynamicFriction;
    desc.staticFriction = m_StaticFriction;
    // Loaded data reaches the field without passing SetBounciness, so the range is enforced again
    // here.
    desc.restitution = std::clamp(m_Bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = m_DynamicFriction2;
    desc.staticFrictionV = m_StaticFriction2;
    desc.flags = 0;
    desc.frictionCombineMode = m_FrictionCombine;
    desc.restitutionCombineMode = m_BounceCombine;
    return desc;
}

// The first call with a scene creates the kit material, later ones reload it in place so its index
// stays valid for shapes. The order matters: MakeKitDesc clears the flags, so anisotropy is
// applied after it, and the default material copies the finished result last.
void PhysicMaterial::OnLoaded(int32_t) {
    Kit::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return;
    if (m_Material != nullptr) {
        m_Material->loadFromDesc(MakeKitDesc());
    } else {
        m_Material = scene->createMaterial(MakeKitDesc());
        m_MaterialIndex = m_Material != nullptr ? m_Material->getMaterialIndex() : -1;
    }
    UpdateAnisotropy();
    UpdateDefaultMaterial();
}

// Drops the pointer without releasing, because the scene about to go takes the kit material with
// it.
void PhysicMaterial::ForgetKitMaterial() {
    m_Material = nullptr;
    m_MaterialIndex = -1;
}

// A null material yields index 0, the default one, whereas ForgetKitMaterial leaves -1.
void PhysicMaterial::AdoptKitMaterial(Kit::Material* material) {
    m_Material = material;
    m_MaterialIndex = material != nullptr ? material->getMaterialIndex() : 0;
}

// The direction is normalised for the kit and only the anisotropic bit changes. (0,0,2) becomes
// (0,0,1) with the bit set; (0.05,0,0) is below the threshold, so the direction is zeroed and the
// bit cleared.
void PhysicMaterial::UpdateAnisotropy() {
    if (m_Material == nullptr)
        return;
    const Vector3f& d = m_FrictionDirection2;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const uint32_t flags = m_Material->getDesc().flags;
    if (length < kIsotropicBelow) {
        m_Material->setDirOfAnisotropy(Kit::Vec3{});
        m_Material->setFlags(flags & ~Kit::kMaterialAnisotropic);
    } else {
        m_Material->setDirOfAnisotropy(Kit::Vec3{d.x / length, d.y / length, d.z / length});
        m_Material->setFlags(flags | Kit::kMaterialAnisotropic);
    }
}

// Does nothing unless this is the manager's default material. Material 0 is overwritten in place,
// so shapes using index 0 pick up the change without being touched.
void PhysicMaterial::UpdateDefaultMaterial() {
    Kit::Scene* scene = GetDynamicsScene();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (scene == nullptr || manager == nullptr || m_Material == nullptr ||
        manager->GetDefaultMaterialInstanceID() != GetInstanceID())
        return;
    Kit::MaterialDesc desc;
    m_Material->saveToDesc(desc);
    scene->getMaterialFromIndex(0)->loadFromDesc(desc);
}

// Returns the value to store: the input if usable, else 0 after logging. Infinity is refused along
// with NaN and negatives.
float PhysicMaterial::CheckedNonNegative(float value, const char* field) const {
    // A NaN would pass a plain comparison and poison every contact of the shape.
    if (std::isfinite(value) && value >= 0)
        return value;
    ReportLogMessage(Format("Physics material %s cannot have %s = %f", GetName(), field, value).c_str(), 0,
                     "", 0, kLogError, GetInstanceID(), 0);
    return 0;
}

void PhysicMaterial::SetDynamicFriction(float value) {
    m_DynamicFriction = CheckedNonNegative(value, "dynamicFriction");
    if (m_Material != nullptr)
        m_Material->setDynamicFriction(m_DynamicFriction);
}

void PhysicMaterial::SetStaticFriction(float value) {
    m_StaticFriction = CheckedNonNegative(value, "staticFriction");
    if (m_Material != nullptr)
        m_Material->setStaticFriction(m_StaticFriction);
}

void PhysicMaterial::SetBounciness(float value) {
    // Written as a negated range test so that NaN, for which both comparisons are false, enters
    // the branch.
    if (!(value >= 0 && value <= 1)) {
        ReportLogMessage(Format("Physics material %s cannot have bounciness = %f", GetName(), value).c_str(),
                         0, "", 0, kLogError, GetInstanceID(), 0);
        // std::clamp would let NaN through, hence the separate case. 1.5 becomes 1, -0.2 becomes
        // 0.
        value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    }
    m_Bounciness = value;
    if (m_Material != nullptr)
        m_Material->setRestitution(value);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetDynamicFriction2(float value) {
    m_DynamicFriction2 = CheckedNonNegative(value, "dynamicFriction2");
    if (m_Material != nullptr)
        m_Material->setDynamicFrictionV(m_DynamicFriction2);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetStaticFriction2(float value) {
    m_StaticFriction2 = CheckedNonNegative(value, "staticFriction2");
    if (m_Material != nullptr)
        m_Material->setStaticFrictionV(m_StaticFriction2);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction) {
    // Stored as given, so the getter returns the caller's length; only the kit sees a unit vector.
    m_FrictionDirection2 = direction;
    UpdateAnisotropy();
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetFrictionCombine(int32_t scriptMode) {
    // Converted before storing, so the field, its getter and the serialized value all use the
    // kit's numbering.
    m_FrictionCombine = ScriptToKitCombineMode(scriptMode);
    if (m_Material != nullptr)
        m_Material->setFrictionCombineMode(m_FrictionCombine);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetBounceCombine(int32_t scriptMode) {
    m_BounceCombine = ScriptToKitCombineMode(scriptMode);
    if (m_Material != nullptr)
        m_Material->setRestitutionCombineMode(m_BounceCombine);
    UpdateDefaultMaterial();
}

PhysicMaterial* PhysicMaterial::GetInstantiatedMaterial(PhysicMaterial* material, const Object* owner) {
    // Without an owner the ID is 0, which matches a material no one has claimed, so that material
    // is returned uncopied.
    const int32_t ownerID = owner != nullptr ? owner->GetInstanceID() : 0;
    if (material != nullptr && material->m_Owner == ownerID)
        return material;
    auto* copy = static_cast<PhysicMaterial*>(
        Object::AllocateNextInstanceID(ProduceObject<PhysicMaterial>(kMemBaseObject, kCreateObjectDefault)));
    if (copy == nullptr)
        return nullptr;
    // Gives the copy defined values even when there is no source material.
    copy->Reset();
    if (material != nullptr) {
        copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        // Fields are copied directly. The combine setters expect script numbering and would
        // convert these kit values a second time.
        copy->m_FrictionCombine = material->m_FrictionCombine;
        copy->m_BounceCombine = material->m_BounceCombine;
        copy->m_DynamicFriction = material->m_DynamicFriction;
        copy->m_StaticFriction = material->m_StaticFriction;
        copy->m_Bounciness = material->m_Bounciness;
        copy->m_DynamicFriction2 = material->m_DynamicFriction2;
        copy->m_StaticFriction2 = material->m_StaticFriction2;
        copy->m_FrictionDirection2 = material->m_FrictionDirection2;
    } else {
        copy->SetName("Default (Instance)");
    }
    copy->m_Owner = ownerID;
    // Builds the copy's own kit material, so it has to follow the field copies.
    copy->OnLoaded(0);
    return copy;
}

template <class TransferFunction>
void PhysicMaterial::Transfer(TransferFunction& transfer) {
    // One template serves reading, writing and the type tree, so the field order here is the
    // binary layout and must match between them.
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_DynamicFriction, "dynamicFriction", kMaterialMetaFlags);
    transfer.Transfer(m_StaticFriction, "staticFriction", kMaterialMetaFlags);
    transfer.Transfer(m_Bounciness, "bounciness", kMaterialMetaFlags);
    transfer.Transfer(m_FrictionCombine, "frictionCombine", kMetaNone);
    transfer.Transfer(m_BounceCombine, "bounceCombine", kMetaNone);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField("frictionDirection2", "Vector3f", &m_FrictionDirection2, kMetaNone);
        m_FrictionDirection2.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(m_FrictionDirection2, "frictionDirection2", kMetaNone);
    }
    transfer.Transfer(m_DynamicFriction2, "dynamicFriction2", kMetaNone);
    transfer.Transfer(m_StaticFriction2, "staticFriction2", kMetaNone);
}

void PhysicMaterial::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PhysicMaterial::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PhysicMaterial::TransferRemap(RemapPPtrTransfer& transfer) {
    NamedObject::TransferRemap(transfer);
}

void PhysicMaterial::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PhysicMaterial", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

static void InitializePhysicMaterialClass() {
    // Lets data that stores the value as "bouncyness" load into the bounciness field.
    RegisterFieldRename("PhysicMaterial", "bouncyness", "bounciness");
}

ORVEX_IMPLEMENT_CLASS(PhysicMaterial, PhysicMaterial::kClassID, NamedObject::kClassID,
                      &InitializePhysicMaterialClass)

} // namespace Orvex
