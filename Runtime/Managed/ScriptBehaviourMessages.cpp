// The script component's engine messages, calls by name with one argument, and the GUI, render
// and audio hooks.
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/IPhysics.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/IMGUI/GUILayoutCache.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"
#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/Managed/Coroutine.h"
#include "Runtime/Managed/ScriptAnimationEventInvoker.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptBehaviourPropertyBinding.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingStackTrace.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/CloneObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ScriptComponentClassServices.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/Physics2D/Collision2DScriptBuilder.h"
#include "Runtime/Physics2D/ContactRecord2D.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Orvex {

namespace {

ScriptBehaviourPropertyBinding* g_PropertyBinding = nullptr;

// Waking and cloning live in the object model, below the script host, which installs these.
struct ScriptBehaviourClassServices : ScriptComponentClassServices {
    int32_t GetExecutionOrder(Object& component) override {
        const ScriptBehaviour* script = dynamic_cast<const ScriptBehaviour*>(&component);
        return script != nullptr ? script->GetExecutionOrder() : 0;
    }
    void BindClonedScript(Object& source, Object& copy) override {
        const ScriptBehaviour* from = dynamic_cast<const ScriptBehaviour*>(&source);
        ScriptBehaviour* to = dynamic_cast<ScriptBehaviour*>(&copy);
        if (from != nullptr && to != nullptr)
            to->CopyScriptFrom(*from);
    }
};

ScriptBehaviourClassServices g_ClassServices;
ScriptAnimationEventInvoker g_AnimationEventInvoker;

const ModuleDoor kScriptComponentDoors[] = {
    {"ScriptComponentClassServices", &IsModuleInterfaceInstalled<ScriptComponentClassServices>},
};

constexpr int32_t kInstanceMethodsOnly = 1;
constexpr int32_t kParameterlessOnly = 4;

Camera* CameraOf(const GameObject* gameObject) {
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->QueryComponentDerivedFrom(Camera::kClassID))
                                 : nullptr;
}

// The managed record of a native collision, made by physics; null without physics.
ScriptingObject* CollisionToScript(const void* collision) {
    IPhysics* physics = GetIPhysics();
    return physics != nullptr ? physics->ConvertCollisionToScript(collision) : nullptr;
}

const ScriptingCommonClasses& GetCommonClasses() {
    static const ScriptingCommonClasses kNone{};
    const ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses() : kNone;
}

