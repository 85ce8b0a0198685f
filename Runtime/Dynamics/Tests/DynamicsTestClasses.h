// Runtime/Dynamics/Tests/DynamicsTestClasses.h
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Transform;

// The core classes and the physics components, registered once per test program with their
// message handlers.
void RegisterDynamicsTestClasses();

// A message a recorder heard: its game object, the message, and the other party's game object
// (for collisions, the side the record spoke for; for joint breaks "1" when the force was positive).
struct HeardMessage {
    std::string receiver;
    std::string message;
    std::string other;
    bool operator==(const HeardMessage&) const = default;
};
std::vector<HeardMessage>& HeardMessages();
// What the recorder does to its game object when it hears "OnControllerColliderHit"; empty does
// nothing.
std::function<void(GameObject&)>& ControllerHitReaction();

// An active game object with a transform at the given height; destroyed with its components.
class DynamicsTestObject {
public:
    DynamicsTestObject(const char* name, float height);
    ~DynamicsTestObject();
    DynamicsTestObject(const DynamicsTestObject&) = delete;
    DynamicsTestObject& operator=(const DynamicsTestObject&) = delete;

    GameObject& Get() const { return *m_GameObject; }
    Transform& GetTransform() const;
    template <class T>
    T& Add() {
        return static_cast<T&>(AddComponent(T::kClassID));
    }
    void Activate();
    // A component that records the trigger and collision messages its game object receives.
    void AddRecorder();

private:
    class Component& AddComponent(int classID);

    GameObject* m_GameObject;
};

} // namespace Orvex
