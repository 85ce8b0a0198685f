// MirvenHub/analytics/FailureMonitoring.cpp
#include "MirvenHub/analytics/FailureMonitoring.h"

#include "MirvenHub/Common/MVBase64.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/Request/HttpURLConnection.h"
#include "MirvenHub/analytics/MVHubClient.h"
#include "MirvenHub/analytics/MVStatistics.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

constexpr uint16_t kDefaultTcpPort = 80;

std::string TextOf(const Json& policy, const char* name) {
    const auto found = policy.find(name);
    if (found == policy.end())
        return {};
    if (found->is_string())
        return found->get<std::string>();
    if (found->is_number_integer())
        return std::to_string(found->get<int64_t>());
    return {};
}

// Header fields that could split the request are dropped whole.
std::map<std::string, std::string> SafeHeaders(const Json& policy) {
    std::map<std::string, std::string> headers;
    const auto given = policy.find("headers");
    if (given == policy.end() || !given->is_object())
        return headers;
    for (const auto& [name, value] : given->items()) {
        if (!value.is_string())
            continue;
        const std::string text = value.get<std::string>();
        const auto unsafe = [](const std::string& s) { return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; };
        if (unsafe(name) || unsafe(text)) {
            MirvenLog::log("header dropped: %s", name.c_str());
            continue;
        }
        headers[name] = text;
    }
    return headers;
}

struct HttpRequestKind {
    int code = 0;
    std::optional<std::string> body;
};

// PUT and DELETE carry the body as POST without a pattern does.
HttpRequestKind KindOf(const std::string& method, const std::string& body, bool withPattern) {
    const bool decodable = body.size() >= 2;
    const auto decodedText = [&]() -> std::optional<std::string> {
        return decodable ? MirvenString::base64DecodeString(body) : std::optional<std::string>(body);
    };
    if (method == "POST" && withPattern)
        return {1, decodable ? MirvenString::base64String(body) : body};
    if (method == "POST")
        return {0, decodedText()};
    if (method == "GET")
        return {2, std::nullopt};
    if (method == "PUT")
        return {3, decodedText()};
    if (method == "DELETE")
        return {4, decodedText()};
    return {0, body};
}

} // namespace

FailureMonitoring& FailureMonitoring::sharedInstance() {
    static FailureMonitoring* const shared = new FailureMonitoring();
    return *shared;
}

FailureMonitoring::FailureMonitoring()
    : m_Queue(std::make_unique<Orvex::DispatchQueue>("com.mirven.failuremonitoring",
                                                     Orvex::DispatchQueue::Attribute::Serial)) {}

bool FailureMonitoring::BoolValue(const Json& value) {
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<int64_t>() != 0;
    if (!value.is_string() || value.get<std::string>().empty())
        return false;
    const char first = value.get<std::string>()[0];
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

bool FailureMonitoring::ContainsPattern(std::string_view answer, std::string_view pattern) {
    if (pattern.empty())
        return true;
    return memmem(answer.data(), answer.size(), pattern.data(), pattern.size()) != nullptr;
}

std::string FailureMonitoring::DelayText(double start) {
    const double milliseconds = std::floor((MirvenClock::Now() - start) * 1000.0);
    return std::to_string(static_cast<int64_t>(std::max(0.0, milliseconds)));
}

void FailureMonitoring::monitorGameServer() {
    Orvex::GetModuleInterface<MVHubClient>().sendAPIRequest(
        kPolicyPath, std::nullopt, false,
        [this](const std::optional<Json>& answer, const std::string& error) { HandlePolicy(answer, error); }, nullptr);
}

void FailureMonitoring::HandlePolicy(const std::optional<Json>& answer, const std::string& error) {
    if (!error.empty()) {
        MirvenLog::log("monitorGameServer reqeust failed error:%s", error.c_str());
        return;
    }
    if (!answer || !answer->is_object()) {
        MirvenLog::log("monitorGameServer reqeust failed");
        return;
    }
    const Json result = answer->value("result", Json::object());
    if (!result.is_object() || !BoolValue(result.value("hasPolicyInfo", Json()))) {
        MirvenLog::log("monitorGameServer skipped. hasPolicyInfo is False");
        return;
    }
    const Json policy = result.value("policyInfo", Json::object());
    if (!policy.is_object() || policy.empty()) {
        MirvenLog::log("monitorGameServer skipped policyInfo count is 0");
        return;
    }
    MirvenLog::log("failureMonitoring Policy got it.");
    if (TextOf(policy, "method") == "TCP")
        sendPingByTCP(policy);
    else
        sendPingByHTTP(policy);
}

void FailureMonitoring::sendPingByTCP(const Json& policy) {
    const std::string port = TextOf(policy, "port");
    const std::string contain = TextOf(policy, "shouldcontain");
    const std::optional<std::string> decoded =
        contain.size() >= 2 ? MirvenString::base64DecodeString(contain) : std::nullopt;
    const long number = port == "-1" ? kDefaultTcpPort : std::strtol(port.c_str(), nullptr, 10);
    auto work = std::make_shared<TCPRequestWork>(this);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Probes.push_back(work);
    }
    work->sendTCPRequest(TextOf(policy, "host"), static_cast<uint16_t>(std::clamp(number, 0L, 65535L)),
                         TextOf(policy, "check_id"), decoded, BoolValue(policy.value("secured_yn", Json())));
}

