// Runtime/Animation/Tests/AnimationTestClasses.cpp
#include "Runtime/Animation/Tests/AnimationTestClasses.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/AnimatorOverrideController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/RootMotionData.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace Orvex {

// Supplies the object classes, message recorders and helpers that the animation tests share.
// EnsureAnimationTestClasses registers the classes and handlers once per process and has to run
// before any object is produced. From then on, messages sent to transforms, animators and test
// scripts land in global logs that tests read and clear through accessors, and optional hooks let
// a test act in the middle of a message. The script field access works on raw instance bytes at
// fixed offsets in place of real managed objects.
ORVEX_IMPLEMENT_CLASS(TestScript, TestScript::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(TestAnimatedFields, TestAnimatedFields::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(TestAnimatorController, TestAnimatorController::kClassID, RuntimeAnimatorController::kClassID)

void TestAnimatorController::GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& out) const {
    // The result replaces whatever the caller's array held.
    out.clear();
    for (const PPtr<AnimationClip>& clip : clips)
        out.push_back(clip);
}

std::string TestAnimatorController::StringFromID(uint32_t id) const {
    return "name " + std::to_string(id);
}

void TestScript::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ScriptBehaviour", this, kMetaNone);
    Component::Transfer(transfer);
    // Without an instance the tree ends with the component's own fields. With one, the script
    // fields point straight into its bytes: the float at offset 0 and the bool at 4.
    if (instance != nullptr) {
        transfer.BeginField("speed", "float", instance->data(), kMetaNone);
        transfer.EndField();
        transfer.BeginField("lit", "bool", instance->data() + 4, kMetaNone);
        transfer.EndField();
    }
    transfer.EndField();
}

Object* TestScriptFieldAccess::FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID) {
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i) {
        auto* script = dynamic_cast<TestScript*>(gameObject.GetComponentAt(i));
        // Of several scripts with the same ID the first in component order is returned; components
        // of other classes fail the cast and are passed over.
        if (script != nullptr && script->scriptID == scriptInstanceID)
            return script;
    }
    return nullptr;
}

const void* TestScriptFieldAccess::GetInstanceClass(Object& script) {
    const auto& test = static_cast<TestScript&>(script);
    // The address of the entry serves as the class identity, so two scripts with the same
    // managedClass compare equal.
    return test.instance != nullptr ? &classes[test.managedClass] : nullptr;
}

uint8_t* TestScriptFieldAccess::GetInstanceData(Object& script, size_t& size) {
    std::vector<uint8_t>* instance = static_cast<TestScript&>(script).instance;
    size = instance != nullptr ? instance->size() : 0;
    return instance != nullptr ? instance->data() : nullptr;
}

void TestScriptFieldAccess::CollectReferenceFields(Object&, std::vector<ReferenceField>& fields) {
    // Replaces the caller's list. Two names share offset 12 with different classes, so an offset
    // alone does not identify a field.
    fields = {{"target", 8, Transform::kClassID},
              {"other", 12, Object::kScriptBehaviourClassID},
              {"skin", 12, Material::kClassID}};
}

int32_t TestScriptFieldAccess::ReadObjectReference(Object& script, int32_t offset) {
    int32_t id = 0;
    // The bytes have no guaranteed alignment for an integer, hence the copy. The instance must
    // exist and hold at least offset + 4 bytes, which means 16 for the fields at 12.
    std::memcpy(&id, static_cast<TestScript&>(script).instance->data() + offset, sizeof id);
    return id;
}

bool TestScriptFieldAccess::WriteObjectReference(Object& script, int32_t offset, Object* object) {
    const int32_t id = object != nullptr ? object->GetInstanceID() : 0;
    // Compared before the write, as the old reference is lost afterwards. A null object is stored
    // as ID 0.
    const bool changed = ReadObjectReference(script, offset) != id;
    std::memcpy(static_cast<TestScript&>(script).instance->data() + offset, &id, sizeof id);
    return changed;
}

void TestAnimatedFields::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "TestAnimatedFields", this, kMetaNone);
    transfer.Transfer(speed, "m_Speed");
    transfer.Transfer(flag, "m_Flag");
    transfer.Transfer(lit, "m_Lit", 1u << 8);
    transfer.Transfer(count, "m_Count");
    transfer.Transfer(hidden, "m_Hidden", 1u << 23);
    // The nested struct opens a field of its own, so each BeginField needs its EndField before the
    // enclosing one closes.
    transfer.BeginField("m_Inner", "Inner", &inner, kMetaNone);
    transfer.Transfer(inner.weight, "weight");
    transfer.EndField();
    transfer.EndField();
}

