// Assets/garage/Tests/CollectionStage.cpp
#include "Assets/garage/Tests/CollectionStage.h"

#include "Assets/garage/CarCollectionUIManager.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Tools/ContentBuilder/GameContent/CarCollectionPrefab.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <vector>

namespace Game {

// Makes the collection's page prefab from the title's art, switches its scripts on and builds the
// hierarchy from the top down: the screen's root with its manager, the scroll view, then the grid
// that carries the list. The list takes the prefab as its item at the very end. If the art or the
// page fails, none of these objects is made and both pointers stay null, so List() has to be
// checked before Atlas() is used.
CollectionStage::CollectionStage() {
    Orvex::DemoData::TitleArt art;
    std::vector<Orvex::ScriptBehaviour*> components;
    Orvex::GameObject* page = Orvex::DemoData::AddTitleArt(m_Prefabs, *m_Prefabs.AddGameObject("Prefabs"), art)
                                  ? Orvex::AddCollectionPagePrefab(m_Prefabs, art, components)
                                  : nullptr;
    if (page == nullptr)
        return;
    m_Atlas = &Orvex::DemoData::LayoutOf<UIAtlas>(*art.atlas);
    for (Orvex::ScriptBehaviour* component : components)
        component->SetEnabled(true);
    // The screen's root, whose manager each card's trigger looks up once; kept from starting, as
    // the stage holds none of its widgets.
    OrvexEngine::GameObject screen("CarCollection(Clone)");
    OrvexEngine::ScriptBehaviour(screen.AddComponent<CarCollectionUIManager>()).enabled(false);
    OrvexEngine::GameObject view("ScrollView");
    view.transform().SetParent(screen.transform(), false);
    view.AddComponent<UIPanel>();
    view.AddComponent<UIScrollView>();
    OrvexEngine::GameObject grid("Grid");
    grid.transform().SetParent(view.transform(), false);
    grid.AddComponent<UIGrid>()->cellWidth = 1180;
    grid.AddComponent<UICenterOnChild>();
    m_List = grid.AddComponent<CollectionScrollList>();
    // The page was added to m_Prefabs, a member of the stage, so the stage has to be kept for as
    // long as the list makes pages from this item.
    m_List->Item = Orvex::DemoData::HandleOf<OrvexEngine::GameObject>(*page);
}

} // namespace Game
