// Assets/garage/Tests/GarageCarListGLESTests.cpp
// The garage's car list as a player sees it, drawn by the OpenGL ES 2.0 device on Mesa (headless):
// a car's gasoline bar of 30 in 120 filled a quarter, and the group's next slot showing its buy face.
#include "Assets/data/DataManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageScrollList.h"
#include "Assets/garage/Tests/CarListStage.h"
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
namespace garage_car_list_gles_tests {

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

class GarageCarListGLES : public Orvex::GLES2ScreenTest, protected GarageScreensRegistered {
protected:
    void SetUp() override {
        GLESTestContextTest::SetUp();
        SetUpScreen(kSize);
        m_Scene = std::make_unique<KitScene>(
            kGarageScreensAssemblyName, "",
            std::initializer_list<const char*>{kUIAssemblyName, kStartupAssemblyName, kDataAssemblyName});
        m_Scene->AddObject("Store", {"DataManager"}, kDataNamespace, kDataAssemblyName);
        m_Shader = std::make_unique<UITests::UITestShader>();
        m_Stage = std::make_unique<CarListStage>();
    }
    void TearDown() override {
        // The camera goes before the scene, which would take it with every other object.
        m_Frame.reset();
        if (GarageDataManager* manager = GarageDataManager::s_Instance.load())
            manager->Finalize();
        GarageDataManager::ReleaseInstance();
        GarageScrollList::garageDataManager = nullptr;
        // The player's manager outlives the scene and would read this scene's store in the next.
        ReleaseDataManagers();
        m_Stage.reset();
        m_Scene.reset();
        m_Shader.reset();
        TearDownScreen();
    }

    std::unique_ptr<KitScene> m_Scene;
    std::unique_ptr<UITests::UITestShader> m_Shader;
    std::unique_ptr<CarListStage> m_Stage;
    std::unique_ptr<UITests::UIFrameCamera> m_Frame;
};

TEST_F(GarageCarListGLES, ACarsBarShowsAQuarterBesideTheNextSlotsBuyFace) {
    GarageScrollList* list = m_Stage->List();
    ASSERT_NE(list, nullptr);
    DataStore& store = *DataManager::GetStore();
    GarageTables::TableCar(store, 1231, {{472, 1}}, {10});
    GarageTables::HoldCar(store, 1231, {{324, 1}, {325, 10}, {724, 30}, {722, 120}});
    list->ShowCarScrollList({1231});
    const GameObject group = UIList::At(list->mScrollList, 0);
    SetLayer(OrvexEngine::ScriptBehaviour(list).transform().parent().gameObject());
    UIAtlas& atlas = m_Stage->Atlas();
    atlas.spriteMaterial.shader(m_Shader->GetShader());
    OrvexEngine::Texture2D::FromManagedReference(atlas.spriteMaterial.mainTexture().ToManagedObject()).Apply();
    // One frame over the bar and the next slot's buy face, 158 to the right and 42 above it.
    const OrvexEngine::Vector3 bar = UITools::FindChild(group, "CarItem0/UI-CarInfo/Gas-Bar").transform().position();
    const OrvexEngine::Vector3 buy = UITools::FindChild(group, "CarItem1/Btn-Buy").transform().position();
    m_Frame = std::make_unique<UITests::UIFrameCamera>(kSize, (bar.x + buy.x) / 2, (bar.y + buy.y) / 2);
    m_Frame->DrawFrame(*m_Scene);
    m_Device->SetRenderTargets(m_BackColor, nullptr);
    const auto at = [&](const OrvexEngine::Vector3& point, float dx, float dy, const Orvex::GLESTestPixel& colour,
                        const char* what) {
        m_Frame->ExpectPixel(static_cast<int32_t>(point.x - (bar.x + buy.x) / 2 + dx),
                             static_cast<int32_t>(point.y - (bar.y + buy.y) / 2 + dy), colour, what);
    };
    // The bar is 120 wide and its fill a quarter of that, from the bar's left edge.
    at(bar, -55, 0, {51, 191, 77, 255}, "the filled quarter of the bar");
    at(bar, -33, 0, {51, 191, 77, 255}, "the fill's right end");
    at(bar, -25, 0, {38, 38, 46, 255}, "the empty rest of the bar");
    at(bar, 0, 0, {38, 38, 46, 255}, "the bar's middle, the fill starting at its left");
    at(buy, 40, 20, {240, 150, 40, 255}, "the next slot's buy face");
    EXPECT_EQ(Orvex::GetGLError(), 0u);
}

} // namespace garage_car_list_gles_tests
} // namespace Game
