// Runtime/ObjectModel/Tests/SceneTestClasses.h
#pragma once
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/Transform.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;

// What the recording components were told, in order ("name:event:argument").
std::vector<std::string>& SceneEventLog();

// A component that records its notifications and the messages it handles. Its handlers are
// registered for "OnLayersChanged", "OnDidAddComponent" and "OnTransformChanged".
class RecordingComponent : public Component {
public:
    static constexpr int32_t kClassID = 31;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    uint32_t GetMessageInterest() override { return m_Interest; }
    void MessageInterestChanged(uint32_t mask) override;
    void Deactivate(int32_t deactivateMode) override;

    void Record(const std::string& event, int64_t argument) const;

    uint32_t m_Interest = 0;
    std::string m_Label = "?";
};

// Inherits every handler of its base.
class InheritingComponent : public RecordingComponent {
public:
    static constexpr int32_t kClassID = 32;

    using RecordingComponent::RecordingComponent;
    int32_t GetClassID() const override { return kClassID; }
};

// Registers a handler of its own for "OnLayersChanged".
class OverridingComponent : public RecordingComponent {
public:
    static constexpr int32_t kClassID = 34;

    using RecordingComponent::RecordingComponent;
    int32_t GetClassID() const override { return kClassID; }
};

// Has only a catch-all handler, which answers the messages that reach scripts.
class CatchAllComponent : public RecordingComponent {
public:
    static constexpr int32_t kClassID = 35;

    using RecordingComponent::RecordingComponent;
    int32_t GetClassID() const override { return kClassID; }
    bool m_Handles = true;
};

// A component class with no handler at all.
class SilentComponent : public Component {
public:
    static constexpr int32_t kClassID = 36;

    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
};

// The rectangle transform's kind for the merge rules; made without the registry's factory.
class TestRectTransform : public Transform {
public:
    static constexpr int32_t kClassID = 224;

    using Transform::Transform;
    int32_t GetClassID() const override { return kClassID; }
};

// Registers the engine classes and these (once), runs GameObject's class start-up and builds the
// engine's message handler table with the test handlers.
void EnsureSceneTestClasses();

// Made with a run-time instance ID through the registry, or with ProduceObject for TestRectTransform.
template <class T>
T* NewTestObject();
GameObject* NewGameObject(const char* name);
// Runs the object's read or write pass over bytes in memory; reading answers false when the
// reader failed (a read left the bytes or a count did not fit).
bool ReadRecord(Object& object, const std::vector<uint8_t>& bytes, uint32_t flags);
std::vector<uint8_t> WriteRecord(Object& object, uint32_t flags);
// Little-endian 32-bit words as stored bytes.
std::vector<uint8_t> StoredWords(std::initializer_list<int32_t> words);

// Destroys the game object's listed components, then the game object.
void DestroyGameObjectAndComponents(GameObject* gameObject);

} // namespace Orvex
