// Assets/race/localmatch/Tests/DeviceNetwork.h
#pragma once
// The engine's network manager of the tests' device, bound to the device's loopback address and in
// the manager slot while this lives; disconnected and taken out of the slot after it.
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
class NetworkManager;
}

namespace Game {

class DeviceNetwork {
public:
    explicit DeviceNetwork(const std::string& address);
    ~DeviceNetwork();
    DeviceNetwork(const DeviceNetwork&) = delete;
    DeviceNetwork& operator=(const DeviceNetwork&) = delete;

    Orvex::NetworkManager& Get() const { return *m_Manager; }
    // Whether the discovery's and the game server's ports are both free at the address.
    static bool PortsFree(const std::string& address);
    // Free addresses 127.<second>.<this process>.n, n counting up from 1; fewer when none is left.
    static std::vector<std::string> FreeAddresses(int second, size_t count);

private:
    std::unique_ptr<Orvex::NetworkManager> m_Manager;
};

} // namespace Game
