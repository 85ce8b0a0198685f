// Runtime/Animation/Runtime/ControllerEvaluation.h
#pragma once
// One frame of a bound controller over an animator's evaluation records: its state machines are
// advanced with the motion-set weights and goto requests of the layers that play them, and the
// triggers they consumed are reset.
#include "Runtime/Animation/Runtime/EvaluationRecords.h"

namespace Orvex {

// Does nothing without a controller, or before the controller's records are bound.
void EvaluateStateMachines(const AvatarConstant& avatar, const AvatarEvalInput& input,
                           AvatarEvalOutput& output, AvatarMemory& memory, AvatarEvalWorkspace& workspace,
                           const ControllerConstant* controller, const ControllerClipSet& clipSet);

} // namespace Orvex
