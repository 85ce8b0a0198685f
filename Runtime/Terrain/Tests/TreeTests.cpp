#include "Runtime/Terrain/Tree.h"

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/WindZone.h"
#include "Runtime/Shaders/PropertyBlock.h"
#include "Runtime/Terrain/TerrainShaderLookup.h"
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Runs Tree::OnWillRenderObject directly and reads back what it left in the renderer's property
// block. One test covers a scene without wind zones and a tree without a renderer, the other the
// turn from world axes to the tree's axes. PlantTree builds the object and remembers its renderer,
// which Wind then reads.
class TreeTest : public TerrainDeviceTest {
protected:
    // m_Renderer changes only when a renderer is asked for, so after planting a tree without one,
    // Wind still reads the earlier renderer.
    Tree& PlantTree(bool withRenderer, float yawDegrees) {
        GameObject& object = MakeObject(Vector3f::zero);
        object.GetTransformComponent()->SetRotation(
            EulerToQuaternion(Vector3f(0, yawDegrees * std::numbers::pi_v<float> / 180, 0)));
        std::string error;
        if (withRenderer)
            m_Renderer =
                static_cast<MeshRenderer*>(object.ProduceAndAttachComponent(MeshRenderer::kClassID, error));
        return *static_cast<Tree*>(object.ProduceAndAttachComponent(Tree::kClassID, error));
    }
    // An empty result means that the block has no "_Wind" at all, which a test can tell from a
    // wind of four zeros. The renderer must already have a block.
    std::vector<float> Wind() const {
        const float* wind = m_Renderer->GetCustomProperties()->GetVector(TerrainPropertyID("_Wind"));
        return wind != nullptr ? std::vector<float>(wind, wind + 4) : std::vector<float>{};
    }

    MeshRenderer* m_Renderer = nullptr;
};

TEST_F(TreeTest, WithoutWindZonesTheRendererGetsNoWindAndLosesWhatElseItsBlockHeld) {
    Tree& tree = PlantTree(true, 0);
    const float other[4] = {1, 2, 3, 4};
    // A value put in beforehand shows that the update empties the block rather than adding to it.
    m_Renderer->GetOrCreateCustomProperties().AddVector(TerrainPropertyID("_Other"), other);
    tree.OnWillRenderObject();
    EXPECT_EQ(Wind(), std::vector<float>(4, 0.0f));
    EXPECT_EQ(m_Renderer->GetCustomProperties()->GetVector(TerrainPropertyID("_Other")), nullptr);
    EXPECT_EQ(tree.GetMessageInterest(), 16u);

    // With no mesh renderer on the object the call has to return early instead of following a null
    // pointer.
    PlantTree(false, 0).OnWillRenderObject();
}

// A tree turned 90 degrees about y has its local +z along world +x: wind along +x comes along it.
TEST_F(TreeTest, TheWindIsGivenInTheTreesOwnAxes) {
    Tree& tree = PlantTree(true, 90);
    std::string error;
    GameObject& holder = MakeObject(Vector3f::zero);
    holder.GetTransformComponent()->SetRotation(
        EulerToQuaternion(Vector3f(0, std::numbers::pi_v<float> / 2, 0)));
    auto* zone = static_cast<WindZone*>(holder.ProduceAndAttachComponent(WindZone::kClassID, error));
    ASSERT_NE(zone, nullptr) << error;
    // Without a pulse the strength does not swing with time, so the test can expect a fixed length
    // of 1.
    zone->SetWindPulseMagnitude(0);
    tree.OnWillRenderObject();
    const std::vector<float> wind = Wind();
    ASSERT_EQ(wind.size(), 4u);
    EXPECT_NEAR(wind[0], 0, 1e-5f);
    EXPECT_NEAR(wind[2], 1, 1e-5f);
    EXPECT_FLOAT_EQ(wind[3], 1) << "the turbulence is unchanged";
}

} // namespace
} // namespace Orvex
