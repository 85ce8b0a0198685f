// MirvenHub/MVAuth/MVEventPopupListPageManager.cpp
#include "MirvenHub/MVAuth/MVEventPopupListPageManager.h"

namespace Mirven {

MVEventPopupListPageManager::MVEventPopupListPageManager(nlohmann::ordered_json eventList, bool isShowBottomFlag)
    : m_EventList(std::move(eventList)), m_IsShowBottomFlag(isShowBottomFlag) {}

void MVEventPopupListPageManager::show(std::function<void()> done) {
    if (done)
        done();
}

} // namespace Mirven
