#include "Assets/race/localmatch/Tests/DeviceNetwork.h"

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Game {

DeviceNetwork::DeviceNetwork(const std::string& address)
    : m_Manager(std::make_unique<Orvex::NetworkManager>(Orvex::kMemManager, Orvex::kCreateObjectDefault)) {
    Orvex::NetworkSettings settings = m_Manager->GetSettings();
    settings.bindAddress = address;
    m_Manager->SetSettings(settings);
    Orvex::SetManagerInContext(Orvex::kNetworkManagerSlot, m_Manager.get());
}

DeviceNetwork::~DeviceNetwork() {
    m_Manager->Disconnect(0, true);
    Orvex::SetManagerInContext(Orvex::kNetworkManagerSlot, nullptr);
}

bool DeviceNetwork::PortsFree(const std::string& address) {
    bool free = true;
    for (const int port : {25001, 25137}) {
        const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(uint16_t(port));
        ::inet_pton(AF_INET, address.c_str(), &at.sin_addr);
        free = ::bind(handle, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0 && free;
        ::close(handle);
    }
    return free;
}

std::vector<std::string> DeviceNetwork::FreeAddresses(int second, size_t count) {
    std::vector<std::string> addresses;
    const std::string range = "127." + std::to_string(second) + "." + std::to_string(::getpid() % 250) + ".";
    for (int n = 1; n < 250 && addresses.size() < count; ++n)
        if (PortsFree(range + std::to_string(n)))
            addresses.push_back(range + std::to_string(n));
    return addresses;
}

} // namespace Game
