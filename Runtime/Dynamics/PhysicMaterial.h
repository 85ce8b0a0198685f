// Runtime/Dynamics/PhysicMaterial.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

namespace Kit {
class Material;
struct MaterialDesc;
} // namespace Kit

// The friction and bounciness of colliders. Each owns one kit material of the main scene, whose
// index the colliders give their shapes; the default material's values also reach material 0.
class PhysicMaterial : public NamedObject {
public:
    static constexpr int32_t kClassID = 134;

    PhysicMaterial(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~PhysicMaterial() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void Reset() override;

    float GetDynamicFriction() const { return m_DynamicFriction; }
    float GetStaticFriction() const { return m_StaticFriction; }
    float GetBounciness() const { return m_Bounciness; }
    float GetDynamicFriction2() const { return m_DynamicFriction2; }
    float GetStaticFriction2() const { return m_StaticFriction2; }
    const Vector3f& GetFrictionDirection2() const { return m_FrictionDirection2; }
    // Stored in the kit's numbering.
    int32_t GetFrictionCombine() const { return m_FrictionCombine; }
    int32_t GetBounceCombine() const { return m_BounceCombine; }

    // Out-of-range and non-finite values are refused with a message and replaced.
    void SetDynamicFriction(float value);
    void SetStaticFriction(float value);
    void SetBounciness(float value);
    void SetDynamicFriction2(float value);
    void SetStaticFriction2(float value);
    void SetFrictionDirection2(const Vector3f& direction);
    // Take the scripts' numbering, in which minimum and multiply trade places.
    void SetFrictionCombine(int32_t scriptMode);
    void SetBounceCombine(int32_t scriptMode);

    int32_t GetMaterialIndex() const { return m_MaterialIndex; }
    Kit::Material* GetKitMaterial() const { return m_Material; }
    // For the scene reset: the kit material goes with the old scene and a new one takes its place.
    void ForgetKitMaterial();
    void AdoptKitMaterial(Kit::Material* material);

    // The owner's own copy: the material itself when the owner already has it, else a new copy
    // (of the default values without a material) named "<name> (Instance)".
    static PhysicMaterial* GetInstantiatedMaterial(PhysicMaterial* material, const Object* owner);

    static int32_t ScriptToKitCombineMode(int32_t scriptMode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    Kit::MaterialDesc MakeKitDesc() const;
    float CheckedNonNegative(float value, const char* field) const;
    void UpdateAnisotropy();
    void UpdateDefaultMaterial();

    Vector3f m_FrictionDirection2;
    int32_t m_FrictionCombine = 0;
    int32_t m_BounceCombine = 0;
    float m_DynamicFriction = 0.4f;
    float m_StaticFriction = 0.4f;
    float m_Bounciness = 0;
    float m_DynamicFriction2 = 0;
    float m_StaticFriction2 = 0;
    int32_t m_MaterialIndex = -1;
    Kit::Material* m_Material = nullptr;
    int32_t m_Owner = 0;
};

ORVEX_DECLARE_CLASS(PhysicMaterial)

} // namespace Orvex
