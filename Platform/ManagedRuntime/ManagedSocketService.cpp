// Platform/ManagedRuntime/ManagedSocketService.cpp
#include "Platform/ManagedRuntime/ManagedSocketService.h"

#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"

#include <exception>

namespace Orvex {
namespace {

constexpr int kCompletionThreadCount = 2;

void StopSocketService() {
    GetManagedSocketService().Stop();
}

const RegisterRuntimeInitializeAndCleanup s_SocketServiceCallbacks(nullptr, &StopSocketService);

} // namespace

asio::io_context& ManagedSocketService::GetContext() {
    if (m_Threads.empty())
        Start();
    return m_Context;
}

void ManagedSocketService::Stop() {
    if (m_Threads.empty())
        return;
    m_Work.reset();
    m_Context.stop();
    for (std::thread& thread : m_Threads)
        thread.join();
    m_Threads.clear();
}

void ManagedSocketService::Start() {
    m_Context.restart();
    m_Work.emplace(asio::make_work_guard(m_Context));
    for (int i = 0; i < kCompletionThreadCount; ++i)
        m_Threads.emplace_back([this] { Run(); });
}

void ManagedSocketService::Run() {
    // Completions hand managed objects around, so the collector must see these stacks.
    ManagedThread* attached = ManagedRuntime::IsInitialized() ? ManagedThread::Attach() : nullptr;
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

ManagedSocketService& GetManagedSocketService() {
    static ManagedSocketService service;
    return service;
}

} // namespace Orvex
