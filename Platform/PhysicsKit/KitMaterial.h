// Platform/PhysicsKit/KitMaterial.h
#pragma once
#include "Platform/PhysicsKit/KitDescriptors.h"

#include <cstdint>

namespace Orvex::Kit {

// Friction and restitution of a scene, by index; shapes name theirs by its index, and two touching
// shapes combine theirs per contact.
class Material {
public:
    Material(uint16_t index, const MaterialDesc& desc) : m_Index(index), m_Desc(desc) {}

    uint16_t getMaterialIndex() const { return m_Index; }
    void loadFromDesc(const MaterialDesc& desc);
    void saveToDesc(MaterialDesc& desc) const { desc = m_Desc; }
    const MaterialDesc& getDesc() const { return m_Desc; }

    void setDynamicFriction(float value);
    void setStaticFriction(float value);
    void setRestitution(float value);
    void setDynamicFrictionV(float value);
    void setStaticFrictionV(float value);
    void setDirOfAnisotropy(const Vec3& direction);
    void setFlags(uint32_t flags);
    void setFrictionCombineMode(int32_t mode);
    void setRestitutionCombineMode(int32_t mode);

    // The dynamic friction a contact combines: for an anisotropic material the larger of the two
    // directions', which the body's anisotropic friction then scales down along the other.
    float getGrip() const;
    bool isAnisotropic() const { return (m_Desc.flags & kMaterialAnisotropic) != 0; }

    // The friction and restitution of a contact between two materials; of two different modes the
    // higher-numbered one wins.
    static float CombineFriction(const Material& a, const Material& b);
    static float CombineRestitution(const Material& a, const Material& b);

private:
    uint16_t m_Index;
    MaterialDesc m_Desc;
};

} // namespace Orvex::Kit
