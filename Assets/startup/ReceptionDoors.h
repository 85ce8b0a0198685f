// Assets/startup/ReceptionDoors.h
#pragma once
// The reception's requests whose managers sit above start-up: the gacha manager's coin shop (the
// shop's library fills it) and the friend manager's invitation rewards. Each is a door of the
// module-interface registry that its area installs; the defaults send their lobby pair and report
// the answer's code, keeping of it only whether inviting friends is offered
// (GameManager::isEnableInviteFriend).
#include <cstdint>
#include <functional>

namespace Game {

using ReceptionCallback = std::function<void(int32_t result)>;

class CoinShopRequests {
public:
    virtual ~CoinShopRequests() = default;
    virtual void RequestCoinShopInfo(ReceptionCallback OnComplete);
};

class InviteRewardRequests {
public:
    virtual ~InviteRewardRequests() = default;
    virtual void RequestInviteRewardInfo(ReceptionCallback OnComplete);
};

} // namespace Game
