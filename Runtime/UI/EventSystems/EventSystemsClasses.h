// Runtime/UI/EventSystems/EventSystemsClasses.h
#pragma once
// The classes of the library's events, seen by scripts as OrvexEngine.EventSystems: the event
// data, the handler interfaces, the event trigger and the UI components' base, defined in the UI
// library's assembly.

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {

constexpr const char* kEventSystemsNamespace = "OrvexEngine.EventSystems";

void DefineEventSystemsClasses(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
