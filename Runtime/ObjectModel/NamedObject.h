// Runtime/ObjectModel/NamedObject.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Core/Utilities/SharedNameString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/EditorExtension.h"

namespace Orvex {

// The base of every named asset (meshes, textures, materials, shaders, clips, fonts and the rest):
// it holds the asset's name, stored as "m_Name".
class NamedObject : public EditorExtension {
public:
    static constexpr int32_t kClassID = 130;

    NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Never null; empty until a name is set.
    const char* GetName() const override { return m_Name.c_str(); }
    // The stored name is kept when the text equals it.
    void SetName(const char* name) override;
    int32_t GetClassID() const override { return kClassID; }

    // The object part stores no fields, so the record starts with the name, padded to 4 bytes. A
    // read assigns it under the object's memory label without comparing.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    SharedNameString m_Name;
};

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer) {
    EngineString name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    transfer.Align();
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

ORVEX_DECLARE_CLASS(NamedObject)

} // namespace Orvex
