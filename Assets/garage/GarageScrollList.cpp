// Assets/garage/GarageScrollList.cpp
// The car lists: the player's cars in groups of eight, the race's, the rent and the tutorial's,
// and the gasoline bar.
#include "Assets/garage/GarageScrollList.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

void GarageScrollList::InitInstance() {
    curScrollItemIndex = 0;
    if (garageDataManager == nullptr)
        garageDataManager = GarageDataManager::GetInstance();
    if (mScrollList == nullptr)
        mScrollList = UIList::New<OrvexEngine::GameObject>();
}

void GarageScrollList::OnDestroy() {
    Item = OrvexEngine::GameObject();
    mScrollList = nullptr;
    garageDataManager = nullptr;
}

void GarageScrollList::RemoveScrollList() {
    // Switched off first, so that no widget of a group looks for a panel before its destruction.
    for (int32_t at = 0; at < UIList::Count(mScrollList); ++at) {
        const OrvexEngine::GameObject group = UIList::At(mScrollList, at);
        if (!group)
            continue;
        group.SetActive(false);
        UITools::Destroy(group);
    }
    UIList::Clear(mScrollList);
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(this).transform().parent();
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

// An icon counts once its load has ended, whether a texture came or not.
Orvex::ManagedCoroutine GarageScrollList::LoadCarIcon(UITexture* texture, Orvex::ManagedString* fileName) {
    // The handle answers false once the widget went with a rebuilt list.
    const OrvexEngine::ScriptBehaviour widget(texture);
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([widget](OrvexEngine::Texture2D icon) {
        if (!widget || !icon)
            return;
        UITexture& target = *static_cast<UITexture*>(widget.GetLayout());
        target.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        target.material.mainTexture(icon);
        widget.gameObject().SetActive(true);
    });
    if (AssetBundleManager* bundles = AssetBundleManager::GetInstance())
        if (Orvex::ManagedObject* loading = WaitForCoroutine(
                OrvexEngine::ScriptBehaviour(this), bundles->LoadTexture(OrvexEngine::String("CarIcon"), fileName, shown)))
            co_yield loading;
    if (widget && scrollListComplete != nullptr)
        ++curScrollItemIndex;
}

void GarageScrollList::ShowCarScrollList(const std::vector<int16_t>&) {}

void GarageScrollList::SetTitleCar(int16_t) {}

bool GarageScrollList::ChangeOverLimitCount(int16_t) {
    return false;
}

bool GarageScrollList::AttachCarItem(int16_t) {
    return false;
}

void GarageScrollList::DetachCarItem(bool) {}

void GarageScrollList::ShowRaceCarScrollList(const std::vector<int16_t>&, const std::vector<int32_t>&) {}

void GarageScrollList::ShowRaceCarDummyScollList(const std::vector<int16_t>&, const std::vector<int32_t>&) {}

void GarageScrollList::ShowRentCarScrollList(const RentCarTable&, const std::vector<int32_t>&) {}

void GarageScrollList::AttachRentItem(int64_t) {}

void GarageScrollList::DetachRentItem() {}

void GarageScrollList::SpendGasBar(int32_t, int32_t, int32_t, int16_t) {}

void GarageScrollList::RunGasolineTimer() {}

} // namespace Game
