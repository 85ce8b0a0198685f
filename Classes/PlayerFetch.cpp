/*
 * Carries one web request from creation to exit status on the calling thread. It installs
 * connection services tied to a local run loop, then turns that loop until the request is done.
 * The outcome is printed after that, and a container's files are listed only if the request itself
 * had no error.
 */
#include "Classes/PlayerFetch.h"

#include "Classes/Orvex/ShellWWWConnectionServices.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/Http/HttpURL.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/WebStreamUpdates.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WWW.h"

namespace Orvex {

namespace {

constexpr int kTurnMilliseconds = 50;
// Progress is printed in steps of a tenth.
constexpr int kProgressSteps = 10;

void WaitForAnswer(RunLoop& loop, WWW& request) {
    // No step equals -1, so the first turn prints even at 0%. Progress of 0.47 becomes step 4 and
    // prints as 40%.
    int printed = -1;
    while (!request.IsRequestDone()) {
        loop.RunOneTurn(kTurnMilliseconds);
        GetModuleInterface<WebStreamUpdates>().UpdateAllWebStreams();
        const int step = static_cast<int>(request.GetProgress() * kProgressSteps);
        if (step != printed) {
            printed = step;
            PrintfConsole("Fetch: progress %d%%, %u bytes\n", step * 100 / kProgressSteps, request.GetSize());
        }
    }
}

// Waits for the container's worker, then lists its files.
bool ReportContainer(WWW& request) {
    // Not null here: ReportOutcome calls this only when the request has a stream.
    OrvexWebStream* stream = request.GetWebStream();
    request.BlockUntilDone();
    if (stream->HasFailed() || stream->GetFileStream() == nullptr) {
        PrintfConsole("Fetch: container failed: %s\n", stream->GetError().c_str());
        return false;
    }
    for (const WebFileEntry& file : stream->GetFileStream()->GetFiles())
        PrintfConsole("Fetch: container file %s, %llu bytes\n", file.name.c_str(),
                      static_cast<unsigned long long>(file.end - file.start));
    return true;
}

// An answer without a web stream is no container and already counts as success.
bool ReportOutcome(WWW& request) {
    if (const char* error = request.GetError()) {
        PrintfConsole("Fetch: failed: %s\n", error);
        return false;
    }
    PrintfConsole("Fetch: done, %u bytes from %s\n", request.GetSize(), HttpURL::ForDisplay(request.GetUrl()).c_str());
    return request.GetWebStream() == nullptr || ReportContainer(request);
}

} // namespace

int RunPlayerFetch(const std::string& url) {
    RunLoop loop;
    ShellWWWConnectionServices connections(&loop);
    // The registry is given the address of a local, so it must be cleared before this function
    // returns; the request is released first, while the services are still installed.
    InstallModuleInterface<WWWConnectionServices>(&connections);
    PrintfConsole("Fetch: %s\n", HttpURL::ForDisplay(url).c_str());
    WWW* request = WWW::Create(url.c_str(), nullptr, -1, {}, false, 0, 0);
    WaitForAnswer(loop, *request);
    const bool succeeded = ReportOutcome(*request);
    request->Release();
    InstallModuleInterface<WWWConnectionServices>(nullptr);
    return succeeded ? 0 : 1;
}

} // namespace Orvex
