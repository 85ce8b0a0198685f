/*
 * Keeps a material's saved properties and turns them into the property sheet that shader passes
 * read. The saved maps are what gets stored; the sheet is derived from them and the shader by
 * BuildPropertySheet. Setters update an existing saved entry and the sheet, then OnPropertyChanged
 * refreshes the hashes that depend on that property. SetPass and the shadow variants apply a pass
 * with the sheet while the material's keywords are added to the global set. When the material's
 * shader cannot be resolved, GetShader supplies the error shader instead.
 */
#include "Runtime/Shaders/Material.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertyHash.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Material, Material::kClassID, NamedObject::kClassID)

namespace {

using ShaderLang::Pass;
using ShaderLang::PropertySheet;
using ShaderLang::RuntimeShader;

constexpr uint32_t kEngineHideFlags = 13;
// The awake mode of materials the engine makes for itself rather than loads.
constexpr int32_t kCreatedAwakeMode = 4;
constexpr int32_t kMaterialTypeVersion = 3;
constexpr int32_t kSavedPropertiesTypeVersion = 2;
// The scale and offset nodes are described as one line of values.
constexpr uint32_t kVectorLineMetaFlags = 0x200000;
// A render queue of the run-time form when there is none.
constexpr int32_t kGeometryQueue = 2000;

// Instance IDs rather than pointers, 0 for none: a material destroyed in the meantime resolves to
// null and is made again.
int32_t g_DefaultMaterial = 0;
int32_t g_ErrorMaterial = 0;

// The material's keywords join the global set while one of its passes is applied.
class ScopedMaterialKeywords {
public:
    // Has to be a named local that lives until the pass is applied; a temporary would restore the
    // global set at once.
    explicit ScopedMaterialKeywords(ShaderKeywordSet keywords) : m_Saved(GetGlobalKeywordSet()) {
        SetGlobalKeywordSet(m_Saved | keywords);
    }
    // Puts back the whole saved set instead of removing the material's bits, so a keyword that was
    // already enabled globally stays enabled.
    ~ScopedMaterialKeywords() { SetGlobalKeywordSet(m_Saved); }
    ScopedMaterialKeywords(const ScopedMaterialKeywords&) = delete;
    ScopedMaterialKeywords& operator=(const ScopedMaterialKeywords&) = delete;

private:
    ShaderKeywordSet m_Saved;
};

// A stored property name: its text, interned on read.
struct FastPropertyNameField {
    static const char* GetTypeString() { return "FastPropertyName"; }
    EngineString name;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(name, "name");
    }
};

// One map entry in stored form. The type strings make a vector of these appear as a map of pairs
// in the stored layout.
template <class Value>
struct NamedEntry {
    static const char* GetTypeString() { return "pair"; }
    static const char* GetContainerTypeString() { return "map"; }
    FastPropertyNameField first;
    Value second{};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};

// The entries sorted by the bytes of their names, whatever the order of their property IDs.
template <class Value>
std::vector<NamedEntry<Value>> ToSortedEntries(const std::map<int32_t, Value>& map) {
    std::vector<NamedEntry<Value>> entries;
    entries.reserve(map.size());
    for (const auto& [id, value] : map)
        entries.push_back({{EngineString(FastPropertyName::GetName(id))}, value});
    std::sort(entries.begin(), entries.end(), [](const NamedEntry<Value>& a, const NamedEntry<Value>& b) {
        return a.first.name < b.first.name;
    });
    return entries;
}

// Clears the map; of two entries of one name the first stays.
template <class Value>
void FromEntries(const std::vector<NamedEntry<Value>>& entries, std::map<int32_t, Value>& map) {
    map.clear();
    for (const NamedEntry<Value>& entry : entries) {
        int32_t id = FastPropertyName::kNotInitialised;
        FastPropertyName::Init(id, entry.first.name.c_str());
        map.emplace(id, entry.second);
    }
}

