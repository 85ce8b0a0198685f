// Tools/HubServer/HubServerPages.cpp
// The hub service's paths that the bundled hub pages request through their script bridge.
#include "Tools/HubServer/HubServer.h"

#include "Tools/HubServer/HubJson.h"

namespace Orvex {

void HubServer::SetBoardCategories(Json categories) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_BoardCategories = std::move(categories);
}

void HubServer::AddPagePaths() {
    m_AccountPaths["/account/idp/v1/board/category"] = [this](const std::string&, const Json&) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return HubJson::Reply(kSuccess, m_BoardCategories);
    };
}

} // namespace Orvex
