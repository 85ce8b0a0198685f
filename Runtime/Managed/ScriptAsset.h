// Runtime/Managed/ScriptAsset.h
// The serialized asset that names one script class (name, namespace, assembly) and carries its
// execution order; it holds the class's shared method cache while it lives.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/TextAsset.h"

#include <cstdint>

namespace Orvex {

struct ScriptAssetCache;
struct ScriptingClass;

// A text asset whose text is not stored.
class ScriptAsset : public TextAsset {
public:
    static constexpr int32_t kClassID = 115;
    static constexpr int32_t kTypeVersion = 4;

    ScriptAsset(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode) {}
    // Releases the cache.
    ~ScriptAsset() override;

    // Sets the text, the names and the editor flag, clears the properties hash and enters the
    // script in the script set.
    void Init(const char* text, const char* className, const char* nameSpace, const char* assemblyName,
              bool isEditorScript);
    // Empty text, the class's names, its image name with ".dll"; not an editor script.
    void InitFromClass(ScriptingClass* klass);
    // A new script asset with a fresh instance ID and its cache built; null for no class and when
    // allocation fails.
    static ScriptAsset* CreateForClass(ScriptingClass* klass);

    // Replaces the cache with the one of the class (none gives the missing-class cache).
    void SetScriptClass(ScriptingClass* klass);
    // The class found by the stored names, none when it is not loaded.
    void RebuildCacheFromNames();

    // Null without a cache.
    ScriptingClass* GetScriptClass() const;
    // -1 without a cache.
    int32_t GetScriptType() const;
    const ScriptAssetCache* GetScriptCache() const { return m_ScriptCache; }
    // The same cache for a behaviour that takes a reference of its own to it.
    ScriptAssetCache* ShareScriptCache() const { return m_ScriptCache; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    // "Namespace.Class", or the class name alone without a namespace.
    EngineString GetFullClassName() const;
    const EngineString& GetScriptClassName() const override { return m_ClassName; }
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    // Mode bit 2 means the loading thread has already built the cache in OnLoadedThreaded.
    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;
    // The asset refers to no other object.
    bool IsSpecialDependencyClass() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    void ReleaseScriptCache();

    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    ScriptAssetCache* m_ScriptCache = nullptr;
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
};

// The script set: script asset instance IDs in ascending order. Each lookup walks it in that order,
// erases the entries whose asset no longer resolves and answers the first match, or null.
using ScriptSet = ScriptingManager::ScriptSet;
ScriptAsset* FindScriptByClass(ScriptSet& scripts, ScriptingClass* klass);
ScriptAsset* FindScriptByClassName(ScriptSet& scripts, const char* className);
ScriptAsset* FindScriptByFullName(ScriptSet& scripts, const char* className, const char* nameSpace,
                                  const char* assemblyName);

ORVEX_DECLARE_CLASS(ScriptAsset)

} // namespace Orvex