// Compares addresses, not values: a texture property points at its scale-offset and texel-size
// vectors inside the sheet. The vector must therefore come from this same sheet by reference,
// since a copy would never match.
bool IsCompanionVector(const PropertySheet& sheet, const float* vector) {
    for (const auto& [id, texture] : sheet.GetTextures())
        if (texture.scaleOffset == vector || texture.texelSize == vector)
            return true;
    return false;
}

ColorRGBAf ToLinear(const ColorRGBAf& color) {
    return {GammaToLinearComponent(color.r), GammaToLinearComponent(color.g), GammaToLinearComponent(color.b),
            color.a};
}

ColorRGBAf ToGamma(const ColorRGBAf& color) {
    return {LinearToGammaComponent(color.r), LinearToGammaComponent(color.g), LinearToGammaComponent(color.b),
            color.a};
}

// The names must be in ascending order, or the binary search can miss one that is there.
bool ContainsSorted(const std::vector<int32_t>& names, int32_t name) {
    return std::binary_search(names.begin(), names.end(), name);
}

// The saved properties in their stored form: three lists keyed by name text.
struct StoredProperties {
    static const char* GetTypeString() { return "OrvexPropertySheet"; }
    std::vector<NamedEntry<Material::OrvexTexEnv>> texEnvs;
    std::vector<NamedEntry<float>> floats;
    std::vector<NamedEntry<ColorRGBAf>> colors;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.SetVersion(kSavedPropertiesTypeVersion);
        transfer.Transfer(texEnvs, "m_TexEnvs");
        transfer.Transfer(floats, "m_Floats");
        transfer.Transfer(colors, "m_Colors");
    }
};

} // namespace

template <class TransferFunction>
void Material::OrvexTexEnv::Transfer(TransferFunction& transfer) {
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale", kVectorLineMetaFlags);
    transfer.Transfer(m_Offset, "m_Offset", kVectorLineMetaFlags);
}

Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material() {
    DropPropertySheet();
    ReleaseCachedPassState();
}

void Material::ReleaseSheet() {
    if (m_Sheet == nullptr)
        return;
    // Another holder of the sheet must not reach this material through it.
    m_Sheet->SetOwner(nullptr);
    m_Sheet->Release();
    m_Sheet = nullptr;
}

// Besides releasing the sheet, this marks the cached pass state as outdated, so the next SetPass
// discards it.
void Material::DropPropertySheet() {
    ReleaseSheet();
    m_PropertiesChanged = true;
}