// Truncated toward zero and held inside the integer's range; NaN gives 0.
int32_t SaturatingInt32(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t TypeCodeOfClass(ScriptingClass* klass) {
    return ScriptingTypeGetTypeCode(ScriptingClassGetType(klass));
}

// A numeric argument converted to a numeric parameter of another kind; the storage outlives the call.
union ConvertedNumber {
    int32_t integer;
    float single;
    double real;
};

bool ConvertNumber(int32_t parameterCode, int32_t argumentCode, const void* argument,
                   ConvertedNumber& converted) {
    double value = 0.0;
    switch (argumentCode) {
    case kManagedElementI4:
        value = *static_cast<const int32_t*>(argument);
        break;
    case kManagedElementR4:
        value = *static_cast<const float*>(argument);
        break;
    case kManagedElementR8:
        value = *static_cast<const double*>(argument);
        break;
    default:
        return false;
    }
    switch (parameterCode) {
    case kManagedElementI4:
        converted.integer = SaturatingInt32(value);
        return true;
    case kManagedElementR4:
        converted.single = static_cast<float>(value);
        return true;
    case kManagedElementR8:
        converted.real = value;
        return true;
    default:
        return false;
    }
}

// Adds the argument as the one parameter takes it; false when it cannot take it.
bool AddArgumentForParameter(ScriptingArguments& arguments, ScriptingType* parameterType,
                             ScriptingObject* argument, ConvertedNumber& converted) {
    const int32_t parameterCode = ScriptingTypeGetTypeCode(parameterType);
    ScriptingClass* parameterClass = ScriptingClassFromType(parameterType);
    ScriptingClass* argumentClass = ScriptingObjectGetClass(argument);
    void* argumentData = ManagedObjectGetData(reinterpret_cast<ManagedObject*>(argument));
    if (parameterCode >= kManagedElementBoolean && parameterCode <= kManagedElementR8) {
        const int32_t argumentCode = TypeCodeOfClass(argumentClass);
        if (argumentCode == parameterCode) {
            arguments.AddStruct(argumentData);
            return true;
        }
        if (!ConvertNumber(parameterCode, argumentCode, argumentData, converted))
            return false;
        arguments.AddStruct(&converted);
        return true;
    }
    switch (parameterCode) {
    case kManagedElementString:
        if (TypeCodeOfClass(argumentClass) != kManagedElementString)
            return false;
        arguments.AddObject(argument);
        return true;
    case kManagedElementObject:
        arguments.AddObject(argument);
        return true;
    case kManagedElementValueType:
        if (argumentClass != parameterClass)
            return false;
        arguments.AddStruct(argumentData);
        return true;
    case kManagedElementClass:
        if (!ScriptingClassIsSubclassOf(argumentClass, parameterClass))
            return false;
        arguments.AddObject(argument);
        return true;
    default:
        return false;
    }
}

void HandleScriptMessage(Object* receiver, int32_t messageID, const MessagePayload& payload) {
    static_cast<ScriptBehaviour*>(receiver)->HandleMessage(messageID, payload);
}

bool CanHandleScriptMessage(Object* receiver, int32_t messageID, const MessagePayload&) {
    return static_cast<const ScriptBehaviour*>(receiver)->CanHandleMessage(messageID);
}

int32_t MessageSlot(int32_t messageID) {
    return messageID < 0 ? -1 : kFixedMethodSlotCount + messageID;
}

} // namespace

const ModuleAreaDoors& ScriptBehaviour::GetDoors() {
    static const ModuleAreaDoors area{"the script component class", kScriptComponentDoors};
    return area;
}

