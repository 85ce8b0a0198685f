/*
 * Reads the directory at the front of a container body into a list of named files and checks the
 * files' bytes against an expected CRC. The directory is a big-endian 32-bit entry count, then for
 * each entry a NUL-terminated name, a 32-bit offset and a 32-bit size. In-memory bodies are copied
 * into a block table made at the first write, and their directory is parsed from its first block.
 * Each parsed entry passes through AddFile, which decides whether it is listed. The list and the
 * error text are shared under m_Mutex, while the block table is published through an atomic
 * pointer.
 */
#include "Runtime/Web/FileStream.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Web/Crc32.h"
#include "Runtime/Web/WebBlockTable.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

bool ReadBigEndianWord(const uint8_t*& cursor, const uint8_t* end, uint32_t& value) {
    // Compares the distance left, since forming cursor + 4 first could step past the buffer. A
    // failed read moves neither cursor nor value.
    if (end - cursor < 4)
        return false;
    // The bytes 00 00 01 02 give 258.
    value = (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) |
            uint32_t(cursor[3]);
    cursor += 4;
    return true;
}

bool ReadName(const uint8_t*& cursor, const uint8_t* end, std::string& name) {
    // The search stops at end, so a name cut off before its NUL is refused instead of being read
    // past the buffer.
    const void* nul = std::memchr(cursor, 0, static_cast<size_t>(end - cursor));
    if (nul == nullptr)
        return false;
    const uint8_t* stop = static_cast<const uint8_t*>(nul);
    name.assign(reinterpret_cast<const char*>(cursor), static_cast<size_t>(stop - cursor));
    cursor = stop + 1;
    return true;
}

} // namespace

FileStream::~FileStream() {
    delete m_Blocks.load(std::memory_order_relaxed);
}

WebBlockTable& FileStream::MakeBlocks(uint64_t bodySize) {
    WebBlockTable* blocks = m_Blocks.load(std::memory_order_relaxed);
    if (blocks == nullptr) {
        blocks = new WebBlockTable(bodySize);
        // The release store pairs with the acquire load in GetBlocks: a reader that sees the
        // pointer also sees a fully constructed table. Later calls return this table and ignore
        // their bodySize.
        m_Blocks.store(blocks, std::memory_order_release);
    }
    return *blocks;
}

bool FileStream::ParseDirectory(const uint8_t* bytes, size_t length, std::vector<WebFileEntry>& files) {
    const uint8_t* cursor = bytes;
    const uint8_t* end = bytes + length;
    uint32_t count = 0;
    if (bytes == nullptr || !ReadBigEndianWord(cursor, end, count))
        return false;
    std::string name;
    // Nothing is reserved from count, so a huge value costs no memory and fails at the first entry
    // the bytes run out on.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!ReadName(cursor, end, name) || !ReadBigEndianWord(cursor, end, offset) ||
            !ReadBigEndianWord(cursor, end, size))
            return false;
        // Summed in 64 bits: a wrapped end would look like a file that has arrived.
        if (!AddFile(files, name, offset, uint64_t(offset) + size))
            return false;
    }
    return true;
}

bool FileStream::ReadDirectory(const uint8_t* bytes, size_t length) {
    MutexLock lock(m_Mutex);
    std::vector<WebFileEntry> files;
    const bool read = ParseDirectory(bytes, length, files);
    m_Files = read ? std::move(files) : std::vector<WebFileEntry>();
    if (!read)
        SetError("Invalid Orvex Web File (Can't read Directory).");
    return read;
}

bool FileStream::ReadDirectoryFromBlocks(bool speculative) {
    // Disk-cached streams have no blocks to parse, so their list is left as it is.
    if (GetKind() == kCompressedDiskCache || GetKind() == kRawDiskCache)
        return true;
    // The processed size is read first: the blocks it counts were published before it.
    const size_t length =
        static_cast<size_t>(std::min<uint64_t>(GetProcessedSize(), WebBlockTable::kBlockSize));
    const WebBlockTable* blocks = GetBlocks();
    // Before the first byte this is null, which ParseDirectory refuses. A directory longer than
    // one block is refused too, because length stops there.
    const uint8_t* first = blocks != nullptr && length > 0 ? blocks->GetBlock(0) : nullptr;
    if (!speculative)
        return ReadDirectory(first, length);
    // Same steps as ReadDirectory without SetError: a directory still cut short is normal here,
    // and since the first error is kept, reporting it would fail the stream for good.
    MutexLock lock(m_Mutex);
    std::vector<WebFileEntry> files;
    const bool read = ParseDirectory(first, length, files);
    m_Files = read ? std::move(files) : std::vector<WebFileEntry>();
    return read;
}

void FileStream::VerifyCrc() {
    if (m_ExpectedCrc == 0)
        return;
    uint32_t crc = 0xFFFFFFFFu;
    // One CRC runs through all listed files in directory order; body bytes outside them do not
    // count. With no bytes to hash the result is 0, which mismatches any expected value that
    // reaches this point.
    for (const WebFileEntry& file : GetFiles()) {
        if (file.blocks != nullptr)
            file.blocks->ForEachPiece(file.start, file.end, [&crc](const uint8_t* bytes, size_t length) {
                crc = Crc32Update(crc, bytes, length);
            });
    }
    crc = ~crc;
    if (crc != m_ExpectedCrc)
        SetError(
            Format("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle",
                   m_ExpectedCrc, crc));
}

std::vector<WebFileEntry> FileStream::GetFiles() const {
    MutexLock lock(m_Mutex);
    return m_Files;
}

std::string FileStream::GetError() const {
    MutexLock lock(m_Mutex);
    return m_Error;
}

bool FileStream::HasError() const {
    MutexLock lock(m_Mutex);
    return !m_Error.empty();
}

bool FileStream::AddFileIfArrived(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                                  uint64_t end) {
    // An entry at offset 100 with size 50 has end 150 and is listed once 150 bytes are processed.
    // One that is left out still returns true, so the entries after it are read.
    if (end <= GetProcessedSize())
        files.push_back(WebFileEntry{name, end, GetBlocks(), start});
    return true;
}

void FileStream::StoreInBlocks(WebBlockTable& blocks, uint64_t position, const uint8_t* bytes,
                               size_t length) {
    if (!blocks.Write(position, bytes, length))
        SetError(Format("Could not allocate small decompress buffer block (size %d)",
                        int(WebBlockTable::kBlockSize)));
}

void FileStream::SetError(const std::string& error) {
    MutexLock lock(m_Mutex);
    if (m_Error.empty())
        m_Error = error;
}

} // namespace Orvex