// Makes a material with reset fields and runs its load step. No shader has been assigned at this
// point, so a sheet built here comes from the error shader; callers that assign a shader have to
// replace it.
Material* Material::NewMaterial(int32_t awakeMode, MemLabelId label) {
    auto* material = static_cast<Material*>(Object::Produce(kClassID, 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    material->Reset();
    material->OnLoaded(awakeMode);
    return material;
}

Material* Material::CreateMaterial(Shader& shader, uint32_t hideFlags) {
    Material* material = NewMaterial(kCreatedAwakeMode, kMemShader);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = PPtr<Shader>(shader.GetInstanceID());
    // The sheet from NewMaterial was made before m_Shader was assigned, so it is built again for
    // the right shader.
    material->BuildPropertySheet();
    return material;
}

// The new sheet is built from the shader and the saved properties. Values that exist only on the
// source's sheet, such as matrices, do not come along.
Material* Material::CreateCopy(const Material& source, uint32_t hideFlags) {
    Material* material = NewMaterial(kCreatedAwakeMode, kMemShader);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties = source.m_SavedProperties;
    material->BuildPropertySheet();
    return material;
}

Material* Material::GetDefaultMaterial() {
    if (Material* material = PPtr<Material>::Resolve(g_DefaultMaterial))
        return material;
    Shader* shader = Shader::Find("Diffuse");
    // If neither shader is available, the result is null and the remembered ID becomes 0, so the
    // next call tries again.
    if (shader == nullptr)
        shader = Shader::GetErrorShader();
    Material* material = shader != nullptr ? CreateMaterial(*shader, kEngineHideFlags) : nullptr;
    g_DefaultMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Material* Material::GetErrorMaterial() {
    if (Material* material = PPtr<Material>::Resolve(g_ErrorMaterial))
        return material;
    // No shader is assigned, so GetShader resolves to the error shader whenever this material is
    // used.
    Material* material = NewMaterial(kCreatedAwakeMode, kMemShader);
    if (material != nullptr)
        material->SetHideFlags(kEngineHideFlags);
    g_ErrorMaterial = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

// Returns a blank material under the same memory label; GetInstantiatedMaterial copies the
// contents.
Material* Material::CreateInstanceCopy() {
    return NewMaterial(kCreatedAwakeMode, GetMemoryLabel());
}

// Gives a renderer its own copy of a material. The copy remembers its renderer, so calls do not
// pile up copies: the first call for renderer 42 makes one with m_OwnerRenderer 42, and passing
// that copy in again returns it unchanged. A null material stands for the default one.
Material* Material::GetInstantiatedMaterial(Material* material, int32_t rendererInstanceID) {
    if (material == nullptr)
        material = GetDefaultMaterial();
    if (material == nullptr || material->m_OwnerRenderer == rendererInstanceID)
        return material;
    Material* copy = material->CreateInstanceCopy();
    if (copy == nullptr)
        return nullptr;
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererInstanceID;
    if (material->m_Sheet != nullptr) {
        // The copy already has a sheet from NewMaterial, whose reference would be lost if the
        // pointer were simply overwritten. Duplicating the source's sheet also carries over values
        // that have no saved entry, such as matrices.
        copy->DropPropertySheet();
        copy->m_Sheet = new PropertySheet(*material->m_Sheet);
        copy->m_Sheet->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    // The bits, hashes and state key follow from the shader, keywords and sheet values copied
    // above, so they are taken over instead of computed again.
    copy->m_KeywordBits = material->m_KeywordBits;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_StateKey = material->m_StateKey;
    return copy;
}

void Material::Reset() {
    NamedObject::Reset();
    m_CustomRenderQueue = -1;
    DropPropertySheet();
    m_SavedProperties = SavedProperties();
    // With neither shader available there is nothing to build from, and m_Sheet stays null until
    // EnsureSheet tries again.
    if (PPtr<Shader>::Resolve(m_Shader.GetInstanceID()) != nullptr || Shader::GetErrorShader() != nullptr) {
        UpdateKeywordBits();
        BuildPropertySheet();
    }
}

void Material::OnLoaded(int32_t awakeMode) {
    NamedObject::OnLoaded(awakeMode);
    // The keyword bits come first, because BuildPropertySheet ends by computing the shadow hashes
    // from them.
    UpdateKeywordBits();
    DropPropertySheet();
    BuildPropertySheet();
}

uint32_t Material::GetRuntimeMemorySize() const {
    const uint32_t sheetSize = m_Sheet != nullptr ? static_cast<uint32_t>(m_Sheet->GetMemorySize()) : 0;
    return NamedObject::GetRuntimeMemorySize() + sheetSize;
}

// Walks the fields in their one stored order for reading, writing and the type tree. The saved
// properties come in as a separate object because the maps are keyed by run-time IDs, while the
// stored form uses name text.
template <class TransferFunction, class Stored>
void Material::TransferFields(TransferFunction& transfer, Stored& stored) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(stored, "m_SavedProperties");
}

void Material::TransferWrite(BinaryTransferWriter& transfer) {
    const Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID());
    // Building a sheet merges the shader's defaults into the saved maps. Without a sheet this is
    // done here, so that properties the material never set are stored too. Values already present
    // are kept.
    if (m_Sheet == nullptr && shader != nullptr)
        AddShaderDefaults(*shader);
    StoredProperties stored{ToSortedEntries(m_SavedProperties.texEnvs),
                            ToSortedEntries(m_SavedProperties.floats),
                            ToSortedEntries(m_SavedProperties.colors)};
    TransferFields(transfer, stored);
}

void Material::TransferRead(BinaryTransferReader& transfer) {
    StoredProperties stored;
    TransferFields(transfer, stored);
    // Only the saved maps are replaced here. The sheet still holds the earlier values until
    // OnLoaded rebuilds it.
    FromEntries(stored.texEnvs, m_SavedProperties.texEnvs);
    FromEntries(stored.floats, m_SavedProperties.floats);
    FromEntries(stored.colors, m_SavedProperties.colors);
}

void Material::TransferRemap(RemapPPtrTransfer& transfer) {
    transfer.Transfer(m_Shader, "m_Shader");
    // In the saved properties only the texture environments hold references; floats and colours
    // are plain numbers.
    for (auto& [id, environment] : m_SavedProperties.texEnvs)
        transfer.Transfer(environment.m_Texture, "m_Texture");
}

void Material::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    transfer.SetVersion(kMaterialTypeVersion);
    // One blank entry in each list gives the type description an element to walk through.
    StoredProperties stored{{NamedEntry<OrvexTexEnv>()}, {NamedEntry<float>()}, {NamedEntry<ColorRGBAf>()}};
    TransferFields(transfer, stored);
    TransferDerivedTypeTree(transfer);
    transfer.EndField();
}

// Falls back to the error shader, so the result says nothing about whether the material's own
// shader exists. Code that needs to know resolves m_Shader directly, as GetTag, SetTexture and
// UpdateStateHashes do.
Shader* Material::GetShader() const {
    if (Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID()))
        return shader;
    return Shader::GetErrorShader();
}

void Material::SetShader(Shader* shader) {
    if (shader == nullptr) {
        m_Shader = PPtr<Shader>();
        return;
    }
    m_Shader = PPtr<Shader>(shader->GetInstanceID());
    // Saved values survive a change of shader. Those the new shader lacks stay in the maps without
    // reaching the sheet, and take effect again if a shader that has them is set later.
    BuildPropertySheet();
    ReleaseCachedPassState();
}

void Material::SetShaderKeywords(const std::vector<EngineString>& keywords) {
    m_ShaderKeywords = keywords;
    // The bits must be current before the hashes, which are computed from them.
    UpdateKeywordBits();
    UpdateStateHashes();
}

int32_t Material::GetRenderQueue() const {
    // Zero and above override the shader's queue. Reset sets -1, which defers to the shader, or to
    // 2000 when there is no run-time form.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShader();
    const RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    return form != nullptr ? form->renderQueue : kGeometryQueue;
}

EngineString Material::GetTag(const char* tag, bool searchAllSubShaders, const char* defaultValue) const {
    // Only the material's own shader is asked, so a missing shader yields the default value and
    // not a tag of the error shader.
    const Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID());
    const RuntimeShader* form = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    const int32_t value =
        form != nullptr ? form->GetTag(ShaderLang::GetShaderTagID(tag), !searchAllSubShaders) : -1;
    return EngineString(value != -1 ? ShaderLang::GetShaderTagName(value) : defaultValue);
}

