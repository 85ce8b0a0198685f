// Assets/startup/BundleData.cpp
#include "Assets/startup/BundleData.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/net/Common/Def.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/startup/ServerInfoReader.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace Game {
namespace {

using Json = BundleData::Json;
using Reader = ServerInfoReader;

// Fetches the server information as JSON and keeps its values in one state shared by the whole
// file. CheckAssetBundles builds the address, downloads the text and passes it to TakeAnswer,
// which parses it, copies the values out in a fixed order and gives the login address to
// AuthConnector. An answer whose values fail still counts if it carries an emergency message or an
// update. Several accessors return references or pointers into the state, so a new answer or Reset
// changes or ends what they gave.
struct State {
    std::optional<std::string> assetUrl;
    Json fontInfo;
    std::map<std::string, std::string> languageFiles;
    std::optional<std::string> jsonString;
    OnLanguageComplete* onComplete = nullptr;
    Json dict;
    int32_t requestTimeout = 0;
    std::optional<std::string> serverName = std::string();
    bool recordEnable = false;
};

State g_State;

// Unreserved characters pass; every other byte is written as %XX, so that no value can add
// parameters or change the path.
std::string PercentEncode(const std::string& value) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    // The bytes are taken as unsigned so that the shift below stays within the digit table: 0xC3
    // gives the digits 12 and 3, written %C3. A slash, 0x2F, becomes %2F.
    for (const unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kDigits[c >> 4];
            encoded += kDigits[c & 15];
        }
    }
    return encoded;
}

std::string Endpoint() {
    const std::string given = Orvex::GetFirstOptionValue(BundleData::kEndpointOption);
    // The command line wins over the setting, and an empty option counts as not given.
    return given.empty() ? Common::GameSettings::Get(BundleData::kEndpointSetting) : given;
}

// Steps 5 to 9 in their order; false at the first failure, the values before it kept.
bool TakeValues() {
    State& s = g_State;
    std::optional<std::string> text;
    if (!Reader::Text(s.dict, "asset_url", text))
        return false;
    s.assetUrl = text;
    if (!Reader::Text(s.dict, "server_name", text))
        return false;
    s.serverName = text;
    if (!Reader::Boolean(s.dict, "record_enable", s.recordEnable))
        return false;
    // A successful read can still leave this null; fontInfo is then set to null, FontInfo gives
    // null and GetLanguageFile raises.
    const Json* fontInfo = nullptr;
    if (!Reader::Object(s.dict, "language_info", fontInfo))
        return false;
    // Moved out of the answer: nothing else reads it there.
    s.fontInfo = fontInfo != nullptr ? std::move(s.dict["language_info"]) : Json();
    int64_t timeout = 0;
    // The range is checked in 64 bits before the cast, so 0 and 2147483648 are both refused
    // instead of being stored as a wrong number.
    if (!Reader::Integer(s.dict, "request_timeout", timeout) || timeout < 1 ||
        timeout > std::numeric_limits<int32_t>::max())
        return false;
    s.requestTimeout = static_cast<int32_t>(timeout);
    Common::Def::SetTimeOut(s.requestTimeout);
    return true;
}

// The "Language" entries as managed objects: texts as strings, anything else as null.
Orvex::ManagedArray* LanguageNames(const Json& fontInfo) {
    // Needs fontInfo to be an object, which GetLanguageFile checks before it calls.
    const auto found = fontInfo.find("Language");
    const bool listed = found != fontInfo.end() && found->is_array();
    if (!listed)
        Orvex::ReportError(
            0, "Server information: \"language_info\" has no \"Language\" list; no language text is fetched");
    // Without a list the count is 0 and the result is an empty array, not null, so the download
    // request is still made.
    const int32_t count = listed ? static_cast<int32_t>(found->size()) : 0;
    Orvex::ManagedArray* names = Orvex::ManagedHeap::NewArray(Orvex::GetCoreClass(Orvex::kCoreObject), count);
    for (int32_t index = 0; index < count; ++index) {
        // An entry that is not text keeps its place as null, so the positions match those in the
        // list.
        const Json& entry = (*found)[size_t(index)];
        *static_cast<Orvex::ManagedObject**>(
            Orvex::ManagedArrayElementAddress(names, size_t(index), sizeof(void*))) =
            entry.is_string() ? Orvex::ManagedStringFromUTF8(entry.get_ref<const std::string&>().c_str())
                              : nullptr;
    }
    return names;
}

} // namespace

std::string BundleData::ServerInfoURL() {
    const std::string endpoint = Endpoint();
    if (!endpoint.starts_with("http://") && !endpoint.starts_with("https://"))
        return {};
    return endpoint + kServerInfoPath + PercentEncode(std::to_string(AuthConnector::platformNo)) +
           "&lang_no=" + PercentEncode(std::to_string(AuthConnector::languageCode.load())) +
           "&client_ver=" + PercentEncode(std::to_string(Common::Def::CLIENT_VER)) +
           "&device_id=" + PercentEncode(AuthConnector::deviceUniqueIdentifier) +
           "&country_code=" + PercentEncode(AuthConnector::countryCode);
}

