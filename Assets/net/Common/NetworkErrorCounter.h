// Assets/net/Common/NetworkErrorCounter.h
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace Game {

// The pending network-error report: an error code's decimal text to a detail text to the number
// of times that code was counted with that detail.
using NetworkErrorTable = std::map<std::string, std::map<std::string, int32_t>>;

// Where the game files each counted network error: the client data store installs its own
// through the module-interface registry; until it does, the default keeps the table in memory.
class INetworkErrorCounter {
public:
    virtual ~INetworkErrorCounter() = default;
    // The detail is url, ", " and errorStr for the download codes (10031, 10032); the link's codes
    // pass their server's address as url, which is their detail; any other code counts under the
    // empty detail.
    virtual void CountNetworkError(int16_t code, const std::string& url, const std::string& errorStr);
    // Summed over the code's details.
    virtual int32_t GetCount(int16_t code) const;
    virtual NetworkErrorTable NetworkError() const;
    // Once the report has been delivered.
    virtual void ClearNetworkError();
    virtual void Reset();
};

} // namespace Game
