// Assets/net/Wave/TypeInfo.h
#pragma once
#include <cstdint>
#include <string>

namespace Tovrel::Wave {

// The type record of one protocol class: its message id (the frame header's id and the dispatch
// key), its full name and its protocol version, which is not sent.
class TypeInfo {
public:
    TypeInfo(uint32_t id, uint8_t protocolVersion, std::string name)
        : m_Id(id), m_Name(std::move(name)), m_ProtocolVersion(protocolVersion) {}

    uint32_t get_Id() const { return m_Id; }
    const std::string& get_Name() const { return m_Name; }
    uint8_t get_Protocol_version() const { return m_ProtocolVersion; }

private:
    uint32_t m_Id;
    std::string m_Name;
    uint8_t m_ProtocolVersion;
};

} // namespace Tovrel::Wave
