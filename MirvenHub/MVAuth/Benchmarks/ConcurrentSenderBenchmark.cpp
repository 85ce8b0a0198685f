// MirvenHub/MVAuth/Benchmarks/ConcurrentSenderBenchmark.cpp
// 200 hub requests at once through the client's general sender to the project's hub service on
// loopback, against 200 plain URL requests of the same call on as many threads. Wall-clock time:
// the work runs on other threads than the one timed.
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "Platform/AppFramework/DispatchSemaphore.h"
#include "Platform/Keychain/Keychain.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Testing/BenchmarkOnce.h"
#include "Tools/HubServer/HubServer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <thread>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
constexpr int kRequests = 200;
// A run once still sends several at once; each request is a TLS handshake on both ends.
constexpr int kRequestsOnce = 4;
constexpr const char* kPath = "/account/idp/v1/modify/userinfo";

struct Hub {
    Orvex::HubServer server;
    std::string folder = "/tmp/hub-sender-benchmark-" + std::to_string(getpid());
    std::string pem = folder + ".pem";
    Orvex::Keychain keychain{folder + ".keychain"};
    std::unique_ptr<Mirven::MVAuth> auth;
    Orvex::URLRequest plain;

    ~Hub() {
        auth.reset();
        unlink(pem.c_str());
        unlink((folder + ".keychain").c_str());
    }
    Hub() {
        const std::string user = server.Accounts().AddAccount(Json{{"nick_name", "pip"}});
        const Orvex::HubTokenPair pair = *server.Accounts().IssueTokens(user);
        Orvex::WriteBytesToFile(server.GetCertificatePEM().data(), server.GetCertificatePEM().size(), pem);
        Mirven::MirvenSettings::Settings().Install({{Mirven::MirvenSettings::kApiBaseUrl, server.GetURL("")},
                                                    {Mirven::MirvenSettings::kTrustAnchorFile, pem}});
        auth = std::make_unique<Mirven::MVAuth>("game", "secret", keychain);
        Mirven::MVAuth::setSharedAuth(auth.get());
        auth->registerWithRefreshToken(pair.refreshToken, pair.accessToken, 0);
        plain = Mirven::MirvenURLConnection::mv_URLRequestWithURL(server.GetURL(kPath), {},
                                                                  Json{{"access_token", pair.accessToken}}, 0);
    }
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

int Requests() {
    return Orvex::IsBenchmarkRunOnce() ? kRequestsOnce : kRequests;
}

void ConcurrentHubSender(benchmark::State& state) {
    Hub& hub = TheHub();
    const int requests = Requests();
    for (auto _ : state) {
        Orvex::DispatchSemaphore done(0);
        std::atomic<int> failed{0};
        for (int i = 0; i < requests; ++i)
            hub.auth->sendAPIRequestWithMethod(kPath, {}, std::nullopt, false, true, false,
                                               [&](const std::optional<Json>& answer, Mirven::MirvenError::Ptr error) {
                                                   failed += answer && !error ? 0 : 1;
                                                   done.Signal();
                                               });
        for (int i = 0; i < requests; ++i)
            done.Wait();
        if (failed > 0)
            state.SkipWithError("a request failed");
    }
}

void ConcurrentHubSenderBaselineURLConnectionThreads(benchmark::State& state) {
    Hub& hub = TheHub();
    const std::string pem = Mirven::MirvenSettings::TrustAnchorsPEM();
    const int requests = Requests();
    for (auto _ : state) {
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < requests; ++i)
            threads.emplace_back([&] {
                Orvex::URLResponse response;
                std::vector<uint8_t> data;
                Orvex::URLError error;
                failed += Orvex::URLConnection::SendSynchronousRequest(hub.plain, response, data, error, pem) ? 0 : 1;
            });
        for (std::thread& thread : threads)
            thread.join();
        if (failed > 0)
            state.SkipWithError("a request failed");
    }
}

BENCHMARK(ConcurrentHubSender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ConcurrentHubSenderBaselineURLConnectionThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
