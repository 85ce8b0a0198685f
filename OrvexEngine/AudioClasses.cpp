// OrvexEngine/AudioClasses.cpp
#include "OrvexEngine/AudioClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/Interop/GameObjectMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/Interop/TimeMembers.h"
#include "OrvexEngine/Interop/TransformMembers.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {
namespace {
namespace AudioClassesDefinition {

using namespace EngineAssemblyDefinition;


// The runtime's own, as a script's call through a null reference raises it.
void RequireReference(const EngineObjectLayout* reference) {
    // Callers use the reference straight after this check with no test of their own, so a null
    // must leave by the exception and not by returning.
    if (reference == nullptr)
        RaiseManagedException(
            ManagedException::NewCore(kCoreNullReferenceException, GameObjectMembers::kNullDereference));
}

// Runs one script delegate on behalf of the two AudioClip invoke methods. The caller owns the
// argument array and whatever it points to, and both must stay alive until this returns.
void InvokeCallback(const ManagedDelegate* callback, void** arguments) {
    // A clip without a script callback is an ordinary case, so null returns quietly here, unlike
    // in RequireReference.
    if (callback == nullptr)
        return;
    // Invoke reports a script exception through this pointer instead of raising it. It starts as
    // null so that the test after the call sees only what the call itself stored.
    ManagedObject* exception = nullptr;
    callback->Invoke(arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

// Builds a sealed delegate class over the core multicast delegate, with an Invoke that takes the
// one given parameter and returns nothing. InvokeCallback depends on that shape: it passes a
// single argument and ignores any result.
const ManagedType* DefineCallback(ManagedImage& image, const char* name, const ManagedType* parameter) {
    ManagedClass* callback =
        DefineClass<ManagedDelegate>(image, name, GetCoreClass(kCoreMulticastDelegate), kPublicClass | kManagedTypeSealed);
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, GetCoreType(kCoreVoid), nullptr, {parameter});
    return callback->GetType();
}

// The delegate types are made before the clip class because its two private fields are declared
// with them.
void DefineAudioClip(ManagedImage& image) {
    using A = AudioClipLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    // The one-dimensional System.Single array. The reader delegate and
    // InvokePCMReaderCallback_Internal share this type, so the array that arrives can be handed on
    // as it is.
    const ManagedType* samples = GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType();
    const ManagedType* reader = DefineCallback(image, "AudioClip/PCMReaderCallback", samples);
    const ManagedType* position = DefineCallback(image, "AudioClip/PCMSetPositionCallback", integer);

    ManagedClass& clip = *DefineClass<A>(image, "AudioClip", image.FindClass(kNamespace, "Object"));
    // The member pointer ties the managed field to its place in the native layout, so
    // InvokePCMReaderCallback_Internal reads the same slot that managed code sees. Field type and
    // native member have to change together.
    clip.AddField("m_PCMReaderCallback", &A::m_PCMReaderCallback, reader, kManagedFieldPrivate);
    clip.AddField("m_PCMSetPositionCallback", &A::m_PCMSetPositionCallback, position, kManagedFieldPrivate);
    DefineManagedMethod<&A::GetLength>(clip, "get_length", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&A::InvokePCMReaderCallback_Internal>(clip, "InvokePCMReaderCallback_Internal",
                                                              kPrivateMethod, none, {samples});
    DefineManagedMethod<&A::InvokePCMSetPositionCallback_Internal>(clip, "InvokePCMSetPositionCallback_Internal",
                                                                   kPrivateMethod, none, {integer});
}

// The AudioClip and Vector3 lookups are dereferenced at once, so both classes must already be in
// the image.
void DefineAudioSource(ManagedImage& image) {
    using S = AudioSourceLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* clip = image.FindClass(kNamespace, "AudioClip")->GetType();
    const ManagedType* vector = image.FindClass(kNamespace, "Vector3")->GetType();
    // AudioSourceLayout adds no fields to EngineObjectLayout, so the class is defined with the
    // base layout. A field added to AudioSourceLayout would need the definition to change with it.
    ManagedClass& source =
        *DefineClass<EngineObjectLayout>(image, "AudioSource", image.FindClass(kNamespace, "Behaviour"));
    // Links the native layout to its managed class for use as a type argument. PlayClipAtPoint
    // names AudioSourceLayout that way when it adds the component and casts the result.
    ManagedTypeArgument<AudioSourceLayout>::s_Class = &source;
    DefineManagedMethod<&S::GetVolume>(source, "get_volume", kProperty, single, {});
    DefineManagedMethod<&S::SetVolume>(source, "set_volume", kProperty, none, {single});
    DefineManagedMethod<&S::GetPitch>(source, "get_pitch", kProperty, single, {});
    DefineManagedMethod<&S::SetPitch>(source, "set_pitch", kProperty, none, {single});
    DefineManagedMethod<&S::SetTime>(source, "set_time", kProperty, none, {single});
    DefineManagedMethod<&S::SetClip>(source, "set_clip", kProperty, none, {clip});
    DefineManagedMethod<&S::Play>(source, "Play", kPublicMethod, none, {GetCoreType(kCoreUInt64)});
    // Managed code sees two overloads of Play, told apart by their parameters. The native methods
    // carry different names so that each member pointer used as a template argument names exactly
    // one function.
    DefineManagedMethod<&S::PlayNow>(source, "Play", kPublicMethod, none, {});
    DefineManagedMethod<&S::Stop>(source, "Stop", kPublicMethod, none, {});
    DefineManagedMethod<&S::Pause>(source, "Pause", kPublicMethod, none, {});
    // Static, with the source as an explicit parameter, which is why the class's own type appears
    // in the signature. The public Pause passes its own object here.
    DefineManagedMethod<&S::INTERNAL_CALL_Pause>(
        source, "INTERNAL_CALL_Pause", kPrivateMethod | kManagedMethodStatic, none, {source.GetType()});
    DefineManagedMethod<&S::GetIsPlaying>(source, "get_isPlaying", kProperty, boolean, {});
    DefineManagedMethod<&S::PlayOneShot>(source, "PlayOneShot", kPublicMethod, none, {clip, single});
    // The shorter overload supplies a volume of 1.0 and forwards to the longer one, as the shorter
    // PlayClipAtPoint below also does.
    DefineManagedMethod<&S::PlayOneShotAtFull>(source, "PlayOneShot", kPublicMethod, none, {clip});
    DefineManagedMethod<&S::SetLoop>(source, "set_loop", kProperty, none, {boolean});
    DefineManagedMethod<&S::SetPlayOnAwake>(source, "set_playOnAwake", kProperty, none, {boolean});
    DefineManagedMethod<&S::PlayClipAtPoint>(source, "PlayClipAtPoint", kStaticMethod, none,
                                             {clip, vector, single});
    DefineManagedMethod<&S::PlayClipAtPointAtFull>(source, "PlayClipAtPoint", kStaticMethod, none,
                                                   {clip, vector});
}

void DefineAudioListener(ManagedImage& image) {
    // The one method is a static property setter, so it works without any listener object.
    ManagedClass& listener =
        *DefineClass<EngineObjectLayout>(image, "AudioListener", image.FindClass(kNamespace, "Behaviour"));
    DefineManagedMethod<&AudioListenerLayout::SetVolume>(listener, "set_volume", kStaticProperty,
                                                         GetCoreType(kCoreVoid), {GetCoreType(kCoreSingle)});
}

void DefineWebCamDevice(ManagedImage& image) {
    using W = WebCamDeviceLayout;
    // A value type, so it is defined without a base class lookup and its class is recorded in
    // ManagedValueClass, not in ManagedTypeArgument.
    ManagedClass& device = *image.DefineValueType<W>(kNamespace, "WebCamDevice", kPublicClass);
    ManagedValueClass<W>::s_Class = &device;
    device.AddField("m_Name", &W::m_Name, GetCoreType(kCoreString), kManagedFieldPrivate);
    device.AddField("m_Flags", &W::m_Flags, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    DefineManagedMethod<&W::GetName>(device, "get_name", kProperty, GetCoreType(kCoreString), {});
    // Only bit 0 counts: flags of 3 give 3 & 1 = 1, which is true, while flags of 2 give 0, which
    // is false, whatever the higher bits hold.
    DefineManagedMethod<&W::GetIsFrontFacing>(device, "get_isFrontFacing", kProperty, GetCoreType(kCoreBoolean), {});
}

} // namespace AudioClassesDefinition
} // namespace

using namespace AudioClassesDefinition;

float AudioClipLayout::GetLength() {
    // The binding is a function-local static, built on the first call and reused by later ones.
    // Its text is the full managed signature, and the function type given to Get must agree with
    // it, with the object passed first for an instance method. The other internal calls below
    // follow the same pattern.
    static ManagedInternalCallBinding binding("OrvexEngine.AudioClip::get_length()");
    return binding.Get<AudioClipCalls::get_length>()(this);
}

void AudioClipLayout::InvokePCMReaderCallback_Internal(ManagedArray* data) {
    // An array is a reference, so the slot holds the object pointer itself and the callback works
    // on the very array passed in.
    void* arguments[] = {data};
    InvokeCallback(m_PCMReaderCallback, arguments);
}

void AudioClipLayout::InvokePCMSetPositionCallback_Internal(int32_t position) {
    // An integer is a value, so the slot holds its address: for position 4410 the slot points to
    // an int containing 4410. The parameter outlives the call, which keeps the address valid.
    void* arguments[] = {&position};
    InvokeCallback(m_PCMSetPositionCallback, arguments);
}

float AudioSourceLayout::GetVolume() {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::get_volume()");
    return binding.Get<AudioSourceCalls::get_volume>()(this);
}

void AudioSourceLayout::SetVolume(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_volume(System.Single)");
    binding.Get<AudioSourceCalls::set_volume>()(this, value);
}

float AudioSourceLayout::GetPitch() {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::get_pitch()");
    return binding.Get<AudioSourceCalls::get_pitch>()(this);
}

void AudioSourceLayout::SetPitch(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_pitch(System.Single)");
    binding.Get<AudioSourceCalls::set_pitch>()(this, value);
}

void AudioSourceLayout::SetTime(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_time(System.Single)");
    binding.Get<AudioSourceCalls::set_time>()(this, value);
}

void AudioSourceLayout::SetClip(EngineObjectLayout* clip) {
    // The managed signature says AudioClip while the native parameter is the base layout, so the
    // compiler does not check that the object really is a clip.
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_clip(OrvexEngine.AudioClip)");
    binding.Get<AudioSourceCalls::set_clip>()(this, clip);
}

void AudioSourceLayout::Play(uint64_t delay) {
    // The parameter type is part of the signature text. The overload without arguments has no
    // binding of its own and arrives here with a delay of 0.
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::Play(System.UInt64)");
    binding.Get<AudioSourceCalls::Play>()(this, delay);
}

void AudioSourceLayout::Stop() {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::Stop()");
    binding.Get<AudioSourceCalls::Stop>()(this);
}

void AudioSourceLayout::INTERNAL_CALL_Pause(EngineObjectLayout* self) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.AudioSource::INTERNAL_CALL_Pause(OrvexEngine.AudioSource)");
    // The explicit self takes the place that the object pointer has in the instance calls.
    binding.Get<AudioSourceCalls::INTERNAL_CALL_Pause>()(self);
}

bool AudioSourceLayout::GetIsPlaying() {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::get_isPlaying()");
    return binding.Get<AudioSourceCalls::get_isPlaying>()(this);
}

void AudioSourceLayout::PlayOneShot(EngineObjectLayout* clip, float volumeScale) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.AudioSource::PlayOneShot(OrvexEngine.AudioClip,System.Single)");
    binding.Get<AudioSourceCalls::PlayOneShot>()(this, clip, volumeScale);
}

void AudioSourceLayout::SetLoop(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_loop(System.Boolean)");
    binding.Get<AudioSourceCalls::set_loop>()(this, value);
}

void AudioSourceLayout::SetPlayOnAwake(bool value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioSource::set_playOnAwake(System.Boolean)");
    binding.Get<AudioSourceCalls::set_playOnAwake>()(this, value);
}

void AudioSourceLayout::PlayClipAtPoint(EngineObjectLayout* clip, Vector3Layout position, float volume) {
    // Allocation and construction are separate steps; ConstructNamed has to run before the
    // transform is fetched or a component is added.
    auto* made = static_cast<GameObjectMembers*>(
        ManagedHeap::NewObject(ManagedTypeArgument<GameObjectLayout>::s_Class));
    made->ConstructNamed(ManagedStringFromUTF8("One shot audio"));
    // The object is moved before it gets a source, so the sound starts at the requested point.
    static_cast<TransformMembers*>(made->GetShortcut<kTransformShortcut>())->SetPosition(position);
    auto* source = GenericQueries::CastTo<AudioSourceLayout>(
        made->AddComponent(GenericQueries::TypeOf<AudioSourceLayout>()));
    // Turns a null result into a managed exception before the calls below use the source.
    RequireReference(source);
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play(0);
    // Checked only now because SetClip accepts null. Moving this check to the top would change
    // what a null clip leaves behind.
    RequireReference(clip);
    // The delay is the clip's length times the time scale, read once: a 3 second clip gives 1.5 at
    // scale 0.5 and 6 at scale 2. The cast relies on the managed signature, which declares the
    // parameter as AudioClip.
    ObjectMembers::DestroyAfter(made, static_cast<AudioClipLayout*>(clip)->GetLength() *
                                          TimeMembers::GetTimeScale());
}

void AudioListenerLayout::SetVolume(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioListener::set_volume(System.Single)");
    // Only the value is passed, since the call is static.
    binding.Get<AudioListenerCalls::set_volume>()(value);
}

void DefineAudioClasses(ManagedImage& image) {
    // Must come before DefineAudioSource, which looks AudioClip up by name for its method
    // signatures. The listener and the camera value need neither of these two.
    DefineAudioClip(image);
    DefineAudioSource(image);
    DefineAudioListener(image);
    DefineWebCamDevice(image);
}

} // namespace Orvex
