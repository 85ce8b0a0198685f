#include "Runtime/Managed/ScriptAsset.h"

#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace Orvex {
namespace {

constexpr uint32_t kScriptFieldMetaFlags = 16;
constexpr uint32_t kEditorScriptMetaFlags = 1;
// OnLoaded's mode bit for an object read on the loading thread, whose threaded step already ran.
constexpr int32_t kAwakeOnLoadingThreadBit = 2;

template <class Predicate>
ScriptAsset* FindScript(ScriptSet& scripts, Predicate matches) {
    for (auto it = scripts.begin(); it != scripts.end();) {
        ScriptAsset* script = PPtr<ScriptAsset>::Resolve(it->GetInstanceID());
        if (script == nullptr) {
            it = scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

} // namespace

ScriptAsset::~ScriptAsset() {
    ReleaseScriptCache();
}

void ScriptAsset::ReleaseScriptCache() {
    Release(m_ScriptCache);
    m_ScriptCache = nullptr;
}

void ScriptAsset::Init(const char* text, const char* className, const char* nameSpace,
                       const char* assemblyName, bool isEditorScript) {
    SetText(text);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    if (ScriptingManager* manager = GetScriptingManagerPtr())
        manager->AddScript(GetInstanceID());
}

// The image's file name already is its name with ".dll".
void ScriptAsset::InitFromClass(ScriptingClass* klass) {
    Init("", ScriptingClassGetName(klass), ScriptingClassGetNamespace(klass),
         ScriptingClassGetAssemblyName(klass), false);
}

ScriptAsset* ScriptAsset::CreateForClass(ScriptingClass* klass) {
    if (klass == nullptr)
        return nullptr;
    auto* script =
        static_cast<ScriptAsset*>(ProduceObject<ScriptAsset>(kMemBaseObject, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    Object::AllocateNextInstanceID(script);
    script->Reset();
    script->InitFromClass(klass);
    script->OnLoaded(4);
    return script;
}

void ScriptAsset::SetScriptClass(ScriptingClass* klass) {
    ReleaseScriptCache();
    m_ScriptCache = CreateScriptAssetCache(klass, m_IsEditorScript, this);
}

void ScriptAsset::RebuildCacheFromNames() {
    SetScriptClass(ScriptingFindClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()));
}

ScriptingClass* ScriptAsset::GetScriptClass() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->klass : nullptr;
}

int32_t ScriptAsset::GetScriptType() const {
    return m_ScriptCache != nullptr ? m_ScriptCache->scriptType : kScriptTypeNotBuilt;
}

EngineString ScriptAsset::GetFullClassName() const {
    if (m_Namespace.empty())
        return m_ClassName;
    EngineString name = m_Namespace;
    name += '.';
    name += m_ClassName;
    return name;
}

void ScriptAsset::OnLoaded(int32_t awakeMode) {
    TextAsset::OnLoaded(awakeMode);
    if ((awakeMode & kAwakeOnLoadingThreadBit) == 0)
        RebuildCacheFromNames();
}

void ScriptAsset::OnLoadedThreaded() {
    RebuildCacheFromNames();
}

template <class TransferFunction>
void ScriptAsset::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kScriptFieldMetaFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptFieldMetaFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kScriptFieldMetaFlags);
    transfer.Transfer(m_Namespace, "m_Namespace", kScriptFieldMetaFlags);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptFieldMetaFlags);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kEditorScriptMetaFlags);
}

void ScriptAsset::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void ScriptAsset::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

// Nothing here refers to another object.
void ScriptAsset::TransferRemap(RemapPPtrTransfer& /*transfer*/) {}

void ScriptAsset::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ScriptAsset", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    TransferFields(transfer);
    transfer.EndField();
}

ScriptAsset* FindScriptByClass(ScriptSet& scripts, ScriptingClass* klass) {
    if (klass == nullptr)
        return nullptr;
    return FindScript(scripts,
                      [klass](const ScriptAsset& script) { return script.GetScriptClass() == klass; });
}

ScriptAsset* FindScriptByClassName(ScriptSet& scripts, const char* className) {
    return FindScript(
        scripts, [className](const ScriptAsset& script) { return script.GetScriptClassName() == className; });
}

ScriptAsset* FindScriptByFullName(ScriptSet& scripts, const char* className, const char* nameSpace,
                                  const char* assemblyName) {
    return FindScript(scripts, [&](const ScriptAsset& script) {
        return script.GetScriptClassName() == className && script.GetNamespace() == nameSpace &&
               script.GetAssemblyName() == assemblyName;
    });
}

ORVEX_IMPLEMENT_CLASS(ScriptAsset, ScriptAsset::kClassID, TextAsset::kClassID)

} // namespace Orvex
