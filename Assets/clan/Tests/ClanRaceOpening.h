// Assets/clan/Tests/ClanRaceOpening.h
#pragma once
// The clan match and practice screens reached as a member reaches them: the clan in a battle's
// phase, the lobby's clan button, then the clan main screen's race button; with the peer's
// entries the tests seed and the presses the screens' own buttons take.
//
//     ClanScene scene;
//     scene.Peer().Clan().SetList(List::kAttacks, {ClanRaceOpening::Attack(1, 0, 3)});
//     UIClanRace* screen = ClanRaceOpening::OpenMatch(scene);
#include "Assets/ui/UIRect.h"
#include "Tools/GameServer/ClanAnswers.h"
#include "OrvexEngine/Api/GameObject.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game {

class ClanScene;
struct UIClanPracticeRace;
struct UIClanRace;

namespace ClanRaceOpening {

using Entry = Orvex::ClanAnswers::Entry;

// The builder's track, dry, forward, on-road, two laps, under track_uniq_no 41.
Orvex::PeerProperties ServedRace(int32_t trackNo = 1);
// An enemy's attack entry of car 3012 on the served track, under track_uniq_no 40 + uniqNo.
Entry Attack(int32_t uniqNo, int32_t result, int32_t chances, int32_t points = 0);
Entry Defence(int32_t uniqNo, int32_t result);
// A member's record on the track.
Entry Record(int64_t playerNo, int32_t raceTime, int32_t trackNo = 1);

// A finger's press on the control at the path, through the lobby scene's touch.
bool Press(const OrvexEngine::GameObject& under, const char* path);
std::string TextAt(const OrvexEngine::GameObject& under, const char* path);
bool ShownAt(const OrvexEngine::GameObject& under, const char* path);
std::string SpriteAt(const OrvexEngine::GameObject& under, const char* path);
// The box of the widget at the path in the scene's units, where a label's text starts at its left
// edge; empty when none is there.
UIRect BoxAt(const OrvexEngine::GameObject& under, const char* path);

// The battle phase, the player entered or not; `beforePress` runs once the clan main screen
// stands. Null, with a failure, when the screen does not stand filled.
UIClanRace* OpenMatch(ClanScene& scene, int32_t entered = 1, const std::function<void()>& beforePress = {});
// The record phase.
UIClanPracticeRace* OpenPractice(ClanScene& scene, const std::function<void()>& beforePress = {});
// After the lobby stands: the two screens' prefabs and a stand-in for the dual garage.
void AddRacePrefabs(ClanScene& scene);
// The clan main screen's race button pressed, the screen standing filled.
bool PressRaceButton(ClanScene& scene, const char* asset);

} // namespace ClanRaceOpening

} // namespace Game
