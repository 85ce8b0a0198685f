// Platform/AdKit/AdvertisingIdentifier.cpp
#include "Platform/AdKit/AdvertisingIdentifier.h"

#include "Runtime/Core/Utilities/Digest.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/UUID.h"

#include <cstring>
#include <mutex>

namespace Orvex {
namespace {

std::mutex g_Mutex;
std::string g_Posed;

std::string MachineIdentifier() {
    std::string machine;
    if (!ReadFileToString(machine, "/etc/machine-id") || machine.empty())
        ReadFileToString(machine, "/var/lib/dbus/machine-id");
    const std::string salted = "advertising:" + machine;
    const std::vector<uint8_t> digest = Digest::Compute(Digest::Algorithm::SHA256, salted.data(), salted.size());
    uint8_t bytes[kUUIDByteCount];
    std::memcpy(bytes, digest.data(), kUUIDByteCount);
    // A random-kind (version 4) identifier, as the platform hands out.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return UUIDToCanonicalString(bytes);
}

} // namespace

std::string AdvertisingIdentifier::Identifier() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_Posed.empty())
        g_Posed = MachineIdentifier();
    return g_Posed;
}

void AdvertisingIdentifier::SetIdentifier(const std::string& identifier) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Posed = identifier;
}

} // namespace Orvex
