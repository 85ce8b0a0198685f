// Runtime/Core/Utilities/EngineString.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"

#include <string>

namespace Orvex {

// The engine's text string, on the "String" label.
using EngineString = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemString>>;
// A short-lived string on the calling thread's temporary stack.
using TempString = std::basic_string<char, std::char_traits<char>, STLAllocator<char, kMemTempAlloc>>;

} // namespace Orvex
