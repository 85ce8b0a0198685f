// MirvenHub/popups/MVEventPopupListPageManager.cpp
#include "MirvenHub/popups/MVEventPopupListPageManager.h"

#include "MirvenHub/Common/HubAnswer.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenClock.h"
#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/ArchiveValue.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/KeyedArchive.h"
#include "Platform/AppFramework/UserDefaultsStore.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Mirven {
namespace {

using Json = nlohmann::ordered_json;

// Runs one round of event pop-ups: the constructor drops banners hidden for today and sorts the
// rest, and show creates one pop-up per banner id and starts loading them. didFinishLoadEventPopup
// counts the reports and shows the loaded single pop-ups once all are in. Each close or failure
// passes through CloseSingle, and after the last single the list pop-up follows, if there is one.
// Finish then runs the handler. A shared_ptr must own the manager before show is called, because
// show and both callbacks use shared_from_this.
int32_t Priority(const Json& entry) {
    return static_cast<int32_t>(HubAnswer::Integer(entry.value("priority", Json())));
}

// entry must be an object, since value() throws on other types; the constructor checks that before
// calling this. A missing id is passed to Text as null.
std::string BannerId(const Json& entry) {
    return HubAnswer::Text(entry.value("banner_id", Json()));
}

// A missing type name becomes null, which differs from "list", so such an entry counts as a single
// pop-up.
bool IsList(const Json& entry) {
    return entry.value("banner_type_name", Json()) == Json("list");
}

} // namespace

// The date is set before the body runs because isShowEvent compares against it. A list that is not
// an array leaves m_EventArray empty, and show then finishes at once. The stable sort puts lower
// numbers first and keeps the given order among equal priorities.
MVEventPopupListPageManager::MVEventPopupListPageManager(const Json& eventList, bool isShowBottomFlag)
    : m_TodayDate(getFormattedTodayDate()), m_IsShowBottomFlag(isShowBottomFlag) {
    if (eventList.is_array())
        for (const Json& entry : eventList)
            if (entry.is_object() && isShowEvent(BannerId(entry)))
                m_EventArray.push_back(entry);
    std::stable_sort(m_EventArray.begin(), m_EventArray.end(),
                     [](const Json& a, const Json& b) { return Priority(a) < Priority(b); });
}

// Detaches the pop-ups before they are destroyed, so none can call back into a manager that is
// already going away.
MVEventPopupListPageManager::~MVEventPopupListPageManager() {
    for (auto& [id, popup] : m_EventPopupPageDict)
        popup->setDelegate(nullptr);
}

// The handler holds a reference to the manager that stores it, and this cycle keeps the manager
// alive after the door returns. Finish breaks it by taking the handler out, so each path through a
// round has to end there.
void MVEventPopupListPageManager::install() {
    MVAuth::setEventPopupDoor([](const Json& list, bool flag) {
        auto manager = std::make_shared<MVEventPopupListPageManager>(list, flag);
        manager->show([manager]() mutable {
            MirvenLog::log("popupManager Release");
            manager.reset();
        });
    });
}

// Local time decides when a new day starts. tm_year counts from 1900 and tm_mon from 0, so 131, 2
// and 5 give "203135", without padding or separators. The text is stored and compared only for
// equality, so a new format would make saved entries stop matching.
std::string MVEventPopupListPageManager::getFormattedTodayDate() {
    const auto now = static_cast<std::time_t>(MirvenClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%ld%ld%ld", static_cast<long>(local.tm_year + 1900),
                  static_cast<long>(local.tm_mon + 1), static_cast<long>(local.tm_mday));
    return text;
}

