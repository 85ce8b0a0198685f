// Platform/SoundKit/KitDSP.h
#pragma once
#include "Platform/SoundKit/KitRoomReverb.h"
#include "Platform/SoundKit/KitTypes.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex::SoundKit {

class ChannelGroup;
class DSP;
class System;

// What a read callback is handed: the unit it runs for.
struct DSPState {
    DSP* instance;
};
// Processes one block of interleaved frames from the input into the output; the output holds the
// input when the callback leaves it unwritten.
using DSPReadCallback = Result (*)(DSPState* state, float* inBuffer, float* outBuffer, uint32_t length,
                                   int32_t inChannels, int32_t outChannels);
// A unit of the caller's: its read callback and its user data; it carries no parameters.
struct DSPDescription {
    DSPReadCallback read = nullptr;
    void* userData = nullptr;
};

// An effect unit of the kit: a type, its parameters (each held inside the unit's own range), a
// bypass and an active flag, and a place at most in one group's chain.
class DSP {
public:
    DSP(System& system, DSPType type);
    DSP(System& system, const DSPDescription& description);

    Result setParameter(int32_t index, float value);
    Result getParameter(int32_t index, float* value);
    Result getNumParameters(int32_t* count);
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result getType(DSPType* type);
    Result setUserData(void* data);
    Result getUserData(void** data);
    // Takes the unit out of the chain it is in; a unit in none is left as it is.
    Result remove();
    // Takes the unit out of the mix and frees it; the handle is invalid afterwards. A callback of
    // the unit that is running finishes first: the mixer holds the system's lock while it runs.
    Result release();

    // Under the system's lock, on the mixer: processes one stream's interleaved frames in place.
    // Each stream keeps its own filter and delay state from block to block, so a unit that several
    // voices pass gives the sum what it would give their mix. A bypassed or inactive unit passes
    // the sound through.
    void Process(const void* stream, float* frames, int64_t count, int32_t channels, int32_t rate);
    ChannelGroup* GetGroup() const { return m_Group; }
    void SetGroupUnlocked(ChannelGroup* group) { m_Group = group; }

private:

    // The state a unit keeps for one of a stream's channels.
    struct ChannelState {
        // The two integrators of the state-variable filter.
        double first = 0, second = 0;
        std::vector<float> line;
        size_t write = 0;
        RoomReverb room;
    };
    struct StreamState {
        std::vector<ChannelState> channels;
        // The chorus's modulation phase, in seconds of sound processed.
        double time = 0.0;
    };

    void ProcessPass(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate);
    void ProcessEcho(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate);
    void ProcessDistortion(float* frames, int64_t count);
    void ProcessChorus(StreamState& state, float* frames, int64_t count, int32_t channels, int32_t rate);
    void ProcessCallback(float* frames, int64_t count, int32_t channels);

    System& m_System;
    DSPType m_Type;
    std::vector<float> m_Parameters;
    ChannelGroup* m_Group = nullptr;
    bool m_Bypass = false;
    bool m_Active = true;
    // Keyed by the kit's voices, which the system keeps for its whole life.
    std::map<const void*, StreamState> m_Streams;
    DSPReadCallback m_Read = nullptr;
    void* m_UserData = nullptr;
    std::vector<float> m_Input;
};

// Whether the kit makes units of this type.
bool IsKnownDSPType(DSPType type);

} // namespace Orvex::SoundKit
