// Assets/kit/Tests/RegisteredScripts.cpp
#include "Assets/kit/Tests/RegisteredScripts.h"

#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Tests/KitScene.h"

namespace Game {

// Keeps one list of the registered test classes and expands it twice, first to declare the
// registrations and then to run them on the image. The bodies below define what each registration
// adds to its class. A class takes part in DefineRegisteredTestClasses only through the list, so a
// body alone does not put it in the image.
#define KIT_REGISTERED_CLASSES(X)                                                                            \
    X(KitTests::Greeter)                                                                                     \
    X(KitTests::PoliteGreeter)                                                                               \
    X(KitTests::Echo)                                                                                        \
    X(KitTests::StartedByItsBase)

KIT_REGISTERED_CLASSES(ORVEX_DECLARE_SCRIPT_CLASS)

void KitTests::DefineRegisteredTestClasses(Orvex::ManagedImage& image) {
    const char* const nameSpace = kKitTestNamespace;
    // Greeter stands ahead of PoliteGreeter because the subclass names it as its parent layout,
    // and DefineClass refuses a parent layout that has no class yet.
    KIT_REGISTERED_CLASSES(ORVEX_DEFINE_SCRIPT_CLASS)
}

// OwnMethodNames is compared in order: Start and Update first, then these methods as written, so
// reordering them fails that test.
ORVEX_SCRIPT_CLASS(KitTests::Greeter) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Greeter")
        ORVEX_SERIALIZED_FIELD(starts)
        ORVEX_SERIALIZED_FIELD(updates)
        ORVEX_SERIALIZED_FIELD(hellos)
        ORVEX_SERIALIZED_FIELD(taken)
        ORVEX_SERIALIZED_FIELD(ticks)
        ORVEX_METHOD(Hello)
        ORVEX_METHOD(Take)
        ORVEX_METHOD(Tick);
}

ORVEX_SCRIPT_CLASS(KitTests::PoliteGreeter) {
    DefineScriptClass<Self, KitTests::Greeter>(image, nameSpace, "PoliteGreeter")
        ORVEX_SERIALIZED_FIELD(awakes);
}

ORVEX_SCRIPT_CLASS(KitTests::Echo) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Echo")
        ORVEX_SERIALIZED_FIELD(hellos)
        ORVEX_METHOD(Hello);
}

ORVEX_SCRIPT_CLASS(KitTests::StartedByItsBase) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "StartedByItsBase")
        ORVEX_SERIALIZED_FIELD(starts);
}

// Left out of the list on purpose: FindsARegistrationNoListRuns expects exactly this class to be
// reported.
ORVEX_SCRIPT_CLASS(KitTests::Forgotten) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Forgotten");
}

} // namespace Game
