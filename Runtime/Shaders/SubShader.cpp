/*
 * Owns the ordered pass list of a sub-shader and derives from it what rendering needs to know.
 * IsSubShaderSupported first drops or parks the passes that fail validation; ComputeFlags then
 * reads the light modes and tags of what is left. The list holds one reference per pass, and
 * passCount is the length of its front part that is drawn, which can be shorter than the list.
 * Pass indices are positions in that list, so a change to it outdates those found before.
 */
#include "Runtime/Shaders/SubShader.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassLightMode.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/RenderQueue.h"
#include "Runtime/Shaders/ShaderLangModule.h"

namespace ShaderLang {

using namespace Orvex;

namespace {

bool IsShadowPass(const Pass& pass) {
    const int32_t value = FindShaderTag(pass.GetTags(), "LIGHTMODE");
    return value != -1 &&
           (value == GetShaderTagID("SHADOWCASTER") || value == GetShaderTagID("SHADOWCOLLECTOR"));
}

// The format must match the arguments: one %s for the shader name, and a second one exactly when a
// pass name is given.
void PrintSubShaderUnsupported(const char* format, const char* passName = nullptr) {
    PrintfConsole("WARNING: Shader ");
    if (passName != nullptr)
        PrintfConsole(format, GetCurrentShaderName().c_str(), passName);
    else
        PrintfConsole(format, GetCurrentShaderName().c_str());
}

} // namespace

SubShader::~SubShader() {
    for (Pass* pass : passes)
        pass->Release();
}

std::unique_ptr<SubShader> SubShader::CreateCopy(const SubShader& other) {
    auto copy = std::make_unique<SubShader>();
    copy->passes = other.passes;
    for (Pass* pass : copy->passes)
        pass->Retain();
    copy->passCount = static_cast<int32_t>(copy->passes.size());
    copy->tags = other.tags;
    copy->channels = other.channels;
    copy->lod = other.lod;
    copy->castsShadows = other.castsShadows;
    copy->shadowCasterPass = other.shadowCasterPass;
    copy->shadowCollectorPass = other.shadowCollectorPass;
    return copy;
}

void SubShader::AddPass(Pass* pass) {
    passes.push_back(pass);
    ++passCount;
}

void SubShader::InsertPassAtFront(Pass* pass) {
    pass->Retain();
    // The other passes move up by one, so the shadow pass indices are right again only after
    // ComputeFlags has run.
    passes.insert(passes.begin(), pass);
    ++passCount;
}

void SubShader::ReleaseGpuResources() {
    for (Pass* pass : passes)
        pass->ReleaseGpuResources();
}

void SubShader::CollectPassesByName(const std::string& name, std::vector<Pass*>& out) const {
    for (Pass* pass : passes)
        if (pass->GetName() == name) {
            pass->Retain();
            out.push_back(pass);
        }
}

void SubShader::PrepareChannels(const PropertySheet* sheet) {
    channels = 0;
    for (Pass* pass : passes)
        channels |= pass->PrepareChannels(sheet);
}

void SubShader::ComputeFlags() {
    // Cleared first, since the loop only adds bits and a second run must not keep those of passes
    // since removed.
    lightModeFlags = 0;
    forwardAddShadows = false;
    bool alwaysPass = false;
    for (Pass* pass : passes) {
        switch (pass->UpdateLightMode()) {
        case kPassVertex:
            lightModeFlags |= kVertexLitFlag;
            break;
        case kPassVertexLM:
        case kPassVertexLMRGBM:
            lightModeFlags |= kLightmappedVertexLitFlag;
            break;
        case kPassForwardBase:
            lightModeFlags |= kForwardFlag;
            break;
        case kPassPrePassBase:
        case kPassPrePassFinal:
            lightModeFlags |= kPrePassFlag;
            break;
        case kPassAlways:
            alwaysPass = true;
            break;
        case kPassForwardAdd:
            hasForwardAddPass = true;
            if (pass->GetState().UsesShadowPrograms() ||
                FindShaderTag(pass->GetTags(), "SHADOWSUPPORT") != -1)
                forwardAddShadows = true;
            break;
        default:
            break;
        }
    }
    // Always passes count when no other pass named a path: on their own they give 1 | 4 = 5, next
    // to a forward base pass the flags stay 4.
    if (lightModeFlags == 0 && alwaysPass)
        lightModeFlags = kVertexLitFlag | kForwardFlag;
    shadowCasterPass = FindPassByLightMode(kPassShadowCaster);
    shadowCollectorPass = FindPassByLightMode(kPassShadowCollector);
    // An absent tag answers -1, which no registered id equals, so the flag stays as it was.
    if (FindShaderTag(tags, "ForceNoShadowCasting") == GetShaderTagID("true"))
        castsShadows = false;
    queue = -1;
    const int32_t queueTag = FindShaderTag(tags, "QUEUE");
    // A sub-shader without the tag keeps queue -1; a text that does not parse is reported under
    // the spelling first registered.
    if (queueTag != -1 && !ParseRenderQueue(GetShaderTagName(queueTag), queue))
        ReportError(0, (std::string("Undefined Queue: '") + GetShaderTagName(queueTag) + "'").c_str());
}

int32_t SubShader::FindPassByLightMode(int32_t mode) const {
    // Stops at passCount, so shadow passes parked behind the drawn ones are not found.
    for (int32_t index = 0; index < passCount && index < static_cast<int32_t>(passes.size()); ++index) {
        const int32_t value = FindShaderTag(passes[static_cast<size_t>(index)]->GetTags(), "LIGHTMODE");
        if (value != -1 && StrICmp(GetShaderTagName(value), GetPassLightModeName(mode)) == 0)
            return index;
    }
    return -1;
}

bool IsSubShaderSupported(SubShader& subShader, const PropertySheet* sheet) {
    if (subShader.passes.empty())
        return true;
    const bool fixedFunction = GetGfxDeviceCaps().hasFixedFunction;
    bool lostPass = false;
    // Unsupported shadow passes stay for the shadow look-ups but go behind the drawn ones, so the
    // lowered passCount still covers every pass that draws.
    std::vector<Pass*> parkedShadowPasses;
    // The index moves on only past a kept pass; after an erase the next pass already stands at the
    // same index.
    for (size_t index = 0; index < subShader.passes.size();) {
        Pass* pass = subShader.passes[index];
        if (pass->Validate(sheet)) {
            ++index;
            continue;
        }
        if (IsShadowPass(*pass)) {
            // With passes A, caster, B and an unsupported caster, the list ends as A, B, caster
            // with passCount 2.
            --subShader.passCount;
            parkedShadowPasses.push_back(pass);
            subShader.passes.erase(subShader.passes.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        // Without fixed-function support the failed pass is removed and the loop goes on to report
        // the others. With it, a failed pass rejects the whole sub-shader, except a VertexLMRGBM
        // one, which is dropped silently and does not count as lost.
        if (!fixedFunction) {
            PrintSubShaderUnsupported("Unsupported: '%s' - Pass '%s' removed.\n", pass->GetName().c_str());
            lostPass = true;
        } else if (FindShaderTag(pass->GetTags(), "LIGHTMODE") != GetShaderTagID("VertexLMRGBM")) {
            // The parked passes are in the local vector alone at this point; without putting them
            // back their references would never be released.
            subShader.passes.insert(subShader.passes.end(), parkedShadowPasses.begin(), parkedShadowPasses.end());
            return false;
        }
        // Gives up the list's reference, so the name has to be printed before this.
        pass->Release();
        subShader.passes.erase(subShader.passes.begin() + static_cast<std::ptrdiff_t>(index));
        --subShader.passCount;
    }
    subShader.passes.insert(subShader.passes.end(), parkedShadowPasses.begin(), parkedShadowPasses.end());
    if (!lostPass)
        return true;
    if (subShader.passes.empty()) {
        PrintSubShaderUnsupported("Unsupported: '%s' - All passes removed\n");
        return false;
    }
    // After a loss, one remaining pass that is not a shadow pass is enough to reject the
    // sub-shader; it survives when shadow passes, parked ones included, are all it has left.
    for (const Pass* pass : subShader.passes)
        if (!IsShadowPass(*pass)) {
            PrintSubShaderUnsupported("Unsupported: '%s' - Has unsupported passes\n");
            return false;
        }
    subShader.onlyShadowPassesLeft = true;
    return true;
}

} // namespace ShaderLang