void ScriptBehaviour::InitializeClass() {
    RegisterCatchAllHandler(kClassID, &HandleScriptMessage, &CanHandleScriptMessage);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("ScriptBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    // A second start-up keeps the binding it made first.
    if (g_PropertyBinding == nullptr)
        g_PropertyBinding = new ScriptBehaviourPropertyBinding();
    GetGenericAnimationBindingCache().RegisterIAnimationBinding(
        kClassID, ScriptBehaviourPropertyBinding::kBindingIndex, g_PropertyBinding);
    InstallModuleInterface<ScriptComponentClassServices>(&g_ClassServices);
    SetAnimationEventInvoker(&g_AnimationEventInvoker);
}

void ScriptBehaviour::CleanupClass() {
    SetAnimationEventInvoker(nullptr);
    InstallModuleInterface<ScriptComponentClassServices>(nullptr);
    // The cache forgets the binding before it is freed.
    GetGenericAnimationBindingCache().RegisterIAnimationBinding(
        kClassID, ScriptBehaviourPropertyBinding::kBindingIndex, nullptr);
    delete g_PropertyBinding;
    g_PropertyBinding = nullptr;
}

bool ScriptBehaviour::CanHandleMessage(int32_t messageID) const {
    return GetInstance() != nullptr && GetMethod(MessageSlot(messageID)) != nullptr;
}

uint32_t ScriptBehaviour::GetMessageInterest() {
    if (GetInstance() == nullptr)
        return 0;
    struct Interest {
        const MessageRecord& message;
        uint32_t bit;
    };
    const Interest interests[] = {
        {kOnCollisionStay, kInterestCollisionStay},      {kOnCollisionEnter, kInterestCollisionEnterExit},
        {kOnCollisionExit, kInterestCollisionEnterExit}, {kOnWillRenderObject, kInterestWillRenderObject},
        {kOnAnimatorMove, kInterestAnimatorMove},        {kOnAnimatorIK, kInterestAnimatorIK},
        {kOnCollisionEnter2D, kInterestCollision2D},     {kOnCollisionExit2D, kInterestCollision2D},
        {kOnCollisionStay2D, kInterestCollision2D},
    };
    uint32_t mask = 0;
    for (const Interest& interest : interests) {
        if (GetMethod(MessageSlot(interest.message.GetMessageID())) != nullptr)
            mask |= interest.bit;
    }
    return mask;
}

void ScriptBehaviour::HandleMessage(int32_t messageID, const MessagePayload& payload) {
    ScriptingObject* instance = GetInstance();
    ScriptingMethod* method = GetMethod(MessageSlot(messageID));
    if (instance == nullptr || method == nullptr || !RunsMessages())
        return;
    const MessageRecord* record = GetMessageRecord(messageID);
    if (!GetEnabled() && record != nullptr && record->HasOption(kMessageNotToDisabledScripts))
        return;
    ScriptingInvocation invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(GetInstanceID());
    // The argument goes along even to a method without a parameter, which ignores it.
    ScriptingArguments& arguments = invocation.Arguments();
    switch (payload.parameterClass) {
    case kMessageParameterNone:
    case kMessageParameterVelocity:
    case kMessageParameterRootMotion:
        break;
    case kMessageParameterInt:
        arguments.AddInt(payload.GetInt());
        break;
    case kMessageParameterBool:
        arguments.AddBoolean(payload.GetBool());
        break;
    case kMessageParameterFloat:
        arguments.AddFloat(payload.GetFloat());
        break;
    case kMessageParameterScriptObject:
        if (payload.scriptingObject != nullptr && ScriptingMethodGetParamCount(method) > 0) {
            ScriptingClass* expected = ScriptingClassFromType(ScriptingMethodGetParamType(method, 0));
            ScriptingClass* actual = ScriptingObjectGetClass(payload.scriptingObject);
            if (expected != nullptr && !ScriptingClassIsSubclassOf(actual, expected)) {
                const std::string message =
                    Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                           ScriptingMethodGetName(method), ScriptingClassGetName(expected),
                           ScriptingClassGetName(actual));
                ReportLogMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID(), 0);
                return;
            }
        }
        arguments.AddObject(payload.scriptingObject);
        break;
    case kMessageParameterCollision:
        arguments.AddObject(CollisionToScript(payload.GetAddress<const void>()));
        break;
    case kMessageParameterCollision2D:
        arguments.AddObject(CreateCollision2DObject(*payload.GetAddress<const ContactRecord2D>()));
        break;
    default:
        arguments.AddObject(GetOrCreateScriptingObject(payload.GetAddress<Object>()));
        break;
    }
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    if (exception == nullptr && result != nullptr && IsInstanceAlive(instance))
        HandleCoroutineReturnValue(*this, method, result);
}

Coroutine* ScriptBehaviour::CallMethod(ScriptingMethod* method, ScriptingObject* argument) {
    ScriptingObject* instance = GetInstance();
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = CallMethodWithArgument(method, argument, &exception);
    const bool alive = IsInstanceAlive(instance);
    if (exception != nullptr) {
        LogScriptingException(exception, alive ? GetInstanceID() : 0, "");
        return nullptr;
    }
    if (result == nullptr || !alive)
        return nullptr;
    return HandleCoroutineReturnValue(*this, method, result);
}

