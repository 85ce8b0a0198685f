/*
 * Builds the run-time form of one parsed sub-shader by walking its passes in text order and
 * branching on their kind. Normal passes go through PassConversion, which also receives the
 * sub-shader's usedProperties; grab passes are created here; a UsePass reference is looked up in
 * another shader and its matching passes are added to the same list. Tags and LOD are filled in
 * last, so a failed UsePass returns before either is set.
 */
#include "Runtime/Shaders/Parser/SubShaderConversion.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Shaders/Parser/ParserShader.h"
#include "Runtime/Shaders/Parser/PassConversion.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/SubShader.h"

#include <string>
#include <vector>

namespace ShaderLang {

std::unique_ptr<SubShader> SubShaderConversion::ConvertSubShader(const ParserSubShader& parsed,
                                                                 ShaderDependencyList& dependencies,
                                                                 bool searchListOnly, Orvex::ShaderErrors& errors,
                                                                 Orvex::Shader* shader) {
    auto subShader = std::make_unique<SubShader>();
    // Only a starting size, since one UsePass entry can add several passes.
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& pass : parsed.passes) {
        switch (pass->passType) {
        case ParserBasePass::kNormal:
            subShader->AddPass(PassConversion::ConvertPass(static_cast<const ParserPass&>(*pass), errors,
                                                           subShader->usedProperties, shader));
            break;
        case ParserBasePass::kGrab:
            subShader->AddPass(ConvertGrabPass(static_cast<const ParserGrabPass&>(*pass)));
            break;
        case ParserBasePass::kUse:
            // A single unresolved reference gives up the whole sub-shader, even when earlier
            // passes converted well.
            if (!AddUsePasses(*subShader, pass->name, dependencies, searchListOnly, errors))
                return nullptr;
            break;
        default:
            break;
        }
    }
    MergeShaderTags(subShader->tags, parsed.tags);
    subShader->lod = parsed.lod;
    return subShader;
}

Pass* SubShaderConversion::ConvertGrabPass(const ParserGrabPass& parsed) {
    auto* pass = new Pass(kPassGrab);
    pass->SetName(parsed.name);
    MergeShaderTags(pass->GetTags(), parsed.tags);
    // With an empty texture name SetGrabTextureName is not called, so the pass keeps the value it
    // was constructed with.
    if (!parsed.textureName.empty()) {
        int32_t id = -1;
        Orvex::FastPropertyName::Init(id, parsed.textureName.c_str());
        pass->SetGrabTextureName(id);
    }
    return pass;
}

bool SubShaderConversion::AddUsePasses(SubShader& target, const std::string& reference,
                                       ShaderDependencyList& dependencies, bool searchListOnly,
                                       Orvex::ShaderErrors& errors) {
    // The last slash splits the reference, because shader names may contain slashes: "A/B/BASE"
    // gives shader "A/B" and pass "BASE". A slash at index 0 would leave an empty shader name and
    // is reported as an error.
    const size_t slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        errors.AddShaderError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false,
                              false);
        return false;
    }
    // The slash index equals the length of the shader part, so 255 characters still pass and 256
    // fail, without a message.
    if (slash > kMaxUsePassShaderName)
        return false;
    const std::string shaderName = reference.substr(0, slash);
    const Orvex::Shader* source = Orvex::ScriptMapper::FindShaderForDependency(shaderName.c_str(), dependencies, searchListOnly);
    // A shader still being built (it reached itself) has no run-time form yet and counts as not found.
    const RuntimeShader* form = source != nullptr ? source->GetRuntimeShader() : nullptr;
    if (form == nullptr || form->subShaders.empty())
        return false;
    std::vector<Pass*> borrowed;
    // Only the first sub-shader of the source is searched; a pass that exists only in a later one
    // is not found.
    form->subShaders[0]->CollectPassesByName(reference.substr(slash + 1), borrowed);
    for (Pass* pass : borrowed)
        target.AddPass(pass);
    return !borrowed.empty();
}

} // namespace ShaderLang
