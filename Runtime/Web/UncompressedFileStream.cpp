#include "Runtime/Web/UncompressedFileStream.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

void UncompressedFileStream::Write(const uint8_t* bytes, size_t length) {
    if (HasError() || !FitsExpectedSize(length))
        return;
    StoreInBlocks(MakeBlocks(m_ExpectedSize), GetProcessedSize(), bytes, length);
    AddReceived(length);
}

bool UncompressedFileStream::FitsExpectedSize(size_t length) {
    const uint64_t received = GetProcessedSize() + length;
    if (received <= m_ExpectedSize)
        return true;
    m_Received.store(received, std::memory_order_release);
    ReportErrorFormat(0, "Processing more than expected, %d < %d", int(received), int(m_ExpectedSize));
    return false;
}

void UncompressedFileStream::Finish() {
    ReadDirectoryFromBlocks(false);
    VerifyCrc();
}

bool UncompressedFileStream::AddFile(std::vector<WebFileEntry>& files, const std::string& name,
                                     uint32_t start, uint64_t end) {
    return AddFileIfArrived(files, name, start, end);
}

} // namespace Orvex
