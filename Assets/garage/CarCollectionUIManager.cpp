// Assets/garage/CarCollectionUIManager.cpp
#include "Assets/garage/CarCollectionUIManager.h"

#include "Assets/garage/CarCollectionUIScreen.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Def.h"
#include "Assets/shop/GachaUIManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/RequestErrorHandler.h"
#include "Assets/startup/ScreenAtlasTexture.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Resources.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using GarageWidgets::At;
using GarageWidgets::ObjectOf;
using GarageWidgets::Show;

// Runs the collection screen, from loading its texture to handing control back to the gacha or the
// main menu. Start loads the atlas, sets the filters to everything and requests the collection;
// the answer opens a brand tab. Tab changes and saved filters meet in ShowList, which rebuilds the
// grid and waits for its completion callback, after which AttachCar finishes the job. mIsEnableKey
// is the lock shared by these steps: it is down from the start of a rebuild until AttachCar raises
// it, and tabs, sorting and the back key respect it.
constexpr const char* kCollectionAtlasTexture = "DualGarageV2Atlas";
// Time between the grid reporting completion and AttachCar; input stays locked throughout it.
constexpr float kAttachDelaySeconds = 0.1f;
constexpr Orvex::ColorLayout kTabOn{1, 1, 1, 1};
constexpr Orvex::ColorLayout kTabOff{0.5f, 0.5f, 0.5f, 1};

// Copies the managed list into a vector, the form GetCollectionCarList takes its filters in.
std::vector<int32_t> ValuesOf(ListOf<int32_t>* list) {
    std::vector<int32_t> values;
    for (int32_t at = 0; at < UIList::Count(list); ++at)
        values.push_back(UIList::At(list, at));
    return values;
}

// A linear scan, enough for the short filter lists; an empty list holds nothing, so every toggle
// tested against it shows as off.
bool Holds(ListOf<int32_t>* list, int32_t value) {
    for (int32_t at = 0; at < UIList::Count(list); ++at)
        if (UIList::At(list, at) == value)
            return true;
    return false;
}

// A full filter: every number from 1 to the last.
void Fill(ListOf<int32_t>*& list, int32_t last) {
    // Clearing first keeps a repeated fill from doubling the entries. With a last number of 5 the
    // list ends as 1, 2, 3, 4, 5.
    UIList::Clear(list);
    for (int32_t number = 1; number <= last; ++number)
        UIList::Add(list, number);
}

} // namespace

// Starts on the first tab with empty filters, which InitInstance fills before the first list is
// requested.
void CarCollectionUIManager::Construct() {
    mBrandType = 1;
    filterList = UIList::New<int32_t>();
    specList = UIList::New<int32_t>();
}

// Tabs count from 1 and do not follow the brand numbers: brands 0 and 1 share tab 1, brand 3 has
// tab 2 and brand 2 has tab 3. A result of 0 means no tab, and the caller then keeps the tab it
// had.
int16_t CarCollectionUIManager::TabOfBrand(int32_t brand) {
    switch (brand) {
    case 0:
    case 1:
        return 1;
    case 3:
        return 2;
    case 2:
        return 3;
    default:
        return 0;
    }
}

void CarCollectionUIManager::Start() {
    ScreenController::Start();
    Game::StartCoroutine<&CarCollectionUIManager::LoadAtlas>(*this);
}

void CarCollectionUIManager::OnDestroy() {
    RemoveDelegate();
    // The grid may be destroyed before this screen while the pointer to it remains, so the engine
    // object is tested too. Unsubscribing keeps a surviving grid from calling into a destroyed
    // screen.
    if (collectionScrollList != nullptr && OrvexEngine::ScriptBehaviour(collectionScrollList))
        collectionScrollList->remove_scrollListComplete(m_onScrollListComplete);
    ScreenController::OnDestroy();
}

Orvex::ManagedCoroutine CarCollectionUIManager::LoadAtlas() {
    // The texture is waited for before anything is shown, so the first grid does not draw with an
    // atlas that is still loading.
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(this),
                              LoadAtalsTexture(AtlasCollection, Orvex::ManagedStringFromUTF8(kCollectionAtlasTexture)));
    InitCarCollectionUIManager();
    co_yield nullptr;
}

Orvex::ManagedCoroutine CarCollectionUIManager::LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName) {
    return LoadScreenAtlasTexture(atlas, fileName);
}

void CarCollectionUIManager::InitCarCollectionUIManager() {
    // Has to come before the null test below, since it is what fetches garageDataManager when none
    // is set.
    InitInstance();
    mIsEnableKey = false;
    if (garageDataManager == nullptr)
        return;
    // The answer may arrive after the screen has gone; the held reference lets the callback notice
    // and do nothing.
    const HeldBehaviour self(this);
    garageDataManager->RequestCollectionList([this, self](int32_t result) {
        if (self)
            ShowCollectionList(result);
    });
}

