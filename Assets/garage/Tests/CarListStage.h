// Assets/garage/Tests/CarListStage.h
#pragma once
// A garage car list standing as in the screen, for its tests and benchmark: the list on its "Grid"
// (grid and centre-on-child) below a clipped scroll view, over the group prefab the content
// builder makes in the title's art. The garage's assemblies must be up.
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

namespace Game {

struct GarageScrollList;
struct UIAtlas;

class CarListStage {
public:
    CarListStage();
    CarListStage(const CarListStage&) = delete;
    CarListStage& operator=(const CarListStage&) = delete;

    // Null when the group prefab could not be laid out.
    GarageScrollList* List() const { return m_List; }
    // The atlas the slots' sprites draw from.
    UIAtlas& Atlas() const { return *m_Atlas; }

private:
    Orvex::DemoContent m_Prefabs;
    GarageScrollList* m_List = nullptr;
    UIAtlas* m_Atlas = nullptr;
};

} // namespace Game
