// Assets/race_ui/results/RankRows.h
#pragma once
// The ranking rows the rank change screens show: a row record read from a class or race ranking,
// a row object's named children ("Label_rank", "Label_name", "Label_time", "Label_diff",
// "Sprite_arrow", "Sprite_selected", "Texture_flag"), the flag from the "NationalFlag" bundle, the
// rank movement, and the gold flash of a time.
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/protocol/account/PlayerNumber.h"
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
