// Platform/AppFramework/Fuzz/KeyedArchiveFuzzer.cpp
// Other applications write the archives the pasteboard slots hold; any bytes must be read within the
// bounds or refused, and what is read must survive being archived and read again unchanged.
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/KeyedArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<Orvex::ArchiveValue> value =
        Orvex::KeyedArchive::Unarchive(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value)
        return 0;
    std::string again;
    if (!Orvex::KeyedArchive::Archive(*value, again) || Orvex::KeyedArchive::Unarchive(again) != value)
        std::abort();
    return 0;
}
