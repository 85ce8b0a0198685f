// Assets/garage/Tests/CollectionGridGLESTests.cpp
// The collection's grid as a player sees it, drawn by the OpenGL ES 2.0 device on Mesa (headless):
// a collected car's card in its ground colour beside a dimmed one the player lacks.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/garage/CollectionScrollList.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/Tests/CollectionStage.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/garage_data/Tests/GarageTables.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/UIFrameCamera.h"
#include "Assets/ui/Tests/UITestShader.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIList.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/GfxDevice/GLES/Tests/GLES2ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game {
// Named apart from its neighbours' helpers, which share its unity source.
namespace collection_grid_gles_tests {

using OrvexEngine::GameObject;
using UITests::kUILayer;

constexpr int32_t kSize = 512;

void SetLayer(const GameObject& object) {
    object.layer(kUILayer);
    const OrvexEngine::Transform transform = object.transform();
    for (int32_t child = 0; child < transform.childCount(); ++child)
        SetLayer(transform.GetChild(child).gameObject());
}

struct GarageScreensRegistered {
    GarageScreensRegistered() { RegisterGarageScreenScripts(); }
};

class CollectionGridGLES : public Orvex::GLES2ScreenTest, protected GarageScreensRegistered {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Scene = std::make_unique<KitScene>(
            kGarageScreensAssemblyName, "",
            std::initializer_list<const char*>{kUIAssemblyName, kStartupAssemblyName, kDataAssemblyName,
                                               kGarageAssemblyName});
        m_Scene->AddObject("Store", {"DataManager"}, kDataNamespace, kDataAssemblyName);
        m_Shader = std::make_unique<UITests::UITestShader>();
        m_Stage = std::make_unique<CollectionStage>();
    }
    void TearDown() override {
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
            manager->Finalize();
        GarageDataManager::ReleaseInstance();
        CollectionScrollList::garageDataManager = nullptr;
        // The player's manager outlives the scene and would read this scene's store in the next.
        ReleaseDataManagers();
        m_Stage.reset();
        m_Scene.reset();
        m_Shader.reset();
        TearDownScreen();
    }

    std::unique_ptr<KitScene> m_Scene;
    std::unique_ptr<UITests::UITestShader> m_Shader;
    std::unique_ptr<CollectionStage> m_Stage;
    std::unique_ptr<UITests::UIFrameCamera> m_Frame;
};

TEST_F(CollectionGridGLES, ACollectedCardStandsInColourBesideADimmedOne) {
    CollectionScrollList* list = m_Stage->List();
    ASSERT_NE(list, nullptr);
    DataStore& store = *DataManager::GetStore();
    GarageTables::TableCar(store, 1011, {{472, 1}}, {10});
    GarageTables::TableCar(store, 1021, {{472, 1}}, {10});
    OrderedMap<int16_t, int32_t> cars;
    cars.Set(1011, 1);
    cars.Set(1021, 0);
    list->ShowCarCollectionScrollList(cars);
    const GameObject page = UIList::At(list->mScrollList, 0);
    SetLayer(OrvexEngine::ScriptBehaviour(list).transform().parent().gameObject());
    UIAtlas& atlas = m_Stage->Atlas();
    atlas.spriteMaterial.shader(m_Shader->GetShader());
    OrvexEngine::Texture2D::FromManagedReference(atlas.spriteMaterial.mainTexture().ToManagedObject()).Apply();
    const OrvexEngine::Vector3 collected = UITools::FindChild(page, "CarItem0").transform().position();
    const OrvexEngine::Vector3 dimmed = UITools::FindChild(page, "CarItem1").transform().position();
    const float middleX = (collected.x + dimmed.x) / 2;
    const float middleY = (collected.y + dimmed.y) / 2;
    m_Frame = std::make_unique<UITests::UIFrameCamera>(kSize, middleX, middleY);
    m_Frame->DrawFrame(*m_Scene);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    const auto at = [&](const OrvexEngine::Vector3& card, const Orvex::GLESTestPixel& colour, const char* what) {
        // Right of the card's middle, below its name: the card's ground and nothing else.
        m_Frame->ExpectPixel(static_cast<int32_t>(card.x - middleX + 70), static_cast<int32_t>(card.y - middleY - 60),
                             colour, what);
    };
    // The ground (0.22, 0.3, 0.45), and under 60 % black for the car the player lacks.
    at(collected, {56, 77, 115, 255}, "the collected card's ground");
    at(dimmed, {22, 31, 46, 255}, "the dimmed card");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace collection_grid_gles_tests
} // namespace Game
