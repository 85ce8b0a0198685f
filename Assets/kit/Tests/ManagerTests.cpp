// Assets/kit/Tests/ManagerTests.cpp
// Managers: one instance claims the slot and is kept across loads, a duplicate goes, the slot is
// released with its holder; the plain manager is made once, on first access.
#include "Assets/kit/PersistentSingleton.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/kit/Tests/TestScripts.h"
#include "OrvexEngine/Api/GameObject.h"

#include <gtest/gtest.h>

namespace Game::KitTests {
namespace ManagerTests {
namespace {

TEST(PersistentSingleton, TheFirstClaimsTheSlotAndADuplicateIsDestroyed) {
    KitScene scene;
    auto* first = reinterpret_cast<Manager*>(scene.AddObject("First", {"Manager"}));
    EXPECT_EQ(Manager::GetInstance(), first);
    EXPECT_EQ(first->claims, 1);
    auto* duplicate = reinterpret_cast<Manager*>(scene.AddObject("Duplicate", {"Manager"}));
    EXPECT_EQ(duplicate->claims, 0);
    scene.RunFrames(2);
    EXPECT_EQ(Manager::GetInstance(), first);
    EXPECT_FALSE(OrvexEngine::GameObject::Find("Duplicate"));
    // The duplicate's destruction left the slot with its holder.
    EXPECT_EQ(Manager::GetInstance(), first);

    OrvexEngine::Object::Destroy(OrvexEngine::GameObject::Find("First"));
    scene.RunFrames(2);
    EXPECT_EQ(Manager::GetInstance(), nullptr);
    // A new one claims the free slot.
    auto* next = reinterpret_cast<Manager*>(scene.AddObject("Next", {"Manager"}));
    EXPECT_EQ(Manager::GetInstance(), next);
}

TEST(Singleton, IsMadeOnceOnFirstAccessOfItsDefinedClass) {
    Plain* plain = Plain::GetInstance();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_Class, Orvex::ManagedTypeArgument<Plain>::s_Class);
    EXPECT_EQ(Plain::GetInstance(), plain);
    EXPECT_EQ(plain->constructed, 1);
    Plain::ReleaseInstance();
    EXPECT_NE(Plain::GetInstance(), plain);
}

} // namespace
} // namespace ManagerTests
} // namespace Game::KitTests
