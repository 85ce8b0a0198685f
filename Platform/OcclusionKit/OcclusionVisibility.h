// Platform/OcclusionKit/OcclusionVisibility.h
#pragma once
#include <cstdint>

namespace Orvex {

// What a visibility query reports of the data's static objects: their indices, written into the
// caller's buffer; the caller may shrink the count afterwards and the shadow queries read it back.
struct OcclusionVisibility {
    int32_t* indices = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;
};

} // namespace Orvex