namespace {

// The logs and hooks live as long as the process, so entries and hooks left by one test are still
// there for the next unless it resets them.
std::vector<Object*> g_MotionChanges;
std::function<void(Object*)> g_MotionChangeHook;

std::vector<Object*> g_AvatarChanges;
std::vector<Object*> g_ControllerChanges;
std::function<void(Object*)> g_AvatarChangeHook;

// The recorders stand in for the animator's own handlers, whose unbinding they then do.
void UnbindAnimator(Object* receiver) {
    // The cast relies on the callers being registered for the Animator class only.
    auto* animator = static_cast<Animator*>(receiver);
    if (animator->IsBound())
        animator->ClearBindings();
}

void RecordControllerChange(Object* receiver, int32_t, const MessagePayload&) {
    g_ControllerChanges.push_back(receiver);
    UnbindAnimator(receiver);
}

void RecordAvatarChange(Object* receiver, int32_t, const MessagePayload&) {
    g_AvatarChanges.push_back(receiver);
    // Unbinding comes before the hook, so the hook finds the animator already unbound.
    UnbindAnimator(receiver);
    // Calling an empty std::function throws, so the hook is tested first.
    if (g_AvatarChangeHook)
        g_AvatarChangeHook(receiver);
}

std::vector<HeardMessage> g_AnimatorMessages;

template <MessageRecord& message>
void RecordAnimatorMessage(Object* receiver, int32_t, const MessagePayload& payload) {
    // The payload is read as an integer only when it is tagged as one; other messages are logged
    // with 0.
    const bool hasInt = payload.parameterClass == kMessageParameterInt;
    g_AnimatorMessages.push_back({message.GetName(), hasInt ? payload.GetInt() : 0});
    // The flag is written into the sender's own data through the payload address, which is how a
    // script reports that it applied the root motion itself.
    if (payload.parameterClass == kMessageParameterRootMotion && static_cast<TestScript*>(receiver)->appliesRootMotion)
        payload.GetAddress<RootMotionData>()->didApply = true;
}

void RecordMotionChange(Object* receiver, int32_t, const MessagePayload&) {
    g_MotionChanges.push_back(receiver);
    if (g_MotionChangeHook)
        g_MotionChangeHook(receiver);
}

} // namespace

void EnsureAnimationTestClasses() {
    static std::once_flag once;
    // Registration changes global tables, so it happens once however many fixtures ask for it.
    std::call_once(once, [] {
        // The class callbacks are registered first, because RegisterAllClasses and the
        // initialisation after it work on what has been registered by then.
        RegisterTestScriptClassCallbacks();
        RegisterTestAnimatedFieldsClassCallbacks();
        RegisterAvatarClassCallbacks();
        RegisterAnimatorClassCallbacks();
        RegisterRuntimeAnimatorControllerClassCallbacks();
        RegisterAnimatorControllerClassCallbacks();
        RegisterAnimatorOverrideControllerClassCallbacks();
        RegisterTestAnimatorControllerClassCallbacks();
        RegisterMotionClassCallbacks();
        RegisterAnimationClipClassCallbacks();
        RegisterAnimationClassCallbacks();
        RegisterRendererClassCallbacks();
        RegisterMeshRendererClassCallbacks();
        RegisterAllClasses();
        Object::InitializeAllClasses();
        // Lists that already exist are kept, since other code may have created them earlier.
        if (GetActiveGameObjectLists() == nullptr)
            CreateActiveGameObjectLists();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        // Handlers go in after the table exists and before FinalizeMessageHandlers; a new recorder
        // belongs between the two.
        RegisterMessageHandler(Transform::kClassID, kOnDidModifyMotion, &RecordMotionChange);
        RegisterMessageHandler(Animator::kClassID, kOnDidModifyAvatar, &RecordAvatarChange);
        RegisterMessageHandler(Animator::kClassID, kOnDidModifyAnimatorController, &RecordControllerChange);
        RegisterMessageHandler(TestScript::kClassID, kOnAnimatorMove, &RecordAnimatorMessage<kOnAnimatorMove>);
        // The parameter class given here tells the table what the message carries, and the
        // recorder reads it back from the payload.
        RegisterMessageHandler(TestScript::kClassID, kOnAnimatorIK, &RecordAnimatorMessage<kOnAnimatorIK>,
                               kMessageParameterInt);
        RegisterMessageHandler(TestScript::kClassID, kOnAnimatorMoveBuiltin,
                               &RecordAnimatorMessage<kOnAnimatorMoveBuiltin>, kMessageParameterRootMotion);
        FinalizeMessageHandlers();
    });
}

void RecordingEventInvoker::Invoke(Component& script, const AnimationEvent& call, AnimationEvent& record) {
    // The texts are copied before the handler runs, so a handler that rewrites the record cannot
    // alter what was logged. The sender comes from the record, not from the call.
    calls.push_back({&script, std::string(call.functionName), std::string(call.data), call.intParameter,
                     record.stateSender});
    if (handler)
        handler(script, record);
}

std::vector<Object*>& ControllerChangeLog() {
    return g_ControllerChanges;
}

std::vector<Object*>& AvatarChangeLog() {
    return g_AvatarChanges;
}

void SetAvatarChangeHook(std::function<void(Object*)> hook) {
    // Passing an empty function removes the hook.
    g_AvatarChangeHook = std::move(hook);
}

std::vector<HeardMessage>& AnimatorMessageLog() {
    // A mutable reference, so that tests can clear the log as well as read it.
    return g_AnimatorMessages;
}

std::vector<Object*>& MotionChangeLog() {
    return g_MotionChanges;
}

void SetMotionChangeHook(std::function<void(Object*)> hook) {
    g_MotionChangeHook = std::move(hook);
}

void ObjectDeleter::operator()(Object* object) const {
    // Handles end objects through the object system instead of a plain delete.
    DestroySingleObject(object);
}

ObjectHandle NewObject(int32_t classID) {
    // The handle destroys the object when it goes out of scope, so a caller that attaches it
    // elsewhere has to release it first.
    return ObjectHandle(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
}

GameObject* NewActiveGameObject(const char* name) {
    // The null entry marks the end of the list.
    const char* const components[] = {"Transform", nullptr};
    return CreateGameObjectWithComponents(name, components);
}

void DestroyGameObject(GameObject* gameObject) {
    DestroyObjectHighLevel(gameObject, true);
}

} // namespace Orvex
