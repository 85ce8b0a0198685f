// MirvenHub/MVAuth/MVEventPopupListPageManager.h
#pragma once
#include <nlohmann/json.hpp>

#include <functional>

namespace Mirven {

// Shows the event banners of a list one after another. The banner pages come with the hub's web
// pages; until then a list is done at once.
class MVEventPopupListPageManager {
public:
    MVEventPopupListPageManager(nlohmann::ordered_json eventList, bool isShowBottomFlag);
    void show(std::function<void()> done);
    const nlohmann::ordered_json& eventList() const { return m_EventList; }
    bool isShowBottomFlag() const { return m_IsShowBottomFlag; }

private:
    nlohmann::ordered_json m_EventList;
    bool m_IsShowBottomFlag = false;
};

} // namespace Mirven
