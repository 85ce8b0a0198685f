// Assets/kit/Tests/TwoStateController.cpp
#include "Assets/kit/Tests/TwoStateController.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game::KitTests {
namespace {

using namespace Orvex;

// Builds an animator controller in memory, record by record, and hands out animators bound to it.
// The constructor produces the controller, fills its constant with two states, their transitions,
// one layer and two parameters, appends the clips, and calls OnLoaded last; animators are bound to
// the finished controller through NewAnimator or Bind. The records come from the controller's own
// allocator and refer to each other by offset pointer or by array index, so the order of an
// array's elements matters. The destructor destroys the game objects made by NewAnimator before
// the controller they play.
constexpr uint32_t kConditionIf = 1;
constexpr uint32_t kConditionIfNot = 2;

// Records in the controller's own allocator, where its offset pointers reach.
class Records {
public:
    explicit Records(AnimatorController& controller) : m_Allocator(controller.GetConstantAllocator()) {}

    template <class T>
    T* New(uint32_t count = 1) {
        T* records = nullptr;
        EXPECT_TRUE(Orvex::NewArray(records, count, m_Allocator));
        return records;
    }
    // Allocates a table of offset pointers beside the elements and points the array at it. The
    // vector's order becomes the index by which other records name an element: {idle, wave} makes
    // Idle state 0 and the second state 1.
    template <class T>
    void Point(OffsetPtrArray<T>& array, const std::vector<T*>& elements) {
        auto* pointers = New<OffsetPtr<T>>(static_cast<uint32_t>(elements.size()));
        for (size_t i = 0; i < elements.size(); ++i)
            pointers[i].Set(elements[i]);
        array.size = static_cast<uint32_t>(elements.size());
        array.data.Set(pointers);
    }
    // Copies the values into the allocator, so the caller's list may be a temporary.
    template <class T>
    void Fill(OffsetArray<T>& array, const std::vector<T>& values) {
        T* data = New<T>(static_cast<uint32_t>(values.size()));
        std::copy(values.begin(), values.end(), data);
        array.size = static_cast<uint32_t>(values.size());
        array.data.Set(data);
    }

