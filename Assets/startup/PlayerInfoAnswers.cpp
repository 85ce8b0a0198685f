// Assets/startup/PlayerInfoAnswers.cpp
#include "Assets/startup/PlayerInfoAnswers.h"

#include "Assets/startup/LoginResultCodes.h"

namespace Game {
namespace {

using Effect = PlayerInfoAnswers::Effect;


const char* NetworkKey(bool hasNetwork) {
    return hasNetwork ? "ERROR_NETWORK_UNSTABLE" : "ERROR_NETWORK_DISABLED";
}

// The codes both answers share; nothing for the others.
bool SharedEffect(int16_t code, bool hasNetwork, int32_t timeout, int32_t network, int32_t unreadable,
                  Effect& effect) {
    switch (code) {
    case kLoginSuccess: effect = {Effect::kSuccess}; return true;
    case kAuthConnectTimeout:
    case kAuthLoginTimeout: effect = {Effect::kRetryPopup, timeout, "ERROR_TIMEOUT"}; return true;
    case kNetworkDisabled: effect = {Effect::kRetryPopup, network, NetworkKey(hasNetwork)}; return true;
    case kAuthUnreadable: effect = {Effect::kRetryPopup, unreadable, "ERROR_DESERIALIZE_FAIL"}; return true;
    case kSystemError: effect = {Effect::kSystemError, 0, ""}; return true;
    case kUnderMaintenance: effect = {Effect::kSystemError, 0, "ERROR_UNDER_MAINTENANCE"}; return true;
    case kVersionMismatch: effect = {Effect::kSystemError, 0, "ERROR_CLIENT_VERSION_MISMATCH"}; return true;
    default: return false;
    }
}

} // namespace

PlayerInfoAnswers::Effect PlayerInfoAnswers::OnNickNameAnswer(int16_t code, bool hasNetwork) {
    Effect effect{Effect::kRefused, 0, "ERROR_NICKNAME_OVERWRITE"};
    SharedEffect(code, hasNetwork, NICKNAME_TIMEOUT, NICKNAME_NETWORK_DISABLE, NICKNAME_DESERIALIZE_FAIL, effect);
    return effect;
}

PlayerInfoAnswers::Effect PlayerInfoAnswers::OnRegisterAnswer(int16_t code, bool hasNetwork) {
    Effect effect{Effect::kRetryPopup, COUNTRY_DESERIALIZE_FAIL, "ERROR_DESERIALIZE_FAIL"};
    SharedEffect(code, hasNetwork, COUNTRY_TIMEOUT, COUNTRY_NETWORK_DISABLE, COUNTRY_DESERIALIZE_FAIL, effect);
    return effect;
}

} // namespace Game
