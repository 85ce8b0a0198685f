// Runtime/Camera/Texture2DReferenceTransfer.h
#pragma once
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <type_traits>

namespace Orvex {

// A reference held as any texture, stored and described as a reference to a 2D texture.
template <class TransferFunction>
void TransferTexture2DReference(TransferFunction& transfer, PPtr<Texture>& reference, const char* name,
                                uint32_t metaFlags = kMetaNone) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "PPtr<Texture2D>", &reference, metaFlags);
        transfer.TransferPPtr();
        transfer.EndField();
    } else {
        transfer.Transfer(reference, name, metaFlags);
    }
}

} // namespace Orvex
