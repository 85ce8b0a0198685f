/*
 * Parses shader source into a run-time form, decides which form a shader holds, and hands out
 * passes and dependencies from it. Loading or setting text runs Parse and then AfterParse, in that
 * order because the second finds the shadow passes in the new form; a read may just mark the
 * shader, and ParseIfNeeded then does both. Shaders that cannot be built share one error form, and
 * comparing with it tells a borrowed form from an owned one. After forms are dropped in bulk,
 * materials must release the pass state they cached.
 */
#include "Runtime/Shaders/Shader.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderParseServices.h"
#include "Runtime/Shaders/SubShader.h"

#include <cstdio>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(Shader, Shader::kClassID, TextAsset::kClassID)

namespace {

using ShaderLang::Pass;
using ShaderLang::RuntimeShader;
using ShaderLang::SubShader;

// The number the no-sub-shaders report is known by.
constexpr int32_t kNoSubShadersReportLine = 240;
// The report's text buffer holds this many characters with its terminator; longer names are cut.
constexpr size_t kNoSubShadersBufferSize = 255;

int32_t g_ErrorShader = 0;
// Outlives the error shader, whose destructor leaves it alone; CleanupErrorForm frees it.
RuntimeShader* g_ErrorForm = nullptr;
int32_t g_ClearShader = 0;
std::vector<int32_t> g_UnloadQueue;

Shader* LoadBuiltinShader(const char* name) {
    return GetModuleInterface<BuiltinShaderServices>().LoadBuiltinShader(name);
}

// The first pass of the form whose light mode is the given one, sub-shaders and passes in order.
Pass* FindPassWithLightMode(const RuntimeShader& form, const char* lightMode) {
    // Tag values are compared as IDs. The search covers inactive sub-shaders too, so the pass
    // found may lie outside the active one.
    const int32_t value = ShaderLang::GetShaderTagID(lightMode);
    for (const std::unique_ptr<SubShader>& subShader : form.subShaders)
        for (Pass* pass : subShader->passes)
            if (ShaderLang::FindShaderTag(pass->GetTags(), "LIGHTMODE") == value)
                return pass;
    return nullptr;
}

Pass* ErrorFormFirstPass() {
    if (g_ErrorForm == nullptr || g_ErrorForm->subShaders.empty())
        return nullptr;
    const SubShader& active = g_ErrorForm->GetActiveSubShader();
    return active.passes.empty() ? nullptr : active.passes.front();
}

template <class Action>
void ForEachLiveObject(int32_t classID, Action action) {
    DynamicArray<Object*> objects;
    Object::FindAllObjectsOfType(classID, &objects, false);
    for (Object* object : objects)
        action(*object);
}

void ReleaseAllMaterialPassState() {
    ForEachLiveObject(Material::kClassID,
                      [](Object& object) { static_cast<Material&>(object).ReleaseCachedPassState(); });
}

} // namespace

Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {
    if (g_ErrorForm == nullptr)
        ShaderLang::InitializeShaderLang();
    m_RuntimeShader = g_ErrorForm;
    // For an object made off the main thread this is skipped, and the shadow passes stay null
    // until a later AfterParse.
    if (mode != kCreateObjectFromNonMainThread)
        AfterParse();
}

Shader::~Shader() {
    if (m_RuntimeShader != g_ErrorForm)
        delete m_RuntimeShader;
    // Only the ID is forgotten; the form stays, as other shaders may still share it.
    if (g_ErrorShader != 0 && g_ErrorShader == GetInstanceID())
        g_ErrorShader = 0;
}

