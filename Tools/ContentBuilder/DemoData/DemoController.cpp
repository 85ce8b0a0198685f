// Tools/ContentBuilder/DemoData/DemoController.cpp
#include "Tools/ContentBuilder/DemoData/DemoController.h"

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <vector>

namespace Orvex {

namespace {

// Builds a small animator controller in memory, record by record, and hands it back ready to be
// stored. MakeDemoController produces and names the object, then FillConstant lays out its
// constant: parameter, states, transition, state machine and layer. All records come through one
// ControllerRecords, which remembers a failed allocation, so the steps need not each report one.
// States, parameters and layers are known by hashes of their names, while transitions and layers
// find their targets by array index, so the order of the arrays matters.
constexpr uint32_t kConditionGreater = 3;
constexpr float kRunSpeed = 0.5f;
constexpr float kRunBlendDuration = 0.25f;

// Makes the records in the controller's own allocator and names every hash it stores; any record
// it cannot make marks the whole controller failed.
class ControllerRecords {
public:
    // Keeps references to the controller and its allocator, so it must not outlive the controller.
    explicit ControllerRecords(AnimatorController& controller)
        : m_Controller(controller), m_Allocator(controller.GetConstantAllocator()) {}

    // Stays true after the first failed allocation; nothing resets it, so one check covers all the
    // calls before it.
    bool Failed() const { return m_Failed; }

    // Null on failure, so callers test the pointer before they write through it.
    template <class T>
    T* New(uint32_t count = 1) {
        T* records = nullptr;
        if (!NewArray(records, count, m_Allocator))
            m_Failed = true;
        return records;
    }

    // Size and data are set only once the pointer table exists, so a failed allocation leaves the
    // array as it was.
    template <class T>
    void Point(OffsetPtrArray<T>& array, const std::vector<T*>& elements) {
        auto* pointers = New<OffsetPtr<T>>(static_cast<uint32_t>(elements.size()));
        if (pointers == nullptr)
            return;
        for (size_t i = 0; i < elements.size(); ++i)
            pointers[i].Set(elements[i]);
        array.size = static_cast<uint32_t>(elements.size());
        array.data.Set(pointers);
    }

    uint32_t Hash(const char* name) {
        const uint32_t id = ComputeAnimationCRC32(name);
        m_Controller.GetTOS().emplace(id, EngineString(name));
        return id;
    }

    // A state of one motion set that plays nothing.
    StateConstant* MotionlessState(const char* name, const char* path) {
        // All three records are asked for before any is filled. On failure the state returned may
        // be null or still blank, so the caller has to look at Failed() before using it.
        auto* state = New<StateConstant>();
        auto* treeIndex = New<int32_t>();
        auto* leafInfo = New<LeafInfoConstant>();
        if (state == nullptr || treeIndex == nullptr || leafInfo == nullptr)
            return state;
        state->m_NameID = Hash(name);
        state->m_PathID = Hash(path);
        // One motion set, hence the single tree index and single leaf record attached below.
        state->m_MotionSetCount = 1;
        *treeIndex = -1;
        state->m_BlendTreeConstantIndexArray.Set(treeIndex);
        state->m_LeafInfoArray.Set(leafInfo);
        return state;
    }

    // The destination is an index into the state machine's state array, not a name hash; the
    // parameter is the hash that FloatParameter is given.
    TransitionConstant* TransitionWhenAbove(uint32_t destination, uint32_t parameter, float threshold) {
        auto* transition = New<TransitionConstant>();
        auto* condition = New<ConditionConstant>();
        if (transition == nullptr || condition == nullptr)
            return transition;
        condition->m_ConditionMode = kConditionGreater;
        condition->m_EventID = parameter;
        condition->m_EventThreshold = threshold;
        Point(transition->m_ConditionConstantArray, {condition});
        transition->m_DestinationState = destination;
        transition->m_TransitionDuration = kRunBlendDuration;
        return transition;
    }

    // One float parameter, default 0.
    void FloatParameter(ControllerConstant& constant, uint32_t id) {
        auto* values = New<ValueArrayConstant>();
        auto* entry = New<ValueConstant>();
        auto* defaults = New<ValueArray>();
        auto* floats = New<float>();
        // Leaves before the constant is touched, so it never points at a half-made parameter.
        if (values == nullptr || entry == nullptr || defaults == nullptr || floats == nullptr)
            return;
        *entry = {id, 0, kFloatValueKind, 0};
        values->m_ValueArray.size = 1;
        values->m_ValueArray.data.Set(entry);
        defaults->m_FloatValues.size = 1;
        defaults->m_FloatValues.data.Set(floats);
        constant.m_Values.Set(values);
        constant.m_DefaultValues.Set(defaults);
    }

private:
    AnimatorController& m_Controller;
    kinvar::memory::ChainedAllocator& m_Allocator;
    bool m_Failed = false;
};

bool FillConstant(AnimatorController& controller) {
    ControllerConstant* constant = controller.EditControllerConstant();
    if (constant == nullptr)
        return false;
    ControllerRecords records(controller);
    // Hashed once and used twice: the transition's condition and the parameter's entry must carry
    // the same id to meet.
    const uint32_t speed = records.Hash("Speed");
    StateConstant* idle = records.MotionlessState("Idle", "Base Layer.Idle");
    StateConstant* run = records.MotionlessState("Run", "Base Layer.Run");
    auto* machine = records.New<StateMachineConstant>();
    auto* layer = records.New<LayerConstant>();
    // Needed before the lines below, which write through idle, machine and layer.
    if (records.Failed())
        return false;
    // Destination 1 is Run, because the state array below is {idle, run}; swapping the two there
    // would make Idle lead to itself.
    records.Point(idle->m_TransitionConstantArray, {records.TransitionWhenAbove(1, speed, kRunSpeed)});
    records.Point(machine->m_StateConstantArray, {idle, run});
    machine->m_MotionSetCount = 1;
    // Index 0 is the one machine put into the constant's state machine array below.
    layer->m_StateMachineIndex = 0;
    layer->m_Binding = records.Hash("Base Layer");
    layer->m_DefaultWeight = 1.0f;
    records.Point(constant->m_LayerArray, {layer});
    records.Point(constant->m_StateMachineArray, {machine});
    records.FloatParameter(*constant, speed);
    // Catches failures in the transition, the pointer tables and the parameter, which were not
    // checked one by one.
    return !records.Failed();
}

} // namespace

AnimatorController* MakeDemoController() {
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (controller == nullptr) {
        PrintfConsole("The animator controller class is not registered\n");
        return nullptr;
    }
    controller->SetName("DemoController");
    if (!FillConstant(*controller)) {
        PrintfConsole("The demo's animator controller cannot be made\n");
        // The partly filled controller is destroyed here, since the caller gets only null. On
        // success the caller takes it over, as AddBundledAssets does by adding it to its content.
        DestroySingleObject(controller);
        return nullptr;
    }
    return controller;
}

} // namespace Orvex
