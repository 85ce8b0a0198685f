// Assets/race/car/HeadLightHandler.cpp
#include "Assets/race/car/HeadLightHandler.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Object.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <algorithm>
#include <array>

namespace Game {

// Night tracks are 902 to 907, 916 to 918 and the listed singles: 917 and 925 count, 926 does not.
bool HeadLightHandler::IsNightTrack(int32_t trackNo) {
    static constexpr std::array kSingles = {912, 925, 927, 929, 931, 933, 935, 937};
    return (trackNo >= 902 && trackNo <= 907) || (trackNo >= 916 && trackNo <= 918) ||
           std::find(kSingles.begin(), kSingles.end(), trackNo) != kSingles.end();
}

void HeadLightHandler::Start() {
    const OrvexEngine::GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    // Without race data the track is unknown and the light is kept, as on a night track.
    if (race != nullptr && !IsNightTrack(race->trackNo))
        OrvexEngine::Object::Destroy(self);
    const OrvexEngine::Transform transform = self.transform();
    // The factor applies to the scale the object already has, so 0.5 becomes 1.0; a second run
    // would double it again.
    transform.localScale(transform.localScale() * 2.0f);
}

} // namespace Game
