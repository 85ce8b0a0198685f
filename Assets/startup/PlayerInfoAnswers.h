// Assets/startup/PlayerInfoAnswers.h
#pragma once
// What the nickname panel does with the authentication server's answers to the nickname and to the
// player registration: one effect per result code, worked out apart from the panel's widgets.
#include <cstdint>

namespace Game {

class PlayerInfoAnswers {
public:
    // The request-error handler's retry pop-up types of the panel.
    enum ErrorType : int32_t {
        NICKNAME_TIMEOUT = 7,
        NICKNAME_DESERIALIZE_FAIL = 8,
        NICKNAME_NETWORK_DISABLE = 9,
        COUNTRY_TIMEOUT = 10,
        COUNTRY_DESERIALIZE_FAIL = 11,
        COUNTRY_NETWORK_DISABLE = 12,
    };

    struct Effect {
        enum Kind {
            // Nickname accepted: the registration follows. Registration done: the start-up goes on.
            kSuccess,
            // The handler's retry pop-up of `errorType` with the localized `key`.
            kRetryPopup,
            // The handler's terminating system error pop-up of `key` (empty: the system error).
            kSystemError,
            // The server refused the nickname: `key` in the hint line, the input open again.
            kRefused,
        };
        Kind kind;
        int32_t errorType = 0;
        const char* key = "";
    };

    static Effect OnNickNameAnswer(int16_t code, bool hasNetwork);
    // An unlisted code gets the unreadable answer's retry, so the registration can be sent again
    // rather than leave the start-up waiting with the input hidden.
    static Effect OnRegisterAnswer(int16_t code, bool hasNetwork);
};

} // namespace Game
