// Assets/garage/GarageCarLists.cpp
// Picking a car in the garage's car list, and picking it again once a rebuilt list is complete.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIToggle.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <string>

namespace Game {
namespace {

// A pick stores the car number, clears the shown values and fills them again, but only while
// mIsEnableKey is set. When a list build completes, ScrollListComplete schedules AttachCar and
// turns the keys back on; AttachCar then marks the remembered car or rented car in the new list
// and shows its information. It ends by enabling the screen again, dropping the menu before this
// one and settling the no-match notice.
constexpr float kAttachDelay = 0.001f;

std::string TrackKeyOf(int32_t trackType) {
    switch (trackType) {
    case 0: return "ONROAD";
    case 1: return "ONROAD_RAIN";
    case 2: return "OFFROAD";
    case 3: return "OFFROAD_RAIN";
    default: return "";
    }
}

// One track type is named alone; several by their kind, rain when a rain type is among them.
std::string NoMatchTrackKey(const std::vector<int32_t>& trackTypes) {
    // An empty list falls through to the several-types branch and gives "ON_OFF_ROAD". {1} gives
    // "ONROAD_RAIN", {0, 2} "ON_OFF_ROAD" and {0, 3} "ON_OFF_ROAD_RAIN".
    if (trackTypes.size() == 1)
        return TrackKeyOf(trackTypes.front());
    const bool rain = std::any_of(trackTypes.begin(), trackTypes.end(), [](int32_t type) { return type == 1 || type == 3; });
    return rain ? "ON_OFF_ROAD_RAIN" : "ON_OFF_ROAD";
}

// In the race view, the notice that no car of the list suits the race's tracks.
void ShowNoMatchCar(GarageUIManager& garage) {
    const bool show = garage.mGarageState == GarageUIManager::STATE_GARAGE_RACE && garage.mIsNoMachingCar;
    // Runs before the early return, so a notice left from an earlier state is hidden too.
    GarageWidgets::Show(garage.panelNoMatchCar, show);
    if (!show)
        return;
    const std::string track = Localization::Localize(NoMatchTrackKey(garage.mTrackTypeList.Get()));
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(track.c_str())};
    GarageWidgets::SetLabel(garage.labelNoMatchCar,
                            Orvex::FormatComposite(Localization::Localize("NO_CARS"), arguments));
}

} // namespace

void GarageUIManager::SelectCar(int16_t carNo, bool isEnableOverLimit) {
    if (!mIsEnableKey)
        return;
    mSelectCarNo = carNo;
    InitCarValue();
    mIsEnableOverLimit = isEnableOverLimit;
    // -1 stands for no car: the values are already cleared above, so only the list's item is
    // detached.
    if (carNo == -1) {
        if (garageScrollList != nullptr)
            garageScrollList->DetachCarItem(false);
        return;
    }
    const DataStore* store = DataManager::GetStore();
    if (btnTitleCar != nullptr)
        btnTitleCar->set_value(store != nullptr && carNo == store->titleCarNo);
    ShowCarInfo(carNo);
}

void GarageUIManager::ScrollListComplete() {
    // The handler serves one build; it is removed here so that a later build does not call it
    // again unasked.
    if (garageScrollList != nullptr)
        garageScrollList->remove_scrollListComplete(m_onScrollListComplete);
    // The call is deferred, so mIsEnableKey is already true when AttachCar reaches SelectCar,
    // which would otherwise return at once.
    Game::Invoke<&GarageUIManager::AttachCar>(*this, kAttachDelay);
    mIsEnableKey = true;
}

void GarageUIManager::AttachCar() {
    if (mIsRentMode) {
        if (garageScrollList != nullptr)
            garageScrollList->AttachRentItem(mSelectRentUserNo);
        if (mSelectRentUserNo != 0)
            ShowRentCarInfo();
        else
            InitCarValue();
    } else {
        // The list's answer for the remembered car decides the over-limit flag; without a list it
        // is false.
        mIsEnableOverLimit = garageScrollList != nullptr && garageScrollList->AttachCarItem(mSelectCarNo);
        if (mSelectCarNo != 0)
            SelectCar(mSelectCarNo, mIsEnableOverLimit);
        else
            InitCarValue();
    }
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && atlasGarageV2 != nullptr)
        loader->DestroyBeforeMenu(OrvexEngine::ScriptBehaviour(atlasGarageV2).gameObject().name());
    ShowNoMatchCar(*this);
}

} // namespace Game