int32_t Material::GetPassCount() const {
    const Shader* shader = GetShader();
    return shader != nullptr ? shader->GetPassCount() : 0;
}

const VertexChannelBindings* Material::SetPass(int32_t pass, int32_t subShader) {
    // Declared first so that the keywords stay joined until ApplyPass has returned, and are taken
    // out again on the early return as well.
    ScopedMaterialKeywords keywords(m_KeywordBits);
    Shader* shader = GetShader();
    if (m_Sheet == nullptr)
        BuildPropertySheet();
    // A setter or a dropped sheet since the last pass means the cached state may reflect old
    // values, so it goes before the pass is applied.
    if (m_PropertiesChanged)
        ReleaseCachedPassState();
    if (EnsureSheet() == nullptr || shader == nullptr)
        return nullptr;
    return shader->ApplyPass(subShader, pass, m_StateKey, m_Sheet);
}

const VertexChannelBindings* Material::SetPassWithShader(int32_t pass, Shader* shader, int32_t subShader) {
    // The comparison uses GetShader, so the error shader counts as the material's own when its
    // shader is missing. Any other shader runs with this material's sheet and state key.
    if (shader == GetShader())
        return SetPass(pass, subShader);
    ScopedMaterialKeywords keywords(m_KeywordBits);
    if (EnsureSheet() == nullptr || shader == nullptr)
        return nullptr;
    return shader->ApplyPass(subShader, pass, m_StateKey, m_Sheet);
}

