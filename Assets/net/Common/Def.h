// Assets/net/Common/Def.h
#pragma once
#include <cstdint>
#include <string>

namespace Game::Common {

// The game's shared constants, the time-out of every server connect and answer wait, and the
// settings that differ per installation (addresses, hub and tracker identities, the two link keys),
// which come from the game's settings file rather than from the build.
class Def {
public:
    static constexpr const char* RACE_HUD_PREFAB_NAME = "Hud/HUD_UI";
    static constexpr const char* UI_ANCHOR = "UI Root/Camera";
    static constexpr const char* BUNDLE_EXT = ".orvex3d";
    static constexpr int32_t SEC_PER_MINUTE = 60;
    static constexpr int32_t SEC_PER_HOUR = 3600;
    static constexpr int32_t MINUTE_PER_HOUR = 60;
    static constexpr int32_t MAX_NUM_CARS = 8;
    static constexpr int32_t SPEED_DISPLAY_MODIFIER = 12;
    static constexpr float KPH_TO_MPH = 0.62137f;
    static constexpr int32_t EMPTY_RACE_TIME1 = 3600000;
    static constexpr int32_t EMPTY_RACE_TIME2 = 0;
    static constexpr int32_t EMPTY_RACE_TIME3 = 7200000;
    static constexpr int32_t CONNECT_TRY_COUNT = 2;
    static constexpr const char* APP_VERSION = "1.6.5";
    static constexpr int32_t CLIENT_VER = 80;

    // Milliseconds; 0 until the server-information step sets it, so every wait then times out at once.
    static inline int32_t TIME_OUT = 0;
    static inline int32_t InGameFrameRate = 60;
    static inline int32_t InUIFrameRate = 30;
    static inline int32_t TOGGLE_GRADE_COUNT = 6;
    static inline int32_t MAX_CAR_GRADE = 6;

    static void SetTimeOut(int32_t time) { TIME_OUT = time; }

    // The 64-bit link keys the servers share; 0, with an error logged, when the settings lack one.
    static uint64_t BRASK_AUTH_CRYPTO_KEY();
    static uint64_t BRASK_LOBBY_CRYPTO_SEED();

    static std::string TEST_BED_PATH();
    static std::string CDN_CONTENTS_URL();
    static std::string MIRVEN_HUB_CLIENT_ID();
    static std::string MIRVEN_HUB_SECRET_KEY();
    static int32_t PARTY_TRACK_APP_ID();
    static std::string PARTY_TRACK_APP_KEY();
};

} // namespace Game::Common
