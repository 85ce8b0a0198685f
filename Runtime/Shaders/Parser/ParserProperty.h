// Runtime/Shaders/Parser/ParserProperty.h
#pragma once
// One declaration of a shader's Properties block: the material value it offers, its description,
// attributes and default.
#include <cstdint>
#include <string>
#include <vector>

namespace ShaderLang {

enum ParserPropertyType : int32_t {
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

struct ParserTextureDefault {
    std::string matrixName;
    std::string defaultTextureName;
    int32_t dimension = 5;
    int32_t texGenMode = 0;
};

struct ParserProperty {
    static constexpr uint32_t kHideInInspector = 1u << 0;
    static constexpr uint32_t kPerRendererData = 1u << 1;

    // The two flag attributes (any letter case) become flags; the others are kept in order.
    ParserProperty(std::string name, std::string description, ParserPropertyType type,
                   const std::vector<std::string>& attributeTexts);

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    ParserPropertyType type;
    uint32_t flags = 0;
    // Colour and Vector: x, y, z, w; Float: the default; Range: default, minimum, maximum.
    float value[4] = {};
    ParserTextureDefault textureDefault;
};

using ParserProperties = std::vector<ParserProperty>;
using PropertyAttributes = std::vector<std::string>;

void AddColorProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      const float value[4], const PropertyAttributes& attributes);
void AddVectorProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                       const float value[4], const PropertyAttributes& attributes);
void AddFloatProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      float value, const PropertyAttributes& attributes);
void AddRangeProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                      float value, float minimum, float maximum, const PropertyAttributes& attributes);
void AddTextureProperty(ParserProperties& properties, const std::string& name, const std::string& description,
                        const ParserTextureDefault& textureDefault, const PropertyAttributes& attributes);

} // namespace ShaderLang
