// Tools/ContentBuilder/Animation/AnimatorControllers.cpp
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ClipMuscleConstant.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/RecordAllocation.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"

#include <vector>

#include <string>

namespace Orvex {

namespace {

// Builds the animator controllers and the event-only clip that the content builder writes. Each
// Fill function lays out a controller's constant through ControllerRecords: states first, then
// transitions, then the layer and its state machine by way of PointLayer. MakeController creates
// the object, runs the fill and destroys the object if that fails. The public functions then
// append the clips, in the order that the clip numbers stored in the states count them. Records
// refer to each other by index as well as by pointer, so the order of states and of clips is part
// of the data.
constexpr uint32_t kConditionGreater = 3;
constexpr uint32_t kConditionExitTime = 5;
constexpr float kRunSpeed = 0.5f;
constexpr float kRunBlendDuration = 0.25f;
constexpr float kPoseBlendDuration = 0.5f;

// Makes the records in the controller's own allocator and names every hash it stores; any record
// it cannot make marks the whole controller failed.
class ControllerRecords {
public:
    explicit ControllerRecords(AnimatorController& controller)
        : m_Controller(controller), m_Allocator(controller.GetConstantAllocator()) {}

    bool Failed() const { return m_Failed; }

    // The records belong to the controller's allocator, so nothing here frees one, not even after
    // a failure. The result is null on failure.
    template <class T>
    T* New(uint32_t count = 1) {
        T* records = nullptr;
        if (!NewArray(records, count, m_Allocator))
            m_Failed = true;
        return records;
    }

    // Copies the element pointers into an array of the controller's own, so the vector may be a
    // temporary. The size is set only once that array exists; a failure leaves the target
    // untouched. The position in the vector becomes the index: {idle, run} makes Idle 0 and Run 1.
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

    // A name hashed twice keeps its first entry in the table, so calling this again for the same
    // name does no harm.
    uint32_t Hash(const char* name) {
        const uint32_t id = ComputeAnimationCRC32(name);
        m_Controller.GetTOS().emplace(id, EngineString(name));
        return id;
    }

    // A state of one motion set that plays nothing.
    StateConstant* MotionlessState(const char* name, const char* path) {
        auto* state = New<StateConstant>();
        auto* treeIndex = New<int32_t>();
        auto* leafInfo = New<LeafInfoConstant>();
        // A state may come back null or unfilled here. m_Failed is set by then, so callers check
        // Failed() before they build on the result.
        if (state == nullptr || treeIndex == nullptr || leafInfo == nullptr)
            return state;
        state->m_NameID = Hash(name);
        state->m_PathID = Hash(path);
        // One motion set, matching the single tree index and the single leaf info made above.
        state->m_MotionSetCount = 1;
        *treeIndex = -1;
        // The index -1 stands for no blend tree; ClipState replaces it with 0, the one tree it
        // adds.
        state->m_BlendTreeConstantIndexArray.Set(treeIndex);
        state->m_LeafInfoArray.Set(leafInfo);
        return state;
    }

    // A state of one motion set playing the controller's clip `clip`, a second long.
    StateConstant* ClipState(const char* name, const char* path, uint32_t clip) {
        StateConstant* state = MotionlessState(name, path);
        auto* leaf = New<BlendTreeNodeConstant>();
        auto* tree = New<BlendTreeConstant>();
        auto* ids = New<uint32_t>();
        if (state == nullptr || leaf == nullptr || tree == nullptr || ids == nullptr)
            return state;
        *ids = clip;
        // clip is a position in the controller's clip list and goes into the ids, the offset and
        // the leaf alike. Bend passes 1 and so plays the second clip appended by
        // MakeCharacterController.
        LeafInfoConstant& leafInfo = *state->m_LeafInfoArray;
        leafInfo.m_IDArray.size = 1;
        leafInfo.m_IDArray.data.Set(ids);
        leafInfo.m_IndexOffset = clip;
        leaf->m_ClipID = clip;
        leaf->m_Duration = 1.0f;
        Point(tree->m_NodeArray, {leaf});
        // A tree of a single leaf blends nothing, it just plays the clip.
        Point(state->m_BlendTreeConstantArray, {tree});
        *state->m_BlendTreeConstantIndexArray = 0;
        // Looping is the default here; FillOnceStateConstant clears it again for a state that
        // plays once.
        state->m_Loop = 1;
        return state;
    }