const VertexChannelBindings* Material::SetShadowCasterPass(Shader* shader, int32_t subShader) {
    ScopedMaterialKeywords keywords(m_KeywordBits);
    // Both sides are null when the caller passes null and the material's shader is missing.
    // GetShader then supplies the error shader, so its caster pass can still be used.
    if (shader == PPtr<Shader>::Resolve(m_Shader.GetInstanceID()))
        shader = GetShader();
    Pass* pass = shader != nullptr ? shader->GetShadowCasterPass(subShader) : nullptr;
    if (EnsureSheet() == nullptr || pass == nullptr)
        return nullptr;
    return pass->ApplyPass(static_cast<int32_t>(m_StateKey), m_Sheet, shader);
}

// Follows the same steps as SetShadowCasterPass, including the fallback to the error shader, with
// the collector pass. A shader without such a pass gives null.
const VertexChannelBindings* Material::SetShadowCollectorPass(Shader* shader, int32_t subShader) {
    ScopedMaterialKeywords keywords(m_KeywordBits);
    if (shader == PPtr<Shader>::Resolve(m_Shader.GetInstanceID()))
        shader = GetShader();
    Pass* pass = shader != nullptr ? shader->GetShadowCollectorPass(subShader) : nullptr;
    if (EnsureSheet() == nullptr || pass == nullptr)
        return nullptr;
    return pass->ApplyPass(static_cast<int32_t>(m_StateKey), m_Sheet, shader);
}

// Builds the sheet on demand and can still return null, when neither the material's shader nor the
// error shader has a run-time form. Callers have to check for that. Each later call tries to build
// again; only the report is limited.
PropertySheet* Material::EnsureSheet() {
    if (m_Sheet == nullptr)
        BuildPropertySheet();
    // Said once per material, not on every read of every frame.
    if (m_Sheet == nullptr && !m_ReportedNoSheet) {
        m_ReportedNoSheet = true;
        ReportError(0, "Material has no shader with a run-time form to hold its properties.",
                    GetInstanceID());
    }
    return m_Sheet;
}

// Reads m_Sheet without building it, so call EnsureSheet first; with no sheet the answer is false
// and no conversion takes place.
bool Material::ConvertsColor(int32_t name) const {
    return m_Sheet != nullptr && m_Sheet->IsColorProperty(name) && IsLinearColorSpace();
}

void Material::SetFloat(int32_t name, float value) {
    // The sheet comes first because building it adds the shader's properties to the saved maps,
    // where the lookup below can then find them. A name with no saved entry is handed only to the
    // sheet and does not outlast it.
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (auto saved = m_SavedProperties.floats.find(name); saved != m_SavedProperties.floats.end())
        saved->second = value;
    if (sheet != nullptr)
        sheet->SetFloat(name, value);
    // Comes after the sheet is written, since the hashes are computed from the sheet's values.
    OnPropertyChanged(name);
}

float Material::GetFloat(int32_t name) {
    const PropertySheet* sheet = EnsureSheet();
    int32_t source = 0;
    return sheet != nullptr ? *sheet->GetFloat(name, source) : 0.0f;
}

