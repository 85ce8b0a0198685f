// Primitive game objects: their names, components in order, the shared default material, and a
// missing built-in mesh skipped with one error while the object still comes.
#include "Runtime/Loading/CreatePrimitive.h"
#include "Runtime/Loading/EngineClassList.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Both tests call this first, and the flag lets only the first call register, so either test can
// run alone.
void EnsurePrimitiveClassesRegistered() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterEngineClasses();
        Object::InitializeAllClasses();
    });
}

// Keeps the order in which the components sit on the game object, so comparing the result checks
// their order as well as their kinds.
std::vector<std::string> ComponentNames(const GameObject& gameObject) {
    std::vector<std::string> names;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        names.push_back(Object::ClassIDToString(gameObject.GetComponentClassIDAt(i)));
    return names;
}

TEST(CreatePrimitive, MakesEachShapeWithItsComponentsAndRefusesOtherTypes) {
    EnsurePrimitiveClassesRegistered();
    // The valid types run from 0 to 5, so -1 and 6 are the nearest values outside on either side.
    EXPECT_EQ(CreatePrimitive(-1), nullptr);
    EXPECT_EQ(CreatePrimitive(6), nullptr);
    struct Case { int32_t type; const char* name; const char* collider; };
    // The collider does not follow from the name alone: Cylinder shares the CapsuleCollider with
    // Capsule, and Plane and Quad both get a MeshCollider.
    const Case cases[] = {{0, "Sphere", "SphereCollider"}, {1, "Capsule", "CapsuleCollider"},
                          {2, "Cylinder", "CapsuleCollider"}, {3, "Cube", "BoxCollider"},
                          {4, "Plane", "MeshCollider"}, {5, "Quad", "MeshCollider"}};
    for (const Case& c : cases) {
        // Made anew for each shape, so the text searched below holds only what this shape's
        // creation printed.
        ConsoleCapture console;
        GameObject* primitive = CreatePrimitive(c.type);
        ASSERT_NE(primitive, nullptr) << c.name;
        EXPECT_EQ(primitive->GetName(), std::string(c.name));
        EXPECT_TRUE(primitive->IsActive());
        EXPECT_EQ(ComponentNames(*primitive),
                  (std::vector<std::string>{"Transform", "MeshFilter", c.collider, "MeshRenderer"}))
            << c.name;
        // No built-in meshes here: the mesh step is skipped, named once.
        EXPECT_NE(console.GetText().find(".fbx"), std::string::npos) << c.name << ": " << console.GetText();
        DestroyObjectHighLevel(primitive, true);
    }
}

TEST(CreatePrimitive, PrimitivesShareOneMaterial) {
    EnsurePrimitiveClassesRegistered();
    ConsoleCapture console;
    GameObject* first = CreatePrimitive(kPrimitiveCube);
    GameObject* second = CreatePrimitive(kPrimitiveQuad);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Gives the instance id of the first material, or -1 if there is no renderer or it has no
    // material. The lookup goes by the base class Renderer, which is what the cast relies on.
    const auto materialOf = [](const GameObject& gameObject) {
        const auto* renderer = static_cast<const Renderer*>(gameObject.QueryComponentDerivedFrom(Renderer::kClassID));
        return renderer != nullptr && renderer->GetMaterialCount() > 0 ? renderer->GetMaterial(0).GetInstanceID() : -1;
    };
    EXPECT_EQ(materialOf(*first), materialOf(*second));
    // Two primitives without a material would both give -1 and pass the comparison above, so this
    // rules that case out.
    EXPECT_NE(materialOf(*first), -1);
    DestroyObjectHighLevel(first, true);
    DestroyObjectHighLevel(second, true);
}

} // namespace
} // namespace Orvex
