// Assets/startup/WWWDownloader.h
#pragma once
// The game's plain web client for small texts, one component kept across scene loads: a
// synchronous fetch from a web server (the server information and the test bed's files, each
// carrying the pending network-error report), a local file read tried again every frame until it
// succeeds, and the download of every language text into the server information.
#include "OrvexEngine/BehaviourClasses.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"
#include "Platform/Http/URLConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {
struct ManagedArray;
struct ManagedString;
} // namespace Orvex

namespace Game {

struct OnDownloadComplete;

struct WWWDownloader : Orvex::ScriptBehaviourLayout {
    static constexpr const char* kBodyCapSetting = "server_answer_cap";
    static constexpr int64_t kDefaultBodyCap = 8 * 1024 * 1024;

    static inline WWWDownloader* m_instance = nullptr;
    // The whole exchange's limit; the main thread stands still for up to this long.
    static inline int64_t serverTimeoutMs = 50000;
    // Why the latest LoadServerString got no answer, in the transfer's own words; empty when the
    // server answered, whatever it answered. Kept for the console, never logged here.
    static inline std::string lastTransferFailure;

    // The language being fetched, whose text the storing callback keeps.
    Orvex::ManagedString* currentLanguage;

    static WWWDownloader* GetInstance() { return m_instance; }
    void Awake();

    // Starts LanguageDownload on this component; always null. Entries that are not texts are
    // skipped, as are names that could leave the texts' folder.
    Orvex::ManagedString* GetLanguage(Orvex::ManagedArray* languages, OnDownloadComplete* onDownloaded);
    // Fetches each language text in turn into the server information, then calls onDownloaded
    // (an OnDownloadComplete) with "complete".
    Orvex::ManagedCoroutine LanguageDownload(Orvex::ManagedArray* languages,
                                             OnDownloadComplete* onDownloaded);
    // Reads url once a frame until a text comes, then hands it to downloadData.
    Orvex::ManagedCoroutine DownloadUntilSuccess(Orvex::ManagedString* url,
                                                 OnDownloadComplete* downloadData);
    // The storing callback: the text of currentLanguage.
    void StoreLanguageText(Orvex::ManagedString* text);

    // The whole resource as text (a byte-order mark of UTF-8 dropped, one of UTF-16 converted);
    // nothing when it cannot be read.
    static std::optional<std::string> LoadLocalFileString(const std::string& versionURL);
    // One exchange, blocking: a POST of the pending network-error report when there is one, else a
    // GET; the body of a 200 answer with a Content-Length above 0 and within the cap, else nothing.
    static std::optional<std::string> LoadServerString(const std::string& versionURL,
                                                       const Orvex::URLHeaderList* headers);
    // The report's body: the table as compact JSON.
    static std::string NetworkErrorReport();
};

} // namespace Game
