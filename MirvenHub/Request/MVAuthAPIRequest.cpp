// MirvenHub/Request/MVAuthAPIRequest.cpp
#include "MirvenHub/Request/MVAuthAPIRequest.h"

namespace Mirven {

MVAuthAPIRequest::MVAuthAPIRequest(std::string method, std::map<std::string, std::string> header, std::string url,
                                   std::optional<nlohmann::ordered_json> parameters, bool post,
                                   Completion completionHandler)
    : m_Method(std::move(method)), m_Header(std::move(header)), m_Url(std::move(url)),
      m_Parameters(std::move(parameters)), m_Post(post), m_CompletionHandler(std::move(completionHandler)) {}

} // namespace Mirven
