// Runtime/UI/EventSystems/Tests/RaycastProbe.h
#pragma once
// A pointer and the list raycasters append to, kept across casts as the event system keeps them,
// and the names of the objects the list holds.
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/UI/EventSystems/PointerEventData.h"
#include "Runtime/UI/EventSystems/RaycastResultList.h"

#include <string>
#include <vector>

namespace OrvexEngine::EventSystems {

struct RaycastProbe {
    PointerEventData* pointer = PointerEventData::New(nullptr);
    RaycastResultList* results = RaycastResults::New();

    // The names after the raycaster cast at the point; a hit without an object is "".
    template <typename Raycaster>
    std::vector<std::string> Cast(Raycaster* raycaster, float x, float y) {
        pointer->position = {x, y};
        raycaster->Raycast(pointer, results);
        std::vector<std::string> names;
        for (const RaycastResult& hit : RaycastResults::Items(results))
            names.push_back(hit.gameObject() ? ToUTF8(hit.gameObject().name()) : "");
        return names;
    }
};

} // namespace OrvexEngine::EventSystems
