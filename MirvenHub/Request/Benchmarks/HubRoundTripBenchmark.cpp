// MirvenHub/Request/Benchmarks/HubRoundTripBenchmark.cpp
// One hub call to the project's hub service on loopback, against a plain URL request of the same
// bytes to the same service: what the hub layer adds to the exchange.
#include "MirvenHub/Common/MirvenSettings.h"
#include "MirvenHub/Request/MirvenURLConnection.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Tools/HubServer/HubServer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using Json = Mirven::MirvenURLConnection::Json;

struct Hub {
    Orvex::HubServer server;
    std::string accessToken;
    Orvex::URLRequest plain;
    std::string pem = "/tmp/hub-benchmark-" + std::to_string(getpid()) + ".pem";

    ~Hub() { unlink(pem.c_str()); }
    Hub() {
        const std::string user = server.Accounts().AddAccount(Json{{"nickname", "pip"}});
        accessToken = server.Accounts().IssueTokens(user)->accessToken;
        Orvex::WriteBytesToFile(server.GetCertificatePEM().data(), server.GetCertificatePEM().size(), pem);
        Mirven::MirvenSettings::Settings().Install({{Mirven::MirvenSettings::kApiBaseUrl, server.GetURL("")},
                                                    {Mirven::MirvenSettings::kTrustAnchorFile, pem}});
        plain = Mirven::MirvenURLConnection::mv_URLRequestWithURL(server.GetURL("/account/idp/v1/modify/userinfo"), {},
                                                                  Json{{"access_token", accessToken}}, 0);
    }
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

void HubRoundTrip(benchmark::State& state) {
    Hub& hub = TheHub();
    for (auto _ : state) {
        Mirven::MirvenError::Ptr error;
        const auto answer = Mirven::MirvenURLConnection::mv_sendSynchronousRequestWithURLString(
            hub.server.GetURL("/account/idp/v1/modify/userinfo"), {}, Json{{"access_token", hub.accessToken}}, 0, false,
            &error);
        if (!answer)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(answer);
    }
}

void HubRoundTripBaselinePlainRequest(benchmark::State& state) {
    Hub& hub = TheHub();
    const std::string pem = Mirven::MirvenSettings::TrustAnchorsPEM();
    for (auto _ : state) {
        Orvex::URLResponse response;
        std::vector<uint8_t> data;
        Orvex::URLError error;
        if (!Orvex::URLConnection::SendSynchronousRequest(hub.plain, response, data, error, pem))
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(data);
    }
}

BENCHMARK(HubRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(HubRoundTripBaselinePlainRequest)->Unit(benchmark::kMicrosecond);

} // namespace
