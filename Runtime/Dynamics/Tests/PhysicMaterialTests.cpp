/*
 * Checks physics materials against the kit materials that mirror them. A setter corrects its value
 * where needed, stores it and passes it on, so the tests compare both the getter and the
 * description held by the kit. The fixture starts physics before it makes a material and destroys
 * the materials before physics is shut down, because the kit materials live in the dynamics scene.
 * Further tests cover copies made for an owner, the default material, the rebuild of an empty
 * scene and the stored record.
 */
#include "Runtime/Dynamics/PhysicMaterial.h"

#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Dynamics/Tests/DynamicsTestClasses.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Orvex {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class PhysicMaterialTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterDynamicsTestClasses();
        InitializePhysics();
        m_Material = NewMaterial("Grip");
    }
    void TearDown() override {
        for (PhysicMaterial* material : m_Made)
            DestroySingleObject(material);
        CleanupPhysics();
    }

    PhysicMaterial* NewMaterial(const char* name) {
        auto* material = static_cast<PhysicMaterial*>(Object::AllocateNextInstanceID(
            ProduceObject<PhysicMaterial>(kMemBaseObject, kCreateObjectDefault)));
        material->SetName(name);
        material->OnLoaded(0);
        m_Made.push_back(material);
        return material;
    }
    // Reads the kit's own description, so an expectation on it shows that a setter reached the kit
    // and not just the engine object's field.
    const Kit::MaterialDesc& KitDesc(const PhysicMaterial& material) {
        return material.GetKitMaterial()->getDesc();
    }

    // Materials to destroy in TearDown. NewMaterial adds its own; copies from
    // GetInstantiatedMaterial must be added by the test.
    std::vector<PhysicMaterial*> m_Made;
    PhysicMaterial* m_Material = nullptr;
};

TEST_F(PhysicMaterialTest, TakesAKitMaterialAfterTheScenesOwnThree) {
    ASSERT_NE(m_Material->GetKitMaterial(), nullptr);
    // Indices 0 to 2 belong to the scene's own materials, so the first one made here gets 3.
    EXPECT_EQ(m_Material->GetMaterialIndex(), 3);
    EXPECT_FLOAT_EQ(KitDesc(*m_Material).dynamicFriction, 0.4f);
}

TEST_F(PhysicMaterialTest, RefusesOutOfRangeAndNonFiniteValues) {
    enum Field { kDynamic, kStatic, kBounciness, kStatic2 };
    struct Case {
        Field field;
        float value, stored;
        const char* message;
    };
    // The cases run in order on one material, so their values are left behind for the checks after
    // the loop: dynamic friction ends at 0.8, and bounciness at 0 from the -0.2 case. Negative
    // frictions and NaN are stored as 0; a plain value < 0 would miss NaN, since that comparison
    // is false.
    const Case cases[] = {
        {kDynamic, -1, 0, "Physics material Grip cannot have dynamicFriction = -1.000000"},
        {kDynamic, kNaN, 0, "Physics material Grip cannot have dynamicFriction = nan"},
        {kStatic, kNaN, 0, "Physics material Grip cannot have staticFriction = nan"},
        {kBounciness, 1.5f, 1, "Physics material Grip cannot have bounciness = 1.500000"},
        {kBounciness, -0.2f, 0, "Physics material Grip cannot have bounciness = -0.200000"},
        {kStatic2, -3, 0, "Physics material Grip cannot have staticFriction2 = -3.000000"},
        {kDynamic, 0.8f, 0.8f, nullptr},
    };
    PhysicMaterial& material = *m_Material;
    for (const Case& c : cases) {
        ConsoleCapture console;
        // Starts at -1, which no case expects, so a field the switch missed would fail.
        float stored = -1;
        switch (c.field) {
        case kDynamic:
            material.SetDynamicFriction(c.value);
            stored = material.GetDynamicFriction();
            break;
        case kStatic:
            material.SetStaticFriction(c.value);
            stored = material.GetStaticFriction();
            break;
        case kBounciness:
            material.SetBounciness(c.value);
            stored = material.GetBounciness();
            break;
        case kStatic2:
            material.SetStaticFriction2(c.value);
            stored = material.GetStaticFriction2();
            break;
        }
        EXPECT_EQ(stored, c.stored) << c.value;
        if (c.message != nullptr)
            EXPECT_NE(console.GetText().find(c.message), std::string::npos) << console.GetText();
        else
            EXPECT_EQ(console.GetText(), "");
    }
    EXPECT_FLOAT_EQ(KitDesc(material).dynamicFriction, 0.8f);
    EXPECT_FLOAT_EQ(KitDesc(material).restitution, 0.0f);
}

TEST_F(PhysicMaterialTest, CombineModesTranslateFromTheScriptsNumbering) {
    struct Case {
        int32_t script, stored;
    };
    // Script values 1 and 2 swap when stored, 0 and 3 stay, and an unknown value such as 7 falls
    // back to 0.
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{7, 0}}) {
        m_Material->SetFrictionCombine(c.script);
        EXPECT_EQ(m_Material->GetFrictionCombine(), c.stored) << c.script;
        EXPECT_EQ(KitDesc(*m_Material).frictionCombineMode, c.stored) << c.script;
    }
}

