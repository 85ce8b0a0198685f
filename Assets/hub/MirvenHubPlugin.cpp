// Assets/hub/MirvenHubPlugin.cpp
#include "Assets/hub/MirvenHubPlugin.h"

namespace Game {
namespace {

struct DeviceFacts {
    std::optional<std::string> language;
    std::string country = "KR";
    bool initialized = false;
    std::string storeType;
    std::string appVersion;
};

DeviceFacts& Facts() {
    static DeviceFacts facts;
    return facts;
}

} // namespace

// The client id and key are the settings' and go no further until the hub SDK is bridged.
void MirvenHubPlugin::Initialize(const std::string&, const std::string&, const std::string& storeType,
                                 const std::string& appVersion, bool) {
    Facts().initialized = true;
    Facts().storeType = storeType;
    Facts().appVersion = appVersion;
}

const std::optional<std::string>& MirvenHubPlugin::GetLanguage() {
    return Facts().language;
}

const std::string& MirvenHubPlugin::GetCountry() {
    return Facts().country;
}

void MirvenHubPlugin::SetLanguage(const std::string& language) {
    Facts().language = language;
}

void MirvenHubPlugin::SetCountry(const std::string& country) {
    Facts().country = country;
}

bool MirvenHubPlugin::IsInitialized() {
    return Facts().initialized;
}

const std::string& MirvenHubPlugin::GetInitializedStoreType() {
    return Facts().storeType;
}

const std::string& MirvenHubPlugin::GetInitializedVersion() {
    return Facts().appVersion;
}

} // namespace Game
