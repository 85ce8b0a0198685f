// Assets/data/LocalizedNumber.h
#pragma once
// The managers' texts with one number in them: the localized text of a key, formatted with the
// number in its first place as the scripts' composite format does.
#include <cstdint>
#include <string>
#include <string_view>

namespace Game {

std::string LocalizeWithNumber(std::string_view key, int32_t value);

} // namespace Game
