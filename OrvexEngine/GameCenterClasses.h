// OrvexEngine/GameCenterClasses.h
#pragma once
// The scripts' Game Center platform (OrvexEngine.SocialPlatforms.GameCenter): GameCenterPlatform,
// which starts every operation through an internal call and keeps one pending callback per kind,
// the records the native side fills, and GcLeaderboard, one per leaderboard request. The native
// side calls back the static wrappers by name; the data calls of an operation arrive before its
// finishing call, all on the main thread.
namespace Orvex {

class ManagedImage;

void DefineGameCenterClasses(ManagedImage& image);

} // namespace Orvex
