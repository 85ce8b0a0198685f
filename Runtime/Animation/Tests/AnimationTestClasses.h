// Runtime/Animation/Tests/AnimationTestClasses.h
#pragma once
// The class registry and message table of the animation tests, with a component that stands in
// for a script component (class ID 114) and a record of the "OnDidModifyMotion" messages that
// transforms hear.
#include "Runtime/Animation/AnimationEventInvoker.h"
#include "Runtime/Animation/IScriptFieldAccess.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/ObjectModel/Component.h"

#include <cstdint>
#include <string>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace Orvex {

class AnimationState;
class GameObject;

class TestScript : public Component {
public:
    static constexpr int32_t kClassID = Object::kScriptBehaviourClassID;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    // With an instance, its fields "speed" (a float at 0) and "lit" (a bool at 4).
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // The messages its script answers, as MessageInterest bits.
    uint32_t GetMessageInterest() override { return messageInterest; }

    uint32_t messageInterest = 0;
    // Hearing "OnAnimatorMoveBuiltin", it moves the body itself.
    bool appliesRootMotion = false;

    // What a managed instance stands for: its storage, its class and the script it runs.
    std::vector<uint8_t>* instance = nullptr;
    int32_t managedClass = 0;
    int32_t scriptID = 0;
};

// The script host's part, over TestScript's stand-in instances: scripts are found by their
// scriptID, and every script class has the reference fields "target" (a transform at 8), "other"
// (a script at 12) and "skin" (a material at 12).
class TestScriptFieldAccess : public IScriptFieldAccess {
public:
    Object* FindScriptComponent(GameObject& gameObject, int32_t scriptInstanceID) override;
    const void* GetInstanceClass(Object& script) override;
    uint8_t* GetInstanceData(Object& script, size_t& size) override;
    void CollectReferenceFields(Object& script, std::vector<ReferenceField>& fields) override;
    int32_t ReadObjectReference(Object& script, int32_t offset) override;
    bool WriteObjectReference(Object& script, int32_t offset, Object* object) override;
    int classes[2] = {};
};

// A component with animatable fields of every kind the type tree tells apart.
class TestAnimatedFields : public Component {
public:
    static constexpr int32_t kClassID = 99;
    using Component::Component;
    int32_t GetClassID() const override { return kClassID; }
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    // Records the load steps that writers of its fields ask for.
    void OnLoaded(int32_t awakeMode) override {
        Component::OnLoaded(awakeMode);
        loadModes.push_back(awakeMode);
    }

    struct Inner {
        float weight = 0.0f;
    };
    float speed = 0.0f;
    bool flag = false;
    uint8_t lit = 0;
    uint8_t count = 0;
    float hidden = 0.0f;
    Inner inner;
    std::vector<int32_t> loadModes;
};

// A controller whose constant and clip list a test sets.
class TestAnimatorController : public RuntimeAnimatorController {
public:
    static constexpr int32_t kClassID = 100;
    using RuntimeAnimatorController::RuntimeAnimatorController;
    int32_t GetClassID() const override { return kClassID; }
    const ControllerConstant* GetControllerConstant() const override { return constant; }
    const ControllerBindingSet* GetClipSet() override { return clipSet; }
    void GetAnimationClips(DynamicArray<PPtr<AnimationClip>>& out) const override;
    std::string StringFromID(uint32_t id) const override;
    void GetClipsToLink(DynamicArray<PPtr<AnimationClip>>& out) const override { GetAnimationClips(out); }

    const ControllerConstant* constant = nullptr;
    const ControllerBindingSet* clipSet = nullptr;
    std::vector<PPtr<AnimationClip>> clips;
};

// Records each event call as the script host would receive it; the handler plays a script.
class RecordingEventInvoker : public AnimationEventInvoker {
public:
    struct Call {
        Component* script;
        std::string functionName;
        std::string data;
        int32_t intParameter;
        AnimationState* stateSender;
    };
    void Invoke(Component& script, const AnimationEvent& call, AnimationEvent& record) override;

    std::vector<Call> calls;
    std::function<void(Component&, AnimationEvent&)> handler;
};

// Once per test program.
void EnsureAnimationTestClasses();

// Each animator that hears "OnDidModifyAvatar", in order; the hook runs after each.
std::vector<Object*>& AvatarChangeLog();
void SetAvatarChangeHook(std::function<void(Object*)> hook);
// Each animator that hears "OnDidModifyAnimatorController", in order.
std::vector<Object*>& ControllerChangeLog();

// The animator messages test scripts heard, in order: the name and the int argument (0 for none).
struct HeardMessage {
    std::string name;
    int32_t argument;
    bool operator==(const HeardMessage&) const = default;
    friend void PrintTo(const HeardMessage& heard, std::ostream* out) { *out << heard.name << "(" << heard.argument << ")"; }
};
std::vector<HeardMessage>& AnimatorMessageLog();

// Each transform that hears "OnDidModifyMotion", in order; the hook runs after each.
std::vector<Object*>& MotionChangeLog();
void SetMotionChangeHook(std::function<void(Object*)> hook);

struct ObjectDeleter {
    void operator()(Object* object) const;
};
using ObjectHandle = std::unique_ptr<Object, ObjectDeleter>;

ObjectHandle NewObject(int32_t classID);
// An active game object with a transform; destroyed with its components.
GameObject* NewActiveGameObject(const char* name);
void DestroyGameObject(GameObject* gameObject);

} // namespace Orvex
