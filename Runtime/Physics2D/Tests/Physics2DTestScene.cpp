/*
 * Builds and clears away a small 2D physics world for each test, and records the physics messages
 * that its objects receive. Classes and message handlers are registered once per process, while
 * the module, the settings and the time manager are made anew by each SetUp. A test makes an
 * object, adds and configures its components, loads it and then steps the world. Messages that
 * reach a Recorder2D go through the handler for that message into the shared list s_Heard, and
 * then to s_Reaction if one is set.
 */
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/CoreClassList.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/ContactRecord2D.h"
#include "Runtime/Physics2D/Physics2DClasses.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

#include <mutex>

namespace Orvex {

namespace {

// Holds no state of its own. The handlers registered for its class ID do the recording, in a list
// shared by all recorders.
class Recorder2D : public Component {
public:
    static constexpr int32_t kClassID = 37;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_IMPLEMENT_CLASS(Recorder2D, Recorder2D::kClassID, Component::kClassID)

std::vector<Heard2D> s_Heard;
// SetUp clears the list but not this, so a test that sets a reaction must empty it again, above
// all when it captures locals.
std::function<void(const Heard2D&)> s_Reaction;

// The entry is stored before the reaction runs, so the reaction finds it in the list. It gets a
// reference into that list, which can move if the reaction leads to further messages, so it should
// read what it needs first.
void Hear(Heard2D heard) {
    s_Heard.push_back(heard);
    if (s_Reaction)
        s_Reaction(s_Heard.back());
}

// A null component, or one without a game object, gives an empty name instead of a crash.
std::string NameOf(const Component* component) {
    return component != nullptr && component->GetGameObject() != nullptr ? component->GetGameObject()->GetName()
                                                                         : "";
}

// The message is a template argument, so each registration gets its own function that knows which
// name to record. The payload is the other collider itself.
template <const MessageRecord& kMessage>
void HearTrigger(Object* receiver, int32_t, const MessagePayload& payload) {
    Hear({NameOf(static_cast<Component*>(receiver)), kMessage.GetName(), NameOf(payload.GetAddress<Collider2D>())});
}

template <const MessageRecord& kMessage>
void HearCollision(Object* receiver, int32_t, const MessagePayload& payload) {
    const ContactRecord2D& record = *payload.GetAddress<ContactRecord2D>();
    // One record serves both sides of a contact. Unflipped, the other side is colliderA and the
    // normal is taken as stored; flipped, it is colliderB and the normal is negated. A stored y of
    // 1 is thus heard as 1 by one side and -1 by the other.
    const Collider2D* other = record.flipped ? record.colliderB : record.colliderA;
    const float normalY = record.flipped ? -record.normal.y : record.normal.y;
    Hear({NameOf(static_cast<Component*>(receiver)), kMessage.GetName(), NameOf(other), normalY});
}

void RegisterPhysics2DTestClasses() {
    static std::once_flag once;
    // SetUp comes here for each test, but the class and handler tables belong to the whole process
    // and are filled once.
    std::call_once(once, [] {
        // The order counts: Recorder2D is registered before the classes are initialised, the
        // handler table exists before handlers go into it, and it is finalised after the last one.
        RegisterAllClasses();
        RegisterPhysics2DClassCallbacks();
        RegisterRecorder2DClassCallbacks();
        Object::InitializeAllClasses();
        EnsureMessageHandlerTable();
        Object::CallInitializeClassCallbacks();
        const int32_t id = Recorder2D::kClassID;
        RegisterMessageHandler(id, kOnTriggerEnter2D, &HearTrigger<kOnTriggerEnter2D>, Collider2D::kClassID);
        RegisterMessageHandler(id, kOnTriggerStay2D, &HearTrigger<kOnTriggerStay2D>, Collider2D::kClassID);
        RegisterMessageHandler(id, kOnTriggerExit2D, &HearTrigger<kOnTriggerExit2D>, Collider2D::kClassID);
        RegisterMessageHandler(id, kOnCollisionEnter2D, &HearCollision<kOnCollisionEnter2D>,
                               kMessageParameterCollision2D);
        RegisterMessageHandler(id, kOnCollisionStay2D, &HearCollision<kOnCollisionStay2D>,
                               kMessageParameterCollision2D);
        RegisterMessageHandler(id, kOnCollisionExit2D, &HearCollision<kOnCollisionExit2D>,
                               kMessageParameterCollision2D);
        FinalizeMessageHandlers();
    });
}

} // namespace

std::vector<Heard2D>& Physics2DTestScene::Heard() {
    return s_Heard;
}

std::function<void(const Heard2D&)>& Physics2DTestScene::Reaction() {
    return s_Reaction;
}

void Physics2DTestScene::SetUp() {
    RegisterPhysics2DTestClasses();
    s_Heard.clear();
    Physics2DModule::Initialize();
    m_Settings = std::make_unique<Physics2DSettings>(kMemManager, kCreateObjectDefault);
    m_Time = std::make_unique<TimeManager>(kMemManager, kCreateObjectDefault);
    m_Time->SetFixedDeltaTime(0.02f);
    // The context holds plain pointers to these two; the fixture owns them.
    GetManagerContext().m_Managers[kPhysics2DSettingsSlot] = m_Settings.get();
    GetManagerContext().m_Managers[kTimeManagerSlot] = m_Time.get();
}

void Physics2DTestScene::TearDown() {
    // Goes from the newest object to the oldest, so a child made after its parent is destroyed
    // before it.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it) {
        GameObject* gameObject = *it;
        // Components go from last to first, which leaves the Transform, added first by Make, until
        // the end. Each is deactivated while still attached, so it can still reach its object and
        // the world as it shuts down.
        while (gameObject->GetComponentCount() != 0) {
            Component* component = gameObject->GetComponentAt(gameObject->GetComponentCount() - 1);
            component->Deactivate(0);
            gameObject->DetachComponentAt(gameObject->GetComponentCount() - 1);
            DestroySingleObject(component);
        }
        DestroySingleObject(gameObject);
    }
    m_Objects.clear();
    // The slots are emptied before the managers are destroyed, so the context never points at a
    // dead one.
    GetManagerContext().m_Managers[kPhysics2DSettingsSlot] = nullptr;
    GetManagerContext().m_Managers[kTimeManagerSlot] = nullptr;
    m_Settings.reset();
    m_Time.reset();
    // Comes last, when the bodies and colliders that lived in the world are gone.
    Physics2DModule::Shutdown();
}

// The object is left inactive, so that components can be added and configured before Load. The
// fixture keeps it in m_Objects and destroys it in TearDown.
GameObject& Physics2DTestScene::Make(const char* name, float x, float y) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    // The Transform has to be attached before the next line can set a position.
    AddComponent(*gameObject, Transform::kClassID);
    gameObject->GetTransformComponent()->SetPosition(Vector3f(x, y, 0.0f));
    m_Objects.push_back(gameObject);
    return *gameObject;
}