// Reads the banner id to date map from a keyed archive stored as data. A missing value, another
// type or an unreadable archive gives an empty object, so no banner is hidden. Pairs that are not
// text on both sides are skipped.
MVEventPopupListPageManager::Json MVEventPopupListPageManager::getEventPopupFlagDict() {
    Json flags = Json::object();
    Orvex::UserDefaultsStore::Value stored;
    if (!MVProperties::store().GetValue(kStoreKey, stored))
        return flags;
    const Orvex::PropertyValue::Data* bytes = stored.property.AsData();
    if (bytes == nullptr)
        return flags;
    const std::optional<Orvex::ArchiveValue> archive =
        Orvex::KeyedArchive::Unarchive(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const Orvex::ArchiveValue::Dictionary* entries = archive ? archive->AsDictionary() : nullptr;
    if (entries == nullptr)
        return flags;
    for (const auto& [key, value] : *entries)
        if (key.AsString() != nullptr && value.AsString() != nullptr)
            flags[*key.AsString()] = *value.AsString();
    return flags;
}

// Replaces the whole stored map, so callers read it first and change one key. If archiving fails,
// the stored value stays as it was.
void MVEventPopupListPageManager::setEventPopupFlagDict(const Json& flags) {
    Orvex::ArchiveValue dictionary{Orvex::ArchiveValue::Dictionary{}};
    for (const auto& [key, value] : flags.items())
        dictionary.Set(Orvex::ArchiveValue(key), Orvex::ArchiveValue(HubAnswer::Text(value)));
    std::string bytes;
    if (!Orvex::KeyedArchive::Archive(dictionary, bytes))
        return;
    Orvex::UserDefaultsStore& store = MVProperties::store();
    store.SetValue(kStoreKey, Orvex::UserDefaultsStore::Value::Property(
                                  Orvex::PropertyValue(Orvex::PropertyValue::Data(bytes.begin(), bytes.end()))));
    store.Synchronize();
}

// Hides a banner only if its saved date equals the date taken at construction. An older date, or
// none, lets it show again.
bool MVEventPopupListPageManager::isShowEvent(const std::string& bannerId) const {
    const Json saved = getEventPopupFlagDict().value(bannerId, Json());
    const std::string savedDate = saved.is_string() ? saved.get<std::string>() : std::string();
    MirvenLog::log("todayDate : %s, savedDate : %s", m_TodayDate.c_str(), savedDate.c_str());
    if (savedDate == m_TodayDate) {
        MirvenLog::log("eventPopup url link skipped. date:%s  bannerId:%s", savedDate.c_str(), bannerId.c_str());
        return false;
    }
    return true;
}

// The pointers stay owned by the manager and are good only until the pop-up is closed or the
// manager goes.
std::vector<MVEventPopupViewController*> MVEventPopupListPageManager::popups() const {
    std::vector<MVEventPopupViewController*> held;
    for (const auto& [id, popup] : m_EventPopupPageDict)
        held.push_back(popup.get());
    return held;
}

MVEventPopupViewController* MVEventPopupListPageManager::popup(const std::string& bannerId) const {
    for (const auto& [id, held] : m_EventPopupPageDict)
        if (id == bannerId)
            return held.get();
    return nullptr;
}

void MVEventPopupListPageManager::show(std::function<void()> handler) {
    // Finish may drop the last outside reference through the handler; this one keeps the object
    // alive until show returns.
    const std::shared_ptr<MVEventPopupListPageManager> self = shared_from_this();
    m_Handler = std::move(handler);
    if (m_EventArray.empty()) {
        Finish();
        return;
    }
    std::vector<MVEventPopupViewController*> singles;
    for (const Json& entry : m_EventArray) {
        const std::string id = BannerId(entry);
        const bool list = IsList(entry);
        // One list pop-up: the first after sorting; a repeated id would replace its pop-up.
        if ((list && m_ListBannerId) || popup(id) != nullptr) {
            MirvenLog::log("banner skipped: %s", id.c_str());
            continue;
        }
        auto created = std::make_unique<MVEventPopupViewController>();
        // The reference stays valid after the unique_ptr moves into the dictionary, because the
        // pop-up itself does not move.
        MVEventPopupViewController& shown = *created;
        shown.setDelegate(this);
        MirvenLog::log("setvalue _eventPopupPageDic : %s", id.c_str());
        m_EventPopupPageDict.emplace_back(id, std::move(created));
        if (list)
            m_ListBannerId = id;
        else
            singles.push_back(&shown);
        // Loading starts only after the delegate, the dictionary entry and the list id are set,
        // since the load report relies on them.
        shown.showPopupWithUrl(HubAnswer::Text(entry.value("banner_url", Json())), id, list, m_IsShowBottomFlag,
                               Priority(entry), !list || m_EventArray.size() == 1);
    }
    std::stable_sort(singles.begin(), singles.end(), [](const MVEventPopupViewController* a,
                                                        const MVEventPopupViewController* b) {
        return a->priority() < b->priority();
    });
    // Having a value, even an empty vector, marks the stage of the single pop-ups; CloseSingle
    // resets it when that stage ends.
    m_SortedArray = singles;
    // Counts the pop-ups created, not the entries. With four entries of which one repeats an id,
    // the total is 3, and waiting for 4 reports would never end.
    m_ShownEventArraySize = static_cast<int>(singles.size()) + (m_ListBannerId ? 1 : 0);
}

void MVEventPopupListPageManager::didFinishLoadEventPopup(const std::string& bannerId, bool isSuccess) {
    // Declared before the lock, so it is destroyed after it: the mutex is released while the
    // manager still exists, even if Finish gave up the last other reference. The mutex is
    // recursive so that a callback on the same thread can enter again.
    const std::shared_ptr<MVEventPopupListPageManager> self = shared_from_this();
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    // A page reached by a link inside the pop-up reports again; the first report alone counts.
    if (m_LoadedBannerIds.contains(bannerId))
        return;
    m_LoadedBannerIds[bannerId] = isSuccess;
    ++m_EventDidFinishCount;
    if (isSuccess)
        MirvenLog::log("success bannerid : %s", bannerId.c_str());
    const bool isList = m_ListBannerId == bannerId;
    if (!isSuccess) {
        // A failed banner never shows, so it counts as closed now.
        if (isList)
            m_ListFailed = true;
        else if (m_SortedArray)
            CloseSingle();
    }
    // The singles are already done, so ShowList has had its turn. With one single and a list, a
    // failing single leads straight to ShowList; if the list then fails too, its report is what
    // ends the round.
    if (!m_SortedArray) {
        MirvenLog::log("_sortedArray is nil");
        if (isList && !isSuccess)
            Finish();
        return;
    }
    MirvenLog::log("_eventDidFinishCount : %d, _eventArraySize : %d", m_EventDidFinishCount, m_ShownEventArraySize);
    // Waits for every created pop-up, the list included: two singles and a list need three reports
    // before anything shows here.
    if (m_EventDidFinishCount != m_ShownEventArraySize)
        return;
    if (!m_SortedArray->empty()) {
        // Failed singles are still in the array but were already counted as closed, so only the
        // loaded ones are shown. If one of two failed, closing the other makes 2 of 2 and brings
        // up the list.
        for (MVEventPopupViewController* single : *m_SortedArray)
            if (m_LoadedBannerIds[single->bannerId()])
                single->show();
    } else {
        ShowList();
    }
}

void MVEventPopupListPageManager::didCloseEventPopup(const std::string& bannerId, bool dontShowChecked,
                                                     bool isListPopup) {
    const std::shared_ptr<MVEventPopupListPageManager> self = shared_from_this();
    std::lock_guard<std::recursive_mutex> lock(m_Mutex);
    if (dontShowChecked) {
        Json flags = getEventPopupFlagDict();
        // Takes the date afresh instead of m_TodayDate, so a pop-up left open past midnight is
        // hidden for the day on which it was closed.
        flags[bannerId] = getFormattedTodayDate();
        setEventPopupFlagDict(flags);
    }
    const auto held = std::find_if(m_EventPopupPageDict.begin(), m_EventPopupPageDict.end(),
                                   [&bannerId](const auto& entry) { return entry.first == bannerId; });
    if (held != m_EventPopupPageDict.end()) {
        // Cleared before the pop-up is handed to the queue, so it cannot report to the manager
        // while it waits to be destroyed.
        held->second->setDelegate(nullptr);
        // The pop-up is the caller: it goes once its close has returned.
        Orvex::DispatchQueue::GetMainQueue().Async(
            [gone = std::shared_ptr<MVEventPopupViewController>(std::move(held->second))] {});
        m_EventPopupPageDict.erase(held);
    }
    // The list pop-up comes last, so closing it ends the round without touching the count of
    // singles.
    if (isListPopup) {
        Finish();
        return;
    }
    if (m_SortedArray) {
        // The array holds plain pointers, so the entry has to go before the queued release
        // destroys the pop-up.
        m_SortedArray->erase(std::remove_if(m_SortedArray->begin(), m_SortedArray->end(),
                                            [&bannerId](const MVEventPopupViewController* p) { return p->bannerId() == bannerId; }),
                             m_SortedArray->end());
        CloseSingle();
    }
}

// One single pop-up fewer; after the last the list pop-up shows, or the sequence ends.
void MVEventPopupListPageManager::CloseSingle() {
    // Counts closes and failed loads alike. With a total of 3 that includes a list, singles is 2,
    // and the second call moves on.
    ++m_DidClosePopupCount;
    const int singles = m_ShownEventArraySize - (m_ListBannerId ? 1 : 0);
    if (m_DidClosePopupCount < singles)
        return;
    m_SortedArray.reset();
    if (m_ListBannerId)
        ShowList();
    else
        Finish();
}

void MVEventPopupListPageManager::ShowList() {
    MVEventPopupViewController* list = m_ListBannerId ? popup(*m_ListBannerId) : nullptr;
    // No list pop-up, or one whose load failed, ends the round, so the handler still runs when
    // there is nothing left to show.
    if (list == nullptr || m_ListFailed) {
        Finish();
        return;
    }
    list->show();
}

void MVEventPopupListPageManager::Finish() {
    std::function<void()> handler;
    // Swapping empties m_Handler before the call, so a second Finish does nothing. The local copy
    // also takes over the handler's reference to the manager, which ends the cycle set up in
    // install.
    handler.swap(m_Handler);
    if (handler)
        handler();
}

} // namespace Mirven
