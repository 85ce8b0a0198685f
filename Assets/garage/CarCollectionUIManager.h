// Assets/garage/CarCollectionUIManager.h
#pragma once
// The car collection screen "UICarCollection"/"CarCollection": every car of the game by brand on
// three tabs, a paged grid of cards filtered by grade and spec type through the sorting menu, the
// hand-over of a car just drawn in the gacha (its brand's tab, marked and centred), and the back
// key: the sorting menu first, then the gacha underneath, else the lobby. Input waits for each
// grid build.
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>

namespace Game {

struct CarCollectionUIManager : ScreenController<CarCollectionUIManager> {
    static constexpr int32_t kBrandTabs = 3;
    static constexpr int32_t kGradeToggles = 6;
    static constexpr int32_t kSpecTypes = 4;

    static inline GarageDataManager* garageDataManager = nullptr;
    // The gacha screen's root while the collection lies over it; kept until the way back to it.
    static inline OrvexEngine::GameObject gachaUIManager;

    UIAtlas* AtlasCollection;
    OrvexEngine::GameObject uiDefault;
    UIPanel* panelCollectionScrollView;
    UIPanel* panelSort;
    ArrayOf<UIToggle*>* toggleBrand;
    CollectionScrollList* collectionScrollList;
    bool mIsEnableKey;
    int16_t mBrandType;
    ListOf<int32_t>* filterList;
    ListOf<int32_t>* specList;
    CollectionScrollList::ScrollListComplete* m_onScrollListComplete;

    void Construct();
    void Start();
    void OnDestroy();
    void OnBackKey() { BackEvent(); }

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    void InitCarCollectionUIManager();
    void InitInstance();
    void ShowCollectionList(int32_t result);
    void ShowMirvenCarList() { ShowBrand(1); }
    void ShowPipkarCarList() { ShowBrand(2); }
    void ShowTarvikCarList() { ShowBrand(3); }
    void ChangeToggleState();
    void InitToggleState();
    void ShowList();
    void ShowScrollComplete();
    void AttachCar();
    void OpenSortingMenu();
    void SaveCarSorting();
    void CloseSortingMenu();
    void BackEvent();
    void ResumeGachaUI();
    Orvex::ManagedCoroutine CloseUI();
    void RemoveDelegate();

    // The tab of a brand digit (GetCarBrand): 0 and 1 tab 1, 3 tab 2, 2 tab 3; 0 for another.
    static int16_t TabOfBrand(int32_t brand);

private:
    void ShowBrand(int16_t tab);
    UIToggle* SortToggle(const char* kind, int32_t number) const;
};

} // namespace Game
