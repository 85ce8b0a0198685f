// Assets/shop/GachaScrollList.cpp
#include "Assets/shop/GachaScrollList.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UITexture.h"

#include <algorithm>

namespace Game {

void GachaScrollList::InitInstance() {}
void GachaScrollList::ShowGachaCatalogueScrollList(const std::vector<int16_t>&) {}
void GachaScrollList::ShowGachaCoinShopScrollList(const CoinShopInfoDic&) {}
void GachaScrollList::RemoveScrollList() {}
Orvex::ManagedCoroutine GachaScrollList::LoadCarIcon(UITexture*, Orvex::ManagedString*) {
    co_return;
}
void GachaScrollList::SetNewIcon() {}
void GachaScrollList::OnDestroy() {}

int32_t GachaScrollList::PageCount(int32_t entries, int32_t slotsPerPage) {
    return std::max(1, (entries + slotsPerPage - 1) / slotsPerPage);
}

ORVEX_SCRIPT_CLASS(GachaScrollList) {
    DefineDelegate<Self::ScrollListComplete>(image, nameSpace, "GachaScrollListComplete");
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "GachaScrollList")
        ORVEX_SERIALIZED_FIELD(Item) ORVEX_FIELD(mScrollList) ORVEX_FIELD(ratioScaleX)
            ORVEX_FIELD(ratioScaleY) ORVEX_FIELD(scrollItemCount) ORVEX_FIELD(curScrollItemIndex)
                ORVEX_FIELD(scrollListComplete) ORVEX_METHOD(add_scrollListComplete)
                    ORVEX_METHOD(remove_scrollListComplete) ORVEX_METHOD(InitInstance)
                        ORVEX_METHOD(RemoveScrollList) ORVEX_METHOD(LoadCarIcon) ORVEX_METHOD(SetNewIcon)
                            ORVEX_METHOD(OnDestroy);
}

} // namespace Game
