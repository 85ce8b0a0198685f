// OrvexEngine/AnimationClass.cpp
#include "OrvexEngine/AnimationClass.h"

#include "OrvexEngine/AnimationEventClass.h"
#include "OrvexEngine/AnimationStateClass.h"
#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/AnimationCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <iterator>

namespace Orvex {

// Goes through InternalStop because the managed class has two methods for this: the public Stop
// and the private INTERNAL_CALL_Stop, which holds the engine call. Sample is split in the same
// way.
void AnimationLayout::Stop() {
    InternalStop();
}

void AnimationLayout::Sample() {
    InternalSample();
}

void AnimationLayout::InternalStop() {
    // The static binding is constructed on the first call and reused afterwards. The string names
    // the managed signature and the type given to Get fixes how the arguments are passed, so the
    // two have to be changed together. The methods below follow the same pattern.
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::INTERNAL_CALL_Stop()");
    binding.Get<AnimationCalls::INTERNAL_CALL_Stop>()(this);
}

void AnimationLayout::InternalSample() {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::INTERNAL_CALL_Sample()");
    binding.Get<AnimationCalls::INTERNAL_CALL_Sample>()(this);
}

bool AnimationLayout::GetIsPlaying() {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::get_isPlaying()");
    return binding.Get<AnimationCalls::get_isPlaying>()(this);
}

bool AnimationLayout::IsPlaying(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::IsPlaying(System.String)");
    return binding.Get<AnimationCalls::IsPlaying>()(this, name);
}

// The mode is passed on as a bare integer. The PlayMode values defined below are 0 for
// StopSameLayer and 4 for StopAll; PlayName fills in 0.
bool AnimationLayout::Play(ManagedString* name, int32_t mode) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)");
    return binding.Get<AnimationCalls::Play>()(this, name, mode);
}

bool AnimationLayout::PlayDefaultAnimation(int32_t mode) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::PlayDefaultAnimation(OrvexEngine.PlayMode)");
    return binding.Get<AnimationCalls::PlayDefaultAnimation>()(this, mode);
}

int32_t AnimationLayout::GetStateCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::GetStateCount()");
    return binding.Get<AnimationCalls::GetStateCount>()(this);
}

NativePointerLayout* AnimationLayout::GetState(ManagedString* name) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::GetState(System.String)");
    return binding.Get<AnimationCalls::GetState>()(this, name);
}

// Indexes run from 0 to GetStateCount() - 1. The enumerator keeps to this by starting at -1 and
// stepping before it reads.
NativePointerLayout* AnimationLayout::GetStateAtIndex(int32_t index) {
    static ManagedInternalCallBinding binding("OrvexEngine.Animation::GetStateAtIndex(System.Int32)");
    return binding.Get<AnimationCalls::GetStateAtIndex>()(this, index);
}

