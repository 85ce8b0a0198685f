/*
 * Builds game objects with transforms for a test and collects the transform messages that recorder
 * components on them receive. The first scene of the process registers the classes and the
 * recorder's handlers, and later scenes reuse them. The handlers append to one list shared by the
 * whole file, which the constructor, Make, Activate and the destructor empty, so a test sees only
 * the messages of the steps it takes afterwards. Two scenes alive at once would therefore mix and
 * clear each other's messages.
 */
#include "Runtime/ObjectModel/Tests/TransformTestScene.h"

#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvex {

ORVEX_DECLARE_CLASS(EditorExtension)

namespace {

// Handles the transform messages; a class ID that no engine class uses.
class TransformMessageRecorder : public Component {
public:
    static constexpr int32_t kClassID = 37;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

std::vector<RecordedTransformMessage> s_Messages;

// The message is a template argument, so each message gets a handler of its own that knows which
// name to record.
template <const MessageRecord& kMessage>
void Record(Object* receiver, int32_t, const MessagePayload& payload) {
    GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObject();
    s_Messages.push_back({gameObject->GetName(), kMessage.GetName(), payload.GetInt()});
}

ORVEX_IMPLEMENT_CLASS(TransformMessageRecorder, TransformMessageRecorder::kClassID, Component::kClassID)

void RegisterTransformTestClasses() {
    // Base classes are registered ahead of the classes that derive from them, and the handlers are
    // added between EnsureMessageHandlerTable and FinalizeMessageHandlers.
    RegisterEditorExtensionClassCallbacks();
    RegisterComponentClassCallbacks();
    RegisterGameObjectClassCallbacks();
    RegisterTransformClassCallbacks();
    RegisterTransformMessageRecorderClassCallbacks();
    Object::InitializeAllClasses();
    EnsureMessageHandlerTable();
    Object::CallInitializeClassCallbacks();
    const int32_t id = TransformMessageRecorder::kClassID;
    RegisterMessageHandler(id, kOnTransformChanged, &Record<kOnTransformChanged>, kMessageParameterInt);
    RegisterMessageHandler(id, kOnTransformParentChanged, &Record<kOnTransformParentChanged>);
    RegisterMessageHandler(id, kOnBeforeTransformParentChanged, &Record<kOnBeforeTransformParentChanged>);
    RegisterMessageHandler(id, kOnTransformChildrenChanged, &Record<kOnTransformChildrenChanged>);
    FinalizeMessageHandlers();
}

} // namespace

TransformTestScene::TransformTestScene() {
    static std::once_flag once;
    // Registration changes process-wide tables, so it runs once however many scenes are made.
    std::call_once(once, RegisterTransformTestClasses);
    s_Messages.clear();
}

TransformTestScene::~TransformTestScene() {
    for (GameObject* gameObject : m_GameObjects) {
        // Index 0 is taken until the count reaches zero, since each detachment shortens the list.
        // Every component is detached before it is destroyed.
        while (gameObject->GetComponentCount() != 0) {
            Component* component = gameObject->GetComponentAt(0);
            gameObject->DetachComponentAt(0);
            DestroySingleObject(component);
        }
        DestroySingleObject(gameObject);
    }
    s_Messages.clear();
}

Transform& TransformTestScene::Make(const char* name, Transform* parent, bool recorder) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    // Listed at once, so the destructor also destroys an object whose setup fails further down.
    m_GameObjects.push_back(gameObject);
    std::string error;
    Transform* transform =
        static_cast<Transform*>(gameObject->ProduceAndAttachComponent(Transform::kClassID, error));
    EXPECT_NE(transform, nullptr) << error;
    if (recorder) {
        EXPECT_NE(gameObject->ProduceAndAttachComponent(TransformMessageRecorder::kClassID, error), nullptr)
            << error;
    }
    // Options 0 leave out kKeepWorldTransform: the local values stay reset and the child sits at
    // its parent's origin.
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    // This also drops messages that earlier objects recorded, so objects are made before the step
    // under test.
    s_Messages.clear();
    return *transform;
}

// Each link's values are relative to the link before it: 40 links at (0, 1, 0) put the last one at
// height 40.
std::vector<Transform*> TransformTestScene::MakeChain(int count, const Vector3f& position,
                                                      const Quaternionf& rotation, const Vector3f& scale) {
    std::vector<Transform*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        const std::string name = "link" + std::to_string(i);
        Transform& link = Make(name.c_str(), parent);
        link.SetLocalTRS(position, rotation, scale);
        chain.push_back(&link);
        parent = &link;
    }
    return chain;
}

void TransformTestScene::Activate(Transform& transform) {
    transform.GetGameObject()->Activate();
    s_Messages.clear();
}

std::vector<RecordedTransformMessage>& TransformTestScene::Messages() {
    return s_Messages;
}

} // namespace Orvex
