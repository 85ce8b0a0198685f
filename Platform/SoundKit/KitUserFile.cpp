#include "Platform/SoundKit/KitUserFile.h"

#include <algorithm>

namespace Orvex::SoundKit {

namespace {

constexpr uint32_t kUserFileLimit = 256u << 20;
constexpr uint32_t kUserFileChunk = 16384;

} // namespace

UserFile::UserFile(const CreateSoundExInfo& info) : m_Info(info), m_UserData(info.userdata) {}

UserFile::~UserFile() {
    if (m_Open && m_Info.userclose)
        m_Info.userclose(m_Handle, m_UserData);
}

Result UserFile::Open(const char* name) {
    uint32_t fileSize = 0;
    if (const Result result = m_Info.useropen(name, 0, &fileSize, &m_Handle, &m_UserData); result != kOk)
        return result;
    m_Open = true;
    // A store that cannot tell the size answers the largest, which reads on to the bound.
    m_Limit = std::min(fileSize, kUserFileLimit);
    return kOk;
}

Result UserFile::ReadAvailable(std::vector<uint8_t>& bytes) {
    const uint32_t chunk =
        m_Info.decodebuffersize ? std::min(m_Info.decodebuffersize, kUserFileChunk) : kUserFileChunk;
    Result result = kOk;
    while (result == kOk && m_Read < m_Limit) {
        const size_t start = bytes.size();
        const uint32_t count = std::min(chunk, m_Limit - m_Read);
        bytes.resize(start + count);
        uint32_t read = 0;
        result = m_Info.userread(m_Handle, bytes.data() + start, count, &read, m_UserData);
        read = std::min(read, count);
        bytes.resize(start + read);
        m_Read += read;
    }
    // What is not there yet ends the read like the end of the file does.
    return result == kErrFileEof || result == kErrNotReady ? kOk : result;
}

bool UserFile::IsComplete() const {
    return m_Read >= m_Limit;
}

} // namespace Orvex::SoundKit
