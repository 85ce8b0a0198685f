// Runtime/Web/Tests/WebTestContainers.h
#pragma once
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// Files of given sizes with bytes from a seeded generator, so content mistakes show.
inline std::vector<std::pair<std::string, std::string>> MakeTestFiles(const std::vector<size_t>& sizes,
                                                                      uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::pair<std::string, std::string>> files;
    for (size_t i = 0; i < sizes.size(); ++i) {
        std::string bytes(sizes[i], '\0');
        // Runs of repeated bytes keep the data compressible, as real bundles are.
        for (size_t at = 0; at < bytes.size();) {
            const size_t run = std::min<size_t>(1 + random() % 24, bytes.size() - at);
            bytes.replace(at, run, run, static_cast<char>(random() % 7 == 0 ? random() : 'a' + random() % 3));
            at += run;
        }
        files.emplace_back("file" + std::to_string(i) + ".asset", bytes);
    }
    return files;
}

inline WebContainerWriter MakeWriter(const std::vector<std::pair<std::string, std::string>>& files) {
    WebContainerWriter writer;
    for (const auto& file : files)
        writer.AddFile(file.first, file.second);
    return writer;
}

// The CRC of the files' bytes in directory order, by zlib.
inline uint32_t ZlibCrcOfFiles(const std::vector<std::pair<std::string, std::string>>& files) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const auto& file : files)
        crc = crc32(crc, reinterpret_cast<const Bytef*>(file.second.data()),
                    static_cast<uInt>(file.second.size()));
    return static_cast<uint32_t>(crc);
}

// Splits bytes into pieces of random sizes between 1 and maxPiece.
inline std::vector<std::string> RandomPieces(const std::string& bytes, size_t maxPiece, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> pieces;
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = std::min<size_t>(1 + random() % maxPiece, bytes.size() - at);
        pieces.push_back(bytes.substr(at, length));
        at += length;
    }
    return pieces;
}

inline const uint8_t* AsBytes(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

inline void PutBigEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// A body's directory spelled out entry by entry, for directories the builder would not write.
struct DirectoryEntryBytes {
    std::string name;
    uint32_t offset;
    uint32_t size;
};

inline std::string DirectoryBytes(const std::vector<DirectoryEntryBytes>& entries) {
    std::string bytes(4, '\0');
    PutBigEndian(bytes, 0, static_cast<uint32_t>(entries.size()));
    for (const DirectoryEntryBytes& entry : entries) {
        bytes += entry.name;
        bytes.push_back('\0');
        bytes.resize(bytes.size() + 8);
        PutBigEndian(bytes, bytes.size() - 8, entry.offset);
        PutBigEndian(bytes, bytes.size() - 4, entry.size);
    }
    return bytes;
}

} // namespace Orvex
