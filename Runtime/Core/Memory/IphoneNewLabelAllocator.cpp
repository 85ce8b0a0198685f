/*
 * Sets up the default heap over system memory, leaving only the caching mode to the caller.
 */
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"

namespace Orvex {

IphoneNewLabelAllocator::IphoneNewLabelAllocator(ThreadCaching caching)
    : OrvexDefaultAllocator("IOS new_delete", GetSystemMemory(), false, caching) {}

} // namespace Orvex
