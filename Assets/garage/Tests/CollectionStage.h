// Assets/garage/Tests/CollectionStage.h
#pragma once
// The collection's grid standing as in the screen, for its frame test and benchmark: the list on
// its "Grid" (grid and centre-on-child) below a clipped scroll view under the screen's root and its
// manager, over the page prefab the content builder makes in the title's art. The garage's
// assemblies must be up.
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

namespace Game {

struct CollectionScrollList;
struct UIAtlas;

class CollectionStage {
public:
    CollectionStage();
    CollectionStage(const CollectionStage&) = delete;
    CollectionStage& operator=(const CollectionStage&) = delete;

    // Null when the page prefab could not be laid out.
    CollectionScrollList* List() const { return m_List; }
    // The atlas the cards' sprites draw from.
    UIAtlas& Atlas() const { return *m_Atlas; }

private:
    Orvex::DemoContent m_Prefabs;
    CollectionScrollList* m_List = nullptr;
    UIAtlas* m_Atlas = nullptr;
};

} // namespace Game
