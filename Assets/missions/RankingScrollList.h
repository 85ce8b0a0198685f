// Assets/missions/RankingScrollList.h
#pragma once
// The world-ranking list "WorldRankingScrollList" on the grid under a scroll view: one row per
// ranked player, cloned from the row template, with rank (trophy and suffix for the first three),
// nickname, time, country and flag, and the car's icon, grade and level; the player's own row on its
// own background. Rows are made one at a time, each after its flag and car icon have loaded. The
// top list tells `onListReady` once per build; the player list scrolls its own row to the middle.
// A new build on a list ends the one still running there: the earlier build's rows are gone and it
// stops at its next step. The C++ name differs from the script's, which the results area's door
// already takes.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/NativeHandle.h"
#include "Assets/race_ui/results/WorldRankingScrollList.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

struct UITexture;

struct OnListReady : Delegate<void()> {};

struct RankingScrollList : Orvex::ScriptBehaviourLayout {
    using RankTable = WorldRankingScrollList::RankTable;
    using Rows = std::vector<std::shared_ptr<brask::protocol::player_world_rank_info>>;

    OrvexEngine::GameObject Item;
    ListOf<OrvexEngine::GameObject>* mScrollList;
    float ratioScaleX;
    float ratioScaleY;
    OnListReady* onListReady;
    // The player list's own row and its rank.
    OrvexEngine::GameObject targetObj;
    int32_t targetObjRank;
    // Counts the builds started: a build that finds another started since it stops.
    int32_t m_buildNo;
    // The rows of the latest build, taken from its table; a coroutine's frame holds no native state.
    NativeHandle<Rows> m_rows;

    void OnDestroy() { m_rows.Release(); }
    void Finalize() { m_rows.Release(); }
    void InitInstance();
    // The rows are taken from the table before the routine returns.
    Orvex::ManagedCoroutine ShowWorldRankingScrollList(const RankTable& rankDic);
    Orvex::ManagedCoroutine ShowPlayerRankingScrollList(const RankTable& rankDic);
    void RemoveScrollList();
    Orvex::ManagedCoroutine LoadPartsIcon(UITexture* carTexture, Orvex::ManagedString* fileName);
    void add_onListReady(OnListReady* handler) { AddHandler(onListReady, handler); }
    void remove_onListReady(OnListReady* handler) { RemoveHandler(onListReady, handler); }

    // The suffix label's offset from the rank label by the rank's digits; 0 above 5000.
    static float SuffixOffset(int32_t playerRank);
    // The row's 64-bit player number: the low word taken unsigned.
    static int64_t PlayerNoOf(const brask::protocol::player_world_rank_info& record);
    // A country code names a flag only as a short ASCII token of letters and digits.
    static bool IsFlagName(const std::string& countryCode);
    // The list component on the grid, or null.
    static RankingScrollList* Of(const OrvexEngine::GameObject& grid);
    // Fills the results area's door with these lists.
    static void InstallDoor();

private:
    // Takes the table's rows for a new build, whose number it answers.
    int32_t TakeRows(const RankTable& rankDic);
    Orvex::ManagedCoroutine Build(int32_t buildNo, bool playerList);
    // The scroll view placed and clipped in the pop-up's scale; false without what a build needs.
    bool PlaceList(bool playerList);
    // One row up to its flag request, filled from the record.
    OrvexEngine::GameObject AddRow(const brask::protocol::player_world_rank_info& record);
    // The car's grade mark, level and the row's two triggers.
    void FillCar(const OrvexEngine::GameObject& row, const brask::protocol::player_world_rank_info& record);
    void FinishBuild(bool playerList, int32_t count);
};

} // namespace Game
