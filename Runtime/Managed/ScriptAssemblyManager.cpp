// Runtime/Managed/ScriptAssemblyManager.cpp
#include "Runtime/Managed/ScriptAssemblyManager.h"

#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>

namespace Orvex {
namespace {

// The stored form names the script set a "set", which the passes' array form would call a vector.
void TransferScriptSetTypeTree(TypeTreeTransfer& transfer, ScriptingManager::ScriptSet& scripts) {
    transfer.BeginField("m_Scripts", "set", &scripts, kMetaNone);
    transfer.BeginArray("Array", "Array", nullptr, kMetaNone);
    PPtr<ScriptAsset> element;
    transfer.BeginField("data", "PPtr<ScriptAsset>", &element, kMetaNone);
    transfer.TransferPPtr();
    transfer.EndField();
    transfer.EndArray();
    transfer.EndField();
}

ScriptingClass* FindClassHook(const char* assemblyName, const char* nameSpace, const char* name) {
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    return manager != nullptr ? manager->FindClass(assemblyName, nameSpace, name) : nullptr;
}

ScriptingClass* GetEngineClassHook(const char* name, bool optional) {
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    return manager != nullptr ? manager->GetEngineClass(name, optional) : nullptr;
}

ScriptingImage* GetEngineImageHook() {
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    return manager != nullptr ? manager->GetAssemblyImage(0) : nullptr;
}

ScriptingClass* GetCommonClassHook(int32_t classID) {
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

} // namespace

ScriptAssemblyManager::ScriptAssemblyManager(MemLabelId label, ObjectCreationMode mode)
    : ScriptingManager(label, mode) {}

ScriptAssemblyManager::~ScriptAssemblyManager() {
    SetLogPreprocessHook(nullptr);
    SetScriptingManagerHooks(ScriptingManagerHooks{});
}

void ScriptAssemblyManager::OnLoaded(int32_t awakeMode) {
    GlobalGameManager::OnLoaded(awakeMode);
    LoadAssemblyImages();
    FillCommonClassTable();
    RebuildClassTables();
    ScriptingManagerHooks hooks;
    hooks.findClass = &FindClassHook;
    hooks.getEngineClass = &GetEngineClassHook;
    hooks.getEngineImage = &GetEngineImageHook;
    hooks.getCommonClass = &GetCommonClassHook;
    hooks.logException = &LogScriptingException;
    SetScriptingManagerHooks(hooks);
    SetLogPreprocessHook(&ExtractStackTraceForLog);
}

template <class TransferFunction>
void ScriptAssemblyManager::TransferFields(TransferFunction& transfer) {
    transfer.SetVersion(kTypeVersion);
    GlobalGameManager::Transfer(transfer);
    transfer.Transfer(GetScripts(), "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

void ScriptAssemblyManager::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void ScriptAssemblyManager::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
    NormalizeScripts();
}

void ScriptAssemblyManager::TransferRemap(RemapPPtrTransfer& transfer) {
    TransferFields(transfer);
    // Entries are rewritten where they stand, so new IDs may be out of order or meet each other.
    if (transfer.IsReadingReferences())
        NormalizeScripts();
}

void ScriptAssemblyManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ScriptAssemblyManager", this, kMetaNone);
    transfer.SetVersion(kTypeVersion);
    GlobalGameManager::Transfer(transfer);
    TransferScriptSetTypeTree(transfer, GetScripts());
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    transfer.EndField();
}

void ScriptAssemblyManager::LoadAssemblyImages() {
    m_AssemblyImages.assign(m_AssemblyNames.size(), nullptr);
    const ManagedDomain* domain = ManagedRuntime::GetDomain();
    if (domain == nullptr)
        return;
    for (size_t index = 0; index < m_AssemblyNames.size(); ++index) {
        if (!m_AssemblyNames[index].empty())
            m_AssemblyImages[index] =
                reinterpret_cast<ScriptingImage*>(domain->OpenAssembly(m_AssemblyNames[index].c_str()));
    }
}

ScriptingClass* ScriptAssemblyManager::FindClass(const char* /*assemblyName*/, const char* nameSpace,
                                                 const char* name) const {
    if (ScriptingImage* corlib = ScriptingGetCorlib()) {
        if (ScriptingClass* klass = ScriptingClassFromName(corlib, nameSpace, name))
            return klass;
    }
    for (ScriptingImage* image : m_AssemblyImages) {
        if (image == nullptr)
            continue;
        if (ScriptingClass* klass = ScriptingClassFromName(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

ScriptingClass* ScriptAssemblyManager::GetEngineClass(const char* name, bool optional) const {
    ScriptingImage* engine = GetAssemblyImage(0);
    ScriptingClass* klass =
        engine != nullptr ? ScriptingClassFromName(engine, kEngineNamespace, name) : nullptr;
    if (klass == nullptr && !optional)
        ReportErrorFormat(0, "The engine class %s.%s could not be found. Random crashes might follow.",
                          kEngineNamespace, name);
    return klass;
}

int32_t ScriptAssemblyManager::GetAssemblyIndex(const ScriptingImage* image) const {
    const auto found = std::find(m_AssemblyImages.begin(), m_AssemblyImages.end(), image);
    return found != m_AssemblyImages.end() && image != nullptr
               ? static_cast<int32_t>(found - m_AssemblyImages.begin())
               : -1;
}

ScriptingImage* ScriptAssemblyManager::GetAssemblyImage(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_AssemblyImages.size())
        return nullptr;
    return m_AssemblyImages[static_cast<size_t>(index)];
}

ScriptAssemblyManager* GetScriptAssemblyManager() {
    return dynamic_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
}

ORVEX_IMPLEMENT_CLASS(ScriptAssemblyManager, ScriptAssemblyManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