namespace {

// The literal fields point at the values, which the collector scans as the program's data.
int32_t g_PlayModeValues[] = {0, 4};

// Null until DefineEnumerator has run. GetEnumerator allocates from it, so the animation class
// must be defined before anything enumerates one.
ManagedClass* g_EnumeratorClass = nullptr;

// A nested class is named after the class that encloses it.
void DefineEnumerator(ManagedImage& image, const ManagedType* animation) {
    using namespace EngineAssemblyDefinition;
    using E = AnimationEnumeratorLayout;
    // Kept at hand because its methods are looked up below as the ones being overridden.
    ManagedClass* enumeratorInterface = GetCoreClass(kCoreEnumerator);
    ManagedClass* enumerator = image.DefineClass<E>(kNamespace, "Animation/Enumerator", GetCoreClass(kCoreObject),
                                                    kManagedTypeNestedPublic | kManagedTypeSealed);
    enumerator->AddInterface(enumeratorInterface);
    // The fields are described through pointers to the C++ members, so a member added to or
    // removed from AnimationEnumeratorLayout needs the same change here.
    enumerator->AddField("m_Outer", &E::m_Outer, animation, kManagedFieldPrivate);
    enumerator->AddField("m_CurrentIndex", &E::m_CurrentIndex, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    constexpr uint32_t kInternalMethod = 0x3 | kManagedMethodHideBySignature;
    // Virtual lets the methods stand in for those of the interface, and final keeps them from
    // being overridden further.
    const uint32_t implementation = kPublicMethod | kManagedMethodVirtual | kManagedMethodFinal;
    DefineManagedMethod<&E::Construct>(
        *enumerator, ".ctor", kInternalMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName,
        GetCoreType(kCoreVoid), {animation});
    // Ties the method to the interface's own MoveNext, so that a call made through the interface
    // arrives here. get_Current and Reset are tied in the same way.
    DefineManagedMethod<&E::MoveNext>(*enumerator, "MoveNext", implementation, GetCoreType(kCoreBoolean), {})
        ->SetOverridden(enumeratorInterface->FindMethod("MoveNext", 0, 0));
    DefineManagedMethod<&E::GetCurrent>(*enumerator, "get_Current", implementation | kManagedMethodSpecialName,
                                        GetCoreType(kCoreObject), {})
        ->SetOverridden(enumeratorInterface->FindMethod("get_Current", 0, 0));
    DefineManagedMethod<&E::Reset>(*enumerator, "Reset", implementation, GetCoreType(kCoreVoid), {})
        ->SetOverridden(enumeratorInterface->FindMethod("Reset", 0, 0));
    g_EnumeratorClass = enumerator;
}

} // namespace

// Returns a new enumerator on each call, so nested loops over one animation keep separate
// positions.
ManagedObject* AnimationEnumeration::GetEnumerator() {
    auto* enumerator = static_cast<AnimationEnumeratorLayout*>(ManagedHeap::NewObject(g_EnumeratorClass));
    // The constructor is called by hand after the allocation. It sets the index to -1, and the
    // first MoveNext then steps to 0; starting from 0 would skip the first state.
    enumerator->Construct(this);
    return enumerator;
}

void DefineAnimationClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using A = AnimationLayout;
    // Has to come before the lookup of AnimationState below, whose type is used in the signatures
    // of get_Item, GetState and GetStateAtIndex.
    DefineAnimationStateClass(image);
    DefineAnimationEventClass(image);
    const ManagedType* state = image.FindClass(kNamespace, "AnimationState")->GetType();
    ManagedClass* playMode = image.DefineEnum(kNamespace, "PlayMode", GetCoreClass(kCoreInt32), kPublicClass);
    // The names run parallel to g_PlayModeValues: index 0 pairs StopSameLayer with 0, index 1
    // pairs StopAll with 4. The loop counts the values, so a new mode needs an entry in both
    // arrays at the same position.
    const char* playModeNames[] = {"StopSameLayer", "StopAll"};
    for (size_t index = 0; index < std::size(g_PlayModeValues); ++index)
        playMode->AddStaticField(playModeNames[index], &g_PlayModeValues[index], playMode->GetType(),
                                 kManagedFieldPublic | kManagedFieldStatic | kManagedFieldLiteral);
    // The base layout is enough here because AnimationLayout adds methods but no fields. A field
    // added there would call for a layout that includes it.
    ManagedClass& animation =
        *DefineClass<EngineObjectLayout>(image, "Animation", image.FindClass(kNamespace, "Behaviour"));
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* mode = playMode->GetType();
        DefineManagedMethod<&A::Stop>(animation, "Stop", kPublicMethod, none, {});
    DefineManagedMethod<&A::Sample>(animation, "Sample", kPublicMethod, none, {});
    DefineManagedMethod<&A::GetIsPlaying>(animation, "get_isPlaying", kProperty, boolean, {});
    DefineManagedMethod<&A::IsPlaying>(animation, "IsPlaying", kPublicMethod, boolean, {string});
    // The three methods named "Play" are told apart by their parameters. The two without a mode
    // pass StopSameLayer.
    DefineManagedMethod<&A::PlayName>(animation, "Play", kPublicMethod, boolean, {string});
    DefineManagedMethod<&A::Play>(animation, "Play", kPublicMethod, boolean, {string, mode});
    DefineManagedMethod<&A::PlayDefault>(animation, "Play", kPublicMethod, boolean, {});
    DefineManagedMethod<&A::PlayDefaultAnimation>(animation, "PlayDefaultAnimation", kPrivateMethod, boolean, {mode});
    DefineManagedMethod<&A::GetStateCount>(animation, "GetStateCount", kPrivateMethod, integer, {});
    DefineManagedMethod<&A::GetItem>(animation, "get_Item", kProperty, state, {string});
    DefineManagedMethod<&A::GetState>(animation, "GetState", kPrivateMethod, state, {string});
    DefineManagedMethod<&A::GetStateAtIndex>(animation, "GetStateAtIndex", kPrivateMethod, state, {integer});
    // The member comes from AnimationEnumeration, but the declared return type is the interface,
    // so callers do not see the nested class.
    DefineManagedMethod<&AnimationEnumeration::GetEnumerator>(animation, "GetEnumerator", kPublicMethod,
                                                              GetCoreType(kCoreEnumerator), {});
    // Takes the animation's type for the m_Outer field and the constructor's parameter, so it has
    // to follow the definition of the class.
    DefineEnumerator(image, animation.GetType());
    DefineManagedMethod<&A::InternalStop>(animation, "INTERNAL_CALL_Stop", kPrivateMethod, none, {});
    DefineManagedMethod<&A::InternalSample>(animation, "INTERNAL_CALL_Sample", kPrivateMethod, none, {});
}

} // namespace Orvex
