// Assets/startup/ReceptionDoors.h
#pragma once
// The reception's requests whose managers are not built yet: the league and cup managers of the
// data store, the gacha manager's coin shop and the friend manager's invitation rewards. Each is a
// door of the module-interface registry that its area installs; the defaults send their lobby pair
// and report the answer's code, keeping nothing of it but the league progress.
#include <cstdint>
#include <functional>

namespace Game {

using ReceptionCallback = std::function<void(int32_t result)>;

class LeagueRequests {
public:
    virtual ~LeagueRequests() = default;
    virtual void RequestGameLeagueData(ReceptionCallback OnComplete);
    virtual void RequestPlayerLeagueRaceRankSummary(ReceptionCallback OnComplete);
    virtual void UpdateLeagueProgress(int32_t progress) { m_LeagueProgress = progress; }
    virtual int32_t LeagueProgress() const { return m_LeagueProgress; }

private:
    int32_t m_LeagueProgress = 0;
};

class CupRequests {
public:
    virtual ~CupRequests() = default;
    virtual void RequestGameCup(ReceptionCallback OnComplete);
};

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