    // parameter is the hash of the parameter's name, as FloatParameter declares it.
    TransitionConstant* TransitionWhenAbove(uint32_t destination, uint32_t parameter, float threshold) {
        return Transition(destination, kConditionGreater, parameter, threshold, kRunBlendDuration);
    }
    // Once the state has played to its end.
    TransitionConstant* TransitionAtEnd(uint32_t destination) {
        TransitionConstant* transition = Transition(destination, kConditionExitTime, 0, 0.0f, kPoseBlendDuration);
        // The array is still empty when the condition or its pointer array could not be made, and
        // then there is no element 0 to write to.
        if (transition != nullptr && transition->m_ConditionConstantArray.size == 1)
            transition->m_ConditionConstantArray[0]->m_ExitTime = 1.0f;
        return transition;
    }

    // destination is an index into the state machine's state array, so it depends on the order in
    // which the states are passed to PointLayer.
    TransitionConstant* Transition(uint32_t destination, uint32_t mode, uint32_t parameter, float threshold,
                                   float duration) {
        auto* transition = New<TransitionConstant>();
        auto* condition = New<ConditionConstant>();
        if (transition == nullptr || condition == nullptr)
            return transition;
        condition->m_ConditionMode = mode;
        condition->m_EventID = parameter;
        condition->m_EventThreshold = threshold;
        Point(transition->m_ConditionConstantArray, {condition});
        transition->m_DestinationState = destination;
        transition->m_TransitionDuration = duration;
        return transition;
    }

