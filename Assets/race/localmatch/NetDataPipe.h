// Assets/race/localmatch/NetDataPipe.h
#pragma once
// The states received for a remote car and not yet applied, in a ring of eight: it is empty when
// its read and write positions meet, so it holds at most seven; a put that fills it drops the four
// oldest and keeps the four newest.
#include "OrvexEngine/Api/Quaternion.h"
#include "OrvexEngine/Api/Vector3.h"

#include <array>
#include <cstdint>

namespace Game {

class NetDataPipe {
public:
    static constexpr int32_t kPipeCapacity = 8;

    struct State {
        OrvexEngine::Vector3 pos;
        OrvexEngine::Quaternion rot;
        // All zeros, its rotation too.
        static State zero() { return {OrvexEngine::Vector3(0, 0, 0), OrvexEngine::Quaternion(0, 0, 0, 0)}; }
    };

    static void IncPtr(int32_t& ptr) { ptr = ptr + 1 == kPipeCapacity ? 0 : ptr + 1; }
    void PutState(const State& state);
    // False, the variable untouched, when the pipe is empty.
    bool GetState(State& state);
    int32_t GetNumStates() const;

private:
    std::array<State, kPipeCapacity> _roundBuffer{};
    int32_t _readPtr = 0;
    int32_t _writePtr = 0;
};

} // namespace Game
