// Runtime/Input/KeyNames.h
#pragma once
#include "Runtime/Input/InputCodes.h"

#include <cstdint>
#include <string_view>

namespace Orvex {

// The names of the key codes, by which stored input axes and scripts name their keys. Codes run
// from 0 (no key) to kKeyCodeCount - 1; codes without a name have none in either direction.

// 0 for a name that is not in the table.
int32_t StringToKey(std::string_view name);
// The empty string for a code without a name, and for codes outside the table.
const char* KeyToString(int32_t keyCode);

} // namespace Orvex
