// MirvenHub/Common/MirvenDictionary.cpp
#include "MirvenHub/Common/MirvenDictionary.h"

#include <nlohmann/json.hpp>

namespace Mirven {

std::string MirvenDictionary::dictionaryToString(const nlohmann::ordered_json& dictionary) {
    return dictionary.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Mirven
