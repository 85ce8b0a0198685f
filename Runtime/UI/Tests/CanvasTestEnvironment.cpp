/*
 * Sets up the world the canvas tests run in and records the canvas messages that reach chosen
 * objects. A listener component registers one handler for each of four messages, and every handler
 * appends to one shared list, which the fixture empties around each test. Class registration
 * happens once, before the base fixture's first set-up here; the object helpers then build on the
 * registered classes.
 */
#include "Runtime/UI/Tests/CanvasTestEnvironment.h"

#include "Runtime/Graphics/Sprite.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecord.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/UI/CanvasClasses.h"
#include "Runtime/UI/RectTransform.h"

#include <mutex>

namespace Orvex {

namespace {

// Shared by all listeners because the handlers are free functions without state of their own;
// entries stand in the order of delivery.
std::vector<std::string> g_Heard;

class CanvasMessageListener : public Component {
public:
    static constexpr int32_t kClassID = 226;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    static void InitializeClass();
};

// The message is a template argument, so each instantiation has the plain handler signature and
// still knows which name to record. The cast holds because the handlers are registered for a class
// derived from Component.
template <const MessageRecord& kMessage>
void Hear(Object* receiver, int32_t, const MessagePayload&) {
    const GameObject* gameObject = static_cast<Component*>(receiver)->GetGameObject();
    g_Heard.push_back(std::string(gameObject->GetName()) + ":" + kMessage.GetName());
}

void CanvasMessageListener::InitializeClass() {
    RegisterMessageHandler(kClassID, kOnRectTransformDimensionsChange, &Hear<kOnRectTransformDimensionsChange>);
    RegisterMessageHandler(kClassID, kOnCanvasGroupChanged, &Hear<kOnCanvasGroupChanged>);
    RegisterMessageHandler(kClassID, kOnCanvasHierarchyChanged, &Hear<kOnCanvasHierarchyChanged>);
    RegisterMessageHandler(kClassID, kOnRectTransformRemoved, &Hear<kOnRectTransformRemoved>);
}

ORVEX_IMPLEMENT_CLASS(CanvasMessageListener, CanvasMessageListener::kClassID, Component::kClassID,
                      &CanvasMessageListener::InitializeClass)

} // namespace

std::vector<std::string>& CanvasTest::Heard() {
    return g_Heard;
}

void CanvasTest::SetUp() {
    // SetUp runs for every test, but the classes need registering only once in the process.
    static std::once_flag once;
    // Before the camera world registers the rest, so that these replace the classes' bare records.
    std::call_once(once, [] {
        UI::RegisterCanvasClasses();
        RegisterCanvasMessageListenerClassCallbacks();
        RegisterSpriteClassCallbacks();
        RegisterSpriteRendererClassCallbacks();
    });
    CameraTest::SetUp();
    // Cleared after the base set-up, so that a test starts from an empty list whatever was heard
    // during it.
    Heard().clear();
}

void CanvasTest::TearDown() {
    CameraTest::TearDown();
    Heard().clear();
}

GameObject& CanvasTest::MakeUIObject(const char* name, Transform* parent, bool activate) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    Own(*gameObject);
    std::string error;
    auto* transform =
        static_cast<Transform*>(gameObject->ProduceAndAttachComponent(UI::RectTransform::kClassID, error));
    // The parent is set before activation, so the object becomes active in its final place in the
    // hierarchy.
    if (parent != nullptr)
        transform->SetParent(parent, 0);
    if (activate)
        gameObject->Activate();
    return *gameObject;
}

UI::RectTransform& CanvasTest::RectOf(GameObject& gameObject) {
    // The query accepts any Transform, so the cast is valid only for objects that carry a
    // RectTransform, as those from MakeUIObject do.
    return *static_cast<UI::RectTransform*>(gameObject.QueryComponentDerivedFrom(Transform::kClassID));
}

Component& CanvasTest::AddComponentOf(GameObject& gameObject, int32_t classID) {
    std::string error;
    return *gameObject.ProduceAndAttachComponent(classID, error);
}

void CanvasTest::Listen(GameObject& gameObject) {
    AddComponentOf(gameObject, CanvasMessageListener::kClassID);
}

} // namespace Orvex
