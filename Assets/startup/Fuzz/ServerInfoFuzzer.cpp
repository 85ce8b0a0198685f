// Feeds arbitrary answers to the server-information reader: every step that takes the answer and
// the notices read from it. An answer may be refused but never fault or hang.
#include "Assets/startup/BundleData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Game::BundleData::TakeAnswer(text);
    Game::BundleData::GetEmergencyMessage();
    Game::BundleData::GetUpdateInfo();
    Game::BundleData::FontInfo();
    return 0;
}
