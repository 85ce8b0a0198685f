// Assets/data/MissionDataManager.cpp
#include "Assets/data/MissionDataManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/net/Logging/Log.h"

namespace Game {
namespace {

template <typename D>
void Add(D*& event, D* value) {
    if (auto* combined = Orvex::ManagedDelegate::Combine(event, value))
        event = static_cast<D*>(combined);
}

// The event without the last pair equal to each of the value's pairs, later ones first.
template <typename D>
void Remove(D*& event, D* value) {
    if (event == nullptr || value == nullptr)
        return;
    for (int32_t pair = value->GetInvocationCount() - 1; pair >= 0 && event != nullptr; --pair) {
        Orvex::ManagedDelegate* rest = nullptr;
        bool removed = false;
        for (int32_t i = event->GetInvocationCount() - 1; i >= 0; --i) {
            const bool same = !removed && event->GetTarget(i) == value->GetTarget(pair) &&
                              event->GetMethod(i) == value->GetMethod(pair);
            if (same) {
                removed = true;
                continue;
            }
            rest = Orvex::ManagedDelegate::Combine(const_cast<Orvex::ManagedDelegate*>(event->GetPair(i)), rest);
        }
        event = static_cast<D*>(rest);
    }
}

} // namespace

void MissionDataManager::Construct() {
    store = DataManager::get_instance();
}

void MissionDataManager::add_refreshMissionDataSuccess(RefreshMissionDataSuccess* value) {
    Add(refreshMissionDataSuccess, value);
}
void MissionDataManager::remove_refreshMissionDataSuccess(RefreshMissionDataSuccess* value) {
    Remove(refreshMissionDataSuccess, value);
}
void MissionDataManager::add_errorResult(ErrorResult* value) { Add(errorResult, value); }
void MissionDataManager::remove_errorResult(ErrorResult* value) { Remove(errorResult, value); }

void MissionDataManager::RefreshMissionGameDataInfo() {
    if (store == nullptr) {
        Tovrel::Logging::Log::Error("MissionDataManager: made before the data store woke; it holds no store");
        return;
    }
    store->Store().RequestGameMissionData([this](int32_t result) {
        if (result == 1)
            RefreshMissionTableDataInfo();
        else
            InvokeIfSet(errorResult, result);
    });
}

void MissionDataManager::RefreshMissionTableDataInfo() {
    if (store == nullptr)
        return;
    store->Store().RequestMissionTableData([this](int32_t result) {
        if (result == 1)
            InvokeIfSet(refreshMissionDataSuccess);
        else
            InvokeIfSet(errorResult, result);
    });
}

} // namespace Game
