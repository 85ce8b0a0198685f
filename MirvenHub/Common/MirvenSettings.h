// MirvenHub/Common/MirvenSettings.h
#pragma once
#include "Runtime/Core/Utilities/SettingsFile.h"

#include <cstdint>
#include <string>

namespace Mirven {

// The hub SDK's settings, read from the private settings file: the hub API's base address, the
// certificate the SDK trusts beside the system's roots, the bounds on what the hub may send, and
// what the secure device identifier is kept under.
class MirvenSettings {
public:
    static constexpr const char* kApiBaseUrl = "hub_api_base_url";
    // The hub's second endpoint, which the sign-in's connection check asks first.
    static constexpr const char* kSecondApiBaseUrl = "hub_second_api_base_url";
    // A PEM file; only where a setting names it is a self-signed hub trusted.
    static constexpr const char* kTrustAnchorFile = "hub_trust_anchor_file";
    static constexpr const char* kAnswerCapBytes = "hub_answer_cap_bytes";
    // Replaces the fixed request time-outs when set (the tests' way to reach one quickly).
    static constexpr const char* kRequestTimeoutSeconds = "hub_request_timeout_seconds";

    // The secure device identifier's domain (the SDK's reverse-domain name) and its key string.
    static constexpr const char* kSdkDomain = "hub_sdk_domain";
    static constexpr const char* kSecureUDIDKey = "hub_secure_udid_key";
    // The names of its 64 pasteboard slots begin with this.
    static constexpr const char* kSecureUDIDSlotPrefix = "hub_secure_udid_slot_prefix";

    // How long the sign-in waits for the browser to come back from the install-referrer page.
    static constexpr const char* kReferrerWaitSeconds = "hub_referrer_wait_seconds";
    static constexpr double kDefaultReferrerWaitSeconds = 60.0;

    static constexpr uint64_t kDefaultAnswerCapBytes = 16u << 20;
    // The most a game-server probe reads of an answer.
    static constexpr const char* kProbeAnswerCapBytes = "hub_probe_answer_cap_bytes";
    static constexpr uint64_t kDefaultProbeAnswerCapBytes = 1u << 20;
    static constexpr const char* kDefaultSecureUDIDSlotPrefix = "com.mirven.hub.secureudid.";

    // The game chat: the one-character constant its account passwords begin with (a secret), the
    // PEM file of a chat server's certificate trusted beside the system's roots, and the cap on a
    // stanza, and so on a message body, from the chat server.
    static constexpr const char* kChatPasswordConstant = "hub_chat_password_constant";
    static constexpr const char* kChatTrustAnchorFile = "hub_chat_trust_anchor_file";
    static constexpr const char* kChatStanzaCapBytes = "hub_chat_stanza_cap_bytes";
    static constexpr uint64_t kDefaultChatStanzaCapBytes = 256u << 10;

    static Orvex::SettingsFile& Settings();

    static std::string ApiBaseUrl();
    static std::string SecondApiBaseUrl();
    // Empty when no file is named or it cannot be read.
    static std::string TrustAnchorsPEM();
    static uint64_t AnswerCapBytes();
    static uint64_t ProbeAnswerCapBytes();
    static double RequestTimeoutSeconds(double fixed);
    static double ReferrerWaitSeconds();
    // Empty when not set.
    static std::string SdkDomain();
    static std::string SecureUDIDKey();
    static std::string SecureUDIDSlotPrefix();
    // Empty when not set.
    static std::string ChatPasswordConstant();
    static std::string ChatTrustAnchorsPEM();
    static uint64_t ChatStanzaCapBytes();
};

} // namespace Mirven
