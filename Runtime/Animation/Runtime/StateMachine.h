// Runtime/Animation/Runtime/StateMachine.h
#pragma once
// A layer's state machine over one animator's records: each frame advances the current state's
// normalized time, lists the motions its blend trees weigh per motion set, serves goto-state
// requests, fires, interrupts and advances transitions and lists the next state's motions. The
// memory persists between frames; output and workspace are rewritten. Every record is sized once
// at binding; evaluation allocates nothing and takes the validated constant as it stands.
#include "Runtime/Animation/Runtime/AvatarMemory.h"
#include "Runtime/Animation/Runtime/BlendTree.h"

#include <cstdint>

namespace Orvex {

// One motion set's motions; every array holds the capacity given at creation, flags in 4 bytes.
struct MotionList {
    uint32_t m_Length = 0;
    // Position of the motion in the controller's clip set.
    int32_t* m_MotionIndex = nullptr;
    float* m_Weight = nullptr;
    uint32_t* m_Reverse = nullptr;
    uint32_t* m_Mirror = nullptr;
    float* m_CycleOffset = nullptr;
};

// The current or the next state of one evaluation.
struct StateMachineStateOutput {
    MotionList* m_Lists = nullptr;
    float m_Time = 0.0f;
    float m_PreviousTime = 0.0f;
    bool m_IKOnFeet = false;
};

struct StateMachineOutput {
    // Weight of the next state against the current one.
    float m_BlendFactor = 0.0f;
    StateMachineStateOutput m_Current;
    StateMachineStateOutput m_Next;
    uint32_t m_MotionSetCount = 0;
};

// Per motion set, the blend-tree records of its evaluation.
struct BlendTreeSet {
    BlendTreeInput** m_Inputs = nullptr;
    BlendTreeOutput** m_Outputs = nullptr;
    BlendTreeWorkspace** m_Workspaces = nullptr;
    uint32_t m_Count = 0;
};

struct StateMachineWorkspace {
    BlendTreeSet* m_BlendTreeSet = nullptr;
    // Set by the controller step: the parameters, and one flag a bool value for the triggers a
    // completed transition used, which it resets after every machine has run.
    const ValueArrayConstant* m_Values = nullptr;
    uint8_t* m_TriggerReset = nullptr;
};

// A request to move to a state (by name or path ID; 0 = the state being evaluated).
struct GotoStateInfo {
    uint32_t m_StateID = 0;
    float m_NormalizedTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    // Seconds; written by a transition taken in the same evaluation.
    float m_TimeOffset = 0.0f;
};

struct StateMachineInput {
    float m_DeltaTime = 0.0f;
    const ValueArray* m_Values = nullptr;
    // How much each motion set's duration counts towards its state's.
    const float* m_MotionSetTimingWeights = nullptr;
    GotoStateInfo* m_GotoState = nullptr;
};

// Transition IDs: an index of the state's transitions, 20000 + an index of the any-state ones, or
// a transition started by a goto request.
constexpr uint32_t kAnyStateTransitionId = 20000;
constexpr uint32_t kGotoTransitionId = 30000;

struct TransitionInput {
    const ValueArray* m_Values = nullptr;
    float m_CurrentTime = 0.0f;
    float m_PreviousTime = 0.0f;
};

struct TransitionResult {
    bool m_Fire = false;
    // How far past the exit time that held the state's normalized time has gone.
    float m_Overshoot = 0.0f;
};

struct StateResult {
    float m_Duration = 0.0f;
    StateMachineStateOutput* m_Output = nullptr;
};

// Null when no memory.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, kinvar::memory::Allocator& allocator);
void DestroyStateMachineMemory(StateMachineMemory* memory, kinvar::memory::Allocator& allocator);
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, uint32_t capacity,
                                             kinvar::memory::Allocator& allocator);
void DestroyStateMachineOutput(StateMachineOutput* output, kinvar::memory::Allocator& allocator);
// Blend-tree workspaces as long as the machine's largest tree; the capacity must be the output's,
// since each blend-tree output fills one motion list.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, uint32_t capacity,
                                                   kinvar::memory::Allocator& allocator);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, kinvar::memory::Allocator& allocator);
BlendTreeSet* CreateBlendTreeSet(uint32_t motionSetCount, uint32_t maxNodeCount, uint32_t capacity,
                                 kinvar::memory::Allocator& allocator);
void DestroyBlendTreeSet(BlendTreeSet* set, kinvar::memory::Allocator& allocator);

// The first state whose path or name ID is the id, or -1.
int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id);
// Null for a goto transition or an index past its list.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& constant, const StateConstant& state,
                                                uint32_t transitionId);
// Whether every condition holds; a transition without conditions never fires.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionResult& result,
                        const ValueArrayConstant* values);
// Fills one half's motion lists; the state's weighted duration before its speed.
float EvaluateStateMotionSets(const StateConstant& state, StateResult& result, BlendTreeSet& set,
                              const ValueArrayConstant* values, const StateMachineInput& input, float weight,
                              const ControllerClipSet& clipSet);
void EvaluateState(const ValueArrayConstant* values, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateResult& result, BlendTreeSet& set, bool current,
                   const ControllerClipSet& clipSet);
// One frame of the machine.
void EvaluateStateMachine(const StateMachineConstant& constant, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const ControllerClipSet& clipSet);

} // namespace Orvex
