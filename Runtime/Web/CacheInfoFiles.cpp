/*
 * Reads and writes the line-based "__info" texts that the disk cache keeps in its folders. Both
 * readers split the text with ReadInfoLines and fail on a line that is not a whole number where
 * one is due; both writers format the full text and pass it to WriteInfoText. An entry's text
 * opens with a negative marker, a cache's with its expiration date and then a marker of at least
 * 1.
 */
#include "Runtime/Web/CacheInfoFiles.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/Device/PlatformQueries.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace Orvex {
namespace {

std::vector<std::string> ReadInfoLines(const std::string& folder) {
    std::string text;
    if (!ReadFileToString(text, AppendPathName(folder, "__info")))
        return {};
    return FindSeparatedPathComponents(text.data(), text.size(), '\n');
}

// The whole line as a decimal number.
bool ParseNumber(const std::string& line, long long& value) {
    // strtoll reports overflow through errno and does not clear it, so an old error must be reset
    // first. The other tests refuse a line without digits and one with text after the number, such
    // as "12x".
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(line.c_str(), &end, 10);
    return errno == 0 && end != line.c_str() && *end == '\0';
}

// The cache info file prints its 32-bit numbers widened with their sign as unsigned 64-bit ones.
bool ParseWidenedNumber(const std::string& line, int32_t& value) {
    errno = 0;
    char* end = nullptr;
    const unsigned long long widened = std::strtoull(line.c_str(), &end, 10);
    // Keeping the low 32 bits undoes the widening: -1 is stored as 18446744073709551615, whose low
    // half 0xFFFFFFFF becomes -1 again.
    value = static_cast<int32_t>(static_cast<uint32_t>(widened));
    return errno == 0 && end != line.c_str() && *end == '\0';
}

// Replaced whole, so a run stopped mid-write leaves the old text rather than a cut one that would
// make the entry's downloaded files unreachable.
uint32_t WriteInfoText(const std::string& folder, const std::string& text) {
    const std::string path = AppendPathName(folder, "__info");
    if (!WritePrivateFileAtomically(text.data(), text.size(), path))
        return 0;
    ExcludeFileFromBackup(path.c_str());
    // Both callers' texts contain numbers and so are never empty, which leaves 0 free to mean
    // failure.
    return static_cast<uint32_t>(text.size());
}

} // namespace

bool ReadEntryInfo(const std::string& entryFolder, int32_t* lastUsed, std::vector<std::string>* fileNames) {
    const std::vector<std::string> lines = ReadInfoLines(entryFolder);
    long long marker = 0;
    long long time = 0;
    long long count = 0;
    if (lines.size() < 3 || !ParseNumber(lines[0], marker) || marker >= 0 || !ParseNumber(lines[1], time) ||
        !ParseNumber(lines[2], count) || count < 0)
        return false;
    if (fileNames != nullptr) {
        // The names follow the three number lines. The lines "-1", "500", "2", "a", "b" give names
        // = 2 for count = 2; with "b" gone, names = 1 and the read fails. Extra lines are ignored,
        // and passing null for fileNames skips this check.
        const size_t names = lines.size() - 3;
        if (names == 0 || names < static_cast<unsigned long long>(count))
            return false;
        fileNames->assign(lines.begin() + 3, lines.begin() + 3 + static_cast<ptrdiff_t>(count));
    }
    if (lastUsed != nullptr)
        *lastUsed = static_cast<int32_t>(time);
    return true;
}

uint32_t WriteEntryInfo(const std::string& entryFolder, const std::vector<std::string>& fileNames,
                        int32_t time) {
    std::string text = Format("-1\n%d\n%d\n", time, static_cast<int>(fileNames.size()));
    for (const std::string& name : fileNames)
        text += name + "\n";
    return WriteInfoText(entryFolder, text);
}

uint32_t WriteEntryInfoNow(const std::string& entryFolder, const std::vector<std::string>& fileNames) {
    return WriteEntryInfo(entryFolder, fileNames, GetCacheTimeNow());
}

bool ReadCacheInfo(const std::string& cacheFolder, int32_t* expirationDate, int32_t* oldestTime) {
    const std::vector<std::string> lines = ReadInfoLines(cacheFolder);
    int32_t expiration = 0;
    if (lines.empty() || !ParseWidenedNumber(lines[0], expiration))
        return false;
    if (expirationDate != nullptr)
        *expirationDate = expiration;
    // A text holding just the expiration date is accepted, and oldestTime then keeps the caller's
    // value.
    if (lines.size() == 1)
        return true;
    long long marker = 0;
    int32_t oldest = 0;
    // By the time this fails, expirationDate has already been written.
    if (lines.size() < 3 || !ParseNumber(lines[1], marker) || marker < 1 ||
        !ParseWidenedNumber(lines[2], oldest))
        return false;
    if (oldestTime != nullptr)
        *oldestTime = oldest;
    return true;
}

bool WriteCacheInfoFile(const std::string& cacheFolder, int32_t expirationDate, int32_t oldestTime) {
    const std::string text =
        Format("%llu\n%d\n%llu\n", static_cast<unsigned long long>(static_cast<int64_t>(expirationDate)), 1,
               static_cast<unsigned long long>(static_cast<int64_t>(oldestTime)));
    return WriteInfoText(cacheFolder, text) != 0;
}

int32_t GetCacheTimeNow() {
    return static_cast<int32_t>(std::time(nullptr));
}

} // namespace Orvex
