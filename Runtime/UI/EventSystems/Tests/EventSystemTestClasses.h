// Runtime/UI/EventSystems/Tests/EventSystemTestClasses.h
#pragma once
// The input module, raycaster and selection probe the event system's tests use, defined in the
// kit's test assembly by the program's one environment.

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {

void DefineEventSystemTestClasses(Orvex::ManagedImage& image);
// The raycaster and handler probes of the input modules' tests.
void DefineInputModuleTestClasses(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