// The shadow passes may point into the old form, so they are cleared with it. The shader owns the
// replacement from here on, unless it is the error form.
void Shader::DropForm(RuntimeShader* replacement) {
    if (m_RuntimeShader != g_ErrorForm)
        delete m_RuntimeShader;
    m_RuntimeShader = replacement;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

void Shader::Parse() {
    // Cleared before the build, so a ParseIfNeeded that reaches this shader during it returns at
    // once instead of parsing again.
    m_NeedsParsing = false;
    DropForm(nullptr);
    ShaderErrors errors;
    const int32_t renderer = IsGfxDevicePresent() ? GetGfxDevice().GetRenderer() : 0;
    const EngineString& source = GetText();
    RuntimeShader* form = GetModuleInterface<ShaderParseServices>().ParseAndBuild(
        std::string_view(source.data(), source.size()), m_Dependencies, m_ShaderIsBaked, errors, renderer,
        *this);
    // Taken straight after the build, before another parse can change it, and set even when no
    // form comes back.
    m_ShaderName = ShaderLang::GetCurrentShaderName();

    // With no fixed function and only shadow passes left, the shader has nothing else to draw
    // with, so the error form's first pass goes in front. The test for empty sub-shaders must come
    // before GetActiveSubShader.
    if (!GetGfxDeviceCaps().hasFixedFunction && form != nullptr && g_ErrorForm != nullptr &&
        !form->subShaders.empty() && form->GetActiveSubShader().onlyShadowPassesLeft) {
        PrintfConsole("WARNING: Shader ");
        PrintfConsole("Unsupported: '%s' - Inserting default pass.\n", m_ShaderName.c_str());
        if (Pass* fallback = ErrorFormFirstPass())
            form->GetActiveSubShader().InsertPassAtFront(fallback);
    }
    if (form == nullptr) {
        PrintfConsole("WARNING: Shader ");
        PrintfConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        form = g_ErrorForm;
    } else if (form->subShaders.empty()) {
        PrintfConsole("ERROR: Shader ");
        PrintfConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        char message[kNoSubShadersBufferSize];
        // The fixed text takes 32 characters and 254 fit, so a name of up to 222 is kept whole;
        // one of 223 costs the last letter of ".shader".
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ShaderName.c_str());
        ReportError(kNoSubShadersReportLine, message, GetInstanceID());
        delete form;
        form = g_ErrorForm;
    }
    m_RuntimeShader = form;
}

void Shader::AfterParse() {
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    if (m_RuntimeShader == nullptr)
        return;
    // The form may be the shared error form, on which PostLoad then runs again for another shader.
    m_RuntimeShader->PostLoad();
    m_ShadowCasterPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCOLLECTOR");
}

void Shader::SetRuntimeShader(std::unique_ptr<RuntimeShader> form, const std::string& shaderName) {
    // Ownership passes to the shader here. Clearing the flag afterwards keeps a pending parse from
    // replacing this form.
    DropForm(form.release());
    m_NeedsParsing = false;
    m_ShaderName = shaderName;
    AfterParse();
}

void Shader::OnLoaded(int32_t awakeMode) {
    TextAsset::OnLoaded(awakeMode);
    // Parses whatever m_NeedsParsing says, and leaves the language's current name changed; a
    // caller that needs its own name must save it.
    Parse();
    AfterParse();
}

