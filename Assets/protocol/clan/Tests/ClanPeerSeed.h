// Assets/protocol/clan/Tests/ClanPeerSeed.h
#pragma once
// The clan tables the clan family's peer tests and round trips start from: a clan with members,
// applicants, rivals, a match under way and missions, the sender its master.
#include "Assets/net/Common/GhostCodec.h"
#include "Tools/GameServer/ClanAnswers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brask::protocol::clan_peer_seed {

using Entry = Orvex::ClanAnswers::Entry;
using List = Orvex::ClanAnswers::List;
using Record = Orvex::ClanAnswers::Record;

inline Entry Clan(int32_t clanNo, int32_t isPublic, const std::u16string& name) {
    return {{{15100, clanNo}, {15102, isPublic}}, 0, {{15107, name}}, {}, {}};
}
inline Entry Player(int64_t playerNo, int32_t authority, const std::u16string& nickname) {
    return {{{15110, authority}}, playerNo, {{403, nickname}}, {}, {}};
}
inline Entry Props(Orvex::PeerProperties properties) { return {std::move(properties), 0, {}, {}, {}}; }

// Clan 1 "ALPHA" in season 6; clans 2 "BRAVO" (public), 3 "CHARLIE" and 4 "BRAVADO" to find; member
// 0x100000002 (high class) and applicant 0x100000007; a car lent by 0x180000000 (3021 at level 12);
// attack entries 70, 71 and 77 (60 s to beat, third, three attempts left), defence entry 78, lost
// (40 s to beat); mission 41 open with its reward of 5 badges, 40 closed; a two-car start grid; the
// record race on track 2201 and a ghost car 1020 of 64 packed samples; the player holds 3 stars,
// 1,500 coins, 20 tanks, 4 badges, 2 gacha points and 9 clovers.
inline void SeedClanPeer(Orvex::ClanAnswers& peer) {
    using Kind = Orvex::ClanAnswers::Kind;
    peer.SetAuthority(0);
    peer.SetBalances({3, 1500, 20, 4, 2, 9});
    peer.SetClan(Clan(1, 0, u"ALPHA"));
    peer.SetSeason(6);
    peer.SetList(List::kClans, {Clan(2, 1, u"BRAVO"), Clan(3, 0, u"CHARLIE"), Clan(4, 0, u"BRAVADO")});
    peer.SetList(List::kMembers, {Player(0x100000002LL, 2, u"ann")});
    peer.SetList(List::kJoinRequests, {Player(0x100000007LL, 3, u"bob")});
    peer.SetList(List::kRentCars, {{{{555, 3021}, {324, 12}}, 0x180000000LL, {{403, u"cat"}}, {}, {}}});
    peer.SetList(List::kMatchRecords, {Player(9, 3, u"dan")});
    peer.SetList(List::kAttacks, {{{{412, 70}}, 10, {}, {{411, 2201}}, {}},
                                  {{{412, 71}}, 11, {}, {}, {}},
                                  {{{412, 77}, {361, 60000}, {533, 3}}, 12, {{403, u"eve"}}, {{411, 2202}}, {}}});
    peer.SetList(List::kDefences, {{{{412, 78}, {361, 40000}, {15125, 2}}, 13, {}, {}, {}}});
    peer.SetList(List::kOwnOdds, {Player(21, 3, u"fay")});
    peer.SetList(List::kEnemyOdds, {Player(22, 3, u"gil"), Player(23, 3, u"hal")});
    peer.SetList(List::kAvailableMissions, {Props({{305, 41}, {563, 1}, {374, 5}})});
    peer.SetList(List::kDisabledMissions, {Props({{305, 40}, {563, 2}})});
    peer.SetList(List::kMissionHistory, {Player(24, 3, u"ivy")});
    peer.SetList(List::kStartGrid, {Props({{303, 1011}}), Props({{303, 1020}})});
    peer.SetRecord(Record::kEnemyClan, Clan(9, 0, u"ZULU"));
    peer.SetRecord(Record::kMatchResult, Props({{15125, 1}, {15124, 5}}));
    peer.SetRecord(Record::kMatchRace, Props({{411, 2201}}));
    peer.SetRecord(Record::kMission, {{{305, 41}}, 0, {}, {{361, 90000}}, {}});
    peer.SetRecord(Record::kGhost, {{{303, 1020}}, 0, {{403, u"gus"}}, {},
                                    Game::Common::GhostCodec::Pack(std::vector<uint8_t>(64, 3))});
    peer.SetAnswerKeys(Kind::kClanMission, {{15152, 2}});
    peer.SetAnswerKeys(Kind::kRentCarTable, {{15116, 1}, {15117, 3}});
}

} // namespace brask::protocol::clan_peer_seed
