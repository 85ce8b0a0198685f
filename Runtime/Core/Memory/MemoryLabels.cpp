/*
 * Looks up names in a table generated from the same list as the label values, so a label is its
 * own index.
 */
#include "Runtime/Core/Memory/MemoryLabels.h"

namespace Orvex {

namespace {

constexpr const char* kMemoryLabelNames[kMemLabelCount] = {
#define ORVEX_MEMORY_LABEL(name) #name,
    ORVEX_MEMORY_LABELS
#undef ORVEX_MEMORY_LABEL
};

} // namespace

const char* GetMemoryLabelName(MemLabelId label) {
    if (label < 0 || label >= kMemLabelCount)
        return "Custom";
    return kMemoryLabelNames[label];
}

} // namespace Orvex
