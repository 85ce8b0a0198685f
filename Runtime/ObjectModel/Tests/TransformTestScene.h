// Runtime/ObjectModel/Tests/TransformTestScene.h
// Game objects with transforms for the transform tests, and a component that records the
// transform messages its game object receives; everything made is destroyed with the scene.
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class GameObject;
class Transform;

struct RecordedTransformMessage {
    std::string gameObject;
    std::string message;
    int32_t value;

    bool operator==(const RecordedTransformMessage&) const = default;
};

class TransformTestScene {
public:
    TransformTestScene();
    ~TransformTestScene();
    TransformTestScene(const TransformTestScene&) = delete;
    TransformTestScene& operator=(const TransformTestScene&) = delete;

    // A game object of that name with a reset transform; a recorder too when asked for, so that
    // "OnTransformChanged" is wanted. Left inactive unless activated.
    Transform& Make(const char* name, Transform* parent = nullptr, bool recorder = false);
    // A chain of count transforms below parent (or a new root), each with the given local values.
    std::vector<Transform*> MakeChain(int count, const Vector3f& position, const Quaternionf& rotation,
                                      const Vector3f& scale);
    void Activate(Transform& transform);

    std::vector<RecordedTransformMessage>& Messages();

private:
    std::vector<GameObject*> m_GameObjects;
};

} // namespace Orvex
