// Runtime/ObjectModel/Serialize/CacheWriterBase.cpp
#include "Runtime/ObjectModel/Serialize/CacheWriterBase.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

uint8_t* CacheWriterBase::GetAddressOfMemory() {
    // Reached when a derived sink does not override it; the caller must cope with null.
    ReportError(0, "GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}

} // namespace Orvex
