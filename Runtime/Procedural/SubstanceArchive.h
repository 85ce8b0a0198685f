// Runtime/Procedural/SubstanceArchive.h
#pragma once
// The asset holding a compiled package of procedural materials, the bytes the kit links from; it
// also keeps the linked binaries of materials linked alone, by prototype name, for reuse. Its
// class starts and cleans up the procedural-material queue.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Orvex {

class SubstanceArchive : public NamedObject {
public:
    static constexpr int32_t kClassID = 184;

    SubstanceArchive(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~SubstanceArchive() override;

    void OnLoaded(int32_t /*awakeMode*/) override {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    size_t GetPackageSize() const { return m_PackageData.size(); }
    void SetPackageData(std::vector<uint8_t> data) { m_PackageData = std::move(data); }

    // False, with a warning, when the prototype already has a binary or no memory is left.
    bool SaveLinkedData(const EngineString& prototype, const void* data, size_t size);
    bool HasLinkedData(const EngineString& prototype) const { return m_LinkedData.contains(prototype); }
    uint8_t* GetLinkedData(const EngineString& prototype) const { return m_LinkedData.at(prototype).data; }
    size_t GetLinkedDataSize(const EngineString& prototype) const { return m_LinkedData.at(prototype).size; }

    // What one linking pass pushed of this archive; reset at its end.
    bool IsPackagePushed() const { return m_PackagePushed; }
    void SetPackagePushed(bool pushed) { m_PackagePushed = pushed; }
    bool HasPushedPrototype(const EngineString& prototype) const { return m_PushedPrototypes.contains(prototype); }
    void AddPushedPrototype(const EngineString& prototype) { m_PushedPrototypes.insert(prototype); }
    void ResetPushState() {
        m_PackagePushed = false;
        m_PushedPrototypes.clear();
    }

private:
    struct LinkedBlock {
        uint8_t* data = nullptr;
        size_t size = 0;
    };
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);

    std::vector<uint8_t> m_PackageData;
    bool m_PackagePushed = false;
    std::set<EngineString> m_PushedPrototypes;
    std::map<EngineString, LinkedBlock> m_LinkedData;
};

ORVEX_DECLARE_CLASS(SubstanceArchive)

struct ModuleAreaDoors;
// The doors the class's start-up fills (the player loop's procedural step) and the one the web
// streams fill for it (the generated-texture cache).
const ModuleAreaDoors& GetProceduralDoors();

} // namespace Orvex
