// Runtime/GfxDevice/GLES/GLSLBinaryCache.h
#pragma once
// Linked GLSL programs kept on disk as driver binaries, one file per vertex and fragment text
// pair, so that later runs skip compiling and linking. A file holds the driver's binary format
// word (little-endian) followed by the binary; anything a driver would not take is not loaded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

class GLSLBinaryCache {
public:
    // Files above this size are not read.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // Turns the cache on under cachesFolder + "/OrvexShaderCache/" (created when missing) unless
    // the renderer is one whose binaries misbehave, the driver lacks the entries or it lists no
    // binary format. Runs in the current context; answers whether the cache is on.
    static bool Init(const char* renderer, const std::string& cachesFolder);
    static const std::string& GetFolder();

    // The folder and 32 hex digits of a 128-bit digest of the pair.
    static std::string FilePathFor(std::string_view vertexText, std::string_view fragmentText);
    // False, with nothing read, for a missing file, one under 5 bytes or over the limit, or one whose
    // format the driver does not list.
    static bool Load(const std::string& path, uint32_t& outFormat, std::vector<uint8_t>& outBinary);
    // The linked program's binary; written under a temporary name and renamed into place, so a
    // reader never sees half a file. Failures are silent: the program is made either way.
    static void Store(const std::string& path, uint32_t program);
};

} // namespace Orvex
