// The host is checked through libcurl, the client every web request of the engine goes through.
#include "Tools/AssetHost/AssetHost.h"

#include "Runtime/Testing/ReferenceTimer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <unistd.h>

namespace Orvex {
namespace {

// What one request gave: libcurl's own result, the HTTP status (0 when no response came), the
// header lines as received, and the body. A TLS failure shows in the result, while a 404 or 401
// still counts as CURLE_OK.
struct Fetched {
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string head;
    std::string body;
};

// Serves as both the body and the header callback, with the target string passed as the user
// pointer. libcurl may call it many times for one response, so it appends; returning any other
// count than it was given would abort the transfer.
size_t Append(char* bytes, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(bytes, size * count);
    return size * count;
}

// Sends the request as written, without resolving "." and ".." segments.
Fetched Fetch(const std::string& url, const std::string& credentials = "", const std::string& anchorPEM = "",
              const std::string& postBody = "") {
    Fetched fetched;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Keeps a proxy set in the environment from getting between the test and the loopback host.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &fetched.head);
    if (!credentials.empty())
        curl_easy_setopt(curl, CURLOPT_USERPWD, credentials.c_str());
    // CURL_BLOB_COPY makes libcurl keep its own copy of the PEM text. With no anchor given the
    // option stays unset, and an https fetch is checked against libcurl's default trust store.
    curl_blob anchors{const_cast<char*>(anchorPEM.data()), anchorPEM.size(), CURL_BLOB_COPY};
    if (!anchorPEM.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &anchors);
    if (!postBody.empty()) {
        // The explicit size lets a body hold a zero byte, where libcurl would otherwise measure it
        // with strlen. POSTFIELDS also turns the request into a POST and does not copy the data,
        // so postBody must live until curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postBody.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody.data());
    }
    // Redirects are not followed, since CURLOPT_FOLLOWLOCATION is left off, so tests see a 302
    // itself and not the page it points to.
    fetched.result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_cleanup(curl);
    return fetched;
}

// Matches a whole line, case included: "Content-Length: 1" is not found in a head that has
// "Content-Length: 13". The leading line break means the status line, which has none before it,
// cannot match.
bool HasHeaderLine(const std::string& head, const std::string& line) {
    return head.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Gives each test a folder of its own, named from the process id and the test's name, so that
// parallel runs do not collide. It holds data/a.bin; a second file lies beside the folder, with
// "-outside" added to its name, as the target for a path that climbs out. TearDown removes both.
class AssetHostFolder : public testing::Test {
protected:
    void SetUp() override {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("AssetHostTests-" + std::to_string(::getpid()) + "-" +
                    testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Folder / "data");
        std::ofstream(m_Folder / "data" / "a.bin", std::ios::binary) << "file contents";
        std::ofstream(m_Folder.parent_path() / (m_Folder.filename().string() + "-outside"), std::ios::binary)
            << "secret";
    }
    void TearDown() override {
        std::filesystem::remove_all(m_Folder);
        std::filesystem::remove(m_Folder.parent_path() / (m_Folder.filename().string() + "-outside"));
    }
    std::filesystem::path m_Folder;
};

TEST_F(AssetHostFolder, ServesItsFilesAndNothingOutsideTheFolder) {
    AssetHost host(m_Folder.string());
    ASSERT_TRUE(host.IsRunning());
    const Fetched file = Fetch(host.GetURL("/data/a.bin"));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "file contents");
    // "file contents" is 13 bytes long.
    EXPECT_TRUE(HasHeaderLine(file.head, "Content-Length: 13")) << file.head;
    // This file does exist one level above the served folder, so a 404 for it shows that the host
    // refused the climb and not that nothing was there. Fetch must send the ".." unchanged for the
    // check to mean anything.
    const std::string outside = "/../" + m_Folder.filename().string() + "-outside";
    for (const std::string& path : {std::string("/data/missing"), std::string("/data"), outside})
        EXPECT_EQ(Fetch(host.GetURL(path)).status, 404) << path;
}

TEST_F(AssetHostFolder, BehavioursReplaceStatusBodyAndHeaders) {
    AssetHost host(m_Folder.string());
    AssetHostBehaviour moved;
    moved.status = 302;
    // The body stays empty, but hasBody makes that emptiness the answer; the folder has no file
    // called "old" to serve. The two X-Hop entries check that a repeated header goes out as
    // separate lines.
    moved.hasBody = true;
    moved.headers = {{"Location", "/data/a.bin"}, {"X-Hop", "one"}, {"X-Hop", "two"}};
    host.SetBehaviour("/old", moved);
    const Fetched fetched = Fetch(host.GetURL("/old"));
    EXPECT_EQ(fetched.status, 302);
    EXPECT_EQ(fetched.body, "");
    EXPECT_TRUE(HasHeaderLine(fetched.head, "X-Hop: one") && HasHeaderLine(fetched.head, "X-Hop: two"))
        << fetched.head;
}

TEST_F(AssetHostFolder, SendsWithoutLengthAndInPacedPieces) {
    AssetHost host(m_Folder.string());
    // The body must still arrive complete when no Content-Length announces where it ends.
    AssetHostBehaviour unsized;
    unsized.noLength = true;
    host.SetBehaviour("/data/a.bin", unsized);
    const Fetched chunked = Fetch(host.GetURL("/data/a.bin"));
    EXPECT_EQ(chunked.body, "file contents");
    EXPECT_EQ(chunked.head.find("Content-Length"), std::string::npos) << chunked.head;

    AssetHostBehaviour paced;
    paced.hasBody = true;
    paced.body = "abcd";
    paced.trickleBytes = 1;
    paced.trickleIntervalSeconds = 0.1;
    host.SetBehaviour("/paced", paced);
    // Three pauses between the four bytes, each after the fetch began.
    const ReferenceTimer pauses(std::chrono::milliseconds(300));
    // The timer has to start before this fetch: started later, it could miss part of the pauses
    // and still be running at the check below. The Content-Length line shows that pacing alone
    // does not drop the length.
    const Fetched slow = Fetch(host.GetURL("/paced"));
    EXPECT_EQ(slow.body, "abcd");
    EXPECT_TRUE(HasHeaderLine(slow.head, "Content-Length: 4")) << slow.head;
    EXPECT_TRUE(pauses.HasRunOut());
}

TEST_F(AssetHostFolder, ChallengesUntilTheBasicCredentialsCome) {
    AssetHost host(m_Folder.string());
    AssetHostBehaviour locked;
    locked.user = "ann";
    locked.password = "p&ss";
    host.SetBehaviour("/data/a.bin", locked);
    // Missing and wrong credentials must both get 401, and only the right pair gets the file. The
    // "&" in the password checks that it is compared as plain text, with no URL decoding.
    const Fetched refused = Fetch(host.GetURL("/data/a.bin"));
    EXPECT_EQ(refused.status, 401);
    EXPECT_TRUE(HasHeaderLine(refused.head, "WWW-Authenticate: Basic realm=\"AssetHost\"")) << refused.head;
    EXPECT_EQ(Fetch(host.GetURL("/data/a.bin"), "ann:wrong").status, 401);
    const Fetched admitted = Fetch(host.GetURL("/data/a.bin"), "ann:p&ss");
    EXPECT_EQ(admitted.status, 200);
    EXPECT_EQ(admitted.body, "file contents");
}

TEST_F(AssetHostFolder, KeepsEveryRequestAsReceived) {
    AssetHost host(m_Folder.string());
    Fetch(host.GetURL("/data/a.bin?x=1&y=2"));
    // The length 5 is needed: built from the literal alone, the string would stop at the zero byte
    // and hold only "a=1".
    Fetch(host.GetURL("/form"), "", "", std::string("a=1\0b", 5));
    const std::vector<AssetHostRequest> requests = host.GetRequests();
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/data/a.bin?x=1&y=2");
    ASSERT_FALSE(requests[0].headers.empty());
    EXPECT_EQ(requests[0].headers[0].first, "Host");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, std::string("a=1\0b", 5));
}

