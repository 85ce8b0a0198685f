/*
 * Keeps a doubly linked list threaded through the streams' own m_Previous and m_Next, newest
 * first, so listing a stream allocates nothing. One mutex guards it, and its owner must be able to
 * lock it again, since StopAll calls Remove while holding it. Runtime start-up installs
 * g_ListUpdates, through which the list's update is reached; clean-up takes it away before the
 * streams are stopped.
 */
#include "Runtime/Web/WebStreamList.h"

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Loading/WebStreamUpdates.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WebChunkPool.h"

#include <vector>

namespace Orvex {
namespace {

OrvexWebStream* g_First = nullptr;

class ListUpdates : public WebStreamUpdates {
public:
    void UpdateAllWebStreams() override { WebStreamList::UpdateAll(); }
};

ListUpdates g_ListUpdates;

void StartWebStreams() {
    InstallModuleInterface<WebStreamUpdates>(&g_ListUpdates);
}

void StopWebStreams() {
    // The chunk pool is cleared last, once StopAll has waited for the listed workers.
    InstallModuleInterface<WebStreamUpdates>(nullptr);
    WebStreamList::StopAll();
    WebChunkPool::Clear();
}

RegisterRuntimeInitializeAndCleanup s_WebStreamCallbacks(&StartWebStreams, &StopWebStreams);

} // namespace

Mutex& WebStreamList::GetLock() {
    // Made on first use and never deleted, so it still works while static objects are being
    // destroyed.
    static Mutex* const lock = new Mutex();
    return *lock;
}

void WebStreamList::Append(OrvexWebStream& stream) {
    MutexLock lock(GetLock());
    stream.m_Previous = nullptr;
    stream.m_Next = g_First;
    if (g_First != nullptr)
        g_First->m_Previous = &stream;
    g_First = &stream;
}

void WebStreamList::Remove(OrvexWebStream& stream) {
    MutexLock lock(GetLock());
    // The head has no predecessor either, so a null m_Previous alone does not show that a stream
    // is unlisted.
    if (g_First != &stream && stream.m_Previous == nullptr)
        return;
    if (stream.m_Previous != nullptr)
        stream.m_Previous->m_Next = stream.m_Next;
    else
        g_First = stream.m_Next;
    if (stream.m_Next != nullptr)
        stream.m_Next->m_Previous = stream.m_Previous;
    stream.m_Previous = nullptr;
    stream.m_Next = nullptr;
}

void WebStreamList::UpdateAll() {
    MutexLock lock(GetLock());
    for (OrvexWebStream* stream = g_First; stream != nullptr;) {
        // Read ahead, since a removal during the update would clear m_Next.
        OrvexWebStream* next = stream->m_Next;
        stream->UpdateProgress();
        stream = next;
    }
}

void WebStreamList::StopAll() {
    std::vector<OrvexWebStream*> stopping;
    {
        MutexLock lock(GetLock());
        while (OrvexWebStream* stream = g_First) {
            stream->RequestStop();
            // Held, so no owner's release destroys it while its worker is waited for.
            stream->Retain();
            stopping.push_back(stream);
            Remove(*stream);
        }
    }
    for (OrvexWebStream* stream : stopping) {
        stream->m_Worker.WaitForExit(true);
        stream->Release();
    }
}

} // namespace Orvex
