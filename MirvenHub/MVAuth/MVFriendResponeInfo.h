// MirvenHub/MVAuth/MVFriendResponeInfo.h
#pragma once
#include "MirvenHub/Common/MirvenError.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>

namespace Mirven {

class MVFriendResponseInfoDelegate {
public:
    virtual ~MVFriendResponseInfoDelegate() = default;
    virtual void didFinishFriendRequest(const std::optional<nlohmann::ordered_json>& friends,
                                        MirvenError::Ptr error) = 0;
};

// Joins the three friend lists of one request, which arrive from caches and hub answers on
// different threads, and reports once all three are there, or reports an error. The delegate may
// drop its hold on this object from inside the report: the caller holds it by shared ownership.
class MVFriendResponeInfo {
public:
    using Json = nlohmann::ordered_json;

    // A missing list is stored as an empty one.
    void setGameFriends(const std::optional<Json>& list);
    void setAppFriends(const std::optional<Json>& list);
    void setInvitationFriends(const std::optional<Json>& list);
    void handleResult();
    void handleError(int code, const std::string& errMsg);

    MVFriendResponseInfoDelegate* delegate() const { return m_Delegate; }
    void setDelegate(MVFriendResponseInfoDelegate* delegate) { m_Delegate = delegate; }

private:
    void Set(bool& flag, const char* key, const std::optional<Json>& list);
    // The joined lists once all three are set; called under the lock.
    std::optional<Json> CompleteLists() const;
    void Report(const std::optional<Json>& complete);

    std::mutex m_Mutex;
    bool m_IsSetGameFriends = false;
    bool m_IsSetAppFriends = false;
    bool m_IsSetInvitationFriends = false;
    Json m_FriendsDict = Json::object();
    MVFriendResponseInfoDelegate* m_Delegate = nullptr;
};

} // namespace Mirven