TEST_F(AssetHostFolder, ServesHttpsWithACertificateOnlyItsAnchorTrusts) {
    AssetHost host(m_Folder.string(), AssetHost::Scheme::Https);
    ASSERT_TRUE(host.IsRunning());
    // rfind with position 0 looks only at the start, so a result of 0 means the URL begins with
    // this prefix.
    EXPECT_EQ(host.GetURL("/").rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(Fetch(host.GetURL("/data/a.bin")).result, CURLE_PEER_FAILED_VERIFICATION);
    const Fetched trusted = Fetch(host.GetURL("/data/a.bin"), "", host.GetCertificatePEM());
    EXPECT_EQ(trusted.result, CURLE_OK);
    EXPECT_EQ(trusted.body, "file contents");
    // A second host's certificate must not vouch for the first: each host is trusted only through
    // its own.
    AssetHost other(m_Folder.string(), AssetHost::Scheme::Https);
    EXPECT_EQ(Fetch(host.GetURL("/data/a.bin"), "", other.GetCertificatePEM()).result,
              CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(AssetHostFolder, ListensOnEitherLoopbackAndNamesThePeer) {
    // The IPv6 address has brackets in the URL but none in the recorded peer address. Each round
    // makes a new host, so its request list holds just the one fetch.
    for (const auto& [loopback, prefix, peer] :
         {std::tuple{AssetHost::Loopback::IPv4, "http://127.0.0.1:", "127.0.0.1"},
          std::tuple{AssetHost::Loopback::IPv6, "http://[::1]:", "::1"}}) {
        AssetHost host(m_Folder.string(), AssetHost::Scheme::Http, loopback);
        ASSERT_TRUE(host.IsRunning()) << peer;
        EXPECT_EQ(host.GetURL("/").rfind(prefix, 0), 0u) << host.GetURL("/");
        EXPECT_EQ(Fetch(host.GetURL("/data/a.bin")).body, "file contents") << peer;
        const std::vector<AssetHostRequest> requests = host.GetRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].peerAddress, peer);
    }
}

TEST_F(AssetHostFolder, RedirectsAndDelaysAnswers) {
    AssetHost host(m_Folder.string());
    host.SetBehaviour("/old", AssetHostBehaviour::Redirect("/data/a.bin"));
    const Fetched moved = Fetch(host.GetURL("/old"));
    EXPECT_EQ(moved.status, 302);
    EXPECT_TRUE(HasHeaderLine(moved.head, "Location: /data/a.bin")) << moved.head;

    AssetHostBehaviour late = AssetHostBehaviour::Answer(200, "late");
    late.delaySeconds = 0.3;
    host.SetBehaviour("/late", late);
    // Begun before the fetch, so the 0.3 s delay lies wholly inside the measured time.
    const ReferenceTimer delay(std::chrono::milliseconds(300));
    EXPECT_EQ(Fetch(host.GetURL("/late")).body, "late");
    EXPECT_TRUE(delay.HasRunOut());
}

} // namespace
} // namespace Orvex
