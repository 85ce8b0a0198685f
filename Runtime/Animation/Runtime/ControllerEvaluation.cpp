// Runtime/Animation/Runtime/ControllerEvaluation.cpp
#include "Runtime/Animation/Runtime/ControllerEvaluation.h"

#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Runtime/StateMachine.h"

#include <algorithm>

namespace Orvex {

namespace {

// The layers playing machine `index` set its motion-set weights; the last owner layer (motion
// set 0) gives its goto request, none when it has no owner.
GotoStateInfo* WeighMotionSets(const ControllerConstant& controller, uint32_t index,
                               const ControllerMemory& memory, const AvatarEvalInput& input, float* weights) {
    GotoStateInfo* request = nullptr;
    // Goes through every layer, since several can play one machine: the owner on motion set 0 and
    // synced layers on the others. `weights` needs an entry for each set index found here.
    for (uint32_t j = 0; j < controller.m_LayerArray.size; ++j) {
        const LayerConstant& layer = *controller.m_LayerArray[j];
        if (layer.m_StateMachineIndex != index)
            continue;
        const uint32_t set = layer.m_StateMachineMotionSetIndex;
        if (set == 0) {
            weights[0] = 1.0f;
            // Goto requests are indexed by layer, not by machine, so `j` picks the owner's own
            // request. An input without the array means no request.
            request = input.m_GotoStateInfos != nullptr ? &input.m_GotoStateInfos[j] : nullptr;
        } else {
            // The 0 has to be written: the same array serves one machine after another, and a
            // skipped entry would keep the weight of the machine before.
            weights[set] = layer.m_SyncedLayerAffectsTiming != 0 ? memory.m_LayerWeights.Get()[j] : 0.0f;
        }
    }
    return request;
}

// Flag `k` belongs to bool value `k`, so both arrays must use the same order and the flags must be
// at least as many as the bools.
void ResetConsumedTriggers(ValueArray& values, const uint8_t* resetFlags) {
    for (uint32_t k = 0; k < values.m_BoolValues.size; ++k)
        if (resetFlags[k] != 0)
            values.m_BoolValues[k] = 0;
}

} // namespace

void EvaluateStateMachines(const AvatarConstant&, const AvatarEvalInput& input, AvatarEvalOutput&,
                           AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                           const ControllerConstant* controller, const ControllerClipSet& clipSet) {
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    ControllerEvalWorkspace* controllerWorkspace = workspace.m_ControllerWorkspace;
    if (controller == nullptr || controllerMemory == nullptr || controllerWorkspace == nullptr)
        return;
    // Cleared here because the loop below merely ORs into it; without this a past frame's request
    // would stick.
    workspace.m_FeetIK = false;
    ValueArray* parameters = controllerMemory->m_Values.Get();
    uint8_t* resetFlags = controllerWorkspace->m_ResetFlags;
    const uint32_t boolCount = parameters != nullptr ? parameters->m_BoolValues.size : 0;
    // Cleared once before the loop, not per machine, so flags raised by different machines add up
    // over the frame.
    if (resetFlags != nullptr)
        std::fill_n(resetFlags, boolCount, uint8_t{0});

    for (uint32_t i = 0; i < controllerWorkspace->m_StateMachineCount; ++i) {
        StateMachineInput machineInput;
        machineInput.m_DeltaTime = input.m_DeltaTime;
        machineInput.m_Values = parameters;
        machineInput.m_MotionSetTimingWeights = controllerWorkspace->m_MotionSetTimingWeightArray;
        // This call fills the weight array that `machineInput` already points to, so it must run
        // before the machine is evaluated.
        machineInput.m_GotoState = WeighMotionSets(*controller, i, *controllerMemory, input,
                                                   controllerWorkspace->m_MotionSetTimingWeightArray);
        StateMachineWorkspace& machineWorkspace = *controllerWorkspace->m_StateMachineWorkspace[i];
        machineWorkspace.m_Values = controller->m_Values.Get();
        machineWorkspace.m_TriggerReset = resetFlags;
        StateMachineOutput& output = *controllerWorkspace->m_StateMachineOutput[i];
        EvaluateStateMachine(*controller->m_StateMachineArray[i], machineInput, output,
                             *controllerMemory->m_StateMachineMemory.Get()[i], machineWorkspace, clipSet);
        workspace.m_FeetIK |= output.m_Current.m_IKOnFeet || output.m_Next.m_IKOnFeet;
    }
    // Consumed triggers are reset after the last machine, so the reset here cannot hide a trigger
    // from a later machine in the same frame.
    if (parameters != nullptr && resetFlags != nullptr)
        ResetConsumedTriggers(*parameters, resetFlags);
}

} // namespace Orvex
