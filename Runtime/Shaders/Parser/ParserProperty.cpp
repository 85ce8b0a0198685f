/*
 * Builds property records and appends them to the caller's list in call order. The numeric kinds
 * all pass through AddListProperty, which stores four floats whose meaning depends on the type;
 * textures carry a ParserTextureDefault instead. The ParserProperty constructor sorts the
 * attribute texts into flags and kept strings. Nothing here looks for a property of the same name,
 * so a repeated name gives a second entry.
 */
#include "Runtime/Shaders/Parser/ParserProperty.h"

#include "Runtime/Core/Utilities/StringUtility.h"

#include <utility>

namespace ShaderLang {

ParserProperty::ParserProperty(std::string propertyName, std::string propertyDescription, ParserPropertyType propertyType,
                               const std::vector<std::string>& attributeTexts)
    : name(std::move(propertyName)), description(std::move(propertyDescription)), type(propertyType) {
    // Room for the case where no text is a flag; flag texts are not stored, so the list may end up
    // shorter.
    attributes.reserve(attributeTexts.size());
    for (const std::string& text : attributeTexts) {
        // The whole text must match apart from letter case; one with arguments or extra spaces is
        // kept as an ordinary attribute.
        if (Orvex::StrICmp(text.c_str(), "HideInInspector") == 0)
            flags |= kHideInInspector;
        else if (Orvex::StrICmp(text.c_str(), "PerRendererData") == 0)
            flags |= kPerRendererData;
        else
            attributes.push_back(text);
    }
}

namespace {

// The array parameter is really a pointer, so a caller must supply four readable floats. The
// texture default keeps its initial values.
void AddListProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                     ParserPropertyType type, const float value[4], const PropertyAttributes& attributes) {
    ParserProperty property(name, description, type, attributes);
    for (int i = 0; i < 4; ++i)
        property.value[i] = value[i];
    properties.push_back(std::move(property));
}

} // namespace

void AddColorProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      const float value[4], const PropertyAttributes& attributes) {
    AddListProperty(properties, name, description, kParserPropertyColor, value, attributes);
}

void AddVectorProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                       const float value[4], const PropertyAttributes& attributes) {
    AddListProperty(properties, name, description, kParserPropertyVector, value, attributes);
}

void AddFloatProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      float value, const PropertyAttributes& attributes) {
    // The default sits in the first slot and the rest are zero, so readers of a Float must use
    // value[0] only.
    const float list[4] = {value, 0.0f, 0.0f, 0.0f};
    AddListProperty(properties, name, description, kParserPropertyFloat, list, attributes);
}

void AddRangeProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      float value, float minimum, float maximum, const PropertyAttributes& attributes) {
    // A default of 3 in a range from 0 to 10 is stored as 3, 0, 10, 0. The numbers are kept as
    // given, without clamping or ordering.
    const float list[4] = {value, minimum, maximum, 0.0f};
    AddListProperty(properties, name, description, kParserPropertyRange, list, attributes);
}

void AddTextureProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                        const ParserTextureDefault& textureDefault, const PropertyAttributes& attributes) {
    // The four floats stay at zero, as a texture has its default in textureDefault alone.
    ParserProperty property(name, description, kParserPropertyTexture, attributes);
    property.textureDefault = textureDefault;
    properties.push_back(std::move(property));
}

} // namespace ShaderLang
