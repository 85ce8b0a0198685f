/*
 * Hands the engine's web requests to the WWWConnection functions and adds the run loop each new
 * connection works on. The pointer a create returns is what the other calls take back.
 */
#include "Classes/Orvex/ShellWWWConnectionServices.h"

#include "Classes/Orvex/WWWConnection.h"
#include "Platform/AppFramework/Application.h"

namespace Orvex {

// A loop given at construction wins. Otherwise the application is looked up on each call, so this
// object may be built before the application exists; while there is neither, both creates return
// null and start no connection.
RunLoop* ShellWWWConnectionServices::FindLoop() const {
    if (m_Loop != nullptr)
        return m_Loop;
    Application* application = Application::GetShared();
    return application != nullptr ? &application->GetMainRunLoop() : nullptr;
}

void* ShellWWWConnectionServices::CreateGet(void* request, const URLHeaderList& headers, const char* url) {
    RunLoop* loop = FindLoop();
    return loop != nullptr ? WWWConnectionCreateGet(request, headers, url, *loop) : nullptr;
}

void* ShellWWWConnectionServices::CreatePost(void* request, const URLHeaderList& headers, const char* url,
                                             const void* body, int32_t length) {
    RunLoop* loop = FindLoop();
    return loop != nullptr ? WWWConnectionCreatePost(request, headers, url, body, length, *loop) : nullptr;
}

void ShellWWWConnectionServices::Destroy(void* connection) {
    WWWConnectionDestroy(connection);
}

const uint8_t* ShellWWWConnectionServices::GetData(void* connection) {
    return WWWConnectionGetData(connection);
}

size_t ShellWWWConnectionServices::GetDataLength(void* connection) {
    return WWWConnectionGetDataLength(connection);
}

const char* ShellWWWConnectionServices::GetUrl(void* connection) {
    return WWWConnectionGetUrl(connection);
}

void ShellWWWConnectionServices::Abort(void* connection) {
    WWWConnectionAbort(connection);
}

} // namespace Orvex
