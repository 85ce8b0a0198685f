// Assets/garage/ItemScrollList.h
#pragma once
// A scroll view's list of race items: one entry a race item, built from one prefab, with its icon,
// localized title and description and a selection mark, each entry carrying an item trigger. An
// item the shop does not offer gets no entry.
#include "Assets/kit/NativeHandle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct ShopDataManager;
struct UITexture;

struct ItemScrollList : Orvex::ScriptBehaviourLayout {
    static inline ShopDataManager* shopDataManager = nullptr;

    OrvexEngine::GameObject Item;
    NativeHandle<std::vector<OrvexEngine::GameObject>> mScrollList;
    float ratioScaleX;
    float ratioScaleY;

    void Finalize() { mScrollList.Release(); }
    void InitInstance();
    void ShowItemScrollList(const std::vector<int16_t>& items);
    void RemoveScrollList();
    void AttachItem(int32_t itemNo);
    void DetachItem(int32_t itemNo);
    Orvex::ManagedCoroutine LoadITextureIcon(UITexture* itemTexture, Orvex::ManagedString* fileName);

private:
    // The first entry of the item, marked selected or not.
    void MarkItem(int32_t itemNo, bool selected);
    void PlaceList();
};

} // namespace Game