void Material::SetColor(int32_t name, const ColorRGBAf& color) {
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (auto saved = m_SavedProperties.colors.find(name); saved != m_SavedProperties.colors.end())
        saved->second = color;
    if (sheet != nullptr) {
        // The saved entry keeps the colour as given, and only the sheet gets linear values: with
        // linear rendering, 0.5 is saved as 0.5 and put on the sheet as about 0.214. Saving the
        // converted value would convert it a second time when FillPropertySheet runs.
        const ColorRGBAf value = ConvertsColor(name) ? ToLinear(color) : color;
        sheet->SetVectorXYZW(name, value.r, value.g, value.b, value.a);
    }
    OnPropertyChanged(name);
}

ColorRGBAf Material::GetColor(int32_t name) {
    const PropertySheet* sheet = EnsureSheet();
    if (sheet == nullptr)
        return ColorRGBAf();
    int32_t source = 0;
    const float* value = sheet->GetVector(name, source);
    const ColorRGBAf color(value[0], value[1], value[2], value[3]);
    // Undoes the conversion made by SetColor, so a sheet value of 0.214 reads back as about 0.5.
    // The round trip through two power curves can differ slightly from the value that was set.
    return ConvertsColor(name) ? ToGamma(color) : color;
}

void Material::SetColorComponent(int32_t name, int32_t component, float value) {
    if (component < 0 || component > 3)
        return;
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    // Relies on r, g, b and a lying side by side in ColorRGBAf; the range check above keeps the
    // index within those four.
    if (auto saved = m_SavedProperties.colors.find(name); saved != m_SavedProperties.colors.end())
        (&saved->second.r)[component] = value;
    if (sheet != nullptr)
        sheet->SetVectorComponent(name, component,
                                  ConvertsColor(name) ? GammaToLinearComponent(value) : value);
    OnPropertyChanged(name);
}

// Matrices have no place in the saved properties. The value lives on the sheet alone, is not
// stored, and is lost when the sheet is rebuilt, for example by SetShader.
void Material::SetMatrix(int32_t name, const float values[16]) {
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (sheet != nullptr)
        sheet->SetFloatArray(name, 16, values);
    OnPropertyChanged(name);
}

void Material::SetTexture(int32_t name, Texture* texture) {
    PropertySheet* sheet = EnsureSheet();
    // The saved reference changes even when the shader cannot be resolved, so the texture is there
    // once the shader is. The sheet is written only for the material's own shader, never for the
    // error shader standing in.
    if (auto saved = m_SavedProperties.texEnvs.find(name); saved != m_SavedProperties.texEnvs.end())
        saved->second.m_Texture = PPtr<Texture>(texture != nullptr ? texture->GetInstanceID() : 0);
    const Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID());
    if (sheet != nullptr && shader != nullptr && shader->GetRuntimeShader() != nullptr) {
        m_PropertiesChanged = true;
        sheet->SetTexture(name, texture);
    }
    OnPropertyChanged(name);
}

Texture* Material::GetTexture(int32_t name) {
    // Called for its side effect: building the sheet adds the shader's texture properties to the
    // saved map. The answer comes from that map, and null can mean an unknown name as well as a
    // property without a texture.
    EnsureSheet();
    const auto saved = m_SavedProperties.texEnvs.find(name);
    if (saved == m_SavedProperties.texEnvs.end())
        return nullptr;
    return PPtr<Texture>::Resolve(saved->second.m_Texture.GetInstanceID());
}

// Updates the offset only; the saved scale and texture reference stay as they are.
void Material::SetTextureOffset(int32_t name, float x, float y) {
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (auto saved = m_SavedProperties.texEnvs.find(name); saved != m_SavedProperties.texEnvs.end())
        saved->second.m_Offset = {x, y};
    if (sheet != nullptr)
        sheet->SetTextureOffset(name, x, y);
    OnPropertyChanged(name);
}

void Material::SetTextureScale(int32_t name, float x, float y) {
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (auto saved = m_SavedProperties.texEnvs.find(name); saved != m_SavedProperties.texEnvs.end())
        saved->second.m_Scale = {x, y};
    if (sheet != nullptr)
        sheet->SetTextureScale(name, x, y);
    OnPropertyChanged(name);
}

