// Runtime/UI/Controls/AnimationTriggers.cpp
#include "Runtime/UI/Controls/AnimationTriggers.h"

#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI {

// Creates the default trigger names and describes the class to the managed runtime. New allocates
// an instance of the class held in s_Class and runs Construct on it, so an instance made natively
// starts with the same names as one made through the constructor that DefineAnimationTriggers
// registers. DefineAnimationTriggers also binds the string fields and their property accessors.
AnimationTriggers* AnimationTriggers::New() {
    Orvex::ManagedClass* klass = Orvex::ManagedTypeArgument<AnimationTriggers>::s_Class;
    // A missing class is caught before NewObject and a failed allocation before Construct; both
    // end as a null result.
    auto* triggers =
        klass != nullptr ? static_cast<AnimationTriggers*>(Orvex::ManagedHeap::NewObject(klass)) : nullptr;
    if (triggers != nullptr)
        triggers->Construct();
    return triggers;
}

void AnimationTriggers::Construct() {
    // Overwrites all four names, so it has to run before stored or chosen names are assigned.
    m_NormalTrigger = Orvex::ManagedStringFromUTF8("Normal");
    m_HighlightedTrigger = Orvex::ManagedStringFromUTF8("Highlighted");
    m_PressedTrigger = Orvex::ManagedStringFromUTF8("Pressed");
    m_DisabledTrigger = Orvex::ManagedStringFromUTF8("Disabled");
}

void DefineAnimationTriggers(Orvex::ManagedImage& image) {
    using T = AnimationTriggers;
    // The field names are the keys of saved data: renaming one needs its old key kept as a further
    // FormerlySerializedAs, as the highlighted trigger has two. The casts choose between getter
    // and setter, which share one name.
    Game::DefineClass<T, Orvex::ManagedObject>(image, kUINamespace, "AnimationTriggers",
                                               Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable)
        .SerializedField<&T::m_NormalTrigger>("m_NormalTrigger")
        .FormerlySerializedAs("normalTrigger")
        .SerializedField<&T::m_HighlightedTrigger>("m_HighlightedTrigger")
        .FormerlySerializedAs("highlightedTrigger")
        .FormerlySerializedAs("m_SelectedTrigger")
        .SerializedField<&T::m_PressedTrigger>("m_PressedTrigger")
        .FormerlySerializedAs("pressedTrigger")
        .SerializedField<&T::m_DisabledTrigger>("m_DisabledTrigger")
        .FormerlySerializedAs("disabledTrigger")
        .Constructor<&T::Construct>()
        .Method<static_cast<Orvex::ManagedString* (T::*)()>(&T::normalTrigger)>("get_normalTrigger")
        .Method<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::normalTrigger)>("set_normalTrigger")
        .Method<static_cast<Orvex::ManagedString* (T::*)()>(&T::highlightedTrigger)>("get_highlightedTrigger")
        .Method<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::highlightedTrigger)>(
            "set_highlightedTrigger")
        .Method<static_cast<Orvex::ManagedString* (T::*)()>(&T::pressedTrigger)>("get_pressedTrigger")
        .Method<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::pressedTrigger)>("set_pressedTrigger")
        .Method<static_cast<Orvex::ManagedString* (T::*)()>(&T::disabledTrigger)>("get_disabledTrigger")
        .Method<static_cast<void (T::*)(Orvex::ManagedString*)>(&T::disabledTrigger)>("set_disabledTrigger");
}

} // namespace OrvexEngine::UI
