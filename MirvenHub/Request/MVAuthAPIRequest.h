// MirvenHub/Request/MVAuthAPIRequest.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Mirven {

// A hub request kept for later by the client core's pending list, to be sent again or cancelled.
// Its fields never change after it is made.
class MVAuthAPIRequest {
public:
    using Completion = std::function<void(const std::optional<nlohmann::ordered_json>& answer, MirvenError::Ptr error)>;

    MVAuthAPIRequest(std::string method, std::map<std::string, std::string> header, std::string url,
                     std::optional<nlohmann::ordered_json> parameters, bool post, Completion completionHandler);

    const std::string& method() const { return m_Method; }
    const std::map<std::string, std::string>& header() const { return m_Header; }
    const std::string& url() const { return m_Url; }
    const std::optional<nlohmann::ordered_json>& parameters() const { return m_Parameters; }
    bool isPost() const { return m_Post; }
    // Neither has a setter: both stay false.
    bool isHandleAsync() const { return false; }
    bool isFileRequest() const { return false; }
    const Completion& completionHandler() const { return m_CompletionHandler; }

private:
    std::string m_Method;
    std::map<std::string, std::string> m_Header;
    std::string m_Url;
    std::optional<nlohmann::ordered_json> m_Parameters;
    bool m_Post;
    Completion m_CompletionHandler;
};

} // namespace Mirven