bool Shader::SetScript(std::string_view text) {
    TextAsset::SetScript(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse();
    AfterParse();
    return IsSupported();
}

void Shader::ParseIfNeeded() {
    if (!m_NeedsParsing)
        return;
    // An outer Parse reads the current name after its build; without the restore it would take on
    // the name of the shader parsed in between.
    const std::string currentName = ShaderLang::GetCurrentShaderName();
    Parse();
    AfterParse();
    ShaderLang::SetCurrentShaderName(currentName);
}

template <class TransferFunction>
void Shader::TransferFields(TransferFunction& transfer) {
    TextAsset::TransferFields(transfer);
    // Reading and writing both come through here, so the order of these calls is the stored
    // layout.
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}

void Shader::TransferWrite(BinaryTransferWriter& transfer) {
    // What this engine writes lists every shader it depends on.
    const bool baked = m_ShaderIsBaked;
    // TransferFields writes the member itself, so it is raised for the call and put back after. A
    // shader read back with true looks up dependencies in its stored list and not through
    // Shader::Find.
    m_ShaderIsBaked = true;
    TransferFields(transfer);
    m_ShaderIsBaked = baked;
}

void Shader::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
    // The shared form is let go without being freed. An own form stays in place until the next
    // Parse drops it.
    if (m_RuntimeShader == g_ErrorForm) {
        m_RuntimeShader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

void Shader::TransferRemap(RemapPPtrTransfer& transfer) {
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

void Shader::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

bool Shader::IsSupported() const {
    // A shader waiting for its parse has a null form, which differs from a set error form and so
    // counts as supported.
    return m_RuntimeShader != g_ErrorForm;
}

ShaderLang::PropertySheet* Shader::MakeProperties() const {
    return m_RuntimeShader != nullptr ? m_RuntimeShader->CreatePropertySheet() : nullptr;
}

const VertexChannelBindings* Shader::ApplyPass(int32_t subShader, int32_t pass, uint32_t stateKey,
                                               const ShaderLang::PropertySheet* sheet) {
    // The index is checked against all sub-shaders, not just the active one: with two of them, 0
    // and 1 pass while -1 and 2 give null.
    if (m_RuntimeShader == nullptr || subShader < 0 ||
        static_cast<size_t>(subShader) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    const std::vector<Pass*>& passes = m_RuntimeShader->GetSubShader(subShader).passes;
    if (pass < 0 || static_cast<size_t>(pass) >= passes.size())
        return nullptr;
    return passes[static_cast<size_t>(pass)]->ApplyPass(static_cast<int32_t>(stateKey), sheet, this);
}

int32_t Shader::GetActiveSubShaderIndex() const {
    return m_RuntimeShader != nullptr ? m_RuntimeShader->activeSubShader : 0;
}

int32_t Shader::GetPassCount() const {
    if (m_RuntimeShader == nullptr || m_RuntimeShader->subShaders.empty())
        return 0;
    return static_cast<int32_t>(m_RuntimeShader->GetActiveSubShader().passes.size());
}

Pass* Shader::GetShadowCasterPass(int32_t subShader) const {
    if (m_RuntimeShader == nullptr || subShader < 0 ||
        static_cast<size_t>(subShader) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    const SubShader& chosen = m_RuntimeShader->GetSubShader(subShader);
    if (!chosen.castsShadows)
        return nullptr;
    // -1 means the sub-shader has no pass of its own, and the shader-wide one used instead may
    // come from another sub-shader. An index of 2 gives passes[2].
    return chosen.shadowCasterPass != -1 ? chosen.passes[static_cast<size_t>(chosen.shadowCasterPass)]
                                         : m_ShadowCasterPass;
}

Pass* Shader::GetShadowCollectorPass(int32_t subShader) const {
    if (m_RuntimeShader == nullptr || subShader < 0 ||
        static_cast<size_t>(subShader) >= m_RuntimeShader->subShaders.size())
        return nullptr;
    const SubShader& chosen = m_RuntimeShader->GetSubShader(subShader);
    return chosen.shadowCollectorPass != -1 ? chosen.passes[static_cast<size_t>(chosen.shadowCollectorPass)]
                                            : m_ShadowCollectorPass;
}

int32_t Shader::FindSubShaderWithTagValue(int32_t tag, int32_t value) const {
    if (m_RuntimeShader == nullptr)
        return -1;
    for (size_t index = 0; index < m_RuntimeShader->subShaders.size(); ++index) {
        const ShaderLang::ShaderTagMap& tags = m_RuntimeShader->subShaders[index]->tags;
        const auto found = tags.find(tag);
        // A sub-shader without the tag is skipped, even when the value sought is 0.
        if (found != tags.end() && found->second == value)
            return static_cast<int32_t>(index);
    }
    return -1;
}

Shader* Shader::GetDependency(const std::string& key) {
    const std::string* name = m_RuntimeShader != nullptr ? m_RuntimeShader->GetDependency(key) : nullptr;
    if (name == nullptr || name->empty())
        return nullptr;
    // Unless the shader is baked, this call can append the result to m_Dependencies.
    return ScriptMapper::FindShaderForDependency(name->c_str(), m_Dependencies, m_ShaderIsBaked);
}

bool Shader::ReleaseDeviceResources() {
    // The error form is left alone, since other shaders share its resources.
    if (m_RuntimeShader != nullptr && m_RuntimeShader != g_ErrorForm)
        m_RuntimeShader->ReleaseGpuResources();
    return true;
}

Shader* Shader::Find(const char* name) {
    const ScriptMapper* mapper = GetScriptMapper();
    if (Shader* found = mapper != nullptr ? mapper->FindShader(name) : nullptr)
        return found;
    return LoadBuiltinShader(name);
}

Shader* Shader::GetErrorShader() {
    if (Shader* shader = PPtr<Shader>::Resolve(g_ErrorShader))
        return shader;
    Shader* shader = LoadBuiltinShader("Internal-ErrorShader.shader");
    // A failed load leaves the earlier error form and ID as they were.
    if (shader != nullptr)
        SetErrorShader(shader);
    return shader;
}

Shader* Shader::GetClearShader() {
    if (Shader* shader = PPtr<Shader>::Resolve(g_ClearShader))
        return shader;
    Shader* shader = LoadBuiltinShader("Internal-Clear.shader");
    g_ClearShader = shader != nullptr ? shader->GetInstanceID() : 0;
    return shader;
}

void Shader::SetErrorShader(Shader* shader) {
    // ID and form are set together. The earlier form is not freed here, and ownership tests
    // compare with the new one from now on.
    g_ErrorShader = shader != nullptr ? shader->GetInstanceID() : 0;
    g_ErrorForm = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}

RuntimeShader* Shader::GetErrorForm() {
    return g_ErrorForm;
}

const Pass* Shader::GetErrorShaderFirstPass() {
    return ErrorFormFirstPass();
}

void Shader::QueueForUnload(const Shader* shader) {
    g_UnloadQueue.push_back(shader != nullptr ? shader->GetInstanceID() : 0);
}

const std::vector<int32_t>& Shader::GetQueuedUnloads() {
    return g_UnloadQueue;
}

void Shader::UnloadQueuedShaderLang() {
    // Every camera drains the queue, mostly empty: with no form dropped no material's pass state can
    // refer to one, and the scan of every live object for materials is left out.
    if (g_UnloadQueue.empty())
        return;
    // A shader queued twice is skipped the second time, as it then holds the error form; an ID
    // that resolves to null is skipped too.
    for (int32_t instanceID : g_UnloadQueue) {
        Shader* shader = PPtr<Shader>::Resolve(instanceID);
        if (shader != nullptr && shader->m_RuntimeShader != g_ErrorForm)
            shader->DropForm(g_ErrorForm);
    }
    // Swapping with an empty vector also gives up the storage, which clear() would keep.
    std::vector<int32_t>().swap(g_UnloadQueue);
    ReleaseAllMaterialPassState();
}

void Shader::RecreateAll() {
    DynamicArray<int32_t> shaders;
    Object::FindAllObjectIDsOfType(kClassID, &shaders, false);
    // Forms are dropped before any is rebuilt, and the flag lets a shader reached early as a
    // dependency parse itself. IsSupported leaves out shaders on the error form, which is not
    // theirs to drop.
    for (int32_t instanceID : shaders)
        if (Shader* shader = PPtr<Shader>::Resolve(instanceID); shader != nullptr && shader->IsSupported()) {
            shader->DropForm(nullptr);
            shader->m_NeedsParsing = true;
        }
    ReleaseAllMaterialPassState();
    // Shaders on the error form are parsed here as well, which gives them another chance. The
    // error shader is left out and so keeps the form the others share.
    for (int32_t instanceID : shaders)
        if (Shader* shader = PPtr<Shader>::Resolve(instanceID);
            shader != nullptr && instanceID != g_ErrorShader) {
            shader->Parse();
            shader->AfterParse();
        }
    // Hashes are updated last, once the new forms are in place.
    ForEachLiveObject(Material::kClassID,
                      [](Object& object) { static_cast<Material&>(object).UpdateStateHashes(); });
}

void Shader::CleanupErrorForm() {
    delete g_ErrorForm;
    // Only a loaded error shader lets go of the form: resolving could load it again at shut-down,
    // parsing against the form just deleted.
    LockObjectIDMapMutex();
    auto* shader = dynamic_cast<Shader*>(FindObjectInIDMapLocked(g_ErrorShader));
    UnlockObjectIDMapMutex();
    // Without this the error shader's destructor would compare its pointer with the null
    // g_ErrorForm, take the freed form for its own and delete it a second time.
    if (shader != nullptr)
        shader->m_RuntimeShader = nullptr;
    g_ErrorForm = nullptr;
}

} // namespace Orvex