TEST_F(PhysicMaterialTest, ShortSecondDirectionsStayIsotropic) {
    // A length of 0.05 is treated as no direction; 0.1 is enough to turn anisotropy on, and the
    // kit gets the direction at unit length, so x = 0.1 arrives as 1.
    m_Material->SetFrictionDirection2(Vector3f(0.05f, 0, 0));
    EXPECT_EQ(KitDesc(*m_Material).flags & Kit::kMaterialAnisotropic, 0u);
    m_Material->SetFrictionDirection2(Vector3f(0.1f, 0, 0));
    EXPECT_EQ(KitDesc(*m_Material).flags & Kit::kMaterialAnisotropic, uint32_t(Kit::kMaterialAnisotropic));
    EXPECT_FLOAT_EQ(KitDesc(*m_Material).dirOfAnisotropy.x, 1.0f);
}

TEST_F(PhysicMaterialTest, AnOwnersCopyIsMadeOnceAndNamedAfterItsSource) {
    m_Material->SetBounciness(0.3f);
    PhysicMaterial* owner = NewMaterial("owner");
    PhysicMaterial* copy = PhysicMaterial::GetInstantiatedMaterial(m_Material, owner);
    ASSERT_NE(copy, m_Material);
    m_Made.push_back(copy);
    EXPECT_STREQ(copy->GetName(), "Grip (Instance)");
    EXPECT_FLOAT_EQ(copy->GetBounciness(), 0.3f);
    EXPECT_NE(copy->GetMaterialIndex(), m_Material->GetMaterialIndex());
    // A material that is already this owner's copy comes back unchanged, so repeated calls do not
    // pile up copies. Without an owner the source itself is returned, and without a source a new
    // default material is made.
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(copy, owner), copy);
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(m_Material, nullptr), m_Material);
    PhysicMaterial* fresh = PhysicMaterial::GetInstantiatedMaterial(nullptr, owner);
    m_Made.push_back(fresh);
    EXPECT_STREQ(fresh->GetName(), "Default (Instance)");
}

TEST_F(PhysicMaterialTest, TheDefaultMaterialReachesMaterialZero) {
    PhysicsManager manager(kMemManager, kCreateObjectDefault);
    // The manager lives on the stack and the context keeps a bare pointer to it, so the slot has
    // to be emptied before the test returns and TearDown destroys the materials.
    GetManagerContext().m_Managers[kPhysicsManagerSlot] = &manager;
    m_Material->SetDynamicFriction(0.9f);
    manager.SetDefaultMaterial(m_Material->GetInstanceID());
    const Kit::Material& zero = *GetDynamicsScene()->getMaterialFromIndex(0);
    EXPECT_FLOAT_EQ(zero.getDesc().dynamicFriction, 0.9f);
    // Frictions leave material 0 alone; bounciness refreshes it.
    m_Material->SetDynamicFriction(0.2f);
    EXPECT_FLOAT_EQ(zero.getDesc().dynamicFriction, 0.9f);
    m_Material->SetBounciness(0.5f);
    EXPECT_FLOAT_EQ(zero.getDesc().restitution, 0.5f);
    // The refresh copies the whole description, so the friction of 0.2 that was held back arrives
    // together with the bounciness.
    EXPECT_FLOAT_EQ(zero.getDesc().dynamicFriction, 0.2f);
    GetManagerContext().m_Managers[kPhysicsManagerSlot] = nullptr;
}

TEST_F(PhysicMaterialTest, MaterialsKeepWorkingAfterAnEmptiedLevelRebuildsTheScene) {
    m_Material->SetStaticFriction(0.7f);
    Kit::Scene* before = GetDynamicsScene();
    PhysicsManager::ResetSceneIfEmpty();
    ASSERT_NE(m_Material->GetKitMaterial(), nullptr);
    // After the rebuild the index and the kit material have to match in the current scene,
    // whatever they were before.
    EXPECT_EQ(GetDynamicsScene()->getMaterialFromIndex(uint16_t(m_Material->GetMaterialIndex())),
              m_Material->GetKitMaterial());
    EXPECT_FLOAT_EQ(KitDesc(*m_Material).staticFriction, 0.7f);
    (void)before;
}

TEST_F(PhysicMaterialTest, StoresItsFieldsInOrder) {
    m_Material->SetDynamicFriction(0.25f);
    m_Material->SetFrictionCombine(1);
    m_Material->SetFrictionDirection2(Vector3f(0, 1, 0));
    DynamicArray<uint8_t> written(kMemTempAlloc);
    ASSERT_TRUE(WriteObjectRecord(*m_Material, written));
    StoredRecordBytes expected;
    // The combine mode is written in its stored form: the script's 1 appears as 2. Values the test
    // did not set come out as their defaults, such as the 0.4 after the 0.25.
    expected.String("Grip").Float(0.25f).Float(0.4f).Float(0).Int32(2).Int32(0);
    expected.Float(0).Float(1).Float(0).Float(0).Float(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));
}

} // namespace
} // namespace Orvex
