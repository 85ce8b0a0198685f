// Assets/startup/LoginResultCodes.h
#pragma once
#include <cstdint>

namespace Game {

// The login's answers the start-up tells apart.
inline constexpr int16_t kLoginSuccess = 1;
// The codes are int16_t, which ends at 32767, so the largest here, 21005, fits. A code such as
// 40000 would convert to a negative number and no longer equal the answer it stands for.
inline constexpr int16_t kNetworkDisabled = 10002;
inline constexpr int16_t kAuthConnectTimeout = 10011;
inline constexpr int16_t kAuthLoginTimeout = 10012;
inline constexpr int16_t kAuthUnreadable = 10013;
inline constexpr int16_t kLobbyUnreadable = 10023;
inline constexpr int16_t kSystemError = 20001;
inline constexpr int16_t kUnderMaintenance = 21001;
inline constexpr int16_t kVersionMismatch = 21002;
inline constexpr int16_t kPlayerNotFound = 21003;
inline constexpr int16_t kPlayerBlocked = 21004;
inline constexpr int16_t kInvalidHubToken = 21005;

} // namespace Game
