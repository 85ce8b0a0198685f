// Assets/net/Network/TCP/IOEngine.cpp
#include "Assets/net/Network/TCP/IOEngine.h"

#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/TCP/IOHandler.h"
#include "Assets/net/Network/TCP/LinkTrace.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <atomic>

namespace Tovrel::Network::TCP {
namespace {

std::atomic<IOEngine::Collector> g_Collector{&Orvex::ManagedHeap::Collect};

} // namespace

void IOEngine::SetCollector(Collector collector) {
    g_Collector.store(collector != nullptr ? collector : &Orvex::ManagedHeap::Collect);
}

void IOEngine::SetHandler(std::shared_ptr<IOHandler> handler) {
    std::lock_guard<std::mutex> lock(m_HandlerMutex);
    handler_ = std::move(handler);
}

std::shared_ptr<IOHandler> IOEngine::GetHandler() {
    std::lock_guard<std::mutex> lock(m_HandlerMutex);
    return handler_;
}

void IOEngine::DoOnConnected(const std::shared_ptr<TCPLink>& link) {
    if (const std::shared_ptr<IOHandler> handler = GetHandler())
        handler->OnOpened(link);
}

void IOEngine::DoOnSent(const std::shared_ptr<TCPLink>& link) {
    LinkTrace::InfoWithTime("[IOEngine] DoOnSent ");
    if (const std::shared_ptr<IOHandler> handler = GetHandler())
        handler->OnSent(link);
}

void IOEngine::DoOnReceived(const std::shared_ptr<TCPLink>& link) {
    if (const std::shared_ptr<IOHandler> handler = GetHandler())
        handler->OnReceived(link);
}

void IOEngine::DoOnDisconnected(const std::shared_ptr<TCPLink>& link) {
    Logging::Log::Debug("DoOnDisconnected");
    if (const std::shared_ptr<IOHandler> handler = GetHandler())
        handler->OnClosed(link);
    g_Collector.load()();
}

} // namespace Tovrel::Network::TCP
