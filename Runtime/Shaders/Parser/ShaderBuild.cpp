/*
 * Turns shader text into a run-time shader in two stages: parsing gives a tree, and converting the
 * tree gives the result. BuildRuntimeShader runs both and decides whether the outcome is usable,
 * while CreateRuntimeShaderFromParsed does the conversion alone and may return a shader with no
 * sub-shaders. One error list and one dependency list are passed through the whole build, so
 * entries from conversion and fallback merging join those already there.
 */
#include "Runtime/Shaders/Parser/ShaderBuild.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/ShaderParser.h"
#include "Runtime/Shaders/Parser/SubShaderConversion.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnv.h"

namespace ShaderLang {

namespace {

// The property's type picks the sheet call: floats and ranges use only value[0], and a type
// without a case adds nothing to the sheet.
void AddDefaultProperty(PropertySheet& sheet, const ParserProperty& property) {
    int32_t id = -1;
    Orvex::FastPropertyName::Init(id, property.name.c_str());
    switch (property.type) {
    case kParserPropertyColor:
        sheet.MarkColorProperty(id);
        sheet.SetVector(id, property.value);
        break;
    case kParserPropertyVector:
        sheet.SetVector(id, property.value);
        break;
    case kParserPropertyFloat:
    case kParserPropertyRange:
        sheet.SetFloat(id, property.value[0]);
        break;
    case kParserPropertyTexture: {
        const ParserTextureDefault& texture = property.textureDefault;
        sheet.AddTexEnv(id, std::make_unique<Orvex::TexEnv>(texture.dimension, texture.texGenMode,
                                                            texture.defaultTextureName.c_str(),
                                                            texture.matrixName.c_str()));
        break;
    }
    default:
        break;
    }
}

} // namespace

std::unique_ptr<RuntimeShader> ShaderBuild::BuildRuntimeShader(const char* text, size_t length,
                                                               ShaderDependencyList& dependencies,
                                                               bool keepDependencies,
                                                               std::unique_ptr<ParserShader>& parsed,
                                                               Orvex::ShaderErrors& errors, int32_t renderer,
                                                               Orvex::Shader* shader) {
    errors.ClearNonProgramErrors();
    parsed = ParseShaderSource(text, length, renderer, errors);
    // The tree is already in the caller's pointer here, so a parse that made a tree but logged
    // errors returns null and still leaves that tree available.
    if (!parsed || errors.HasErrors())
        return nullptr;
    std::unique_ptr<RuntimeShader> result =
        CreateRuntimeShaderFromParsed(*parsed, dependencies, keepDependencies, errors, shader);
    // The check comes after the fallback merge, so a shader with no usable sub-shader of its own
    // still succeeds if its fallback supplied one. Errors logged during conversion do not by
    // themselves make the build fail.
    if (!result || !result->subShaders.empty())
        return result;
    // Turning the fallback off silences only the message; the build returns null either way.
    if (!parsed->fallbackOff)
        errors.AddShaderError("No subshaders can run on this graphics card", -1, true, false);
    return nullptr;
}

std::unique_ptr<RuntimeShader> ShaderBuild::CreateRuntimeShaderFromParsed(const ParserShader& parsed,
                                                                          ShaderDependencyList& dependencies,
                                                                          bool keepDependencies,
                                                                          Orvex::ShaderErrors& errors,
                                                                          Orvex::Shader* shader) {
    if (!keepDependencies)
        dependencies.clear();
    auto result = std::make_unique<RuntimeShader>();
    // Shader "A" with fallback "A" gets a message and no fallback name, and the build goes on. The
    // empty test keeps a shader with neither name nor fallback from being reported.
    if (parsed.fallback != parsed.name || parsed.fallback.empty())
        result->fallbackName = parsed.fallback;
    else
        errors.AddShaderError("can't fallback to the same shader name '" + parsed.name + "'", 0, true, false);
    result->customEditorName = parsed.customEditor;
    result->dependencies = parsed.dependencies;

    auto* sheet = new PropertySheet();
    for (const ParserProperty& property : parsed.properties)
        AddDefaultProperty(*sheet, property);
    result->SetDefaultProperties(sheet);
    // Gives up the reference held since creation; from here the sheet belongs to the result, so
    // the local pointer must not be used again.
    sheet->Release();

    result->subShaders.reserve(parsed.subShaders.size());
    for (const auto& subShader : parsed.subShaders)
        if (auto converted = SubShaderConversion::ConvertSubShader(*subShader, dependencies, keepDependencies, errors, shader))
            result->subShaders.push_back(std::move(converted));
    // Both calls work on what was filled in above, so the fallback name, the dependencies and the
    // shader's own sub-shaders must be set first.
    result->MergeFallback(dependencies, keepDependencies);
    result->ResolveDependencies(dependencies, keepDependencies);
    return result;
}

} // namespace ShaderLang
