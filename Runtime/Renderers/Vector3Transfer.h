// Runtime/Renderers/Vector3Transfer.h
#pragma once
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <type_traits>

namespace Orvex {

// A vector field, described in the type tree as a "Vector3f" of "x", "y", "z".
template <class TransferFunction>
void TransferVector3f(TransferFunction& transfer, Vector3f& value, const char* name) {
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField(name, "Vector3f", &value, kMetaNone);
        value.Transfer(transfer);
        transfer.EndField();
    } else {
        transfer.Transfer(value, name);
    }
}

} // namespace Orvex
