// MirvenHub/Common/MirvenDictionary.h
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Mirven {

// The hub SDK's dictionary addition: a dictionary as compact JSON text.
class MirvenDictionary {
public:
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    static std::string dictionaryToString(const nlohmann::ordered_json& dictionary);
};

} // namespace Mirven
