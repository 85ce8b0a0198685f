#include "Classes/PlayerServerInfo.h"

#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/Http/HttpURL.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace Orvex {

namespace {

const char* TextOrNull(const std::optional<std::string>& text) {
    return text ? text->c_str() : "null";
}

// The demo's data list the game's own script assemblies only. The server link's (registered as the
// shell starts) joins them, so that its classes are found by name: the connector's, and those of
// the link components it adds as it starts.
ScriptAssemblyManager* ListNetAssembly() {
    ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    if (manager == nullptr)
        return nullptr;
    ScriptAssemblyManager::AssemblyNameList names = manager->GetAssemblyNames();
    const auto isNet = [](const EngineString& name) {
        return std::strcmp(name.c_str(), Tovrel::Components::kNetAssemblyName) == 0;
    };
    if (std::none_of(names.begin(), names.end(), isNet)) {
        names.emplace_back(Tovrel::Components::kNetAssemblyName);
        manager->SetAssemblyNames(names);
        manager->LoadAssemblyImages();
    }
    return manager;
}

// The authentication connector makes itself the instance as it wakes and keeps its game object
// across loads.
bool PlaceAuthConnector() {
    ScriptAssemblyManager* manager = ListNetAssembly();
    ScriptingClass* connectorClass =
        manager != nullptr ? manager->FindClass("", "", "AuthConnector") : nullptr;
    const char* const components[] = {"Transform", nullptr};
    GameObject* gameObject =
        connectorClass != nullptr ? CreateGameObjectWithComponents("AuthConnector", components) : nullptr;
    std::string error;
    if (gameObject != nullptr)
        AddComponentOfClass(*gameObject, ScriptBehaviour::kClassID, connectorClass, error);
    return Game::AuthConnector::GetInstance() != nullptr;
}

std::string AssetLocation() {
    const std::optional<std::string>& location = Game::BundleData::AssetUrl();
    return location ? HttpURL::ForDisplay(*location) : "null";
}

void PrintAnswer() {
    const Game::AuthConnector& connector = *Game::AuthConnector::GetInstance();
    const std::string address = connector.ip != nullptr ? ManagedStringToUTF8(connector.ip) : "null";
    PrintfConsole("Server information: server name %s, asset location %s, time-out %d ms, authentication "
                  "address %s:%d\n",
                  TextOrNull(Game::BundleData::ServerName()), AssetLocation().c_str(),
                  Game::BundleData::RequestTimeout(), address.c_str(), connector.port);
}

// The transfer's own reason where there was no answer at all; an answer of the wrong kind has none.
void PrintFailure() {
    const std::string& reason = Game::WWWDownloader::lastTransferFailure;
    if (Game::BundleData::JsonString())
        PrintfConsole("Server information: failed: the answer was refused\n");
    else if (reason.empty())
        PrintfConsole("Server information: failed: no usable answer\n");
    else
        PrintfConsole("Server information: failed: no usable answer: %s\n", reason.c_str());
}

} // namespace

void AskServerInfo() {
    if (!PlaceAuthConnector()) {
        PrintfConsole("Server information: failed: the authentication connector could not be placed\n");
        return;
    }
    const std::string url = Game::BundleData::ServerInfoURL();
    PrintfConsole("Server information: asking %s\n", HttpURL::ForDisplay(url).c_str());
    if (!Game::BundleData::CheckAssetBundles()) {
        PrintFailure();
        return;
    }
    // Asked once in a fresh run, so only a fully taken answer has set a time-out (never below 1);
    // a notice-only answer leaves the values of a fresh start, which are no answer's.
    if (Game::BundleData::RequestTimeout() > 0) {
        PrintAnswer();
        return;
    }
    const std::optional<std::string> emergency = Game::BundleData::GetEmergencyMessage();
    if (emergency && !emergency->empty())
        PrintfConsole("Server information: emergency notice only: %s\n", emergency->c_str());
    else
        PrintfConsole("Server information: update notice only\n");
}

} // namespace Orvex
