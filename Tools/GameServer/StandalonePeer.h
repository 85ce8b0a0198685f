// Tools/GameServer/StandalonePeer.h
#pragma once

namespace Orvex {

class LobbyListener;

// What the peer holds when it runs as a program, so that a client against it can read its mailbox,
// scout, join a clan and be refused by a role: a mailbox, two free scouts in the constant table with
// a mechanic already held and set, two clans with members of every role, one store product of ten
// clovers, and one money record for every family, starting empty. The program and the test of that road both set the peer up here.
void SetUpStandalone(LobbyListener& lobby);

} // namespace Orvex
