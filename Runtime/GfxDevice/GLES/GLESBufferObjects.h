// Runtime/GfxDevice/GLES/GLESBufferObjects.h
#pragma once
// Buffer objects kept in the allocation tracker under their GL name with the buffer tag, so that
// every store the device specifies is accounted for and every deletion drops its record.
#include <cstdint>

namespace Orvex {

// glBufferData on the bound buffer of the target, re-registering the name with the new size.
void SpecifyTrackedBuffer(uint32_t target, uint32_t name, uint32_t size, const void* data, uint32_t usage,
                          const void* owner);
// Deletes the buffer with its record and zeroes the name; 0 is left alone.
void DeleteTrackedBuffer(uint32_t& name);
// The name died with its context: only its record is dropped, without a GL call, and it is zeroed.
void ForgetTrackedBuffer(uint32_t& name);

} // namespace Orvex
