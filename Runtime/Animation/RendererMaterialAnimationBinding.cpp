/*
 * Animates single floats of material properties by writing them to a renderer's property block.
 * GenerateBinding packs a name hash, a component and a kind into 32 bits; BindValue swaps the hash
 * for the runtime name ID and keeps the upper four bits. GetFloatValue and SetFloatValue unpack
 * that value on every call, so the bit layout has to agree in all of these places.
 */
#include "Runtime/Animation/RendererMaterialAnimationBinding.h"

#include "Runtime/Animation/RendererAnimationBindings.h"
#include "Runtime/Core/Utilities/Hashing.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr char kPropertyPrefix[] = "material.";
// The low 28 bits hold the hash or name ID; the four bits above hold the component and the kind.
constexpr uint32_t kNameMask = 0x0FFFFFFF;
enum ValueKind : uint32_t { kVectorComponent = 0, kColorComponent = 1, kFloatValue = 2 };

struct BoundProperty {
    int32_t name;
    int32_t component;
    uint32_t kind;
};

float ColorComponent(const ColorRGBAf& color, int32_t component) {
    // Same order as the letters in ParseComponent. The index stays within 0 to 3 because Unpack
    // keeps only two bits of it.
    const float components[4] = {color.r, color.g, color.b, color.a};
    return components[component];
}

BoundProperty Unpack(uint32_t bound) {
    // For example 0x50000007 gives name 7, component 1 and kind 1: the green channel of a colour.
    return {static_cast<int32_t>(bound & kNameMask), static_cast<int32_t>((bound >> 28) & 3), bound >> 30};
}

// The component of a letter, with whether it names a colour; false for any other letter.
bool ParseComponent(char letter, int32_t& component, bool& color) {
    static constexpr char kColorLetters[] = "rgba";
    static constexpr char kVectorLetters[] = "xyzw";
    // The two alphabets share their indices, so 'g' and 'y' both give component 1 and differ only
    // in the colour flag.
    for (int32_t i = 0; i < 4; ++i)
        if (letter == kColorLetters[i] || letter == kVectorLetters[i]) {
            component = i;
            color = letter == kColorLetters[i];
            return true;
        }
    return false;
}

// Tells whether the block has the property, so that the caller can fall back to the materials.
bool ReadFromBlock(const PropertyBlock& block, const BoundProperty& property, float& out) {
    if (property.kind == kVectorComponent) {
        const float* vector = block.GetVector(property.name);
        if (vector != nullptr)
            out = vector[property.component];
        return vector != nullptr;
    }
    if (property.kind == kColorComponent) {
        ColorRGBAf color;
        if (block.GetColor(property.name, color))
            out = ColorComponent(color, property.component);
        return block.GetVector(property.name) != nullptr;
    }
    // Kind 3 fits in the two bits but has no meaning here: it yields null and counts as not found.
    const float* value = property.kind == kFloatValue ? block.GetFloat(property.name) : nullptr;
    if (value != nullptr)
        out = *value;
    return value != nullptr;
}

} // namespace

float RendererMaterialAnimationBinding::GetFloatValue(const BoundCurve& bind) const {
    auto& renderer = *static_cast<Renderer*>(bind.targetObject);
    const BoundProperty property = Unpack(bind.boundValue);
    float value = 0.0f;
    // A value in the block overrides the materials, so reading after SetFloatValue gives the
    // animated value and not the shared one.
    if (const PropertyBlock* block = renderer.GetCustomProperties(); block != nullptr && ReadFromBlock(*block, property, value))
        return value;
    for (int32_t slot = 0; slot < renderer.GetMaterialCount(); ++slot) {
        // A slot can be empty or refer to an object that does not resolve; such slots are passed
        // over.
        Material* material = PPtr<Material>::Resolve(renderer.GetMaterial(slot).GetInstanceID());
        if (material == nullptr || !material->HasProperty(property.name))
            continue;
        if (property.kind == kFloatValue)
            return material->GetFloat(property.name);
        if (property.kind != kVectorComponent && property.kind != kColorComponent)
            continue;
        // Vectors are read through the colour getter too, with components 0 to 3 picking r to a.
        // The first material that has the property decides, and later slots are not looked at.
        return ColorComponent(material->GetColor(property.name), property.component);
    }
    return 0.0f;
}

void RendererMaterialAnimationBinding::SetFloatValue(const BoundCurve& bind, float value) const {
    auto& renderer = *static_cast<Renderer*>(bind.targetObject);
    PropertyBlock& block = renderer.GetOrCreateCustomProperties();
    const BoundProperty property = Unpack(bind.boundValue);
    if (property.kind == kVectorComponent)
        block.SetComponent(property.name, value, 4, property.component);
    else if (property.kind == kColorComponent)
        block.SetColorComponent(property.name, value, 4, property.component);
    else if (property.kind == kFloatValue)
        block.SetFloat(property.name, value);
    // Has to follow the write, since the hash is meant to cover the block's new contents.
    renderer.UpdateCustomPropertiesHash();
}

bool RendererMaterialAnimationBinding::GenerateBinding(const std::string& attribute, bool pptrCurve,
                                                       GenericBinding& outBinding) const {
    if (pptrCurve || !BeginsWith(attribute.c_str(), kPropertyPrefix))
        return false;
    const std::string rest = attribute.substr(std::strlen(kPropertyPrefix));
    // Without a dot the position is npos, and substr then takes the whole rest as the name.
    const size_t dot = rest.find('.');
    const std::string name = rest.substr(0, dot);
    // A plain float has kind 2 and component 0, which makes 0x80000000.
    uint32_t componentAndKind = kFloatValue << 30;
    if (dot != std::string::npos) {
        int32_t component = 0;
        bool color = false;
        // Exactly one letter may follow the first dot. In "material._Color.g" the rest is
        // "_Color.g", the dot is at 6 and the size is 8; the letter gives component 1 of a colour,
        // so the upper bits become 0x50000000.
        if (rest.size() != dot + 2 || !ParseComponent(rest[dot + 1], component, color))
            return false;
        componentAndKind = static_cast<uint32_t>(component) << 28 | (color ? kColorComponent : kVectorComponent) << 30;
    }
    // Interned now, so that binding finds this name's own ID by its hash.
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name.c_str());
    // The hash loses its top four bits to make room, so BindValue has to search with the equally
    // shortened hash.
    outBinding.attribute = (ComputeNameHash(name.c_str()) & kNameMask) | componentAndKind;
    return true;
}

int32_t RendererMaterialAnimationBinding::BindValue(Object&, const GenericBinding& binding,
                                                    BoundCurve& outBound) const {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::FindByNameHash(id, binding.attribute & kNameMask);
    // The ID takes the place of the hash, while component and kind pass through unchanged.
    outBound.boundValue = (static_cast<uint32_t>(id) & kNameMask) | (binding.attribute & ~kNameMask);
    return kFloatTypeCode;
}

} // namespace Orvex
