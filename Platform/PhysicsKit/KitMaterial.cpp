/*
 * Keeps the friction and restitution of one material and works out what two touching materials
 * give together. The setters note their call in CallRecord and then change m_Desc, which the two
 * static combine functions read. Both of those pick one mode for the pair and leave the arithmetic
 * to Combine.
 */
#include "Platform/PhysicsKit/KitMaterial.h"

#include "Platform/PhysicsKit/KitCallRecord.h"

#include <algorithm>

namespace Orvex::Kit {

namespace {

// For 0.2 and 0.8 the minimum gives 0.2, the product 0.16, the maximum 0.8 and the average 0.5. A
// mode that is none of the named three averages.
float Combine(float a, float b, int32_t mode) {
    switch (mode) {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

} // namespace

void Material::loadFromDesc(const MaterialDesc& desc) {
    // The call is recorded before the check, so a refused descriptor is in the record too, while
    // the material keeps its old values whole.
    CallRecord::Add("loadFromDesc", uint32_t(m_Index), desc.dynamicFriction, desc.staticFriction,
                    desc.restitution, desc.flags, desc.frictionCombineMode, desc.restitutionCombineMode);
    if (desc.isValid())
        m_Desc = desc;
}

void Material::setDynamicFriction(float value) {
    CallRecord::Add("setDynamicFriction", uint32_t(m_Index), value);
    m_Desc.dynamicFriction = value;
}

void Material::setStaticFriction(float value) {
    CallRecord::Add("setStaticFriction", uint32_t(m_Index), value);
    m_Desc.staticFriction = value;
}

void Material::setRestitution(float value) {
    CallRecord::Add("setRestitution", uint32_t(m_Index), value);
    // The stored value stays within 0 and 1, so 1.5 becomes 1, while the record above holds the
    // value as it was passed.
    m_Desc.restitution = std::clamp(value, 0.0f, 1.0f);
}

void Material::setDynamicFrictionV(float value) {
    CallRecord::Add("setDynamicFrictionV", uint32_t(m_Index), value);
    m_Desc.dynamicFrictionV = value;
}

void Material::setStaticFrictionV(float value) {
    CallRecord::Add("setStaticFrictionV", uint32_t(m_Index), value);
    m_Desc.staticFrictionV = value;
}

void Material::setDirOfAnisotropy(const Vec3& direction) {
    CallRecord::Add("setDirOfAnisotropy", uint32_t(m_Index), direction);
    m_Desc.dirOfAnisotropy = direction;
}

void Material::setFlags(uint32_t flags) {
    CallRecord::Add("setFlags", uint32_t(m_Index), flags);
    m_Desc.flags = flags;
}

void Material::setFrictionCombineMode(int32_t mode) {
    CallRecord::Add("setFrictionCombineMode", uint32_t(m_Index), mode);
    m_Desc.frictionCombineMode = mode;
}

void Material::setRestitutionCombineMode(int32_t mode) {
    CallRecord::Add("setRestitutionCombineMode", uint32_t(m_Index), mode);
    m_Desc.restitutionCombineMode = mode;
}

float Material::getGrip() const {
    return isAnisotropic() ? std::max(m_Desc.dynamicFriction, m_Desc.dynamicFrictionV)
                           : m_Desc.dynamicFriction;
}

float Material::CombineFriction(const Material& a, const Material& b) {
    // One material with the flag is enough to remove friction from the contact, whatever the
    // combine modes are.
    if (((a.m_Desc.flags | b.m_Desc.flags) & kMaterialDisableFriction) != 0)
        return 0;
    const int32_t mode = std::max(a.m_Desc.frictionCombineMode, b.m_Desc.frictionCombineMode);
    return Combine(a.getGrip(), b.getGrip(), mode);
}

// The disable-friction flag is not looked at here, so a material without friction still bounces.
float Material::CombineRestitution(const Material& a, const Material& b) {
    const int32_t mode = std::max(a.m_Desc.restitutionCombineMode, b.m_Desc.restitutionCombineMode);
    return Combine(a.m_Desc.restitution, b.m_Desc.restitution, mode);
}

} // namespace Orvex::Kit
