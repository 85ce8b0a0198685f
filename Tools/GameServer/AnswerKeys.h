// Tools/GameServer/AnswerKeys.h
#pragma once
#include <cstdint>

// The record keys that several of the peer's answer sources read or write.
namespace Orvex::AnswerKeys {

// These numbers go onto the wire as the first half of a property or text entry, and the answer
// sources compare whole key sequences, so a changed value makes an otherwise good request fail its
// order check.
constexpr int16_t kControllerType = 3;
constexpr int16_t kPlatformNo = 101;
constexpr int16_t kClientVer = 102;
constexpr int16_t kPlayerNoLow = 212;
constexpr int16_t kPlayerNoHigh = 213;
constexpr int16_t kCarNo = 303;
constexpr int16_t kMissionNo = 305;
constexpr int16_t kTrackNo = 308;
constexpr int16_t kRaceNo = 307;
constexpr int16_t kItemNo = 309;
constexpr int16_t kCoin = 315;
constexpr int16_t kClanBadge = 321;
// The clan answers use the same number under the name kMemberCarLv, so setting one on a record
// overwrites the other.
constexpr int16_t kCarLevel = 324;
constexpr int16_t kLap = 357;
constexpr int16_t kCloseTime = 359;
constexpr int16_t kRaceLap = 360;
// Times under this key are milliseconds. In a record's race properties it also becomes the clock
// of the condition table.
constexpr int16_t kRaceTime = 361;
constexpr int16_t kLastRaceTime = 362;
constexpr int16_t kRacePosition = 363;
constexpr int16_t kCostCoin = 366;
constexpr int16_t kExpireInSec = 379;
constexpr int16_t kItemCount = 390;
constexpr int16_t kClassNo = 396;
constexpr int16_t kNickname = 403;
constexpr int16_t kChangeRankCondition = 409;
constexpr int16_t kTrackUniqNo = 411;
constexpr int16_t kRemainChance = 533;
constexpr int16_t kTitleCarNo = 555;
constexpr int16_t kMessageNo = 571;
constexpr int16_t kRaceComplete = 606;
constexpr int16_t kServerSideTime = 622;
constexpr int16_t kAutoPlay = 628;
constexpr int16_t kCardCount = 651;
constexpr int16_t kCrewLevel = 685;
constexpr int16_t kCarGasoline = 724;
constexpr int16_t kServerKey = 732;
constexpr int16_t kInvitedUser = 855;
constexpr int16_t kClanNo = 15100;

} // namespace Orvex::AnswerKeys
