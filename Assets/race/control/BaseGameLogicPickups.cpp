// The pickups: one pickup object on the track at a time, placed at a random spawn point other than
// the last one and re-placed every 24 or 25 seconds, collected or not.
#include "Assets/race/control/BaseGameLogic.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Random.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Game {
namespace {

constexpr float kParkingHeight = -100.0f;
// Keeps the parked copies apart: the first three stand at heights -100, -96.5 and -93.
constexpr float kParkingSpacing = 3.5f;
constexpr int32_t kShortestStay = 24;
// The end of the range is exclusive, so 26 allows a stay of 25 at most.
constexpr int32_t kStayRangeEnd = 26;

// A null array counts as length 0, so callers treat a missing array and an empty one alike.
template <typename T>
int32_t LengthOf(ArrayOf<T>* array) {
    return array != nullptr ? Orvex::ManagedArrayGetLength(array) : 0;
}

template <typename T>
ArrayOf<T>* NewArrayOf(int32_t length) {
    return reinterpret_cast<ArrayOf<T>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), length));
}

void LogNoPickups(const char* missing) {
    OrvexEngine::Debug::LogWarning(
        Orvex::ManagedStringFromUTF8((std::string("The pickups are not placed: ") + missing).c_str()));
}

} // namespace

// Fills pickupSpawnPoints, pickupObjects and pickupSounds for SpawnPickup, which checks afterwards
// whether there is anything to place.
void BaseGameLogic::initialisePickups() {
    // The spawn points are numbered from 1 without gaps; the first missing number ends them.
    std::vector<OrvexEngine::Transform> zones;
    // The next number comes from how many were found so far: with PickupZone1, PickupZone2 and
    // PickupZone4 in the scene, the search ends with two points.
    while (const OrvexEngine::GameObject zone =
               OrvexEngine::GameObject::Find(("PickupZone" + std::to_string(zones.size() + 1)).c_str()))
        zones.push_back(zone.transform());
    if (zones.empty()) {
        // A track without zones uses the nitrous spawn points. They are copied into an array of
        // their own, which stays empty when nitrousSpawns is null.
        pickupSpawnPoints = NewArrayOf<OrvexEngine::Transform>(LengthOf(nitrousSpawns));
        if (nitrousSpawns != nullptr)
            std::copy(nitrousSpawns->begin(), nitrousSpawns->end(), pickupSpawnPoints->begin());
    } else {
        pickupSpawnPoints = NewArrayOf<OrvexEngine::Transform>(static_cast<int32_t>(zones.size()));
        std::copy(zones.begin(), zones.end(), pickupSpawnPoints->begin());
    }
    // Only the first point's parent is switched off, so the points are expected to share one
    // parent.
    if (LengthOf(pickupSpawnPoints) > 0 && *pickupSpawnPoints->begin()) {
        // Only their positions are needed.
        if (const OrvexEngine::Transform parent = pickupSpawnPoints->begin()->parent())
            parent.gameObject().SetActive(false);
    }

    GameSettings* settings = GameSettings::GetInstance();
    ArrayOf<OrvexEngine::GameObject>* prefabs = settings != nullptr ? settings->pickupPrefabs : nullptr;
    const int32_t count = LengthOf(prefabs);
    if (count > 0) {
        ArrayOf<OrvexEngine::Object>* sounds = settings->pickupSounds;
        pickupObjects = NewArrayOf<OrvexEngine::GameObject>(count);
        pickupSounds = NewArrayOf<OrvexEngine::Object>(LengthOf(sounds));
        for (int32_t j = 0; j < count; ++j) {
            const OrvexEngine::Vector3 parking{0.0f, static_cast<float>(j) * kParkingSpacing + kParkingHeight, 0.0f};
            const OrvexEngine::Object copy = OrvexEngine::Object::Instantiate(
                prefabs->begin()[j], parking, OrvexEngine::Quaternion::identity());
            pickupObjects->begin()[j] = OrvexEngine::GameObject::FromManagedReference(copy.ToManagedObject());
            // The sound list may be shorter than the prefab list: with three prefabs and two
            // sounds, the third pickup gets no sound entry.
            if (j < LengthOf(sounds))
                pickupSounds->begin()[j] = sounds->begin()[j];
        }
    }
    if (pickupObjects != nullptr) {
        for (const OrvexEngine::GameObject pickup : *pickupObjects) {
            if (pickup)
                pickup.SetActive(false);
        }
    }
}

// Init starts this without waiting for it, and only when the race has pickup probabilities. Once
// running, the loop has no exit of its own and does not look at raceFinished.
Orvex::ManagedCoroutine BaseGameLogic::SpawnPickup() {
    initialisePickups();
    const int32_t points = LengthOf(pickupSpawnPoints);
    // Without a point or a pickup the loop would draw from nothing.
    if (points == 0) {
        LogNoPickups("the track has no pickup spawn point");
        co_return;
    }
    if (LengthOf(pickupObjects) == 0 || !*pickupObjects->begin()) {
        LogNoPickups("the game has no pickup prefab");
        co_return;
    }
    // No point has index -1, so the first draw is accepted as it is.
    int32_t lastLocation = -1;
    for (;;) {
        // The first copy is the one placed each time, which is why the check above looks at
        // element 0.
        const int32_t pickupToSpawn = 0;
        int32_t location = OrvexEngine::Random::Range(0, points);
        // With three or more points, stepping on by 2 leaves the last place: of five points, a
        // repeated 4 becomes 1.
        if (location == lastLocation)
            location = (location + 2) % points;
        const OrvexEngine::GameObject pickup = pickupObjects->begin()[pickupToSpawn];
        // The pickup is moved while still inactive, so it does not appear at its old place first.
        pickup.transform().position(pickupSpawnPoints->begin()[location].position());
        pickup.SetActive(true);
        lastLocation = location;
        co_yield WaitForSeconds(static_cast<float>(OrvexEngine::Random::Range(kShortestStay, kStayRangeEnd)));
        // Hides a pickup that nobody took; for a collected one this changes nothing. The next pass
        // follows without a pause.
        pickup.SetActive(false);
    }
}

void BaseGameLogic::PickupMiniCollect() {
    if (raceFinished)
        return;
    ++cashPickupsCollected;
    ++bonusCollectCount;
}

} // namespace Game
