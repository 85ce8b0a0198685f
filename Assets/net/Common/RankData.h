// Assets/net/Common/RankData.h
#pragma once
#include <cstdint>
#include <string>

namespace Game {

// Where the game files each counted network error: the client data store installs its own
// through the module-interface registry; until it does, the default keeps the count in memory.
class INetworkErrorCounter {
public:
    virtual ~INetworkErrorCounter() = default;
    virtual void CountNetworkError(int16_t code, const std::string& authIp, const std::string& lobbyIp);
    virtual int32_t GetCount(int16_t code) const;
    virtual void Reset();
};

// The client data store's entry for the link's error counting.
class RankData {
public:
    // The folder of the client record files; the data store sets it at start-up.
    inline static std::string m_path;

    static void CountNetworkError(int16_t code, const std::string& authIp, const std::string& lobbyIp);
};

} // namespace Game