ScriptingObject* ScriptBehaviour::CallMethodWithArgument(ScriptingMethod* method, ScriptingObject* argument,
                                                         ScriptingObject** exception) {
    *exception = nullptr;
    ScriptingInvocation invocation(method);
    invocation.SetObject(GetInstance());
    invocation.SetLogContext(GetInstanceID());
    invocation.SetLogException(false);
    const int32_t paramCount = ScriptingMethodGetParamCount(method);
    if (paramCount == 0)
        return invocation.Invoke(exception);
    if (argument == nullptr || paramCount >= 2) {
        const char* name = ScriptingMethodGetName(method);
        const std::string message =
            Format("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str()) +
            (argument == nullptr
                 ? Format("Calling function %s with no parameters but the function requires %d.", name,
                          paramCount)
                 : Format("Calling function %s with 1 parameter but the function requires %d.", name,
                          paramCount));
        ReportLogMessage(message.c_str(), 0, "", 0, kLogError, GetInstanceID(), 0);
        return nullptr;
    }
    ConvertedNumber converted{};
    if (AddArgumentForParameter(invocation.Arguments(), ScriptingMethodGetParamType(method, 0), argument,
                                converted))
        return invocation.Invoke(exception);
    // The runtime's reflection finds the method by name and converts the argument itself.
    ScriptingInvocation byName(GetCommonClasses().invokeMember);
    byName.SetLogException(false);
    byName.Arguments().AddObject(GetInstance());
    byName.Arguments().AddString(ScriptingMethodGetName(method));
    byName.Arguments().AddObject(argument);
    return byName.Invoke(exception);
}

ScriptingMethod* ScriptBehaviour::FindMethod(const char* name) const {
    if (GetInstance() == nullptr)
        return nullptr;
    return Orvex::FindMethod(GetClass(), name, kInstanceMethodsOnly);
}

bool ScriptBehaviour::CallMethodByName(const char* name) {
    if (GetInstance() == nullptr)
        return false;
    ScriptingMethod* method = Orvex::FindMethod(GetClass(), name, kParameterlessOnly);
    if (method == nullptr)
        return false;
    InvokeMethod(method);
    return true;
}

bool ScriptBehaviour::DispatchOnGUI(int32_t layoutType, int32_t skinMode) {
    ScriptingObject* instance = GetInstance();
    ScriptingMethod* onGUI = GetMethod(kGUISlot);
    if (instance == nullptr || onGUI == nullptr)
        return false;
    if (m_StartCalled == 0) {
        CallStartMethods();
        if (!IsInstanceAlive(instance))
            return false;
    }
    GUIState& gui = GetGUIState();
    gui.Save();
    if (m_GUILayoutCache == nullptr)
        m_GUILayoutCache = new GUILayoutCache();
    gui.SetLayoutCache(m_GUILayoutCache);
    GUIClip::BeginOnGUI(gui.m_Clip, gui.GetCurrentEvent());
    gui.BeginOnGUI(GetObjectGUIState());
    const int32_t instanceID = GetInstanceID();
    const ScriptingCommonClasses& common = GetCommonClasses();
    ScriptingInvocation begin(common.beginGUI);
    begin.SetLogContext(instanceID);
    begin.Arguments().AddInt(skinMode);
    begin.Arguments().AddInt(instanceID);
    begin.Arguments().AddInt(layoutType);
    begin.InvokeDefault();

    ScriptingInvocationNoArgs invocation(onGUI);
    invocation.SetObject(instance);
    invocation.SetLogException(false);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    if (exception == nullptr) {
        ScriptingInvocation end(common.endGUI);
        end.SetLogContext(instanceID);
        end.Arguments().AddInt(layoutType);
        end.InvokeDefault();
        gui.EndOnGUI();
        GUIClip::EndOnGUI(gui.m_Clip, gui.GetCurrentEvent());
        gui.ClearLayoutCache();
        gui.Restore();
        return gui.GetCurrentEvent().type == InputEvent::kUsed;
    }
    ScriptingInvocation endFromException(ScriptingGetEngineClass("GUIUtility", true), "EndGUIFromException");
    endFromException.Arguments().AddObject(exception);
    const bool handled = endFromException.InvokeReturningBool();
    GUIClip::Clear(gui.m_Clip);
    gui.EndOnGUI();
    gui.Restore();
    gui.ClearLayoutCache();
    if (handled)
        return gui.GetCurrentEvent().type == InputEvent::kUsed;
    LogScriptingException(exception, IsInstanceAlive(instance) ? GetInstanceID() : 0, "");
    return false;
}

ObjectGUIState& ScriptBehaviour::GetObjectGUIState() {
    if (m_ObjectGUIState == nullptr)
        m_ObjectGUIState = new ObjectGUIState();
    return *m_ObjectGUIState;
}

void ScriptBehaviour::CallOnRenderObject() {
    ScriptingObject* instance = GetInstanceAfterStart();
    if (instance == nullptr)
        return;
    if (IsGameObjectActive())
        InvokeIfFilled(kRenderObjectSlot);
}

void ScriptBehaviour::RenderImage(ScriptingObject* source, ScriptingObject* destination) {
    ScriptingObject* instance = GetInstanceAfterStart();
    if (instance == nullptr)
        return;
    ScriptingMethod* method = GetMethod(kRenderImageSlot);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.SetObject(instance);
    invocation.SetLogContext(GetInstanceID());
    invocation.Arguments().AddObject(source);
    invocation.Arguments().AddObject(destination);
    invocation.InvokeDefault();
}

void ScriptBehaviour::RenderImageCallback(Component& component, RenderTexture* source, RenderTexture* destination) {
    static_cast<ScriptBehaviour&>(component).RenderImage(GetOrCreateScriptingObject(source),
                                                         GetOrCreateScriptingObject(destination));
}

void ScriptBehaviour::RegisterImageEffectAndAudioFilter() {
    ScriptingMethod* renderImage = GetMethod(kRenderImageSlot);
    Camera* camera = CameraOf(GetGameObject());
    if (renderImage != nullptr && camera != nullptr) {
        const ScriptingCommonClasses& common = GetCommonClasses();
        const ImageFilter filter{this, &RenderImageCallback,
                                 ScriptingMethodHasAttribute(renderImage, common.imageEffectTransformsToLDR)};
        camera->AddImageFilter(filter, ScriptingMethodHasAttribute(renderImage, common.imageEffectOpaque));
    }
    UpdateAudioFilterState(false);
}

void ScriptBehaviour::RemoveImageEffect() {
    if (Camera* camera = CameraOf(GetGameObject()))
        camera->RemoveImageFilter(*this, &RenderImageCallback);
}

SoundKit::DSP* ScriptBehaviour::GetOrCreateAudioFilterDSP() {
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioCustomFilter == nullptr) {
        if (GetMethod(kAudioFilterReadSlot) == nullptr || !IsGameObjectActive())
            return nullptr;
        m_AudioCustomFilter = audio->CreateCustomFilter(this);
        if (m_AudioCustomFilter == nullptr)
            return nullptr;
    }
    return audio->GetOrCreateCustomFilterDSP(m_AudioCustomFilter);
}

