// OrvexEngine/Api/SendMouseEvents.h
#pragma once
// OrvexEngine.SendMouseEvents for compiled game code: the player loop's once-a-frame sending of the
// mouse messages to what is under the pointer.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/SendMouseEventsClass.h"

namespace OrvexEngine {

class SendMouseEvents {
public:
    static constexpr const char* kClassName = "SendMouseEvents";

    // With mouseUsed non-zero no ray is cast; render-texture cameras are skipped when
    // skipRTCameras is non-zero.
    static void DoSendMouseEvents(int32_t mouseUsed, int32_t skipRTCameras) {
        EngineFrame<"SendMouseEvents", "DoSendMouseEvents", 2> frame;
        Orvex::SendMouseEvents::DoSendMouseEvents(mouseUsed, skipRTCameras);
    }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(SendMouseEvents, Method<"DoSendMouseEvents">(&SendMouseEvents::DoSendMouseEvents))
