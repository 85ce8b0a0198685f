// Runtime/Web/Fuzz/CacheInfoFuzzer.cpp
// The disk cache's "__info" texts, fed arbitrary bytes as the file of an entry folder and of a
// cache folder: an entry's names stay within the lines there are.
#include "Runtime/Core/RuntimeStartup.h"
#include "Runtime/Web/CacheInfoFiles.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string s_Folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::RuntimeInitialize(false);
    char folder[] = "/tmp/orvex-cacheinfo-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        std::abort();
    s_Folder = folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(s_Folder + "/__info", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int32_t lastUsed = 0;
    std::vector<std::string> names;
    if (Orvex::ReadEntryInfo(s_Folder, &lastUsed, &names)) {
        size_t bytes = 0;
        for (const std::string& name : names)
            bytes += name.size() + 1;
        if (bytes > size)
            std::abort();
    }
    int32_t expiration = 0;
    int32_t oldest = 0;
    Orvex::ReadCacheInfo(s_Folder, &expiration, &oldest);
    return 0;
}