    // One float parameter, default 0.
    void FloatParameter(ControllerConstant& constant, uint32_t id) {
        auto* values = New<ValueArrayConstant>();
        auto* entry = New<ValueConstant>();
        auto* defaults = New<ValueArray>();
        auto* floats = New<float>();
        if (values == nullptr || entry == nullptr || defaults == nullptr || floats == nullptr)
            return;
        *entry = {id, 0, kFloatValueKind, 0};
        values->m_ValueArray.size = 1;
        values->m_ValueArray.data.Set(entry);
        defaults->m_FloatValues.size = 1;
        defaults->m_FloatValues.data.Set(floats);
        // Both parts are linked only when all four records exist, so the constant never declares
        // the parameter without its default.
        constant.m_Values.Set(values);
        constant.m_DefaultValues.Set(defaults);
    }

private:
    AnimatorController& m_Controller;
    kinvar::memory::ChainedAllocator& m_Allocator;
    // Set by New and never cleared, so one check after a run of calls covers them all.
    bool m_Failed = false;
};

// One layer "Base Layer" playing the two states, each the only state machine's.
void PointLayer(ControllerRecords& records, ControllerConstant& constant, StateMachineConstant& machine,
                const std::vector<StateConstant*>& states) {
    // machine and the states must not be null, which is why the Fill functions check Failed()
    // before they call this.
    auto* layer = records.New<LayerConstant>();
    if (layer == nullptr)
        return;
    records.Point(machine.m_StateConstantArray, states);
    machine.m_MotionSetCount = 1;
    // Index 0 is the one state machine pointed to at the end of this function.
    layer->m_StateMachineIndex = 0;
    layer->m_Binding = records.Hash("Base Layer");
    layer->m_DefaultWeight = 1.0f;
    records.Point(constant.m_LayerArray, {layer});
    records.Point(constant.m_StateMachineArray, {&machine});
}

bool FillConstant(AnimatorController& controller) {
    ControllerConstant* constant = controller.EditControllerConstant();
    if (constant == nullptr)
        return false;
    ControllerRecords records(controller);
    // The same id goes into the transition's condition and the parameter's declaration; the two
    // must agree for the condition to read "Speed".
    const uint32_t speed = records.Hash("Speed");
    StateConstant* idle = records.MotionlessState("Idle", "Base Layer.Idle");
    StateConstant* run = records.MotionlessState("Run", "Base Layer.Run");
    auto* machine = records.New<StateMachineConstant>();
    if (records.Failed())
        return false;
    // 1 is Run, second in the list given to PointLayer. Run gets no transition of its own, so
    // there is no way back to Idle.
    records.Point(idle->m_TransitionConstantArray, {records.TransitionWhenAbove(1, speed, kRunSpeed)});
    PointLayer(records, *constant, *machine, {idle, run});
    records.FloatParameter(*constant, speed);
    // Asked a second time because the transition, the pointer arrays, the layer and the parameter
    // were all made after the first check.
    return !records.Failed();
}

bool FillCharacterConstant(AnimatorController& controller) {
    ControllerConstant* constant = controller.EditControllerConstant();
    if (constant == nullptr)
        return false;
    ControllerRecords records(controller);
    // Clip numbers 0 and 1 follow the order in which MakeCharacterController appends the idle and
    // the bend clip.
    StateConstant* idle = records.ClipState("Idle", "Base Layer.Idle", 0);
    StateConstant* bend = records.ClipState("Bend", "Base Layer.Bend", 1);
    auto* machine = records.New<StateMachineConstant>();
    if (records.Failed())
        return false;
    // Idle goes to 1, Bend to 0, so the two alternate without end. Only exit times drive them,
    // hence no parameter is declared.
    records.Point(idle->m_TransitionConstantArray, {records.TransitionAtEnd(1)});
    records.Point(bend->m_TransitionConstantArray, {records.TransitionAtEnd(0)});
    PointLayer(records, *constant, *machine, {idle, bend});
    return !records.Failed();
}

bool FillOnceStateConstant(AnimatorController& controller, const char* state, const char* path) {
    ControllerConstant* constant = controller.EditControllerConstant();
    if (constant == nullptr)
        return false;
    ControllerRecords records(controller);
    StateConstant* once = records.ClipState(state, path, 0);
    auto* machine = records.New<StateMachineConstant>();
    if (records.Failed())
        return false;
    // ClipState has just set this to 1, so it must be cleared after that call.
    once->m_Loop = 0;
    PointLayer(records, *constant, *machine, {once});
    return !records.Failed();
}

bool FillOnceConstant(AnimatorController& controller) {
    return FillOnceStateConstant(controller, "Play", "Base Layer.Play");
}

// A new controller of the name filled by fill; null, with a line, when it cannot be made.
template <class Fill>
AnimatorController* MakeController(const char* name, Fill fill) {
    auto* controller = static_cast<AnimatorController*>(
        Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (controller == nullptr) {
        PrintfConsole("The animator controller class is not registered\n");
        return nullptr;
    }
    controller->SetName(name);
    // A controller whose fill fails is destroyed whole, so callers get either a complete one or
    // null.
    if (!fill(*controller)) {
        PrintfConsole("The animator controller %s cannot be made\n", name);
        DestroySingleObject(controller);
        return nullptr;
    }
    return controller;
}

} // namespace

AnimatorController* MakeDemoController() {
    return MakeController("DemoController", &FillConstant);
}

AnimatorController* MakeCharacterController(AnimationClip& idle, AnimationClip& bend) {
    AnimatorController* controller = MakeController("CharacterController", &FillCharacterConstant);
    if (controller == nullptr)
        return nullptr;
    // The order matters: idle must land at 0 and bend at 1, the numbers stored in their states.
    for (const AnimationClip* clip : {&idle, &bend})
        controller->GetClips().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    return controller;
}

AnimatorController* MakeOnceController(const char* name, AnimationClip& clip) {
    AnimatorController* controller = MakeController(name, &FillOnceConstant);
    if (controller != nullptr)
        controller->GetClips().push_back(PPtr<AnimationClip>(clip.GetInstanceID()));
    return controller;
}

AnimatorController* MakeOnceController(const char* name, AnimationClip& clip, const char* state) {
    // The state "Clip_first" gets the path "Base Layer.Clip_first". The lambda refers to this
    // string, which outlives it because MakeController runs the fill before returning.
    const std::string path = std::string("Base Layer.") + state;
    AnimatorController* controller = MakeController(
        name, [&](AnimatorController& made) { return FillOnceStateConstant(made, state, path.c_str()); });
    if (controller != nullptr)
        controller->GetClips().push_back(PPtr<AnimationClip>(clip.GetInstanceID()));
    return controller;
}

AnimationClip* MakeTimelineClip(const char* name, float seconds, const std::vector<AnimationEvent>& events) {
    auto* clip = static_cast<AnimationClip*>(
        Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->SetName(name);
    clip->m_AnimationType = AnimationClip::kGeneric;
    // Asks for room for the muscle record and the Clip made next from the clip's allocator, with
    // 256 bytes over.
    ClipMuscleConstant* muscle = clip->EditMuscleClip(sizeof(ClipMuscleConstant) + sizeof(Clip) + 256);
    // Without the muscle record no Clip is made either, so the one null check below covers both.
    Clip* values = muscle != nullptr ? NewRecord<Clip>(clip->GetClipAllocator()) : nullptr;
    if (values == nullptr) {
        PrintfConsole("The clip %s cannot be made\n", name);
        DestroySingleObject(clip);
        return nullptr;
    }
    // The Clip is linked as made, with no curves added; the length comes from m_StopTime alone.
    muscle->m_Clip.Set(values);
    muscle->m_StopTime = seconds;
    muscle->m_LoopTime = false;
    clip->m_Events = events;
    return clip;
}

} // namespace Orvex
