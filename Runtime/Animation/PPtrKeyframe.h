// Runtime/Animation/PPtrKeyframe.h
#pragma once
// One switch of an object-reference curve: from its time on the property holds the object.
#include "Runtime/ObjectModel/PPtr.h"

#include <cstddef>

namespace Orvex {

struct PPtrKeyframe {
    float time = 0.0f;
    PPtr<Object> value;

    // Time and the stored (file, path) pair: what a stored key count is checked against.
    static constexpr size_t kMinimumStoredSize = 12;
    static const char* GetTypeString() { return "PPtrKeyframe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
    }
};

} // namespace Orvex
