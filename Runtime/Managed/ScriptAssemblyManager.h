// Runtime/Managed/ScriptAssemblyManager.h
// The scripting manager of the player: the script assemblies' images and class look-ups across
// them; while loaded it adds managed stack traces to main-thread log lines.
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Managed/ScriptingManager.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {

struct ScriptingClass;
struct ScriptingImage;

class ScriptAssemblyManager : public ScriptingManager {
public:
    static constexpr int32_t kClassID = 116;
    static constexpr int32_t kTypeVersion = 2;

    using AssemblyNameList = std::vector<EngineString, STLAllocator<EngineString, kMemManager>>;

    ScriptAssemblyManager(MemLabelId label, ObjectCreationMode mode);
    // Removes the log hook and the wrappers' look-ups.
    ~ScriptAssemblyManager() override;

    int32_t GetClassID() const override { return kClassID; }
    // Opens the images, fills the common table, rebuilds the class-ID table and installs the log
    // hook and the wrappers' look-ups.
    void OnLoaded(int32_t awakeMode) override;

    void TransferWrite(BinaryTransferWriter& transfer) override;
    // The script set is rebuilt from what is read.
    void TransferRead(BinaryTransferReader& transfer) override;
    // A pass that rewrites references leaves the script set sorted and without duplicates again.
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // One image per assembly name, null where the name is empty or no loaded assembly has it.
    void LoadAssemblyImages();
    // The core library first, then each image in order; the assembly name is not used.
    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace,
                              const char* name) const override;
    ScriptingImage* GetEngineImage() const override { return GetAssemblyImage(0); }
    // The class under OrvexEngine in the engine assembly (index 0); a missing class is reported
    // unless optional, and answered with null either way.
    ScriptingClass* GetEngineClass(const char* name, bool optional = false) const;
    // -1 when the image is not a script assembly's.
    int32_t GetAssemblyIndex(const ScriptingImage* image) const;
    // Null out of range.
    ScriptingImage* GetAssemblyImage(int32_t index) const;

    // Index 0 is the engine's own assembly.
    const AssemblyNameList& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(const AssemblyNameList& names) { m_AssemblyNames = names; }

    // True once a manager: the stack-trace utility of the images it opened takes the project folder
    // the first time a trace is processed. Exception texts may be made on the loading thread too.
    bool TakeProjectFolderTurn() { return !m_ProjectFolderSet.exchange(true); }

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);

    AssemblyNameList m_AssemblyNames;
    std::vector<ScriptingImage*, STLAllocator<ScriptingImage*, kMemManager>> m_AssemblyImages;
    std::atomic<bool> m_ProjectFolderSet{false};
};

// The manager in global manager slot 5; null while there is none.
ScriptAssemblyManager* GetScriptAssemblyManager();

ORVEX_DECLARE_CLASS(ScriptAssemblyManager)

} // namespace Orvex
