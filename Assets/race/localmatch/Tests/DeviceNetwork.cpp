#include "Assets/race/localmatch/Tests/DeviceNetwork.h"

#include "Runtime/Network/NetworkManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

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

} // namespace Game
