// MirvenHub/popups/MVEventPopupListPageManager.h
#pragma once
#include "MirvenHub/popups/MVEventPopupViewController.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Mirven {

// The hub's event banners as a sequence of pop-ups: banners hidden for today are dropped, every
// other one loads at once, the single ones show together when every page has reported, the list one
// after the last single has closed, and the completion runs once at the end. A banner whose page
// fails counts as closed at its failure. Held by shared ownership: the completion may release it
// while its report is still running. Main thread only.
class MVEventPopupListPageManager : public MVEventPopupDelegate,
                                    public std::enable_shared_from_this<MVEventPopupListPageManager> {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kStoreKey = "eventPopupList";

    MVEventPopupListPageManager(const Json& eventList, bool isShowBottomFlag);
    ~MVEventPopupListPageManager() override;

    // Installs the hub client's door to the sequence: a list becomes a manager that releases itself
    // when done.
    static void install();

    void show(std::function<void()> handler);
    bool isShowEvent(const std::string& bannerId) const;
    static Json getEventPopupFlagDict();
    static void setEventPopupFlagDict(const Json& flags);
    // Year, month and day in decimal without separators or leading zeros ("%ld%ld%ld").
    static std::string getFormattedTodayDate();

    void didFinishLoadEventPopup(const std::string& bannerId, bool isSuccess) override;
    void didCloseEventPopup(const std::string& bannerId, bool dontShowChecked, bool isListPopup) override;

    bool isShowBottomFlag() const { return m_IsShowBottomFlag; }
    void setIsShowBottomFlag(bool flag) { m_IsShowBottomFlag = flag; }
    const Json& eventArray() const { return m_EventArray; }
    // The pop-ups still held, in the order they were attached.
    std::vector<MVEventPopupViewController*> popups() const;
    MVEventPopupViewController* popup(const std::string& bannerId) const;

private:
    void CloseSingle();
    void ShowList();
    void Finish();

    std::string m_TodayDate;
    std::optional<std::string> m_ListBannerId;
    Json m_EventArray = Json::array();
    std::optional<std::vector<MVEventPopupViewController*>> m_SortedArray;
    int m_EventDidFinishCount = 0;
    int m_DidClosePopupCount = 0;
    int m_ShownEventArraySize = 0;
    std::vector<std::pair<std::string, std::unique_ptr<MVEventPopupViewController>>> m_EventPopupPageDict;
    std::map<std::string, bool> m_LoadedBannerIds;
    bool m_ListFailed = false;
    std::function<void()> m_Handler;
    bool m_IsShowBottomFlag = false;
    std::recursive_mutex m_Mutex;
};

} // namespace Mirven