void CarCollectionUIManager::InitInstance() {
    const GameObject gacha = GameObject::Find("Gacha(Clone)");
    // Suspends the gacha screen once, if this screen was opened over it, and remembers it.
    // BackEvent later uses the remembered object to decide where to return.
    if (!gachaUIManager && gacha) {
        gachaUIManager = gacha;
        if (GachaUIManager* screen = gacha.GetComponent<GachaUIManager>())
            screen->SuspendView();
    }
    Fill(filterList, Common::Def::MAX_CAR_GRADE);
    Fill(specList, kSpecTypes);
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    // A grid already bound by the prefab is kept; the search by name is the fallback.
    if (collectionScrollList == nullptr)
        collectionScrollList =
            UITools::FindChildComponent<CollectionScrollList>(ObjectOf(panelCollectionScrollView), "Grid");
}

// The result code is ignored, so the screen opens whatever the request returned.
void CarCollectionUIManager::ShowCollectionList(int32_t) {
    Show(uiDefault, true);
    mIsEnableKey = true;
    // A car just drawn from the gacha chooses the opening tab, so that the list built first is the
    // one for its brand. It is not cleared yet, because AttachCar still needs it.
    if (garageDataManager != nullptr && garageDataManager->mCollectionCarFromGacha != 0)
        if (const int16_t tab = TabOfBrand(GarageDataManager::GetCarBrand(
                static_cast<int16_t>(garageDataManager->mCollectionCarFromGacha))))
            mBrandType = tab;
    const int16_t tab = mBrandType;
    // ShowBrand treats the current tab as nothing to do, so the tab is set to a value no button
    // has; otherwise the first list would never be built.
    mBrandType = -1;
    ShowBrand(tab);
}

// A tab pressed while the grid builds, or the tab on show pressed again, only snaps the toggles back.
void CarCollectionUIManager::ShowBrand(int16_t tab) {
    if (!mIsEnableKey || mBrandType == tab) {
        InitToggleState();
        return;
    }
    // The tab is stored first because both calls below read it, and the lock is set before
    // ShowList because the rebuild it starts ends by releasing it.
    mBrandType = tab;
    mIsEnableKey = false;
    ChangeToggleState();
    ShowList();
}

void CarCollectionUIManager::ChangeToggleState() {
    for (int32_t at = 0; at < kBrandTabs; ++at) {
        UIToggle* toggle = At(toggleBrand, at);
        if (toggle == nullptr)
            continue;
        // Toggles are indexed from 0 and tabs from 1, so toggle 1 is lit when mBrandType is 2.
        const bool shown = at + 1 == mBrandType;
        toggle->startsActive = shown;
        if (UILabel* label = UITools::FindChildComponent<UILabel>(ObjectOf(toggle), "Label"))
            label->color = shown ? kTabOn : kTabOff;
    }
}

// Puts the toggles back to the stored tab, undoing the change a refused press made on screen.
void CarCollectionUIManager::InitToggleState() {
    for (int32_t at = 0; at < kBrandTabs; ++at)
        if (UIToggle* toggle = At(toggleBrand, at))
            toggle->set_value(at + 1 == mBrandType);
}

void CarCollectionUIManager::ShowList() {
    if (collectionScrollList == nullptr || garageDataManager == nullptr)
        return;
    collectionScrollList->RemoveScrollList();
    const OrderedMap<int16_t, int32_t> cars =
        garageDataManager->GetCollectionCarList(mBrandType, ValuesOf(filterList), ValuesOf(specList));
    // The delegate is kept in a field because ShowScrollComplete and OnDestroy must remove the
    // same one that is added here.
    m_onScrollListComplete =
        MakeDelegate<CollectionScrollList::ScrollListComplete>(this, &CarCollectionUIManager::ShowScrollComplete);
    // Subscribed before the build starts, so a completion raised during the call is not missed.
    collectionScrollList->add_scrollListComplete(m_onScrollListComplete);
    collectionScrollList->ShowCarCollectionScrollList(cars);
}

void CarCollectionUIManager::ShowScrollComplete() {
    // Each rebuild subscribes afresh, so the handler is taken off after one use; otherwise
    // completions would pile up with every tab change.
    if (collectionScrollList != nullptr)
        collectionScrollList->remove_scrollListComplete(m_onScrollListComplete);
    OrvexEngine::ScriptBehaviour(this).Invoke(OrvexEngine::String("AttachCar"), kAttachDelaySeconds);
}

void CarCollectionUIManager::AttachCar() {
    const OrvexEngine::ScriptBehaviour self(this);
    self.CancelInvoke(OrvexEngine::String("AttachCar"));
    if (garageDataManager != nullptr && garageDataManager->mCollectionCarFromGacha != 0) {
        // The last digit of the car number is replaced by 1 before the grid is asked for it: 1234
        // gives 1234 - 4 + 1 = 1231. Numbers differing only in that digit therefore lead to the
        // same item.
        const int32_t drawn = garageDataManager->mCollectionCarFromGacha;
        if (collectionScrollList != nullptr)
            collectionScrollList->AttachCarItemFromGacha(drawn - drawn % 10 + 1);
        // Used up here, so later tab changes and filters do not attach the car again.
        garageDataManager->mCollectionCarFromGacha = 0;
    }
    Orvex::GetModuleInterface<RequestErrorHandler>().SetDisableScreen(false);
    if (LoadMenuManager* loader = LoadMenuManager::GetInstance(); loader != nullptr && AtlasCollection != nullptr)
        loader->DestroyBeforeMenu(ObjectOf(AtlasCollection).name());
    mIsEnableKey = true;
}