Component& Physics2DTestScene::AddComponent(GameObject& gameObject, int32_t classID) {
    std::string error;
    Component* component = gameObject.ProduceAndAttachComponent(classID, error);
    EXPECT_NE(component, nullptr) << error;
    return *component;
}

// Activation comes first, then the components in the order they were added, so a body added before
// a collider is also loaded before it.
void Physics2DTestScene::Load(GameObject& gameObject) {
    gameObject.Activate();
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        gameObject.GetComponentAt(i)->OnLoaded(0);
}

void Physics2DTestScene::AddRecorder(GameObject& gameObject) {
    AddComponent(gameObject, Recorder2D::kClassID);
}

// It has no Rigidbody2D and therefore never moves. Its top is at y = 0.5.
BoxCollider2D& Physics2DTestScene::Floor() {
    GameObject& floor = Make("floor", 0.0f, 0.0f);
    AddRecorder(floor);
    BoxCollider2D& box = Add<BoxCollider2D>(floor);
    box.SetSize(Vector2f{10.0f, 1.0f});
    Load(floor);
    return box;
}

// The box starts at x = 0, over the middle of Floor, and falls from the first step on.
Rigidbody2D& Physics2DTestScene::FallingBox(const char* name, float y) {
    GameObject& object = Make(name, 0.0f, y);
    AddRecorder(object);
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    Add<BoxCollider2D>(object);
    Load(object);
    return body;
}

// One step is 0.02 s, so 50 steps are one second.
void Physics2DTestScene::Step(int count) {
    for (int i = 0; i < count; ++i)
        GetPhysics2DManager()->Step();
}

} // namespace Orvex
