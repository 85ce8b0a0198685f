// Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"
#include "Runtime/ObjectModel/Serialize/TransferFlags.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstdint>

namespace Orvex {

// The reference remap pass: visits every object reference an object holds and hands it, with the
// meta flags stacked around the enclosing fields, to a functor; with read-references set the
// functor's answer replaces the reference. Values other than references are left alone.
class RemapPPtrTransfer {
public:
    RemapPPtrTransfer(uint32_t flags, bool readReferences);

    // Set by the caller before the pass runs.
    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_Functor; }
    uint32_t GetFlags() const { return m_Flags; }
    // A pass that rewrites references reads them back into the object, so transfer functions
    // rebuild what depends on them.
    bool IsReading() const { return m_ReadReferences; }
    bool IsWriting() const { return true; }
    bool IsReadingReferences() const { return m_ReadReferences; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kTransferFileReferences) != 0; }
    void SetVersion(int32_t) {}
    void Align() {}

    // Pushes (metaFlags | current) and makes it current.
    void PushMetaFlag(uint32_t metaFlags);
    void PopMetaFlag();
    uint32_t GetMetaFlags() const { return m_MetaFlags; }

    template <class T>
    void Transfer(T& data, const char* name, uint32_t metaFlags = kMetaNone);

    void TransferTypeless(int32_t*, const char*, uint32_t = kMetaNone) {}
    void TransferTypelessData(int32_t, const void*) {}
    // The functor's answer for the reference under the current meta flags.
    int32_t TransferPPtr(int32_t instanceID);

private:
    uint32_t m_Flags;
    DynamicArray<uint32_t> m_MetaFlagStack;
    uint32_t m_MetaFlags = kMetaNone;
    GenerateIDFunctor* m_Functor = nullptr;
    bool m_ReadReferences;
};

template <class T>
void RemapPPtrTransfer::Transfer(T& data, const char*, uint32_t metaFlags) {
    if constexpr (kIsTransferScalar<T> || IsTransferString<T>::value) {
        return;
    } else if constexpr (IsTransferArray<T>::value) {
        if constexpr (!kIsTransferScalar<TransferArrayElement<T>>) {
            PushMetaFlag(metaFlags);
            for (auto& element : data)
                Transfer(element, "data");
            PopMetaFlag();
        }
    } else if constexpr (IsTransferPPtr<T>::value) {
        PushMetaFlag(metaFlags);
        const int32_t instanceID = TransferPPtr(data.GetInstanceID());
        if (m_ReadReferences)
            data = T(instanceID);
        PopMetaFlag();
    } else {
        PushMetaFlag(metaFlags);
        data.Transfer(*this);
        PopMetaFlag();
    }
}

} // namespace Orvex
