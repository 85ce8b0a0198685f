/*
 * Registers the classes and message handlers the physics tests need and gives them a game object
 * to build on. Registration runs once per program and hooks up the handlers of MessageRecorder,
 * which append what they hear to one shared list that HeardMessages hands out by reference. A test
 * object produces its GameObject, attaches components by class ID and destroys them in its
 * destructor. The list and the controller hit reaction outlive each test, so a test that compares
 * the list has to clear it first.
 */
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/RecordedReports.h"
#include "Runtime/Dynamics/Tests/ClothClassRegistration.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>

namespace Orvex {

ORVEX_DECLARE_CLASS(PhysicMaterial)
ORVEX_DECLARE_CLASS(Rigidbody)
ORVEX_DECLARE_CLASS(Collider)
ORVEX_DECLARE_CLASS(BoxCollider)
ORVEX_DECLARE_CLASS(SphereCollider)
ORVEX_DECLARE_CLASS(CapsuleCollider)
ORVEX_DECLARE_CLASS(RaycastCollider)
ORVEX_DECLARE_CLASS(ConstantForce)
ORVEX_DECLARE_CLASS(Joint)
ORVEX_DECLARE_CLASS(FixedJoint)
ORVEX_DECLARE_CLASS(HingeJoint)
ORVEX_DECLARE_CLASS(SpringJoint)
ORVEX_DECLARE_CLASS(CharacterJoint)
ORVEX_DECLARE_CLASS(ConfigurableJoint)
ORVEX_DECLARE_CLASS(CharacterController)
ORVEX_DECLARE_CLASS(Mesh)
ORVEX_DECLARE_CLASS(MeshCollider)
ORVEX_DECLARE_CLASS(WheelCollider)

namespace {

// Wants every collision message, so its game object's actor asks for continuing touch.
class MessageRecorder : public Component {
public:
    static constexpr int32_t kClassID = 37;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    uint32_t GetMessageInterest() override { return kInterestCollisionStay | kInterestCollisionEnterExit; }
};

std::vector<HeardMessage> s_Heard;

// A missing component and one without a game object both give an empty name, so the handlers can
// record either without a check of their own.
std::string NameOf(const Component* component) {
    return component != nullptr && component->GetGameObject() != nullptr
               ? component->GetGameObject()->GetName()
               : "";
}

// The message record is a template argument, so each instantiation is a plain function with the
// handler signature that still knows its message's name. The receiver is cast unchecked, which
// holds because the handlers are registered for MessageRecorder alone.
template <const MessageRecord& kMessage>
void HearTrigger(Object* receiver, int32_t, const MessagePayload& payload) {
    s_Heard.push_back({NameOf(static_cast<Component*>(receiver)), kMessage.GetName(),
                       NameOf(payload.GetAddress<Collider>())});
}

std::function<void(GameObject&)> s_ControllerHitReaction;

void HearControllerHit(Object* receiver, int32_t, const MessagePayload&) {
    auto* component = static_cast<Component*>(receiver);
    // Noted before the reaction runs, so the message is in the list whatever the reaction does to
    // the game object. The payload is not read, so the other party stays empty.
    s_Heard.push_back({NameOf(component), kOnControllerColliderHit.GetName(), ""});
    if (s_ControllerHitReaction)
        s_ControllerHitReaction(*component->GetGameObject());
}

void HearJointBreak(Object* receiver, int32_t, const MessagePayload& payload) {
    // The comparison is a bool, which to_string takes as an integer: a force of 120 is stored as
    // "1", and zero as "0". Tests can so compare messages without knowing the exact force.
    s_Heard.push_back({NameOf(static_cast<Component*>(receiver)), kOnJointBreak.GetName(),
                       std::to_string(payload.GetFloat() > 0)});
}

template <const MessageRecord& kMessage>
void HearCollision(Object* receiver, int32_t, const MessagePayload& payload) {
    // The payload carries the address of the contact record, not of a collider, so the entry holds
    // the side instead of a name.
    const RecordedContact& contact = *payload.GetAddress<RecordedContact>();
    s_Heard.push_back({NameOf(static_cast<Component*>(receiver)), kMessage.GetName(),
                       contact.swapped ? "side 1" : "side 0"});
}

ORVEX_IMPLEMENT_CLASS(MessageRecorder, MessageRecorder::kClassID, Component::kClassID)

} // namespace

std::vector<HeardMessage>& HeardMessages() {
    return s_Heard;
}

// An assigned reaction stays in place for later tests until it is assigned again.
std::function<void(GameObject&)>& ControllerHitReaction() {
    return s_ControllerHitReaction;
}

void DynamicsTestObject::AddRecorder() {
    AddComponent(MessageRecorder::kClassID);
    // Run after the recorder is attached, so that the object's interest takes in the collision
    // messages the recorder asks for.
    m_GameObject->RecomputeMessageInterest();
}

void RegisterDynamicsTestClasses() {
    static std::once_flag once;
    // Each DynamicsTestObject calls this function too, so the flag keeps the classes and handlers
    // from being registered again.
    std::call_once(once, [] {
        RegisterMeshClassCallbacks();
        RegisterAllClasses();
        RegisterPhysicMaterialClassCallbacks();
        RegisterRigidbodyClassCallbacks();
        RegisterColliderClassCallbacks();
        RegisterBoxColliderClassCallbacks();
        RegisterSphereColliderClassCallbacks();
        RegisterCapsuleColliderClassCallbacks();
        RegisterRaycastColliderClassCallbacks();
        RegisterConstantForceClassCallbacks();
        RegisterJointClassCallbacks();
        RegisterFixedJointClassCallbacks();
        RegisterHingeJointClassCallbacks();
        RegisterSpringJointClassCallbacks();
        RegisterCharacterJointClassCallbacks();
        RegisterConfigurableJointClassCallbacks();
        RegisterCharacterControllerClassCallbacks();
        RegisterMeshColliderClassCallbacks();
        RegisterWheelColliderClassCallbacks();
        RegisterClothTestClasses();
        RegisterMessageRecorderClassCallbacks();
        Object::InitializeAllClasses();
        // The handlers are added between this call and FinalizeMessageHandlers; one for a further
        // message belongs in the same stretch.
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        const int32_t id = MessageRecorder::kClassID;
        // The last argument names the kind of payload and has to agree with what the handler
        // reads: a Collider address for triggers, a contact record for collisions, a float for
        // joint breaks.
        RegisterMessageHandler(id, kOnTriggerEnter, &HearTrigger<kOnTriggerEnter>, Collider::kClassID);
        RegisterMessageHandler(id, kOnTriggerStay, &HearTrigger<kOnTriggerStay>, Collider::kClassID);
        RegisterMessageHandler(id, kOnTriggerExit, &HearTrigger<kOnTriggerExit>, Collider::kClassID);
        RegisterMessageHandler(id, kOnCollisionEnter, &HearCollision<kOnCollisionEnter>,
                               kMessageParameterCollision);
        RegisterMessageHandler(id, kOnCollisionStay, &HearCollision<kOnCollisionStay>,
                               kMessageParameterCollision);
        RegisterMessageHandler(id, kOnCollisionExit, &HearCollision<kOnCollisionExit>,
                               kMessageParameterCollision);
        RegisterMessageHandler(id, kOnJointBreak, &HearJointBreak, kMessageParameterFloat);
        RegisterMessageHandler(id, kOnControllerColliderHit, &HearControllerHit,
                               kMessageParameterScriptObject);
        FinalizeMessageHandlers();
    });
}

// The classes have to be registered before Produce can make a GameObject, and the Transform has to
// be attached before the position is set through it. Activation is left to the test, which can
// first add and set up components.
DynamicsTestObject::DynamicsTestObject(const char* name, float height) {
    RegisterDynamicsTestClasses();
    m_GameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_GameObject->SetName(name);
    AddComponent(Transform::kClassID);
    GetTransform().SetPosition(Vector3f(0, height, 0));
}

DynamicsTestObject::~DynamicsTestObject() {
    // Takes the last component on each pass and detaches it before destroying it, so the game
    // object never lists a destroyed one. The game object itself goes last.
    while (m_GameObject->GetComponentCount() != 0) {
        Component* component = m_GameObject->GetComponentAt(m_GameObject->GetComponentCount() - 1);
        m_GameObject->DetachComponentAt(m_GameObject->GetComponentCount() - 1);
        DestroySingleObject(component);
    }
    DestroySingleObject(m_GameObject);
}

Transform& DynamicsTestObject::GetTransform() const {
    return *m_GameObject->GetTransformComponent();
}

Component& DynamicsTestObject::AddComponent(int classID) {
    std::string error;
    Component* component = m_GameObject->ProduceAndAttachComponent(classID, error);
    EXPECT_NE(component, nullptr) << error;
    return *component;
}

void DynamicsTestObject::Activate() {
    m_GameObject->Activate();
}

} // namespace Orvex
