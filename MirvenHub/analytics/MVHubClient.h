// MirvenHub/analytics/MVHubClient.h
#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Mirven {

// The hub client as statistics, sessions and the monitor need it: its account values, its sender
// and a few of its calls. The analytics sit below the client, so the client installs its object
// through the module-interface registry; the default is no client: no values, and a request that
// completes at once without an answer.
class MVHubClient {
public:
    using Json = nlohmann::ordered_json;
    // The answer, or nothing with the reason's text (empty when none is known).
    using Completion = std::function<void(const std::optional<Json>& answer, const std::string& error)>;

    virtual ~MVHubClient() = default;

    virtual bool exists() const { return false; }
    virtual std::string clientID() const { return {}; }
    virtual std::optional<std::string> getUserId() const { return std::nullopt; }
    virtual std::optional<std::string> userId() const { return std::nullopt; }
    virtual std::optional<std::string> getGender() const { return std::nullopt; }
    virtual long getAge() const { return 0; }
    virtual std::string getCountry() const { return {}; }
    virtual std::string getSystemVersion() const { return {}; }
    virtual std::string getDeviceModel() const { return {}; }
    virtual std::string getStoreType() const { return "appleAppStore"; }
    virtual std::optional<std::string> getInviteSource() const { return std::nullopt; }
    // The base address of the hub's REST paths.
    virtual std::string restBaseUrl() const { return {}; }

    // An asynchronous hub request; `dropped` runs instead of the completion when the client
    // withholds the answer (while it holds a system pop-up).
    virtual void sendAPIRequest(const std::string&, const std::optional<Json>&, bool, Completion completion,
                                std::function<void()>) {
        if (completion)
            completion(std::nullopt, {});
    }
    virtual void checkSystemPopup() {}
    virtual std::optional<std::string> getDeviceToken() const { return std::nullopt; }
    // Registers the push id with a completion that does nothing.
    virtual void registerPushId() {}
    virtual void mirvenStartSession() {}
    virtual void mirvenStopSession() {}
};

} // namespace Mirven
