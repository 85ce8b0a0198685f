// Assets/startup/WWWDownloader.cpp
#include "Assets/startup/WWWDownloader.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/net/Common/GameSettings.h"
#include "Assets/net/Common/NetworkErrorCounter.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/startup/AssetBundleCalls.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/StartupScripts.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/GameObjectClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/UTF8Conversion.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Game {
namespace {


constexpr const char* kComplete = "complete";
constexpr const char* kTextBundle = "StringTable";
constexpr const char* kLocalTextFolder = "/Resources_Develop/StringTable/";

// The texts of UTF-16 files, in either byte order, as UTF-8.
std::string FromUTF16(const uint8_t* bytes, size_t size, bool bigEndian) {
    std::vector<uint16_t> units(size / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const uint16_t first = bytes[2 * i];
        const uint16_t second = bytes[2 * i + 1];
        units[i] = bigEndian ? uint16_t(first << 8 | second) : uint16_t(second << 8 | first);
    }
    std::string text(units.size() * 4, '\0');
    size_t length = 0;
    if (!Orvex::UTF16ToUTF8(units.data(), units.size(), text.data(), length))
        length = 0;
    text.resize(length);
    return text;
}

std::string DecodeText(const std::vector<uint8_t>& bytes) {
    const auto starts = [&bytes](std::initializer_list<uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    if (starts({0xEF, 0xBB, 0xBF}))
        return std::string(bytes.begin() + 3, bytes.end());
    if (starts({0xFF, 0xFE}) || starts({0xFE, 0xFF}))
        return FromUTF16(bytes.data() + 2, bytes.size() - 2, bytes[0] == 0xFE);
    return std::string(bytes.begin(), bytes.end());
}

int64_t BodyCap() {
    const std::optional<uint64_t> cap = Common::GameSettings::GetNumber(WWWDownloader::kBodyCapSetting);
    return cap && *cap > 0 && *cap < (uint64_t(1) << 62) ? int64_t(*cap) : WWWDownloader::kDefaultBodyCap;
}

// The name becomes part of a file address that is percent-decoded, so nothing in it may climb,
// turn a corner or escape.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (const unsigned char c : name) {
        if (c == '%' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// The language name at the index, or null (with an error) when the entry cannot be fetched.
Orvex::ManagedString* FetchableName(Orvex::ManagedArray* languages, int32_t index) {
    auto* entry = *static_cast<Orvex::ManagedObject**>(
        Orvex::ManagedArrayElementAddress(languages, size_t(index), sizeof(void*)));
    if (entry == nullptr || entry->m_Class != Orvex::GetCoreClass(Orvex::kCoreString)) {
        Orvex::ReportErrorFormat(0, "Language download: entry %d is not a text; skipped", index);
        return nullptr;
    }
    auto* name = static_cast<Orvex::ManagedString*>(entry);
    if (!IsSafeName(Orvex::ManagedStringToUTF8(name))) {
        Orvex::ReportErrorFormat(0, "Language download: entry %d is no plain file name; skipped", index);
        return nullptr;
    }
    return name;
}

std::string DataPath() {
    return OrvexEngine::ToUTF8(OrvexEngine::Application::dataPath());
}

Orvex::ManagedString* LocalTextAddress(Orvex::ManagedString* language) {
    const std::string address =
        "file://" + DataPath() + kLocalTextFolder + Orvex::ManagedStringToUTF8(language) + ".txt";
    return Orvex::ManagedStringFromUTF8(address.data(), address.size());
}

Orvex::ManagedString* ReadLocalText(Orvex::ManagedString* url) {
    const std::optional<std::string> text =
        WWWDownloader::LoadLocalFileString(Orvex::ManagedStringToUTF8(url));
    return text ? Orvex::ManagedStringFromUTF8(text->data(), text->size()) : nullptr;
}

} // namespace

void WWWDownloader::Awake() {
    if (Tovrel::Components::IsAlive(m_instance)) {
        Tovrel::Components::Destroy(Tovrel::Components::GameObjectOf(*this));
        return;
    }
    m_instance = this;
    Tovrel::Components::KeepAcrossLoads(Tovrel::Components::GameObjectOf(*this));
}

Orvex::ManagedString* WWWDownloader::GetLanguage(Orvex::ManagedArray* languages,
                                                 OnDownloadComplete* onDownloaded) {
    StartCoroutine(LanguageDownload(languages, onDownloaded).ToManagedObject());
    return nullptr;
}

Orvex::ManagedCoroutine WWWDownloader::LanguageDownload(Orvex::ManagedArray* languages,
                                                        OnDownloadComplete* onDownloaded) {
    const int32_t count = languages != nullptr ? Orvex::ManagedArrayGetLength(languages) : 0;
    for (int32_t index = 0; index < count; ++index) {
        Orvex::ManagedString* name = FetchableName(languages, index);
        if (name == nullptr)
            continue;
        currentLanguage = name;
        OnDownloadComplete* store = MakeDelegate<OnDownloadComplete>(this, &WWWDownloader::StoreLanguageText);
        Orvex::CoroutineLayout* fetch = nullptr;
        AssetBundleCalls* bundles = Orvex::FindModuleInterface<AssetBundleCalls>();
        if (bundles != nullptr && bundles->IsLocalLoad())
            fetch = StartCoroutine(DownloadUntilSuccess(LocalTextAddress(name), store).ToManagedObject());
        else if (bundles != nullptr)
            fetch = StartCoroutine(
                bundles->LoadLanguageText(Orvex::ManagedStringFromUTF8(kTextBundle), name, store).ToManagedObject());
        else
            Orvex::ReportError(0, "Language download: no bundle loader is set; the text is skipped");
        if (fetch != nullptr)
            co_yield fetch;
    }
    InvokeIfSet(onDownloaded, Orvex::ManagedStringFromUTF8(kComplete));
}

Orvex::ManagedCoroutine WWWDownloader::DownloadUntilSuccess(Orvex::ManagedString* url,
                                                            OnDownloadComplete* downloadData) {
    Orvex::ManagedString* text = nullptr;
    do {
        text = ReadLocalText(url);
        co_yield WaitForEndOfFrame();
    } while (text == nullptr);
    InvokeIfSet(downloadData, text);
}

void WWWDownloader::StoreLanguageText(Orvex::ManagedString* text) {
    BundleData::LanguageFiles()[Orvex::ManagedStringToUTF8(currentLanguage)] =
        Orvex::ManagedStringToUTF8(text);
}

std::optional<std::string> WWWDownloader::LoadLocalFileString(const std::string& versionURL) {
    Orvex::URLRequest request;
    request.url = versionURL;
    Orvex::URLResponse response;
    std::vector<uint8_t> data;
    Orvex::URLError error;
    if (!Orvex::URLConnection::SendSynchronousRequest(request, response, data, error))
        return std::nullopt;
    return DecodeText(data);
}

std::optional<std::string> WWWDownloader::LoadServerString(const std::string& versionURL,
                                                           const Orvex::URLHeaderList* headers) {
    static const Orvex::URLLocalAddressChooser chooser = &Orvex::WildcardLocalEndPoint;
    Orvex::URLRequest request;
    request.url = versionURL;
    request.timeoutSeconds = double(serverTimeoutMs) / 1000.0;
    request.exchangeTimeoutMs = serverTimeoutMs;
    request.maxBodyBytes = BodyCap();
    request.localAddressChooser = chooser;
    if (!Orvex::GetModuleInterface<Game::INetworkErrorCounter>().NetworkError().empty()) {
        const std::string report = NetworkErrorReport();
        request.method = "POST";
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        request.body.assign(report.begin(), report.end());
    }
    if (headers != nullptr)
        request.headers.insert(request.headers.end(), headers->begin(), headers->end());
    Orvex::URLResponse response;
    std::vector<uint8_t> data;
    Orvex::URLError error;
    lastTransferFailure.clear();
    if (!Orvex::URLConnection::SendSynchronousRequest(request, response, data, error)) {
        lastTransferFailure = error.description;
        return std::nullopt;
    }
    if (response.statusCode != 200 || response.expectedContentLength <= 0)
        return std::nullopt;
    return std::string(data.begin(), data.end());
}

std::string WWWDownloader::NetworkErrorReport() {
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    for (const auto& [code, details] : Orvex::GetModuleInterface<Game::INetworkErrorCounter>().NetworkError()) {
        nlohmann::ordered_json counts = nlohmann::ordered_json::object();
        for (const auto& [detail, count] : details)
            counts[detail] = count;
        report[code] = std::move(counts);
    }
    // An address or error text that is no well-formed UTF-8 still goes out, its bad bytes replaced.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ORVEX_SCRIPT_CLASS(WWWDownloader) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "WWWDownloader")
        ORVEX_FIELD(currentLanguage)
        .Method<&Self::GetInstance>("get_instance", kScriptMethod | Orvex::kManagedMethodSpecialName)
        ORVEX_METHOD(StoreLanguageText);
}

} // namespace Game
