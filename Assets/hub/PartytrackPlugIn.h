// Assets/hub/PartytrackPlugIn.h
#pragma once
// The install tracker's events as the game sends them: each is sent once per installation. The
// tracker's bridge is not in yet, so the events sent are kept in memory and printed.
#include <cstdint>
#include <vector>

namespace Game {

class PartytrackPlugIn {
public:
    enum Activity : int32_t {
        FIRST_INPUT_NICKNAME = 27148,
        FIRST_MIRVEN_LOGIN_START = 31134,
        FIRST_MIRVEN_LOGIN_END = 31144,
        FIRST_CDN_DOWNLOAD_START = 31145,
        FIRST_CDN_DOWNLOAD_END = 31146,
        FIRST_INPUT_NICKNAME_COMPLETE = 31687,
        FIRST_GAMEDATA_DOWNLOAD_START = 31688,
        FIRST_GAMEDATA_DOWNLOAD_END = 31689,
    };

    static void SendEvent(Activity activityName);
    // In the order first sent.
    static const std::vector<Activity>& SentEvents();
    static void Reset();
};

} // namespace Game
