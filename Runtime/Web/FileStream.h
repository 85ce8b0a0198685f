#pragma once
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Web/WebFileEntry.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class WebBlockTable;

// Turns a container body arriving piece by piece into named files. One thread writes; others
// read the directory and the error text, both under the stream's mutex.
class FileStream {
public:
    enum Kind : int32_t {
        kCompressedMemory = 0,
        kCompressedDiskCache = 1,
        kRawMemory = 2,
        kRawDiskCache = 3
    };

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    virtual ~FileStream();

    // The body has been delivered completely.
    virtual void Finish() = 0;
    // The download ends without finishing.
    virtual void Abort() = 0;
    // The next piece of the body.
    virtual void Write(const uint8_t* bytes, size_t length) = 0;
    virtual int32_t GetKind() const = 0;
    // The length the body data will have, and how much of it is available so far.
    virtual uint64_t GetTotalSize() const = 0;
    virtual uint64_t GetProcessedSize() const = 0;

    // Replaces the files with the directory at the start of the bytes; a failure sets the error.
    bool ReadDirectory(const uint8_t* bytes, size_t length);
    // The directory from the first block. A speculative read, for a body still arriving, only
    // answers its caller and leaves the error text alone.
    bool ReadDirectoryFromBlocks(bool speculative);
    // Sets the mismatch error when the files' CRC differs from the expected one (0: no check).
    void VerifyCrc();

    std::vector<WebFileEntry> GetFiles() const;
    // The in-memory streams' body, null until its first bytes (and always for the disk-cached ones).
    const WebBlockTable* GetBlocks() const { return m_Blocks.load(std::memory_order_acquire); }
    std::string GetError() const;
    bool HasError() const;
    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }
    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }

protected:
    // Enters one directory entry into files, or leaves it out; false refuses the whole directory.
    virtual bool AddFile(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                         uint64_t end) = 0;
    // Keeps the first error.
    void SetError(const std::string& error);
    // The same for a text that may be null, meaning no error.
    void SetErrorIfAny(const char* error) {
        if (error != nullptr)
            SetError(error);
    }
    // The in-memory streams' AddFile: an entry is listed once all its bytes have arrived.
    bool AddFileIfArrived(std::vector<WebFileEntry>& files, const std::string& name, uint32_t start,
                          uint64_t end);
    // Made at the first bytes, by the writing thread; readers on other threads may see it at once.
    WebBlockTable& MakeBlocks(uint64_t bodySize);
    // Copies the bytes into the blocks at the position; a block that cannot be had fails the stream.
    void StoreInBlocks(WebBlockTable& blocks, uint64_t position, const uint8_t* bytes, size_t length);

private:
    bool ParseDirectory(const uint8_t* bytes, size_t length, std::vector<WebFileEntry>& files);

    std::vector<WebFileEntry> m_Files;
    mutable Mutex m_Mutex;
    std::string m_Error;
    uint32_t m_ExpectedCrc = 0;
    std::atomic<WebBlockTable*> m_Blocks{nullptr};
};

} // namespace Orvex
