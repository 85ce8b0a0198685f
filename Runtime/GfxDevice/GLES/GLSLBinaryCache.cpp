/*
 * Saves linked GLSL programs as driver binaries and reads them back, in files named by a hash of
 * the shader texts. Init has to succeed first, since it sets the process-wide folder that
 * FilePathFor puts in front of the name. The path from FilePathFor then goes to Load, or to Store
 * once the program is linked. Load checks the file's size and format word; whether the driver
 * accepts the binary shows only when it is handed to GL.
 */
#include "Runtime/GfxDevice/GLES/GLSLBinaryCache.h"

#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

// Store calls getProgramBinary without testing it, so Init must have answered true before Store
// runs.
bool HasBinaryEntries() {
    return GL().ext.getProgramBinary != nullptr && GL().ext.programBinary != nullptr;
}

// Asked anew at each load, because a file may outlive the driver that wrote it.
bool DriverListsFormat(uint32_t format) {
    GLint count = 0;
    GL().getIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &count);
    if (count <= 0)
        return false;
    std::vector<GLint> formats(static_cast<size_t>(count));
    GL().getIntegerv(GL_PROGRAM_BINARY_FORMATS_OES, formats.data());
    return std::find(formats.begin(), formats.end(), static_cast<GLint>(format)) != formats.end();
}

} // namespace

bool GLSLBinaryCache::Init(const char* renderer, const std::string& cachesFolder) {
    if (renderer != nullptr &&
        (std::strstr(renderer, "Immersion") != nullptr || std::strstr(renderer, "GC1000") != nullptr))
        return false;
    if (!HasBinaryEntries())
        return false;
    GLint count = 0;
    GL().getIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &count);
    if (count <= 0)
        return false;
    Folder() = cachesFolder + "/OrvexShaderCache/";
    if (!IsDirectory(Folder()))
        CreateDirectoryIfMissing(Folder());
    return true;
}

const std::string& GLSLBinaryCache::GetFolder() {
    return Folder();
}

std::string GLSLBinaryCache::FilePathFor(std::string_view vertexText, std::string_view fragmentText) {
    // The separator is a byte no GLSL text holds, so no two pairs hash the same bytes.
    const char separator = '\0';
    Digest digest(Digest::Algorithm::MD5);
    digest.Update(vertexText.data(), vertexText.size());
    // Without it the pairs "ab", "c" and "a", "bc" would share one file.
    digest.Update(&separator, 1);
    digest.Update(fragmentText.data(), fragmentText.size());
    return Folder() + digest.FinishHex();
}

bool GLSLBinaryCache::Load(const std::string& path, uint32_t& outFormat, std::vector<uint8_t>& outBinary) {
    const int32_t length = GetFileLength(path);
    // Five bytes are the format word and at least one byte of binary.
    if (length < 5 || static_cast<size_t>(length) > kMaxFileBytes)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (!ReadFromFile(path, bytes.data(), bytes.size()))
        return false;
    const uint32_t format =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    if (!DriverListsFormat(format))
        return false;
    outFormat = format;
    outBinary.assign(bytes.begin() + 4, bytes.end());
    return true;
}

void GLSLBinaryCache::Store(const std::string& path, uint32_t program) {
    GLint length = 0;
    GL().getProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    // The format word counts towards the limit, so Load never refuses a stored file as too big.
    if (length <= 0 || static_cast<size_t>(length) + 4 > kMaxFileBytes)
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(length) + 4);
    GLenum format = 0;
    GLsizei written = 0;
    GL().ext.getProgramBinary(program, length, &written, &format, bytes.data() + 4);
    if (written <= 0)
        return;
    // The driver may write less than it announced; the unused tail is cut off.
    bytes.resize(static_cast<size_t>(written) + 4);
    // Low byte first, as Load reads it: 0x1234 is stored as 34 12 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(format >> (8 * i));
    // Unique per process, so two players sharing the folder never write into one temporary file.
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    if (!WriteBytesToFile(bytes.data(), bytes.size(), temporary) || !RenamePath(temporary, path))
        DeletePathRecursively(temporary);
}

} // namespace Orvex