    // Makes a motionless state: its one motion set has tree index -1 until PlayClip sets it to 0.
    // The record holds name, path and tag as hashes, not as strings.
    StateConstant* State(const char* name, const char* path, const char* tag) {
        auto* state = New<StateConstant>();
        auto* treeIndex = New<int32_t>();
        *treeIndex = -1;
        state->m_NameID = Animator::StringToHash(name);
        state->m_PathID = Animator::StringToHash(path);
        state->m_TagID = Animator::StringToHash(tag);
        state->m_MotionSetCount = 1;
        state->m_Loop = 1;
        state->m_BlendTreeConstantIndexArray.Set(treeIndex);
        state->m_LeafInfoArray.Set(New<LeafInfoConstant>());
        return state;
    }
    // The state plays the controller's clip of the index through a one-leaf tree.
    void PlayClip(StateConstant& state, uint32_t clip) {
        // The clip index has to agree in three places. For clip 1 the leaf's m_ClipID, the only
        // entry of m_IDArray and m_IndexOffset are all 1, while the tree index goes from -1 to 0,
        // the state's only tree.
        auto* leaf = New<BlendTreeNodeConstant>();
        auto* tree = New<BlendTreeConstant>();
        leaf->m_ClipID = clip;
        leaf->m_Duration = 1.0f;
        Point(tree->m_NodeArray, {leaf});
        Point(state.m_BlendTreeConstantArray, {tree});
        *state.m_BlendTreeConstantIndexArray = 0;
        Fill(state.m_LeafInfoArray->m_IDArray, {clip});
        state.m_LeafInfoArray->m_IndexOffset = clip;
    }

private:
    kinvar::memory::ChainedAllocator& m_Allocator;
};

// A transition to the state on one condition on the parameter.
TransitionConstant* To(Records& records, uint32_t state, uint32_t mode, const char* parameter) {
    auto* transition = records.New<TransitionConstant>();
    auto* condition = records.New<ConditionConstant>();
    condition->m_ConditionMode = mode;
    // The parameter is named by its hash, which must equal the one given to the value array in
    // Fill.
    condition->m_EventID = Animator::StringToHash(parameter);
    records.Point(transition->m_ConditionConstantArray, {condition});
    // An index into the machine's state array, not a hash.
    transition->m_DestinationState = state;
    return transition;
}

// Without a play flag only Idle has a transition, so nothing leads back from the second state.
// With the flag "Run", Idle has two ways out, "Jump" or "Run" true, and the second state returns
// to index 0 when "Run" is false.
void Fill(AnimatorController& controller, const char* second, bool withClips, const char* playFlag) {
    ControllerConstant& constant = *controller.EditControllerConstant();
    Records records(controller);
    StateConstant* idle = records.State("Idle", "Base Layer.Idle", "Rest");
    StateConstant* wave = records.State(second, (std::string("Base Layer.") + second).c_str(), "");
    if (withClips) {
        // Idle takes clip 0 and the second state clip 1, so the constructor's clips must come in
        // that order.
        records.PlayClip(*idle, 0);
        records.PlayClip(*wave, 1);
    }
    TransitionConstant* jump = To(records, 1, kConditionIf, "Jump");
    if (playFlag != nullptr) {
        records.Point(idle->m_TransitionConstantArray, {jump, To(records, 1, kConditionIf, playFlag)});
        records.Point(wave->m_TransitionConstantArray, {To(records, 0, kConditionIfNot, playFlag)});
    } else {
        records.Point(idle->m_TransitionConstantArray, {jump});
    }
    auto* machine = records.New<StateMachineConstant>();
    // Matches the single motion set that State gives both states.
    machine->m_MotionSetCount = 1;
    records.Point(machine->m_StateConstantArray, {idle, wave});
    auto* layer = records.New<LayerConstant>();
    // Index of the only machine in m_StateMachineArray, set below.
    layer->m_StateMachineIndex = 0;
    layer->m_Binding = Animator::StringToHash("Base Layer");
    layer->m_DefaultWeight = 1.0f;
    records.Point(constant.m_LayerArray, {layer});
    records.Point(constant.m_StateMachineArray, {machine});
    auto* values = records.New<ValueArrayConstant>();
    records.Fill(values->m_ValueArray, {{Animator::StringToHash("Jump"), 0, kTriggerValueKind, 0},
                                        {Animator::StringToHash(playFlag != nullptr ? playFlag : "Run"), 0, kBoolValueKind, 1}});
    constant.m_Values.Set(values);
    auto* defaults = records.New<ValueArray>();
    // One false default for each of the two parameters; the trigger's sits among the bools too.
    records.Fill(defaults->m_BoolValues, {uint8_t(0), uint8_t(0)});
    constant.m_DefaultValues.Set(defaults);
}

} // namespace

TwoStateController::TwoStateController(const char* second, const std::vector<AnimationClip*>& clips,
                                       const char* playFlag)
    : m_Controller(static_cast<AnimatorController*>(
          Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault))) {
    // Any clip at all gives both states a tree, so callers pass two clips or none.
    Fill(*m_Controller, second, !clips.empty(), playFlag);
    for (const AnimationClip* clip : clips)
        m_Controller->GetClips().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    // Comes last, once the records and the clip list are in place.
    m_Controller->OnLoaded(0);
}

TwoStateController::~TwoStateController() {
    // Objects are held by instance ID, so one that a test has already destroyed no longer resolves
    // and is skipped.
    for (int32_t id : m_Objects)
        if (GameObject* object = PPtr<GameObject>::Resolve(id))
            DestroyObjectHighLevel(object, true);
    DestroySingleObject(m_Controller);
}

OrvexEngine::Animator TwoStateController::NewAnimator(const char* objectName) {
    OrvexEngine::GameObject object(objectName);
    const OrvexEngine::Animator animator = object.AddComponent<OrvexEngine::Animator>();
    Bind(animator);
    m_Objects.push_back(object.GetInstanceID());
    return animator;
}

// The animator must still exist, as the resolved pointer is used directly. Bind does not record
// its object: one made elsewhere is left for its maker to destroy.
void TwoStateController::Bind(const OrvexEngine::Animator& animator) const {
    Animator& native = *PPtr<Animator>::Resolve(animator.GetInstanceID());
    native.SetController(PPtr<RuntimeAnimatorController>(m_Controller->GetInstanceID()));
    native.Rebind();
}

} // namespace Game::KitTests
