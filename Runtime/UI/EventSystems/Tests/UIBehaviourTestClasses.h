// Runtime/UI/EventSystems/Tests/UIBehaviourTestClasses.h
#pragma once
// The UI component the base class's tests derive, defined in the kit's test assembly by the
// program's one environment.

namespace Orvex {
class ManagedImage;
}

namespace OrvexEngine::EventSystems {

void DefineUIBehaviourTestClasses(Orvex::ManagedImage& image);

} // namespace OrvexEngine::EventSystems
