/*
 * Two wrapping positions chase each other around a fixed array, and the reader is pushed forward
 * when the writer catches up.
 */
#include "Assets/race/localmatch/NetDataPipe.h"

namespace Game {
namespace {

constexpr int32_t kDroppedWhenFull = 4;

} // namespace

void NetDataPipe::PutState(const State& state) {
    _roundBuffer[size_t(_writePtr)] = state;
    IncPtr(_writePtr);
    // With read 0 and write 7, a put moves write to 0; read then moves to 4, leaving states 4 to
    // 7.
    if (_writePtr == _readPtr)
        for (int32_t dropped = 0; dropped < kDroppedWhenFull; ++dropped)
            IncPtr(_readPtr);
}

bool NetDataPipe::GetState(State& state) {
    if (_readPtr == _writePtr)
        return false;
    state = _roundBuffer[size_t(_readPtr)];
    IncPtr(_readPtr);
    return true;
}

int32_t NetDataPipe::GetNumStates() const {
    const int32_t count = _writePtr - _readPtr;
    // Write 2 and read 6 give -4, hence 4 states.
    return count < 0 ? count + kPipeCapacity : count;
}

} // namespace Game