void FailureMonitoring::DropProbe(TCPRequestWork& work) {
    std::shared_ptr<TCPRequestWork> dropped;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto found = std::find_if(m_Probes.begin(), m_Probes.end(),
                                        [&work](const std::shared_ptr<TCPRequestWork>& p) { return p.get() == &work; });
        if (found == m_Probes.end())
            return;
        dropped = std::move(*found);
        m_Probes.erase(found);
    }
}

void FailureMonitoring::didFinishTCPRequest(TCPRequestWork& work) {
    MirvenLog::log("tcp request sucecessed");
    DropProbe(work);
}

void FailureMonitoring::failedToFindishTCPRequest(TCPRequestWork& work) {
    MirvenLog::log("tcp request failed");
    DropProbe(work);
}

size_t FailureMonitoring::tcpProbeCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Probes.size();
}

void FailureMonitoring::handlePingFailed(const std::string& checkId) {
    MVStatistics::statistics().sendStatisticsCode("monitor", "-1", Json{{"check_id", checkId}});
}

void FailureMonitoring::sendPingByHTTP(const Json& policy) {
    m_Queue->Async([this, policy] {
        const std::string checkId = TextOf(policy, "check_id");
        const std::string port = TextOf(policy, "port");
        const std::string uri = TextOf(policy, "uri");
        const std::string contain = TextOf(policy, "shouldcontain");
        std::optional<std::vector<uint8_t>> pattern;
        if (contain.size() >= 2)
            pattern = MVBase64::decodeWithString(contain);
        else
            MirvenLog::log("shouldContain nil setting");
        // Only a path or a query may follow the port, so a policy cannot move the probe elsewhere.
        if (!uri.empty() && uri[0] != '/' && uri[0] != '?') {
            MirvenLog::log("http ping request failed error:%s  response:%s", "bad uri", "(null)");
            handlePingFailed(checkId);
            return;
        }
        const bool secured = BoolValue(policy.value("secured_yn", Json()));
        const std::string url =
            std::string(secured ? "https://" : "http://") + TextOf(policy, "host") + (port == "-1" ? "" : ":" + port) + uri;
        MirvenLog::log("url:%s", url.c_str());
        const HttpRequestKind kind = KindOf(TextOf(policy, "method"), TextOf(policy, "body"), pattern.has_value());
        const double start = MirvenClock::Now();
        MirvenError::Ptr error;
        const std::optional<std::vector<uint8_t>> data =
            HttpURLConnection::mv_sendHttpRequest(url, SafeHeaders(policy), kind.body, kind.code, &error);
        const std::string delay = DelayText(start);
        MirvenLog::log("sendPingToGameServer error:%s  delayTime:%s checkId:%s ",
                       error ? error->localizedDescription().c_str() : "(null)", delay.c_str(), checkId.c_str());
        if (error || !data) {
            MirvenLog::log("http ping request failed error:%s  response:%s",
                           error ? error->localizedDescription().c_str() : "(null)", "(null)");
            handlePingFailed(checkId);
            return;
        }
        if (pattern) {
            const bool contained = ContainsPattern(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                                                   std::string_view(reinterpret_cast<const char*>(pattern->data()), pattern->size()));
            MirvenLog::log("isContain:%d", contained ? 1 : 0);
            if (!contained) {
                handlePingFailed(checkId);
                return;
            }
        }
        MirvenLog::log("http ping request successed");
        MVStatistics::statistics().sendStatisticsCode("monitor", delay, Json{{"check_id", checkId}});
    });
}

void FailureMonitoring::waitForHttpProbes() {
    m_Queue->Sync([] {});
}

} // namespace Mirven
