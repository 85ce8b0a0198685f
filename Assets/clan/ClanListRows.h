// Assets/clan/ClanListRows.h
#pragma once
// What the clan lists (the ranking and the search) share: a row's clan fields, its detail button
// wired to the screen, and the clan info pop-up the button opens for the row's clan.
#include "Assets/clan/ClanScreenLayout.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <memory>

namespace brask::protocol {
class clan_info;
class clan_list_info;
} // namespace brask::protocol

namespace Game {
namespace ClanListRows {

// The row's labels at their paths below it in the screen's description.
struct FieldPaths {
    const char* name;
    const char* open;
    const char* members;
    const char* points;
    const char* grade;
    const char* aggressive;
};

// The clan's name (its markup shown as sent), openness, members of the most allowed, points,
// grade from 1 and whether it takes part in clan battles.
void FillFields(const OrvexEngine::GameObject& row, const brask::protocol::clan_info& clan, const FieldPaths& paths);
// The button made pressable, its press sent to the screen's method.
void WireButton(const OrvexEngine::GameObject& button, Orvex::ScriptBehaviourLayout& screen, const char* method);
// The pressed row's clan (the row is named by its index in the list) chosen as of that kind, and
// the clan info pop-up opened beside the screen for it. A row the list no longer holds, a pop-up
// that does not come, or one that takes no opener leaves the screen as it was, taking input again.
Orvex::ManagedCoroutine OpenClanInfo(ClanScreenLayout& screen, OrvexEngine::GameObject button,
                                     std::shared_ptr<brask::protocol::clan_list_info> list, int32_t infoType);

} // namespace ClanListRows
} // namespace Game
