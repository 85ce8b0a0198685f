// MirvenHub/analytics/FailureMonitoring.h
#pragma once
#include "MirvenHub/analytics/TCPRequestWork.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {
class DispatchQueue;
}

namespace Mirven {

// The game-server monitor: asks the hub for its monitoring policy and probes the target it names
// once, by TCP (optionally TLS) or HTTP, reporting the delay in milliseconds or "-1" as the
// "monitor" statistic with the policy's check id. HTTP probes run one at a time on its own queue.
class FailureMonitoring : public TCPRequestWorkDelegate {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* kPolicyPath = "/monitor/v1/checkPolicy";

    static FailureMonitoring& sharedInstance();

    void monitorGameServer();
    // The probes of a policy's "policyInfo".
    void sendPingByTCP(const Json& policy);
    void sendPingByHTTP(const Json& policy);

    void didFinishTCPRequest(TCPRequestWork& work) override;
    void failedToFindishTCPRequest(TCPRequestWork& work) override;

    // Whether the pattern's bytes occur in the answer as one run; an empty pattern always does.
    static bool ContainsPattern(std::string_view answer, std::string_view pattern);
    // Whole milliseconds since the start, never negative.
    static std::string DelayText(double start);
    // The platform's text-to-boolean rule, or the boolean itself.
    static bool BoolValue(const Json& value);

    size_t tcpProbeCount() const;
    // Returns once the HTTP probes queued so far are done.
    void waitForHttpProbes();

private:
    FailureMonitoring();

    void HandlePolicy(const std::optional<Json>& answer, const std::string& error);
    void DropProbe(TCPRequestWork& work);
    void handlePingFailed(const std::string& checkId);

    std::unique_ptr<Orvex::DispatchQueue> m_Queue;
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<TCPRequestWork>> m_Probes;
};

} // namespace Mirven
