// MirvenHub/Common/Fuzz/StringToDictionaryFuzzer.cpp
// Page scripts and the hub hand the SDK JSON texts; any bytes must give a value or an empty object,
// within the decoding bounds, and a decoded value must survive being written back and read again.
#include "MirvenHub/Common/MirvenString.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::ordered_json parsed = Mirven::MirvenString::stringToDictionary(text);
    if (parsed.is_discarded())
        std::abort();
    const std::string written = parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const nlohmann::ordered_json again = Mirven::MirvenString::stringToDictionary(written);
    if (again.is_discarded())
        std::abort();
    (void)Mirven::MirvenString::mv_deserializedDictionary(text);
    return 0;
}
