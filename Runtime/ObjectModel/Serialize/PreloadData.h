// Runtime/ObjectModel/Serialize/PreloadData.h
#pragma once
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <vector>

namespace Orvex {

// The list of objects a level or bundle needs loaded before it starts, stored as "m_Assets". The
// references' storage comes from the global allocation operators.
class PreloadData : public NamedObject {
public:
    static constexpr int32_t kClassID = 150;

    PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    bool IsSpecialDependencyClass() const override { return true; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    std::vector<PPtr<Object>>& GetAssets() { return m_Assets; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    std::vector<PPtr<Object>> m_Assets;
};

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer) {
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Assets, "m_Assets");
}

ORVEX_DECLARE_CLASS(PreloadData)

} // namespace Orvex
