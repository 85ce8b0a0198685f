// Platform/ManagedRuntime/ManagedSocketService.cpp
#include "Platform/ManagedRuntime/ManagedSocketService.h"

#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"

#include <asio.hpp>

#include <exception>
#include <optional>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// Runs one lazily started Asio context on a small pool of threads and maps Asio's error codes to
// the sockets' own. Asking for the context starts the pool if it has no threads; the runtime's
// clean-up callback stops and joins them, and the next request starts them again. An empty thread
// list is what marks the pool as stopped, so both starting and stopping test it first.
constexpr int kCompletionThreadCount = 2;

class SocketService {
public:
    // Destroying a joinable thread would terminate the process, so the threads are joined before
    // the members go.
    ~SocketService() { Stop(); }
    asio::io_context& GetContext() {
        if (m_Threads.empty())
            Start();
        return m_Context;
    }
    void Stop() {
        if (m_Threads.empty())
            return;
        // Letting the guard go does not interrupt handlers still queued; the stop below makes each
        // run() return early.
        m_Work.reset();
        m_Context.stop();
        for (std::thread& thread : m_Threads)
            thread.join();
        m_Threads.clear();
    }

private:
    void Start() {
        // A stopped context makes run() return at once until it is restarted.
        m_Context.restart();
        // Keeps run() waiting while no operation is pending; without it the threads would end
        // immediately.
        m_Work.emplace(asio::make_work_guard(m_Context));
        for (int i = 0; i < kCompletionThreadCount; ++i)
            m_Threads.emplace_back([this] { Run(); });
    }
    void Run() {
        // Completions hand managed objects around, so the collector must see these stacks.
        ManagedThread* attached = ManagedRuntime::IsInitialized() ? ManagedThread::Attach() : nullptr;
        // An exception from a completion leaves run() but not the context stopped, so the loop
        // enters it again; a normal return ends the thread.
        for (;;) {
            try {
                m_Context.run();
                break;
            } catch (const std::exception& failure) {
                ReportError(1, failure.what());
            } catch (...) {
                ReportError(1, "A socket completion failed");
            }
        }
        if (attached != nullptr)
            ManagedThread::Detach(attached);
    }

    asio::io_context m_Context;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_Work;
    std::vector<std::thread> m_Threads;
};

SocketService& GetSocketService() {
    static SocketService service;
    return service;
}

void StopSocketService() {
    GetSocketService().Stop();
}

const RegisterRuntimeInitializeAndCleanup s_SocketServiceCallbacks(nullptr, &StopSocketService);

} // namespace

asio::io_context& GetManagedSocketContext() {
    return GetSocketService().GetContext();
}

ManagedSocket::Error ToManagedSocketError(const std::error_code& code) {
    if (!code || code == asio::error::eof)
        return ManagedSocket::kNone;
    if (code == asio::error::operation_aborted)
        return ManagedSocket::kAborted;
    if (code == asio::error::connection_refused)
        return ManagedSocket::kRefused;
    return ManagedSocket::kFailed;
}

} // namespace Orvex
