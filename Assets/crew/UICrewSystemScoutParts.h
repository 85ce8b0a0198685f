// Assets/crew/UICrewSystemScoutParts.h
#pragma once
// The names and numbers the scout screen and its reveal share.
#include <cstdint>

namespace Game::ScoutParts {

inline constexpr const char* kRunScout = "Panel_run_scout";
inline constexpr const char* kTouchBackground = "Panel_bg/Texture";
inline constexpr const char* kTouchMe = "Label_touch_me";
// What the right card is called while a new crew member's reveal shows one card.
inline constexpr const char* kNotUsed = "NotUsed";
inline constexpr float kFastForwardSeconds = 0.05f;
inline constexpr int16_t kCrewLevel = 685;
inline constexpr int16_t kCrewExp = 686;
inline constexpr int16_t kCrewMaxLevel = 698;

} // namespace Game::ScoutParts
