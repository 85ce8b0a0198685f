#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

// The two "__info" texts of the disk cache: one per entry folder (format marker, time of last use,
// the entry's file names) and one per cache folder (expiration date and the oldest entry's time).
// Both are written whole with the file layer's retry and kept out of device backups.

// False when the text is missing or malformed; the outputs may be null.
bool ReadEntryInfo(const std::string& entryFolder, int32_t* lastUsed, std::vector<std::string>* fileNames);
// The bytes written, 0 on failure.
uint32_t WriteEntryInfo(const std::string& entryFolder, const std::vector<std::string>& fileNames,
                        int32_t time);
uint32_t WriteEntryInfoNow(const std::string& entryFolder, const std::vector<std::string>& fileNames);

bool ReadCacheInfo(const std::string& cacheFolder, int32_t* expirationDate, int32_t* oldestTime);
bool WriteCacheInfoFile(const std::string& cacheFolder, int32_t expirationDate, int32_t oldestTime);

// Seconds since 1970, in the 32 bits the info files keep.
int32_t GetCacheTimeNow();

} // namespace Orvex
