/*
 * Gives each lap marker its number and passes it to the cars that drive through. Start reads the
 * number from the marker's name, turns it round on a reversed track and files the marker under it
 * in the shared race record. OnTriggerEnter later reports the same number to the entering car's
 * CarLapCounterHandler, so it relies on Start having run.
 */
#include "Assets/race/control/LapCounter.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/control/CarLapCounterHandler.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

#include <charconv>

namespace Game {

void LapCounter::Construct() {
    num = -1;
}

// The whole rest of the name has to parse: "Marker12" gives 12, while "Marker12b" stops before the
// end and gives 0.
int32_t LapCounter::NumberOfName(std::string_view name) {
    if (name.size() <= kNamePrefixLength)
        return -1;
    const std::string_view digits = name.substr(kNamePrefixLength);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

void LapCounter::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    const OrvexEngine::Transform marker = self.transform();
    num = NumberOfName(Orvex::ManagedStringToUTF8(self.gameObject().name()));
    const std::shared_ptr<RaceData> race = Orvex::GetModuleInterface<IRaceManager>().raceData();
    const OrvexEngine::Transform parent = marker.parent();
    if (race == nullptr || !parent)
        return;
    const int32_t markers = parent.childCount();
    // Marker 0 keeps its place on the line and the others swap ends: among 8 markers, 3 becomes 5
    // and 5 becomes 3.
    if (race->isReverseTrack && num != 0)
        num = markers - num;
    // Whichever marker starts first sizes the list for all its siblings.
    if (race->lapMarkerTransforms.empty())
        race->lapMarkerTransforms.resize(static_cast<size_t>(markers));
    // A number outside the list is not filed, but num keeps it for the trigger.
    if (num < 0 || static_cast<size_t>(num) >= race->lapMarkerTransforms.size())
        return;
    race->lapMarkerTransforms[static_cast<size_t>(num)].Reset(marker);
}

void LapCounter::OnTriggerEnter(OrvexEngine::Collider obj) {
    if (CarLapCounterHandler* handler = obj.gameObject().GetComponent<CarLapCounterHandler>())
        handler->hitTrigger(num);
}

} // namespace Game
