// Assets/startup/Tests/WWWDownloaderTests.cpp
// The language download's coroutines on the web downloader, stepped by real frames, and the
// local file reads they make.
#include "Assets/kit/Delegate.h"
#include "Assets/net/Components/NetScriptSupport.h"
#include "Assets/startup/AssetBundleCalls.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/startup/Tests/StartupScene.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Tools/AssetHost/AssetHost.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Game {
namespace {

using Orvex::ManagedObject;

// Entries as given: a text, or null for an entry of another kind.
Orvex::ManagedArray* Languages(const std::vector<const char*>& names) {
    // The element type is the base object class and not the string class, as the list may hold
    // entries that are not texts.
    Orvex::ManagedArray* array =
        Orvex::ManagedHeap::NewArray(Orvex::GetCoreClass(Orvex::kCoreObject), int32_t(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        *static_cast<ManagedObject**>(Orvex::ManagedArrayElementAddress(array, i, sizeof(void*))) =
            names[i] != nullptr ? Orvex::ManagedStringFromUTF8(names[i]) : nullptr;
    return array;
}

// The bundle branch's loader, standing in for the asset bundles: each call hands out the next text.
int g_BundleLoads = 0;
// Answers with the language and a running number, as in "English 1". The number in a stored text
// therefore tells which load made it and how many came before.
Orvex::ManagedCoroutine LoadNumberedText(Orvex::ManagedString* language, Orvex::ManagedDelegate* onLoaded) {
    // Gives up one turn before answering, so a caller that did not wait for the load would be seen
    // to complete too early.
    co_yield nullptr;
    // The count rises after the wait, so it tells how many loads have answered and not how many
    // were asked for.
    const std::string text = Orvex::ManagedStringToUTF8(language) + " " + std::to_string(++g_BundleLoads);
    Game::InvokeIfSet(static_cast<const Game::Delegate<void(Orvex::ManagedString*)>*>(onLoaded),
                      Orvex::ManagedStringFromUTF8(text.c_str()));
}

// Stands for both ways of loading: with localLoad false the texts come from LoadLanguageText, and
// with it true the downloader reads files from the data folder. The first text argument plays no
// part in the answer.
struct NumberedTexts : AssetBundleCalls {
    bool IsLocalLoad() const override { return localLoad; }
    Orvex::ManagedCoroutine LoadLanguageText(Orvex::ManagedString*, Orvex::ManagedString* language,
                                             Orvex::ManagedDelegate* onLoaded) override {
        return LoadNumberedText(language, onLoaded);
    }
    bool localLoad = false;
};

class WWWDownloaderTest : public testing::Test {
protected:
    // The texts' folder exists before the data folder is pointed at it. The stored language texts
    // and the load counter are static, so they are cleared here, or a second test's first load
    // would not be number 1.
    WWWDownloaderTest() {
        std::filesystem::create_directories(m_Folder / "Data" / "Resources_Develop" / "StringTable");
        Orvex::SetDataFolderOverride((m_Folder / "Data").string());
        BundleData::Reset();
        Orvex::InstallModuleInterface<AssetBundleCalls>(&m_Bundles);
        g_BundleLoads = 0;
    }
    // Runs while the members are still alive, so the registry lets go of m_Bundles before that
    // object is destroyed.
    ~WWWDownloaderTest() override {
        Orvex::SetDataFolderOverride("");
        Orvex::InstallModuleInterface<AssetBundleCalls>(nullptr);
        std::filesystem::remove_all(m_Folder);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            m_Scene.RunFrame();
    }
    std::filesystem::path TextFile(const std::string& language) const {
        return m_Folder / "Data" / "Resources_Develop" / "StringTable" / (language + ".txt");
    }

    // The process number in the name keeps test processes that run at the same time out of each
    // other's files.
    const std::filesystem::path m_Folder =
        std::filesystem::path(testing::TempDir()) / ("WWWDownloader-" + std::to_string(::getpid()));
    // Declared before the scene and so destroyed after it, which keeps the loader alive for as
    // long as the scene's coroutines may hold it.
    NumberedTexts m_Bundles;
    StartupScene m_Scene;
    // A reference to the list that the probes write to, so their entries appear here as they
    // arrive.
    std::vector<std::string>& m_Received = StartupScene::Received();
};

TEST_F(WWWDownloaderTest, EmptyListCompletesBeforeGetLanguageReturns) {
    // No frame is run: with nothing to load there is no coroutine to hand back, hence the null,
    // and the completion has already been called.
    EXPECT_EQ(m_Scene.Downloader().GetLanguage(Languages({}), m_Scene.NewDownloadProbe()), nullptr);
    EXPECT_EQ(m_Received, std::vector<std::string>{"complete"});
}

// One after another, each text under its own name, a repeated name keeping the later text;
// entries that are not texts or could leave the texts' folder are never fetched.
TEST_F(WWWDownloaderTest, BundleTextsAreStoredByNameInTurn) {
    // Three of the seven entries are fetched. The null, the two with dots and the one with an
    // escaped slash are dropped, and the loads are English 1, Korean 2 and English 3.
    m_Scene.Downloader().GetLanguage(
        Languages({"English", nullptr, "../Korean", "..", "a%2Fb", "Korean", "English"}),
        m_Scene.NewDownloadProbe());
    RunFrames(1);
    EXPECT_TRUE(m_Received.empty()) << "waits for each load";
    // Just one load has answered after the first frame, which shows that the languages do not
    // start together.
    EXPECT_EQ(g_BundleLoads, 1);
    RunFrames(10);
    EXPECT_EQ(m_Received, std::vector<std::string>{"complete"});
    // "English 3" has replaced "English 1". The numbers have no gap either, so no dropped entry
    // reached the loader.
    EXPECT_EQ(BundleData::LanguageFiles(),
              (std::map<std::string, std::string>{{"English", "English 3"}, {"Korean", "Korean 2"}}));
}

// The coroutine keeps asking for the file and neither fails nor completes while it is absent, so
// nothing is received during the first five frames.
TEST_F(WWWDownloaderTest, MissingLocalFileIsTriedEachFrameUntilItExists) {
    m_Bundles.localLoad = true;
    m_Scene.Downloader().GetLanguage(Languages({"English"}), m_Scene.NewDownloadProbe());
    RunFrames(5);
    EXPECT_TRUE(m_Received.empty());
    // The file appears while the download is waiting for it. The three leading bytes are the UTF-8
    // mark, which must not end up in the stored text.
    std::ofstream(TextFile("English"), std::ios::binary) << "\xEF\xBB\xBFKEY=Value";
    RunFrames(3);
    EXPECT_EQ(m_Received, std::vector<std::string>{"complete"});
    EXPECT_EQ(BundleData::LanguageFiles()["English"], "KEY=Value");
}

TEST_F(WWWDownloaderTest, WithoutABundleLoaderEachTextIsSkippedWithAnError) {
    // Takes out the loader that the fixture installed. The download then has to finish without
    // one, and still call its completion.
    Orvex::InstallModuleInterface<AssetBundleCalls>(nullptr);
    // Capturing starts before the call, so an error written at once would be caught too.
    Orvex::ConsoleCapture console;
    m_Scene.Downloader().GetLanguage(Languages({"English", "Korean"}), m_Scene.NewDownloadProbe());
    RunFrames(2);
    EXPECT_EQ(m_Received, std::vector<std::string>{"complete"});
    EXPECT_TRUE(BundleData::LanguageFiles().empty());
    const std::string text = console.GetText();
    const std::string error = "Language download: no bundle loader is set; the text is skipped";
    EXPECT_NE(text.find(error), std::string::npos) << text;
    // The first and the last place of the same text differ only if it occurs more than once, so
    // both languages must have reported.
    EXPECT_NE(text.find(error), text.rfind(error)) << "one error a language: " << text;
}

// A byte-order mark says how the text is written; without one it is UTF-8.
TEST_F(WWWDownloaderTest, LocalFilesAreDecodedByTheirByteOrderMark) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // Three of the cases write the same letter: C3 A9 in UTF-8 and E9 with a zero byte in UTF-16.
    // The UTF-16 texts hold zero bytes, so their length of 8 is given: 2 for the mark and 3 times
    // 2 for the characters. The UTF-8 literal is split because the A after it would be read as
    // another hex digit.
    const Case cases[] = {
        {"plain", "A=\xC3\xA9", "A=\xC3\xA9"},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "A=b",
         "A=b"},
        {"UTF-16LE mark",
         std::string("\xFF\xFE"
                     "A\0=\0\xE9\0",
                     8),
         "A=\xC3\xA9"},
        {"UTF-16BE mark", std::string("\xFE\xFF\0A\0=\0\xE9", 8), "A=\xC3\xA9"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the next line reads it. Each case overwrites the one before.
        std::ofstream(TextFile("Case"), std::ios::binary) << c.bytes;
        EXPECT_EQ(WWWDownloader::LoadLocalFileString("file://" + TextFile("Case").string()), c.text)
            << c.what;
    }
    // A missing file gives no value, which differs from an empty text and lets the caller know to
    // try again.
    EXPECT_EQ(WWWDownloader::LoadLocalFileString("file://" + TextFile("Missing").string()), std::nullopt);
}

// The answer's language list, fetched through the downloader; the caller's completion comes last.
TEST_F(WWWDownloaderTest, LanguageFileDownloadsTheListedLanguages) {
    // The list holds a number after the name. Only "German" is fetched, as load 1, and the 3 is
    // passed over without stopping the rest.
    ASSERT_FALSE(
        BundleData::TakeAnswer(R"({"asset_url":"a","server_name":"s","record_enable":true,)"
                               R"("language_info":{"Language":["German",3]},"request_timeout":"x"})"));
    BundleData::GetLanguageFile(m_Scene.NewLanguageProbe());
    RunFrames(5);
    EXPECT_EQ(m_Received, std::vector<std::string>{"done"});
    EXPECT_EQ(BundleData::LanguageFiles().at("German"), "German 1");

    // The probes add to one list, so it is emptied to tell the second completion from the first.
    m_Received.clear();
    // The key here is "Languages" and not "Language", so the answer has no list to fetch. The
    // completion then comes within the call, before any frame.
    ASSERT_FALSE(BundleData::TakeAnswer(R"({"asset_url":"a","server_name":"s","record_enable":true,)"
                                        R"("language_info":{"Languages":[]}})"));
    BundleData::GetLanguageFile(m_Scene.NewLanguageProbe());
    EXPECT_EQ(m_Received, std::vector<std::string>{"done"}) << "no list completes at once";
}

// Without an answer the call raises, which ends the calling coroutine.
bool g_PastTheCall = false;
// The flag is set after the call, so it stays false if the call raises and the coroutine ends
// there.
Orvex::ManagedCoroutine AskWithoutAnswer() {
    BundleData::GetLanguageFile(nullptr);
    g_PastTheCall = true;
    co_return;
}

// The fixture has reset the bundle data and no answer was taken, which is the state in which the
// call raises. The frame itself must still run to its end.
TEST_F(WWWDownloaderTest, LanguageFileWithoutAnAnswerEndsTheCallersCoroutine) {
    g_PastTheCall = false;
    m_Scene.Downloader().StartCoroutine(AskWithoutAnswer().ToManagedObject());
    RunFrames(1);
    EXPECT_FALSE(g_PastTheCall);
    EXPECT_TRUE(m_Received.empty());
}

// A request that got no answer keeps the transfer's own words for why; one the server answered,
// whatever the status, keeps none.
TEST(WWWDownloaderServerString, NoAnswerKeepsTheTransfersReason) {
    // The host is destroyed when the lambda returns, after its address was copied out. That leaves
    // an address where nothing listens any more, for a refused connection.
    const std::string closed = [] {
        Orvex::AssetHost gone("");
        return gone.GetURL("/");
    }();
    Orvex::AssetHost secure("", Orvex::AssetHost::Scheme::Https);
    Orvex::AssetHost plain("");
    // The answer would come after 30 s while its case waits 300 ms, so the transfer gives up on
    // time long before the host replies.
    Orvex::AssetHostBehaviour late = Orvex::AssetHostBehaviour::Answer(200, "late");
    late.delaySeconds = 30.0;
    plain.SetBehaviour("/late", late);
    struct Case {
        std::string url;
        int64_t timeoutMs;
        const char* reason;
    };
    // The answered case stands last on purpose: three failures come before it, so an empty reason
    // there shows that the old one was cleared.
    const Case cases[] = {
        {closed, 30000, "Couldn't connect to server"},
        {secure.GetURL("/"), 30000, "SSL certificate problem: self-signed certificate"},
        {plain.GetURL("/late"), 300, "timed out"},
        {plain.GetURL("/missing"), 30000, ""},
    };
    // The time limit is static and shared with other tests, so it is saved here and put back after
    // the loop.
    const int64_t savedTimeout = WWWDownloader::serverTimeoutMs;
    for (const Case& c : cases) {
        WWWDownloader::serverTimeoutMs = c.timeoutMs;
        EXPECT_EQ(WWWDownloader::LoadServerString(c.url, nullptr), std::nullopt) << c.url;
        const std::string& reason = WWWDownloader::lastTransferFailure;
        // An empty text is found in every string, so the case without a reason needs an exact
        // comparison instead of a search.
        if (c.reason[0] == '\0')
            EXPECT_EQ(reason, "") << c.url;
        else
            EXPECT_NE(reason.find(c.reason), std::string::npos) << c.url << ": " << reason;
    }
    WWWDownloader::serverTimeoutMs = savedTimeout;
}

} // namespace
} // namespace Game
