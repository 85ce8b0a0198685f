// Assets/clan/ClanResultTexts.cpp
#include "Assets/clan/ClanResultTexts.h"

#include "Assets/clan/ClanWidgets.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/protocol/clan/clan_simple_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdlib>

namespace Game::ClanResultTexts {

// Turns a clan's result numbers into coloured label texts and writes one clan's side of a result
// board. FillSide does the writing: it reads the clan's properties, has RecordText, PointLine and
// RankChangeOf shape them, and puts them on the widgets that SidePaths names. The bracketed codes
// are label markup, where a colour opens a span and [-] closes it, so each opened colour needs its
// closing mark.
std::string RecordText(int32_t wins, int32_t losses) {
    return "[ffbc00]" + std::to_string(wins) + "[-][ffffff]" + Localization::Localize("CLAN_WIN") + "[-] [ffbc00]" +
           std::to_string(losses) + "[-][ffffff]" + Localization::Localize("CLAN_LOST") + "[-]";
}

// Point 1200 with diff 15 shows 1200 followed by (+15), with diff -8 by (-8), and with diff 0 by
// nothing, as the white span stays empty.
std::string PointLine(int32_t point, int32_t diff) {
    std::string change = "[ffffff]";
    // Each branch opens exactly one colour, which the shared [-] in the return closes. The
    // negative one is negated in 64 bits, because the lowest 32-bit value has no positive
    // counterpart.
    if (diff >= 1)
        change = "[d34f22](+" + std::to_string(diff) + ")";
    else if (diff < 0)
        change = "[1677d8](-" + std::to_string(-static_cast<int64_t>(diff)) + ")";
    return "[ffbc00]" + std::to_string(point) + "[-]" + change + "[-]";
}

// The text carries the size without a sign, and colour and sprite carry the direction: 3 gives a
// red "3" with comm_24p_dec, -2 a green "2" with comm_24p_inc.
RankChange RankChangeOf(int32_t diff) {
    if (diff >= 1)
        return {true, "[f02e3c]" + std::to_string(diff) + "[-]", "comm_24p_dec"};
    if (diff < 0)
        return {true, "[3dba3a]" + std::to_string(-static_cast<int64_t>(diff)) + "[-]", "comm_24p_inc"};
    // No change has a null sprite name, so shown must be tested before the sprite is used.
    return {false, std::string(), nullptr};
}

const char* ResultWordKey(int32_t result) {
    switch (result) {
    case 1: return "CLAN_UNEARNED_WIN";
    case 2: return "CLAN_UNEARNED_LOST";
    case 3: return "CLAN_WINNING";
    case 4: return "CLAN_LOSING";
    case 5: return "CLAN_DRAW";
    // An unknown result has no key, and the caller must check for null before localizing.
    default: return nullptr;
    }
}

void FillSide(const OrvexEngine::GameObject& board, const SidePaths& side, const brask::protocol::clan_simple_info& clan) {
    using brask::prop;
    using ClanWidgets::Child;
    using ClanWidgets::ChildComponent;
    using ClanWidgets::SetText;
    using ClanWidgets::Show;
    // The stored grade counts from 0 and the label from 1.
    SetText(ChildComponent<UILabel>(board, side.grade), std::to_string(clan.GetPropTable(prop::clan_grade) + 1));
    ClanWidgets::SetPlayerText(ChildComponent<UILabel>(board, side.name),
                               Orvex::ManagedStringFromUTF8(ToUTF8(clan.GetTextTable(prop::clan_name)).c_str()));
    SetText(ChildComponent<UILabel>(board, side.point),
            PointLine(clan.GetPropTable(prop::clan_point), clan.GetPropTable(prop::clan_point_diff)));
    const int32_t rank = clan.GetPropTable(prop::clan_rank);
    SetText(ChildComponent<UILabel>(board, side.rank), std::to_string(rank));
    // Rank 0 stands for no rank: the number is hidden and the rankNone widget takes its place.
    Show(Child(board, side.rank), rank != 0);
    Show(Child(board, side.rankNone), rank == 0);
    const RankChange change = RankChangeOf(clan.GetPropTable(prop::clan_rank_diff));
    // A board may have one parent object for the change, or just its value and sprite, which are
    // then switched one by one.
    if (side.diff != nullptr)
        Show(Child(board, side.diff), change.shown);
    else
        for (const char* part : {side.diffValue, side.diffSprite})
            Show(Child(board, part), change.shown);
    // Without a change there is no sprite name to set, and the widgets are hidden anyway.
    if (change.shown) {
        SetText(ChildComponent<UILabel>(board, side.diffValue), change.text);
        ClanWidgets::SetSprite(ChildComponent<UISprite>(board, side.diffSprite), change.sprite);
    }
    SetText(ChildComponent<UILabel>(board, side.record),
            RecordText(clan.GetPropTable(prop::clan_win), clan.GetPropTable(prop::clan_lose)));
    SetText(ChildComponent<UILabel>(board, side.streak), std::to_string(clan.GetPropTable(prop::clan_winning_streak)));
}

} // namespace Game::ClanResultTexts