void Material::SetTextureScaleOffsetComponent(int32_t name, int32_t component, float value) {
    if (component < 0 || component > 3)
        return;
    PropertySheet* sheet = EnsureSheet();
    m_PropertiesChanged = true;
    if (auto saved = m_SavedProperties.texEnvs.find(name); saved != m_SavedProperties.texEnvs.end()) {
        // Components 0 and 1 are the scale's x and y, 2 and 3 the offset's. For component 3, 3 < 2
        // fails and picks m_Offset, and 3 % 2 = 1 picks y.
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? pair.x : pair.y) = value;
    }
    if (sheet != nullptr)
        sheet->SetTextureScaleOffsetComponent(name, component, value);
    OnPropertyChanged(name);
}

bool Material::HasProperty(int32_t name) {
    const PropertySheet* sheet = EnsureSheet();
    return sheet != nullptr && sheet->HasProperty(name);
}

// Takes over the values of the other material but keeps this one's shader, keywords and render
// queue.
void Material::CopyPropertiesFromMaterial(Material& other) {
    m_SavedProperties = other.m_SavedProperties;
    DropPropertySheet();
    // Copying the sheet brings along values with no saved entry. If the other material cannot
    // provide one, m_Sheet stays null and EnsureSheet later builds it from the copied maps.
    if (const PropertySheet* source = other.EnsureSheet()) {
        m_Sheet = new PropertySheet(*source);
        m_Sheet->SetOwner(this);
    }
    m_PropertiesChanged = true;
    UpdateStateHashes();
}

