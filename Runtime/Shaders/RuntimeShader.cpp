/*
 * Builds the list of sub-shaders a shader can use and answers queries against it. MergeFallback
 * extends the list and ResolveDependencies shrinks it, while PostLoad picks sub-shaders from it
 * and stores them as positions. PostLoad therefore has to run after any change to the list, or the
 * stored positions would point at the wrong entries. The queue and projector flag come from the
 * active sub-shader's tags, so they depend on that choice as well.
 */
#include "Runtime/Shaders/RuntimeShader.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RenderQueue.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/SubShader.h"

namespace ShaderLang {

using namespace Orvex;

namespace {

constexpr int32_t kDefaultQueue = 2000;
// The lightmapped vertex-lit path is never hidden by an earlier path.
constexpr int32_t kHideablePaths[] = {0, 2, 3};

} // namespace

RuntimeShader::RuntimeShader() = default;

RuntimeShader::~RuntimeShader() {
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->Release();
}

void RuntimeShader::SetDefaultProperties(PropertySheet* sheet) {
    // The new reference is taken before the old one is dropped, so passing the sheet already held
    // cannot destroy it in between.
    if (sheet != nullptr)
        sheet->AddRef();
    if (m_DefaultProperties != nullptr)
        m_DefaultProperties->Release();
    m_DefaultProperties = sheet;
}

// List order decides: the first sub-shader within the LOD limit becomes active, and the first one
// within it that carries a path's flag bit serves that path.
void RuntimeShader::ChoosePaths() {
    const int32_t limit = maximumLOD == -1 ? GetGlobalMaximumLOD() : maximumLOD;
    activeSubShader = -1;
    for (int32_t& path : pathSubShader)
        path = -1;
    for (size_t index = 0; index < subShaders.size(); ++index) {
        const SubShader& subShader = *subShaders[index];
        if (subShader.lod > limit)
            continue;
        if (activeSubShader == -1)
            activeSubShader = static_cast<int32_t>(index);
        for (int32_t path = 0; path < kPathCount; ++path)
            if (pathSubShader[path] == -1 && (subShader.lightModeFlags & (1 << path)) != 0)
                pathSubShader[path] = static_cast<int32_t>(index);
    }
    // A path is dropped when a lower-numbered path is served by an earlier sub-shader. With path 0
    // at sub-shader 0 and path 2 at sub-shader 1, path 2 becomes -1; if both were at sub-shader 0,
    // both would stay.
    for (int32_t path : kHideablePaths) {
        if (pathSubShader[path] == -1)
            continue;
        for (int32_t lower = 0; lower < path; ++lower)
            if (pathSubShader[lower] != -1 && pathSubShader[lower] < pathSubShader[path]) {
                pathSubShader[path] = -1;
                break;
            }
    }
    // When the limit excludes every sub-shader, the first is still used as active. An empty list
    // also ends with 0, so callers must check for that before fetching the active sub-shader.
    if (activeSubShader == -1)
        activeSubShader = 0;
}

void RuntimeShader::ReadShaderTags() {
    // The defaults are set first because ParseRenderQueue writes nothing on failure: an unknown
    // queue name is reported and leaves 2000 in place.
    renderQueue = kDefaultQueue;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const SubShader& active = GetActiveSubShader();
    const int32_t queueTag = FindShaderTag(active.tags, "QUEUE");
    if (queueTag != -1 && !ParseRenderQueue(GetShaderTagName(queueTag), renderQueue))
        ReportError(0, (std::string("Undefined Queue: '") + GetShaderTagName(queueTag) + "'").c_str());
    ignoreProjector = FindShaderTag(active.tags, "IGNOREPROJECTOR") == GetShaderTagID("true");
}

// The order matters: path choice reads the sub-shaders' flags, and the tags are read from the
// sub-shader that choice made active.
void RuntimeShader::PostLoad() {
    for (const std::unique_ptr<SubShader>& subShader : subShaders)
        subShader->ComputeFlags();
    ChoosePaths();
    ReadShaderTags();
}

int32_t RuntimeShader::GetTag(int32_t tagName, bool activeOnly) const {
    if (subShaders.empty())
        return -1;
    if (activeOnly) {
        const auto found = GetActiveSubShader().tags.find(tagName);
        return found != GetActiveSubShader().tags.end() ? found->second : -1;
    }
    // This search ignores the LOD limit, so the value may come from a sub-shader that is not in
    // use.
    for (const std::unique_ptr<SubShader>& subShader : subShaders) {
        const auto found = subShader->tags.find(tagName);
        if (found != subShader->tags.end())
            return found->second;
    }
    return -1;
}

int32_t RuntimeShader::GetRenderQueue(int32_t subShader) const {
    // An index of -1, as stored for an unserved path, gets the shader's own queue.
    if (subShader < 0 || static_cast<size_t>(subShader) >= subShaders.size())
        return renderQueue;
    const int32_t queue = GetSubShader(subShader).queue;
    return queue != -1 ? queue : renderQueue;
}

const std::string* RuntimeShader::GetDependency(const std::string& name) const {
    for (const auto& [dependency, shaderName] : dependencies)
        if (dependency == name)
            return &shaderName;
    return nullptr;
}

PropertySheet* RuntimeShader::CreatePropertySheet() const {
    return m_DefaultProperties != nullptr ? new PropertySheet(*m_DefaultProperties) : new PropertySheet();
}

void RuntimeShader::ReleaseGpuResources() {
    for (const std::unique_ptr<SubShader>& subShader : subShaders)
        subShader->ReleaseGpuResources();
}

void RuntimeShader::MergeFallback(ShaderDependencyList& shaders, bool searchListOnly) {
    if (fallbackName.empty())
        return;
    const Shader* fallback =
        ScriptMapper::FindShaderForDependency(fallbackName.c_str(), shaders, searchListOnly);
    // A fallback still being built (a cycle) has no run-time form yet and counts as not found.
    const RuntimeShader* fallbackForm = fallback != nullptr ? fallback->GetRuntimeShader() : nullptr;
    // A shader that names itself as fallback is also treated as not found, so it never appends to
    // the list it is walking.
    if (fallbackForm == nullptr || fallbackForm == this) {
        PrintfConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                      fallbackName.c_str());
        return;
    }
    subShaders.reserve(subShaders.size() + fallbackForm->subShaders.size());
    // Copies go after the shader's own entries, so at equal eligibility the own ones win in
    // ChoosePaths. Two own and three fallback sub-shaders put the copies at 2 to 4.
    for (const std::unique_ptr<SubShader>& subShader : fallbackForm->subShaders)
        subShaders.push_back(SubShader::CreateCopy(*subShader));
}

