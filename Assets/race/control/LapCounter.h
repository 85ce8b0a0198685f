// Assets/race/control/LapCounter.h
#pragma once
// A lap marker: a trigger volume whose number, read from its name after a six-character prefix,
// orders the markers along the lap (0 on the line). It registers itself in the race's marker list
// and hands each entering lap counter its number.
#include "OrvexEngine/Api/Collider.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string_view>

namespace Game {

struct LapCounter : Orvex::ScriptBehaviourLayout {
    static constexpr size_t kNamePrefixLength = 6;

    int32_t num;

    void Construct();
    void Start();
    void OnTriggerEnter(OrvexEngine::Collider obj);

    // -1 for a name of six characters or fewer; 0 when the rest does not read as a decimal number.
    static int32_t NumberOfName(std::string_view name);
};

} // namespace Game
