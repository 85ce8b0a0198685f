// Runtime/ObjectModel/TextAsset.h
// The asset that holds an imported text or binary file for scripts to read; the base of the
// script asset and of shaders.
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>
#include <string_view>

namespace Orvex {

class TextAsset : public NamedObject {
public:
    static constexpr int32_t kClassID = 49;

    TextAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // The content is used as stored; nothing is derived from it.
    void OnLoaded(int32_t /*awakeMode*/) override {}
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Stores the content byte for byte; zero bytes included. Answers true.
    virtual bool SetScript(std::string_view text);
    // Sets the content and applies it; a text asset only stores it.
    virtual bool SetText(std::string_view text);
    // Empty here; a script asset answers its class's name.
    virtual const EngineString& GetScriptClassName() const;

    const EngineString& GetText() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }
    void SetPathName(std::string_view pathName) { m_PathName.assign(pathName.data(), pathName.size()); }

protected:
    // The stored fields, for classes that store theirs after them inside the same record.
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer) {
        NamedObject::Transfer(transfer);
        transfer.Transfer(m_Script, "m_Script");
        transfer.Align();
        transfer.Transfer(m_PathName, "m_PathName");
        transfer.Align();
    }

private:
    EngineString m_PathName;
    EngineString m_Script;
};

ORVEX_DECLARE_CLASS(TextAsset)

} // namespace Orvex
