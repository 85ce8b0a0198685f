// Runtime/Physics2D/Tests/Physics2DTestScene.h
#pragma once
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class BoxCollider2D;
class Component;
class GameObject;
class Rigidbody2D;
class Transform;

// A message a recorder heard: its game object, the message, and the other collider's game object.
// For collisions also the normal the receiver was given.
struct Heard2D {
    std::string receiver;
    std::string message;
    std::string other;
    float normalY = 0.0f;
};

// The 2D module up with settings and a time manager of 0.02 s fixed steps in the context; the
// test's game objects are destroyed before the module goes down.
class Physics2DTestScene : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GameObject& Make(const char* name, float x, float y);
    template <class T>
    T& Add(GameObject& gameObject) {
        return static_cast<T&>(AddComponent(gameObject, T::kClassID));
    }
    // Activates the game object and loads its components as a scene load does.
    void Load(GameObject& gameObject);
    // A component that records the 2D messages its game object receives.
    void AddRecorder(GameObject& gameObject);
    // A static floor box 10 x 1 centred at the origin.
    BoxCollider2D& Floor();
    // A unit box with a body.
    Rigidbody2D& FallingBox(const char* name, float y);
    void Step(int count);

public:
    static std::vector<Heard2D>& Heard();
    // What a recorder does after hearing a message; empty does nothing.
    static std::function<void(const Heard2D&)>& Reaction();

protected:

    std::unique_ptr<Physics2DSettings> m_Settings;
    std::unique_ptr<TimeManager> m_Time;
    std::vector<GameObject*> m_Objects;

private:
    Component& AddComponent(GameObject& gameObject, int32_t classID);
};

} // namespace Orvex