SoundKit::DSP* ScriptBehaviour::GetAudioFilterDSP() {
    IAudio* audio = GetIAudio();
    if (audio == nullptr || m_AudioCustomFilter == nullptr)
        return nullptr;
    return audio->GetCustomFilterDSP(m_AudioCustomFilter);
}

void ScriptBehaviour::UpdateAudioFilterState(bool bypass) {
    if (SoundKit::DSP* dsp = GetOrCreateAudioFilterDSP())
        GetIAudio()->SetDSPBypass(dsp, bypass);
}

bool ScriptBehaviour::NotifyUnload() {
    ScriptingObject* instance = GetInstance();
    if (instance == nullptr || PPtr<ScriptAsset>::Resolve(GetScript().GetInstanceID()) == nullptr)
        return true;
    if (GetScriptKind() != kScriptTypeScriptableObject)
        return true;
    InvokeIfFilled(kDisableSlot);
    if (!IsInstanceAlive(instance))
        return false;
    InvokeIfFilled(kDisableInternalSlot);
    return IsInstanceAlive(instance);
}

ScriptingArray* ScriptBehaviour::GetRequiredComponents(ScriptingClass* klass) {
    ScriptingInvocation invocation(GetCommonClasses().getRequiredComponents);
    invocation.Arguments().AddObject(ScriptingClassGetSystemType(klass));
    return ScriptingObjectToArray(invocation.InvokeDefault());
}

} // namespace Orvex
