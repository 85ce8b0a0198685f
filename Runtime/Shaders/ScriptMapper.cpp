/*
 * Keeps registered shaders in two maps, instance ID to name and name to instance ID, and finds
 * shaders through them. The first map is the master: reading, remapping and adding go through a
 * flat list of pairs that AssignEntries turns back into both maps. Lookups go from name to
 * instance ID to a resolved object, with a second try under the current name of a legacy one. The
 * dependency lookup chooses between a shader's own list and the global search, and puts back the
 * language's current shader name afterwards.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ScriptMapper, ScriptMapper::kClassID, GlobalGameManager::kClassID)

namespace {

// A mask of 8 + 4 + 1; a shader is internal only with all three bits set. Flags 61 match (61 & 13
// is 13), flags 12 do not.
constexpr uint32_t kInternalHideFlags = 13;

struct LegacyName {
    const char* old;
    const char* current;
};

// Searched in this order, compared exactly; the leading blanks belong to the old names.
constexpr LegacyName kLegacyNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

bool MatchesRequest(Shader& shader, const char* requested, const char* legacyCurrent) {
    shader.ParseIfNeeded();
    const std::string& name = shader.GetShaderName();
    return name == requested || (legacyCurrent != nullptr && name == legacyCurrent);
}

Shader* FindInDependencies(const char* name, const ShaderLang::ShaderDependencyList& dependencies) {
    const char* legacyCurrent = ScriptMapper::FindLegacyShaderName(name);
    // Each entry is tested against both names, so list order decides: for " Glossy", a "Specular"
    // entry ahead of a " Glossy" one is returned. FindShader differs, as it tries the exact name
    // over the whole table first.
    for (const PPtr<Shader>& reference : dependencies)
        if (Shader* shader = PPtr<Shader>::Resolve(reference.GetInstanceID());
            shader != nullptr && MatchesRequest(*shader, name, legacyCurrent))
            return shader;
    return nullptr;
}

} // namespace

ScriptMapper::NameToObjectMap ScriptMapper::CopyEntries() const {
    NameToObjectMap entries;
    entries.m_ObjectToName.reserve(m_ObjectToName.size());
    for (const auto& [instanceID, name] : m_ObjectToName)
        entries.m_ObjectToName.push_back({PPtr<Shader>(instanceID), name});
    return entries;
}

void ScriptMapper::AssignEntries(const NameToObjectMap& entries) {
    // emplace keeps the first pair of an ID: (7, "A") followed by (7, "B") leaves "A".
    m_ObjectToName.clear();
    for (const ShaderEntry& entry : entries.m_ObjectToName)
        m_ObjectToName.emplace(entry.first.GetInstanceID(), entry.second);
    // Rebuilt from the map and not from the entries, so a dropped duplicate leaves no name behind.
    // Walking the map in key order puts equal names in ascending IDs, since a multimap inserts
    // after its equals.
    m_NameToObject.clear();
    for (const auto& [instanceID, name] : m_ObjectToName)
        m_NameToObject.emplace(std::string(name.data(), name.size()), instanceID);
}

void ScriptMapper::TransferWrite(BinaryTransferWriter& transfer) {
    GlobalGameManager::Transfer(transfer);
    NameToObjectMap entries = CopyEntries();
    transfer.Transfer(entries, "m_Shaders");
}

void ScriptMapper::TransferRead(BinaryTransferReader& transfer) {
    GlobalGameManager::Transfer(transfer);
    NameToObjectMap entries;
    transfer.Transfer(entries, "m_Shaders");
    AssignEntries(entries);
}

void ScriptMapper::TransferRemap(RemapPPtrTransfer& transfer) {
    // The IDs are map keys and cannot be rewritten in place, so the transfer works on a copy. It
    // is put back only when the transfer reads references; otherwise both maps stay untouched.
    NameToObjectMap entries = CopyEntries();
    transfer.Transfer(entries, "m_Shaders");
    if (transfer.IsReadingReferences())
        AssignEntries(entries);
}

void ScriptMapper::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    GlobalGameManager::Transfer(transfer);
    NameToObjectMap entries;
    transfer.Transfer(entries, "m_Shaders");
    transfer.EndField();
}

Shader* ScriptMapper::FindShaderByName(const char* name) const {
    Shader* result = nullptr;
    // The key is built as a std::string, so the name must not be null.
    const auto [first, last] = m_NameToObject.equal_range(name);
    for (auto entry = first; entry != last; ++entry) {
        Shader* shader = PPtr<Shader>::Resolve(entry->second);
        if (shader == nullptr)
            continue;
        // With IDs 1 internal, 2 ordinary and 3 internal the result goes from 1 to 2 and stays
        // there; of two ordinary ones the higher ID wins.
        if (result == nullptr || (shader->GetHideFlags() & kInternalHideFlags) != kInternalHideFlags)
            result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const char* name) const {
    if (Shader* shader = FindShaderByName(name))
        return shader;
    // One step only: the replacement is not looked up as a legacy name again.
    const char* current = FindLegacyShaderName(name);
    return current != nullptr ? FindShaderByName(current) : nullptr;
}

void ScriptMapper::AddShader(const Shader& shader, const char* name) {
    NameToObjectMap entries = CopyEntries();
    // AssignEntries keeps the first pair of an ID, so without this removal the new name would be
    // lost. Other shaders registered under the same name stay.
    std::erase_if(entries.m_ObjectToName, [&shader](const ShaderEntry& entry) {
        return entry.first.GetInstanceID() == shader.GetInstanceID();
    });
    entries.m_ObjectToName.push_back({PPtr<Shader>(shader.GetInstanceID()), EngineString(name)});
    AssignEntries(entries);
}

const char* ScriptMapper::FindLegacyShaderName(const char* name) {
    for (const LegacyName& legacy : kLegacyNames)
        if (std::strcmp(legacy.old, name) == 0)
            return legacy.current;
    return nullptr;
}

Shader* ScriptMapper::FindShaderForDependency(const char* name,
                                              ShaderLang::ShaderDependencyList& dependencies, bool baked) {
    // The search can load a shader, and Shader::OnLoaded parses without restoring the name. A
    // caller in the middle of its own parse still needs it, as Shader::Parse reads the name after
    // the build.
    const std::string currentName = ShaderLang::GetCurrentShaderName();
    Shader* shader = baked ? FindInDependencies(name, dependencies) : Shader::Find(name);
    ShaderLang::SetCurrentShaderName(currentName);
    if (shader == nullptr)
        return nullptr;
    shader->ParseIfNeeded();
    // Keeps a shader asked for twice from being listed twice; a baked list is not extended.
    if (!baked && std::none_of(dependencies.begin(), dependencies.end(), [&](const PPtr<Shader>& reference) {
            return reference.GetInstanceID() == shader->GetInstanceID();
        }))
        dependencies.emplace_back(shader->GetInstanceID());
    return shader;
}

ScriptMapper* GetScriptMapper() {
    // The cast is unchecked, so the slot must hold a ScriptMapper; null stays null.
    return static_cast<ScriptMapper*>(GetManagerPtrFromContext(kScriptMapperSlot));
}

} // namespace Orvex