bool BundleData::CheckAssetBundles() {
    if (ShowDownloadList != nullptr)
        ShowDownloadList();
    const std::string url = ServerInfoURL();
    if (url.empty()) {
        Orvex::ReportError(0, "Server information: no http:// or https:// endpoint is set");
        return false;
    }
    // The stored text is replaced before it is tested: a failed download leaves jsonString unset,
    // while the values and dict of an earlier answer stay.
    g_State.jsonString = WWWDownloader::LoadServerString(url, nullptr);
    if (!g_State.jsonString)
        return false;
    return TakeAnswer(*g_State.jsonString);
}

// True does not mean that all values were taken: it is also returned for a failed answer with a
// non-empty emergency message or an update object. The login address is set and the network errors
// are cleared only when every value passed.
bool BundleData::TakeAnswer(const std::string& text) {
    g_State.dict = Reader::Parse(text);
    if (TakeValues()) {
        SetAuthIP();
        Orvex::GetModuleInterface<Game::INetworkErrorCounter>().ClearNetworkError();
        return true;
    }
    const std::optional<std::string> emergency = GetEmergencyMessage();
    if (emergency && !emergency->empty())
        return true;
    return GetUpdateInfo() != nullptr;
}

// A failed read raises a managed exception instead of returning. The pointer leads into the parsed
// answer and lasts only until the next TakeAnswer or Reset.
const Json* BundleData::GetBundleList() {
    const Json* list = nullptr;
    if (!Reader::Object(g_State.dict, "bundle_list", list))
        Orvex::RaiseManagedException(nullptr);
    return list;
}

void BundleData::SetAuthIP() {
    const Json* server = nullptr;
    std::optional<std::string> ip;
    int64_t port = 0;
    // Address and port are both read before either is set, so a failure here cannot pair a new
    // address with an old port.
    if (!Reader::Object(g_State.dict, "auth_server", server) || server == nullptr ||
        !Reader::Text(*server, "ip", ip) || !Reader::Integer(*server, "port", port))
        return;
    // A port no TCP connection can have makes the whole address malformed.
    if (port < 1 || port > 65535)
        return;
    AuthConnector* auth = AuthConnector::GetInstance();
    if (!Tovrel::Components::IsAlive(auth))
        return;
    auth->SetAuthIP(ip ? Orvex::ManagedStringFromUTF8(ip->c_str()) : nullptr);
    auth->SetAuthPort(static_cast<int32_t>(port));
}

// Nothing is returned both when the section is absent and when it cannot be read. The message
// itself may be empty, so TakeAnswer tests for that too.
std::optional<std::string> BundleData::GetEmergencyMessage() {
    const Json* emergency = nullptr;
    std::optional<std::string> message;
    if (!Reader::Object(g_State.dict, "emergency", emergency) || emergency == nullptr ||
        !Reader::Text(*emergency, "message", message))
        return std::nullopt;
    return message;
}

const Json* BundleData::GetUpdateInfo() {
    const Json* update = nullptr;
    // An update section that cannot be read counts the same as none.
    return Reader::Object(g_State.dict, "update", update) ? update : nullptr;
}

void BundleData::GetLanguageFile(OnLanguageComplete* onComplete) {
    WWWDownloader* downloader = WWWDownloader::GetInstance();
    // An answer with language information must have been taken first, and the downloader must be
    // alive; otherwise this raises before any state is changed.
    if (g_State.dict.is_null() || !g_State.fontInfo.is_object() || !Tovrel::Components::IsAlive(downloader))
        Orvex::RaiseManagedException(nullptr);
    Orvex::ManagedArray* names = LanguageNames(g_State.fontInfo);
    // Stored before the download is asked for, so that OnLanguageDownloaded finds it however soon
    // it is called. One callback is held at a time; a later call replaces it.
    g_State.onComplete = onComplete;
    downloader->GetLanguage(names, MakeDelegate<OnDownloadComplete>(&BundleData::OnLanguageDownloaded));
}

// The downloaded text is not read here; the call only signals that the download has ended.
void BundleData::OnLanguageDownloaded(Orvex::ManagedString*) {
    InvokeIfSet(g_State.onComplete);
}

const std::optional<std::string>& BundleData::AssetUrl() {
    return g_State.assetUrl;
}

const std::optional<std::string>& BundleData::ServerName() {
    return g_State.serverName;
}

bool BundleData::RecordEnable() {
    return g_State.recordEnable;
}

// Zero until an answer's timeout has been accepted, as accepted values start at 1.
int32_t BundleData::RequestTimeout() {
    return g_State.requestTimeout;
}

const std::optional<std::string>& BundleData::JsonString() {
    return g_State.jsonString;
}

const Json* BundleData::FontInfo() {
    return g_State.fontInfo.is_null() ? nullptr : &g_State.fontInfo;
}

// A reference that can be changed: callers fill and read the one shared map, and taking a new
// answer does not clear it.
std::map<std::string, std::string>& BundleData::LanguageFiles() {
    return g_State.languageFiles;
}

// Puts every value back to its start, with the server name empty rather than unset. The timeout
// given to Common::Def and the address given to AuthConnector are not taken back.
void BundleData::Reset() {
    g_State = State();
}

ORVEX_SCRIPT_CLASS(BundleDataClass) {
    DefineScriptClass<Self, Orvex::ManagedObject>(image, nameSpace, "BundleData",
                                                  Orvex::kManagedTypePublic | Orvex::kManagedTypeSealed)
        .Method<&BundleData::OnLanguageDownloaded>("OnLanguageDownloaded");
}

} // namespace Game
