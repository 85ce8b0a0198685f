// Runtime/Platform/Device/PlatformServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <cstdint>

namespace Orvex {

// What the engine asks of the application shell and its platform layer: the queues that other
// threads fill for the frame (platform events, native-to-script messages, Game Center results), the
// notices it gives the shell, and the services it releases at shutdown. This base delivers the
// platform events, the native-to-script messages and the Game Center results, and ignores every
// notice.
class PlatformServices {
public:
    PlatformServices() = default;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;
    virtual ~PlatformServices() = default;

    // The script events flagged since the last frame and a pending asynchronous platform request.
    virtual void DeliverPendingPlatformEvents();
    // Every message queued by OrvexSendMessage goes to its game object by name.
    virtual void DeliverNativeMessages();
    // At most one queued Game Center result reaches its script callback, after the data calls
    // queued ahead of it.
    virtual void DeliverQueuedGameCenterCallback();

    virtual void NotifyTargetFrameRate(int32_t /*rate*/) {}
    // A loaded level is about to be integrated.
    virtual void NotifyLevelIntegration() {}

    // Writes the player preferences to disk.
    virtual void SyncPlayerPrefs() {}
    virtual void PlatformCleanup() {}
};

} // namespace Orvex
