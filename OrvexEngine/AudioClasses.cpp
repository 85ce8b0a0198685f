// OrvexEngine/AudioClasses.cpp
#include "OrvexEngine/AudioClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {
namespace AudioClassesDefinition {

using namespace EngineAssemblyDefinition;

constexpr uint32_t kPrivateMethod = kManagedMethodPrivate | kManagedMethodHideBySignature;

void InvokeCallback(const ManagedDelegate* callback, void** arguments) {
    if (callback == nullptr)
        return;
    ManagedObject* exception = nullptr;
    callback->Invoke(arguments, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
}

const ManagedType* DefineCallback(ManagedImage& image, const char* name, const ManagedType* parameter) {
    ManagedClass* callback =
        DefineClass<ManagedDelegate>(image, name, GetCoreClass(kCoreMulticastDelegate), kPublicClass | kManagedTypeSealed);
    callback->AddMethod("Invoke", kPublicMethod | kManagedMethodVirtual, GetCoreType(kCoreVoid), nullptr, {parameter});
    return callback->GetType();
}

void DefineAudioClip(ManagedImage& image) {
    using A = AudioClipLayout;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* samples = GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType();
    const ManagedType* reader = DefineCallback(image, "AudioClip/PCMReaderCallback", samples);
    const ManagedType* position = DefineCallback(image, "AudioClip/PCMSetPositionCallback", integer);

    ManagedClass& clip = *DefineClass<A>(image, "AudioClip", image.FindClass(kNamespace, "Object"));
    clip.AddField("m_PCMReaderCallback", &A::m_PCMReaderCallback, reader, kManagedFieldPrivate);
    clip.AddField("m_PCMSetPositionCallback", &A::m_PCMSetPositionCallback, position, kManagedFieldPrivate);
    DefineManagedMethod<&A::GetLength>(clip, "get_length", kProperty, GetCoreType(kCoreSingle), {});
    DefineManagedMethod<&A::InvokePCMReaderCallback_Internal>(clip, "InvokePCMReaderCallback_Internal",
                                                              kPrivateMethod, none, {samples});
    DefineManagedMethod<&A::InvokePCMSetPositionCallback_Internal>(clip, "InvokePCMSetPositionCallback_Internal",
                                                                   kPrivateMethod, none, {integer});
}

void DefineWebCamDevice(ManagedImage& image) {
    using W = WebCamDeviceLayout;
    ManagedClass& device = *image.DefineValueType<W>(kNamespace, "WebCamDevice", kPublicClass);
    ManagedValueClass<W>::s_Class = &device;
    device.AddField("m_Name", &W::m_Name, GetCoreType(kCoreString), kManagedFieldPrivate);
    device.AddField("m_Flags", &W::m_Flags, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    DefineManagedMethod<&W::GetName>(device, "get_name", kProperty, GetCoreType(kCoreString), {});
    DefineManagedMethod<&W::GetIsFrontFacing>(device, "get_isFrontFacing", kProperty, GetCoreType(kCoreBoolean), {});
}

} // namespace AudioClassesDefinition
} // namespace

using namespace AudioClassesDefinition;

float AudioClipLayout::GetLength() {
    static ManagedInternalCallBinding binding("OrvexEngine.AudioClip::get_length()");
    return binding.Get<AudioClipCalls::get_length>()(this);
}

void AudioClipLayout::InvokePCMReaderCallback_Internal(ManagedArray* data) {
    void* arguments[] = {data};
    InvokeCallback(m_PCMReaderCallback, arguments);
}

void AudioClipLayout::InvokePCMSetPositionCallback_Internal(int32_t position) {
    void* arguments[] = {&position};
    InvokeCallback(m_PCMSetPositionCallback, arguments);
}

void DefineAudioClasses(ManagedImage& image) {
    DefineAudioClip(image);
    DefineWebCamDevice(image);
}

} // namespace Orvex
