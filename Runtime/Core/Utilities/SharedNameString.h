// Runtime/Core/Utilities/SharedNameString.h
#pragma once
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstdint>

namespace Orvex {

// The one-word text handle in which objects keep their names. Texts of the built-in constant name
// table are shared without counting; any other text is one labelled, reference-counted copy, so
// copying a name never copies its text.
class SharedNameString {
public:
    SharedNameString() = default;
    SharedNameString(const SharedNameString& source) { Copy(source); }
    SharedNameString& operator=(const SharedNameString& source) {
        Copy(source);
        return *this;
    }
    ~SharedNameString() { Release(); }

    // Shares the constant-table text equal to `text`, else makes a copy under `label`.
    void Assign(const char* text, MemLabelId label);
    void Copy(const SharedNameString& source);
    void Release();
    // Points at the constant table's empty text.
    void SetEmpty();

    // Never null: a handle without text reads as the empty text.
    const char* c_str() const;

private:
    // Pointer-sized: an owned copy's text address with bit 0 set, a constant-table text, or 0.
    uintptr_t m_Handle = 0;
};

} // namespace Orvex