void Material::BuildPropertySheet() {
    // Released before the shader is checked, so on the early return m_Sheet is null and not a
    // sheet made for another shader.
    ReleaseSheet();
    const Shader* shader = GetShader();
    if (shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    m_Sheet = shader->MakeProperties();
    m_Sheet->SetOwner(this);
    // The order matters: defaults complete the saved maps, FillPropertySheet copies the maps onto
    // the sheet, and the hashes are then computed from the finished sheet.
    AddShaderDefaults(*shader);
    FillPropertySheet();
    UpdateStateHashes();
}

// Adds a saved entry for each default the material does not have yet. Because emplace leaves
// existing entries alone, the material's own values win. Returns whether anything was added.
bool Material::AddShaderDefaults(const Shader& shader) {
    const RuntimeShader* form = shader.GetRuntimeShader();
    const PropertySheet* defaults = form != nullptr ? form->GetDefaultProperties() : nullptr;
    if (defaults == nullptr)
        return false;
    bool added = false;
    for (const auto& [id, value] : defaults->GetFloats())
        added |= m_SavedProperties.floats.emplace(id, value).second;
    // The vectors a texture property uses for placement and texel size are left out, since they
    // are not colours. The loop must bind by reference, because IsCompanionVector compares the
    // addresses of the sheet's own data.
    for (const auto& [id, value] : defaults->GetVectors())
        if (!IsCompanionVector(*defaults, value.data()))
            added |= m_SavedProperties.colors.emplace(id, ColorRGBAf(value[0], value[1], value[2], value[3]))
                         .second;
    for (const auto& [id, texture] : defaults->GetTextures()) {
        // Elements 0 and 5 of the texture matrix are the x and y scale, 12 and 13 the offset. The
        // new entry holds no texture reference.
        const float* matrix = texture.texEnv->GetMatrix().m_Data;
        OrvexTexEnv environment;
        environment.m_Scale = {matrix[0], matrix[5]};
        environment.m_Offset = {matrix[12], matrix[13]};
        added |= m_SavedProperties.texEnvs.emplace(id, environment).second;
    }
    return added;
}

// Writes only properties that the sheet already has, so values left from an earlier shader do not
// add new ones. Needs a sheet, which BuildPropertySheet has just made.
void Material::FillPropertySheet() {
    for (const auto& [id, value] : m_SavedProperties.floats)
        if (m_Sheet->HasFloat(id))
            m_Sheet->SetFloat(id, value);
    for (const auto& [id, color] : m_SavedProperties.colors)
        if (m_Sheet->GetVectors().count(id) != 0) {
            // Saved colours are in gamma space, so they need the same conversion here as in
            // SetColor.
            const ColorRGBAf value = ConvertsColor(id) ? ToLinear(color) : color;
            m_Sheet->SetVectorXYZW(id, value.r, value.g, value.b, value.a);
        }
    for (const auto& [id, environment] : m_SavedProperties.texEnvs)
        if (m_Sheet->FindTextureProperty(id) != nullptr)
            m_Sheet->SetTextureWithPlacement(
                id, PPtr<Texture>::Resolve(environment.m_Texture.GetInstanceID()), environment.m_Scale.x,
                environment.m_Scale.y, environment.m_Offset.x, environment.m_Offset.y);
}

// Rebuilt from the whole list, so a keyword that was removed loses its bit. The hashes are not
// refreshed here; callers do that afterwards.
void Material::UpdateKeywordBits() {
    m_KeywordBits = 0;
    for (const EngineString& keyword : m_ShaderKeywords)
        m_KeywordBits |= ShaderKeywords::Bit(ShaderKeywords::Create(keyword.c_str()));
}

void Material::UpdateStateHashes() {
    // Cleared first, so a material without its own shader or without a sheet ends up with zeros
    // and not with values from an earlier shader.
    m_ShadowCollectorHash = 0;
    m_ShadowCasterHash = 0;
    m_StateKey = 0;
    Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID());
    if (shader == nullptr || m_Sheet == nullptr)
        return;
    if (Pass* pass = shader->GetShaderShadowCasterPass())
        m_ShadowCasterHash = pass->ComputeParameterHash(m_KeywordBits, m_Sheet);
    if (Pass* pass = shader->GetShaderShadowCollectorPass())
        m_ShadowCollectorHash = pass->ComputeParameterHash(m_KeywordBits, m_Sheet);
    if (RuntimeShader* form = shader->GetRuntimeShader()) {
        // The key covers only the float properties the run-time form uses. Device states are
        // prepared under the same key that SetPass later hands to ApplyPass, so the two must
        // change together.
        m_StateKey = ShaderLang::ComputeFloatPropertiesHash(form->usedFloatProperties, m_Sheet);
        form->PrepareDeviceStates(static_cast<int32_t>(m_StateKey), m_Sheet);
    }
}

// Recomputes only what depends on the changed property: a shadow hash if that pass reads it, the
// state key if it is one of the used floats. Changing a property that none of them uses costs just
// the lookups.
void Material::OnPropertyChanged(int32_t name) {
    Shader* shader = PPtr<Shader>::Resolve(m_Shader.GetInstanceID());
    if (shader == nullptr || m_Sheet == nullptr)
        return;
    if (Pass* pass = shader->GetShaderShadowCasterPass();
        pass != nullptr && ContainsSorted(pass->GetReadProperties().names, name))
        m_ShadowCasterHash = pass->ComputeParameterHash(m_KeywordBits, m_Sheet);
    if (Pass* pass = shader->GetShaderShadowCollectorPass();
        pass != nullptr && ContainsSorted(pass->GetReadProperties().names, name))
        m_ShadowCollectorHash = pass->ComputeParameterHash(m_KeywordBits, m_Sheet);
    RuntimeShader* form = shader->GetRuntimeShader();
    // Searched linearly, so unlike the read properties of a pass this list needs no sorted order.
    if (form != nullptr && std::find(form->usedFloatProperties.begin(), form->usedFloatProperties.end(),
                                     name) != form->usedFloatProperties.end()) {
        m_StateKey = ShaderLang::ComputeFloatPropertiesHash(form->usedFloatProperties, m_Sheet);
        form->PrepareDeviceStates(static_cast<int32_t>(m_StateKey), m_Sheet);
    }
}

} // namespace Orvex