// Builds the child path from kind and number, so "Grade" and 3 look for "CarSorting/Toggle-Grade3"
// under panelSort. Callers test the result for null.
UIToggle* CarCollectionUIManager::SortToggle(const char* kind, int32_t number) const {
    const std::string path = std::string("CarSorting/Toggle-") + kind + std::to_string(number);
    return UITools::FindChildComponent<UIToggle>(ObjectOf(panelSort), path.c_str());
}

void CarCollectionUIManager::OpenSortingMenu() {
    if (!mIsEnableKey)
        return;
    mIsEnableKey = false;
    Show(panelSort, true);
    // There can be more toggles than grades in play; those above MAX_CAR_GRADE are hidden, and the
    // others show what the last saved filter holds.
    for (int32_t grade = 1; grade <= kGradeToggles; ++grade) {
        UIToggle* toggle = SortToggle("Grade", grade);
        if (grade > Common::Def::MAX_CAR_GRADE)
            Show(toggle, false);
        else if (toggle != nullptr)
            toggle->set_value(Holds(filterList, grade));
    }
    for (int32_t type = 1; type <= kSpecTypes; ++type)
        if (UIToggle* toggle = SortToggle("Type", type))
            toggle->set_value(Holds(specList, type));
    mIsEnableKey = true;
}

void CarCollectionUIManager::SaveCarSorting() {
    // Both filters are rebuilt from the toggles alone, so a group with nothing ticked leaves an
    // empty list.
    UIList::Clear(filterList);
    UIList::Clear(specList);
    for (int32_t grade = 1; grade <= kGradeToggles; ++grade) {
        UIToggle* toggle = SortToggle("Grade", grade);
        if (grade > Common::Def::MAX_CAR_GRADE)
            Show(toggle, false);
        else if (toggle != nullptr && toggle->get_value())
            UIList::Add(filterList, grade);
    }
    for (int32_t type = 1; type <= kSpecTypes; ++type)
        if (UIToggle* toggle = SortToggle("Type", type); toggle != nullptr && toggle->get_value())
            UIList::Add(specList, type);
    CloseSortingMenu();
    // Locked again until AttachCar runs. ShowList is called directly because ShowBrand would turn
    // away the tab already on show.
    mIsEnableKey = false;
    ShowList();
}

// Only hides the panel. Without SaveCarSorting the lists are untouched, so toggles changed and not
// saved are reset at the next opening.
void CarCollectionUIManager::CloseSortingMenu() {
    Show(panelSort, false);
}

// Steps back one level at a time: first the open sorting panel, then a suspended gacha, and last
// the main menu.
void CarCollectionUIManager::BackEvent() {
    if (!mIsEnableKey)
        return;
    if (GarageWidgets::IsShown(panelSort)) {
        CloseSortingMenu();
        return;
    }
    if (gachaUIManager) {
        ResumeGachaUI();
        return;
    }
    // The back key is released before the load begins, so a second press cannot start another one.
    RemoveDelegate();
    Game::StartCoroutine<&CarCollectionUIManager::CloseUI>(*this);
}

void CarCollectionUIManager::ResumeGachaUI() {
    if (garageDataManager != nullptr)
        garageDataManager->mCollectionCarFromGacha = 0;
    if (GachaUIManager* screen = gachaUIManager ? gachaUIManager.GetComponent<GachaUIManager>() : nullptr)
        screen->ResumeView();
    gachaUIManager = GameObject();
    UITools::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
    // The garage under the gacha draws with the same texture.
    if (GarageDataManager::isCollectionFromGarage || AtlasCollection == nullptr)
        return;
    // The texture is unloaded first and then taken off the material, which would otherwise go on
    // referring to an unloaded asset.
    if (const OrvexEngine::Texture texture = AtlasCollection->spriteMaterial.mainTexture())
        OrvexEngine::Resources::UnloadAsset(texture);
    AtlasCollection->spriteMaterial.mainTexture(OrvexEngine::Texture());
}

Orvex::ManagedCoroutine CarCollectionUIManager::CloseUI() {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    if (loader == nullptr)
        co_return;
    // The load runs on the loader's behaviour rather than this screen's, whose object is handed
    // over to it along with the atlas.
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(Orvex::ManagedStringFromUTF8("UIMain"), Orvex::ManagedStringFromUTF8("Main"),
                                             OrvexEngine::ScriptBehaviour(this).gameObject(), AtlasCollection, nullptr,
                                             true, nullptr));
    co_yield nullptr;
}

// Reached from BackEvent and again from OnDestroy, so on the way to the main menu it can run
// twice.
void CarCollectionUIManager::RemoveDelegate() {
    RemoveBackKey();
}

} // namespace Game
