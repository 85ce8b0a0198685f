/*
 * Gives the object-model tests components that write what happens to them into one shared log,
 * plus helpers that make, read, write and destroy objects. EnsureSceneTestClasses registers the
 * classes and then their message handlers. From then on a handled message reaches RecordMessage or
 * RecordOverride, and both go through RecordingComponent::Record into the list behind
 * SceneEventLog. The log outlives the components, so entries stay until a caller clears them.
 */
#include "Runtime/ObjectModel/Tests/SceneTestClasses.h"

#include "Runtime/ObjectModel/ActiveGameObjectLists.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"

#include <cstring>

#include <mutex>

namespace Orvex {

// The last argument sets the registered parent, which need not match the C++ base.
// CatchAllComponent derives from RecordingComponent in C++ but is registered under Component,
// which keeps it apart from the handlers registered for RecordingComponent.
ORVEX_IMPLEMENT_CLASS(RecordingComponent, RecordingComponent::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(InheritingComponent, InheritingComponent::kClassID, RecordingComponent::kClassID)
ORVEX_IMPLEMENT_CLASS(OverridingComponent, OverridingComponent::kClassID, RecordingComponent::kClassID)
ORVEX_IMPLEMENT_CLASS(CatchAllComponent, CatchAllComponent::kClassID, Component::kClassID)
ORVEX_IMPLEMENT_CLASS(SilentComponent, SilentComponent::kClassID, Component::kClassID)

namespace {

// The unchecked cast holds because this handler is registered only for classes that derive from
// RecordingComponent in C++, CatchAllComponent included.
void RecordMessage(Object* receiver, int32_t messageID, const MessagePayload& payload) {
    static_cast<RecordingComponent*>(receiver)->Record(GetMessageName(messageID), payload.value);
}

// The "own " prefix tells the override from the inherited handler: label "a" and value 3 give
// "a:own OnLayersChanged:3" instead of "a:OnLayersChanged:3".
void RecordOverride(Object* receiver, int32_t messageID, const MessagePayload& payload) {
    static_cast<RecordingComponent*>(receiver)->Record(std::string("own ") + GetMessageName(messageID),
                                                       payload.value);
}

// The answer ignores the message ID, so a test switches the component's reply for all messages at
// once through m_Handles.
bool CatchAllAnswers(Object* receiver, int32_t, const MessagePayload&) {
    return static_cast<CatchAllComponent*>(receiver)->m_Handles;
}

// InheritingComponent and SilentComponent are left out on purpose: the first relies on its
// parent's handlers, the second must have none.
void RegisterTestHandlers() {
    RegisterMessageHandler(RecordingComponent::kClassID, kOnLayersChanged, &RecordMessage);
    RegisterMessageHandler(RecordingComponent::kClassID, kOnDidAddComponent, &RecordMessage,
                           Component::kClassID);
    RegisterMessageHandler(RecordingComponent::kClassID, kOnTransformChanged, &RecordMessage,
                           kMessageParameterInt);
    RegisterMessageHandler(OverridingComponent::kClassID, kOnLayersChanged, &RecordOverride);
    RegisterCatchAllHandler(CatchAllComponent::kClassID, &RecordMessage, &CatchAllAnswers);
}

// The order matters: classes are registered before they are initialized, and handlers are added
// after the table exists but before it is finalized.
void SetUpSceneTestClasses() {
    RegisterRecordingComponentClassCallbacks();
    RegisterInheritingComponentClassCallbacks();
    RegisterOverridingComponentClassCallbacks();
    RegisterCatchAllComponentClassCallbacks();
    RegisterSilentComponentClassCallbacks();
    EnsureTestClassesRegistered();
    // The object tests' classes may have been registered by an earlier case, before these were.
    Object::InitializeAllClasses();
    // Lists that already exist are kept.
    if (GetActiveGameObjectLists() == nullptr)
        CreateActiveGameObjectLists();
    EnsureMessageHandlerTable();
    RegisterTestHandlers();
    FinalizeMessageHandlers();
}

} // namespace

std::vector<std::string>& SceneEventLog() {
    static std::vector<std::string> log;
    return log;
}

// The base runs first, so anything logged during its work comes before the "awake" entry.
void RecordingComponent::OnLoaded(int32_t awakeMode) {
    Component::OnLoaded(awakeMode);
    Record("awake", awakeMode);
}

// The unsigned mask widens to 64 bits, so 0x80000000 is logged as 2147483648 and not as a negative
// number.
void RecordingComponent::MessageInterestChanged(uint32_t mask) {
    Record("interest", mask);
}

void RecordingComponent::Deactivate(int32_t deactivateMode) {
    Record("deactivate", deactivateMode);
}

// Can be const because the log lives outside the component. Label "cam", event "interest" and
// argument 4 give "cam:interest:4".
void RecordingComponent::Record(const std::string& event, int64_t argument) const {
    SceneEventLog().push_back(m_Label + ":" + event + ":" + std::to_string(argument));
}

// Concurrent callers wait until the first one has finished the setup.
void EnsureSceneTestClasses() {
    static std::once_flag once;
    std::call_once(once, SetUpSceneTestClasses);
}

template <class T>
T* NewTestObject() {
    // TestRectTransform is not registered above, so it is produced by type and given its instance
    // ID in a separate step.
    if constexpr (std::is_same_v<T, TestRectTransform>) {
        Object* object = ProduceObject<T>(kMemBaseObject, kCreateObjectDefault);
        return static_cast<T*>(Object::AllocateNextInstanceID(object));
    } else {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
}

// The template body is visible only here, so a further type needs its own line or its callers fail
// to link.
template RecordingComponent* NewTestObject<RecordingComponent>();
template InheritingComponent* NewTestObject<InheritingComponent>();
template OverridingComponent* NewTestObject<OverridingComponent>();
template CatchAllComponent* NewTestObject<CatchAllComponent>();
template SilentComponent* NewTestObject<SilentComponent>();
template Transform* NewTestObject<Transform>();
template TestRectTransform* NewTestObject<TestRectTransform>();
template Component* NewTestObject<Component>();

GameObject* NewGameObject(const char* name) {
    GameObject* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    return gameObject;
}

bool ReadRecord(Object& object, const std::vector<uint8_t>& bytes, uint32_t flags) {
    DynamicArray<uint8_t> stored;
    stored.resize_uninitialized(bytes.size());
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(stored.data(), bytes.data(), bytes.size());
    MemoryCacheReader source(stored);
    BinaryTransferReader transfer(flags);
    transfer.GetCachedReader().Begin(source, 0, stored.size());
    object.TransferRead(transfer);
    transfer.GetCachedReader().End();
    return !transfer.HasFailed();
}

std::vector<uint8_t> WriteRecord(Object& object, uint32_t flags) {
    DynamicArray<uint8_t> stored;
    MemoryCacheWriter sink(stored);
    BinaryTransferWriter transfer(flags);
    transfer.GetCachedWriter().Begin(sink);
    object.TransferWrite(transfer);
    transfer.GetCachedWriter().End();
    // Copied only after End has closed the cached writer.
    return std::vector<uint8_t>(stored.begin(), stored.end());
}

std::vector<uint8_t> StoredWords(std::initializer_list<int32_t> words) {
    std::vector<uint8_t> bytes;
    for (const int32_t word : words) {
        // Lowest byte first on any host: 0x01020304 becomes 04 03 02 01. The unsigned cast keeps
        // the shift of negative words well defined.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> shift));
    }
    return bytes;
}

void DestroyGameObjectAndComponents(GameObject* gameObject) {
    while (gameObject->GetComponentCount() != 0) {
        // The pointer is taken before detaching, while the list still holds it. The count is read
        // anew on each pass because detaching shrinks the list.
        Component* component = gameObject->GetComponentAt(gameObject->GetComponentCount() - 1);
        gameObject->DetachComponentAt(gameObject->GetComponentCount() - 1);
        DestroySingleObject(component);
    }
    DestroySingleObject(gameObject);
}

} // namespace Orvex
