// Platform/AppFramework/NetworkInterfaces.h
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace Orvex {

// The network interfaces of the machine, through the kernel's interface list.
class NetworkInterfaces {
public:
    enum class Status { Success, NoSuchInterface, Failed };

    // The interface's six-byte link-level address.
    static Status LinkAddress(const std::string& name, std::array<uint8_t, 6>& address);
};

} // namespace Orvex
