// Assets/race_ui/results/RankRows.h
#pragma once
// The ranking rows the rank change screens show: a row record read from a class or race ranking,
// a row object's named children ("Label_rank", "Label_name", "Label_time", "Label_diff",
// "Sprite_arrow", "Sprite_selected", "Texture_flag"), the flag from the "NationalFlag" bundle, the
// rank movement, and the gold flash of a time.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
#include "Assets/race_ui/results/RankChangeAnimationHandler.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>

namespace Game::RankRows {

inline constexpr Orvex::ColorLayout kGold{225.0f / 255.0f, 174.0f / 255.0f, 46.0f / 255.0f, 1.0f};
inline constexpr Orvex::ColorLayout kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// One row of a ranking as the screens read it.
struct Row {
    int32_t rank = 0;
    int32_t lastRank = 0;
    int32_t time = 0;
    std::u16string name;
    std::u16string country;
};

template <typename Record>
Row Of(int32_t rank, const Record& record) {
    using prop = brask::prop;
    return {rank, record.GetPropTable(prop::last_race_rank), record.GetPropTable(prop::race_time),
            record.GetTextTable(prop::nickname), record.GetTextTable(prop::country_code)};
}

template <typename Record>
bool IsPlayer(const Record& record) {
    return brask::protocol::PlayerNumber::OfRow(record) == AuthConnector::playerID;
}

OrvexEngine::GameObject Child(const OrvexEngine::GameObject& row, const char* name);
UILabel* LabelOf(const OrvexEngine::GameObject& row, const char* name);
void SetText(const OrvexEngine::GameObject& row, const char* name, const std::string& text);
void ShowChild(const OrvexEngine::GameObject& row, const char* name, bool on);
// Rank, name (markup off: nicknames are the players' own and show their tags as typed), time, and
// the flag loaded by the owner.
void Fill(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row, const Row& record);
// The movement's number and arrow sprite, both hidden until shown.
void SetMovement(const OrvexEngine::GameObject& row, const std::string& moved, const char* arrow);
// A new colour tween on the row's time label, which calls the owner's method by name once done.
void FlashTime(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row,
               const Orvex::ColorLayout& from, const Orvex::ColorLayout& to, float delay, const char* then);

// The six slots' heights, 80 apart from 160 down; slot 0 stays empty.
inline constexpr int32_t kSlots = 6;
inline constexpr int32_t kSlotY[kSlots + 1] = {0, 160, 80, 0, -80, -160, -240};

inline bool IsSlot(int32_t slot) {
    return slot >= 1 && slot <= kSlots;
}

// The row objects by slot and the slots' heights, as the climbing screens make them.
ArrayOf<OrvexEngine::GameObject>* NewRowTable();
ArrayOf<int32_t>* NewSlotHeights();
// The screen's children "rank1" to "rank6" into their slots.
void FindRows(OrvexEngine::ScriptBehaviour screen, ArrayOf<OrvexEngine::GameObject>* rows);
// The two slots' rows trade places in the table and in the world.
void SwapRows(ArrayOf<OrvexEngine::GameObject>* rows, int32_t a, int32_t b);

// One step of the player's climb from slot playerSlot to its new slot: the player's row and the
// next one above trade places in 0.2 s (after 1.0 s on the first step, 0.15 s on later ones), with
// the sound at the start and the screen's climbing method called again at the end; once every row
// is passed the end marker moves to the new slot and plays, and answers true.
template <auto PlaySound, typename Screen>
bool ClimbStep(Screen& screen, int32_t playerSlot, int32_t newSlot, const char* again);
void ClimbEnded(RankChangeAnimationHandler* marker, float y);
// "Label_diff" and "Sprite_arrow" of the children "rank1" to "rank6", shown or hidden.
void ShowMovements(OrvexEngine::ScriptBehaviour screen, bool on);
// A row's slide made even: the curve a loaded tween holds has no keys, so would hold the row still.
void SlideEvenly(TweenPosition& tween);
// The step's two slides set and played; answers the delay.
float Slide(OrvexEngine::ScriptBehaviour screen, ArrayOf<OrvexEngine::GameObject>* rows,
            ArrayOf<int32_t>* heights, int32_t playerSlot, int32_t rivalSlot, const char* again);

template <auto PlaySound, typename Screen>
bool ClimbStep(Screen& screen, int32_t playerSlot, int32_t newSlot, const char* again) {
    if (screen.m_rivalRowNum < newSlot) {
        ClimbEnded(screen.aniRankChangeEnd, float(screen.m_row_Y_Value->begin()[newSlot]));
        return true;
    }
    const float delay = Slide(OrvexEngine::ScriptBehaviour(&screen), screen.m_RowTable, screen.m_row_Y_Value,
                              playerSlot, screen.m_rivalRowNum, again);
    Game::StartCoroutine<PlaySound>(screen, delay);
    --screen.m_rivalRowNum;
    return false;
}

// The rows of a ranking's entries with a time.
template <typename Entries>
int32_t CountTimed(const Entries& rows) {
    int32_t count = 0;
    for (const auto& entry : rows)
        count += entry.second != nullptr &&
                         !Common::Util::IsEmptyRaceTime(entry.second->GetPropTable(brask::prop::race_time))
                     ? 1
                     : 0;
    return count;
}

} // namespace Game::RankRows