void RuntimeShader::ResolveDependencies(ShaderDependencyList& shaders, bool searchListOnly) {
    for (const auto& [dependency, shaderName] : dependencies)
        if (ScriptMapper::FindShaderForDependency(shaderName.c_str(), shaders, searchListOnly) == nullptr)
            PrintfConsole("Shader '%s': dependency '%s' shader '%s' not found\n",
                          GetCurrentShaderName().c_str(), dependency.c_str(), shaderName.c_str());
    // Going backwards, an erase shifts only entries already checked: removing 1 of 0 to 2 moves
    // the old 2 to position 1, and 0 is tested next.
    for (size_t index = subShaders.size(); index-- > 0;)
        if (!IsSubShaderSupported(*subShaders[index], m_DefaultProperties))
            subShaders.erase(subShaders.begin() + static_cast<std::ptrdiff_t>(index));
    // Runs after the removal so that only the sub-shaders that remain add names to
    // usedFloatProperties.
    for (const std::unique_ptr<SubShader>& subShader : subShaders) {
        subShader->PrepareChannels(m_DefaultProperties);
        for (Pass* pass : subShader->passes)
            pass->GetState().CollectStateProperties(m_DefaultProperties, usedFloatProperties);
    }
}

void RuntimeShader::PrepareDeviceStates(int32_t floatPropertiesHash, const PropertySheet* sheet) {
    for (const std::unique_ptr<SubShader>& subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->GetState().PrepareDeviceStates(floatPropertiesHash, sheet);
}

} // namespace ShaderLang
