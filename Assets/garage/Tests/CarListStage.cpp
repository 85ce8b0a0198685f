// Assets/garage/Tests/CarListStage.cpp
#include "Assets/garage/Tests/CarListStage.h"

#include "Assets/garage/GarageScrollList.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Tools/ContentBuilder/GameContent/GarageCarItemPrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <vector>

namespace Game {

// Lays out the title's art and the garage's car group prefab in the stage's own content, switches
// the prefab's scripts on, then builds a scroll view with a grid below it and gives the list on
// the grid that prefab as its item. If the art or the prefab fails, the constructor returns with
// both pointers still null, so a caller checks List() before it calls Atlas(), which dereferences
// its pointer.
CarListStage::CarListStage() {
    Orvex::DemoData::TitleArt art;
    std::vector<Orvex::ScriptBehaviour*> components;
    Orvex::GameObject* group = Orvex::DemoData::AddTitleArt(m_Prefabs, *m_Prefabs.AddGameObject("Prefabs"), art)
                                   ? Orvex::AddGarageCarGroupPrefab(m_Prefabs, art, components)
                                   : nullptr;
    // The prefab is tried only once the art has been added, as it is made from what AddTitleArt
    // fills in; a failure of either arrives here as null.
    if (group == nullptr)
        return;
    m_Atlas = &Orvex::DemoData::LayoutOf<UIAtlas>(*art.atlas);
    for (Orvex::ScriptBehaviour* component : components)
        component->SetEnabled(true);
    OrvexEngine::GameObject view("Panel-CarScrollView");
    view.AddComponent<UIPanel>();
    view.AddComponent<UIScrollView>();
    OrvexEngine::GameObject grid("Grid");
    grid.transform().SetParent(view.transform(), false);
    grid.AddComponent<UIGrid>();
    grid.AddComponent<UICenterOnChild>();
    m_List = grid.AddComponent<GarageScrollList>();
    m_List->Item = Orvex::DemoData::HandleOf<OrvexEngine::GameObject>(*group);
}

} // namespace Game
