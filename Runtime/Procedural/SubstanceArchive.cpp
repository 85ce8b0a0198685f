// Runtime/Procedural/SubstanceArchive.cpp
#include "Runtime/Procedural/SubstanceArchive.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Graphics/TextureServices.h"
#include "Runtime/Procedural/ProceduralCacheServices.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Procedural/ProceduralLog.h"
#include "Runtime/Procedural/ProceduralObjectLock.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <cstring>

namespace Orvex {

namespace {

// The player loop's procedural-material step.
class ProceduralTextureServices final : public TextureServices {
public:
    // Does nothing when no system is set, and passes false so that queued requests are kept.
    void UpdateProceduralMaterialQueue() override {
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->Update(false);
    }
};

// A static object, so the pointer handed to the module interface stays valid and is never deleted.
ProceduralTextureServices g_TextureServices;

// The system is set before the interface is installed, so the first player loop step that comes
// through the interface already finds it.
void StartSubstanceSystem() {
    SetSubstanceSystem(new SubstanceSystem());
    InstallModuleInterface<TextureServices>(&g_TextureServices);
}

// Undoes the start in reverse. The interface goes first so that no new update comes in, then the
// global pointer, so that kit callbacks looking it up find null and return. The delete comes last
// and waits for the worker thread to exit.
void CleanupSubstanceSystem() {
    InstallModuleInterface<TextureServices>(nullptr);
    SubstanceSystem* system = GetSubstanceSystem();
    SetSubstanceSystem(nullptr);
    delete system;
}

// Pairs each interface name with the function that tells whether it is installed.
const ModuleDoor kProceduralDoors[] = {
    {"TextureServices", &IsModuleInterfaceInstalled<TextureServices>},
    {"ProceduralCacheServices", &IsModuleInterfaceInstalled<ProceduralCacheServices>},
};

} // namespace

const ModuleAreaDoors& GetProceduralDoors() {
    // Built on the first call and shared by all callers afterwards.
    static const ModuleAreaDoors area{"procedural materials", kProceduralDoors};
    return area;
}

SubstanceArchive::~SubstanceArchive() {
    // Requests for materials of this package must be gone before the linked blocks are freed
    // below. RemoveArchive can sleep until a running step ends, and the unlocked scope lasts for
    // the whole call.
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        ObjectIDMapUnlockedScope unlocked;
        system->RemoveArchive(*this);
    }
    // The map holds raw pointers, so clearing it would not free the blocks; each is freed here
    // first.
    for (auto& [prototype, block] : m_LinkedData)
        ORVEX_FREE(kMemSubstance, block.data);
    m_LinkedData.clear();
    m_PushedPrototypes.clear();
}

// Copies the bytes, so the caller keeps its own buffer. An existing block is never replaced, which
// keeps pointers from GetLinkedData valid until the archive is destroyed.
bool SubstanceArchive::SaveLinkedData(const EngineString& prototype, const void* data, size_t size) {
    if (HasLinkedData(prototype)) {
        ReportProceduralWarning("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // Empty data still asks for one byte, so a null result can only mean failure; the recorded
    // size remains 0.
    auto* block = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemSubstance, size > 0 ? size : 1, 32));
    if (block == nullptr) {
        ReportProceduralWarning("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(block, data, size);
    m_LinkedData[prototype] = {block, size};
    return true;
}

// Shared by writing, reading and the type tree, so the three cannot drift apart. Linked binaries
// and push state are left out and live only in memory.
template <class TransferFunction>
void SubstanceArchive::TransferFields(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_PackageData, "m_PackageData");
    // The package can be of any length, so the stream is aligned again after its bytes.
    transfer.Align();
}

void SubstanceArchive::TransferWrite(BinaryTransferWriter& transfer) {
    TransferFields(transfer);
}

void SubstanceArchive::TransferRead(BinaryTransferReader& transfer) {
    TransferFields(transfer);
}

// The package is plain bytes and holds no object references to remap.
void SubstanceArchive::TransferRemap(RemapPPtrTransfer& /*transfer*/) {}

void SubstanceArchive::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", GetClassName(), this, kMetaNone);
    TransferFields(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(SubstanceArchive, SubstanceArchive::kClassID, NamedObject::kClassID, nullptr,
                      &StartSubstanceSystem, &CleanupSubstanceSystem)

} // namespace Orvex
