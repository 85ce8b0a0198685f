// Runtime/UI/Core/Tests/VertexEffectTests.cpp
// A shadow turns the vertices into an offset copy in its colour and appends them unchanged; an
// outline makes four such copies towards the diagonals; positions can become second coordinates.
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/Shadow.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;

// Each test runs one effect over the same four vertices, placed at x 0 to 3 and y 10, so a moved
// copy shows by its position and the block a vertex belongs to by its place in the list.
class VertexEffectTest : public testing::Test {
protected:
    // The UI assembly is named to the scene because the tests add its component classes to an
    // object of that scene.
    VertexEffectTest() : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        // The script on the object only serves to reach its GameObject; each test then adds the
        // effect it needs.
        m_Object = ScriptBehaviour(m_Scene.AddObject("Effects", {"TweenHost"})).gameObject();
        m_Verts = Vertices::New();
        for (int index = 0; index < 4; ++index) {
            UIVertex v{};
            v.position = {static_cast<float>(index), 10.0F, 0.0F};
            // An alpha below 255 lets the outline test tell whether a copy's alpha was scaled by
            // the vertex's own or merely replaced.
            v.color = {255, 255, 255, 128};
            Vertices::Add(m_Verts, v);
        }
    }

    std::vector<std::pair<float, float>> Positions() {
        std::vector<std::pair<float, float>> positions;
        for (const UIVertex& v : Vertices::Items(m_Verts))
            positions.emplace_back(v.position.x, v.position.y);
        return positions;
    }

    // Declared first, so the scene is built before the members that refer to its objects and
    // destroyed after them.
    Game::KitScene m_Scene;
    GameObject m_Object;
    VertexList* m_Verts = nullptr;
};

TEST_F(VertexEffectTest, AnOutlineGivesFourDiagonalShadowsThenTheVerticesAsTheyWere) {
    m_Object.AddComponent<Outline>()->ModifyVertices(m_Verts);
    // Four copies of four vertices and then the four originals make 20.
    ASSERT_EQ(Vertices::Items(m_Verts).size(), 20u);
    // One offset for each block of four, in the order the outline emits them; the last, {0, 0},
    // stands for the originals. Changing the order of the outline's passes breaks this table even
    // if the drawn result is alike.
    const std::pair<float, float> offsets[] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}, {0, 0}};
    const auto positions = Positions();
    const auto items = Vertices::Items(m_Verts);
    for (size_t block = 0; block < 5; ++block) {
        for (size_t index = 0; index < 4; ++index) {
            // Block 2, index 3 is entry 11: its offset {-1, -1} takes the vertex from (3, 10) to
            // (2, 9).
            const auto [x, y] = positions[block * 4 + index];
            EXPECT_EQ(x, static_cast<float>(index) + offsets[block].first) << block << ", " << index;
            EXPECT_EQ(y, 10.0F + offsets[block].second) << block << ", " << index;
            // Half-transparent black, scaled by the vertex's own alpha of 128.
            EXPECT_EQ(items[block * 4 + index].color.a, block < 4 ? 127 * 128 / 255 : 128) << block;
        }
    }
}

TEST_F(VertexEffectTest, AShadowsDistanceStaysWithinSixHundredAndAnInactiveEffectChangesNothing) {
    Shadow* shadow = m_Object.AddComponent<Shadow>();
    // Only x is beyond the limit, so the check also covers that y keeps its -2.
    shadow->effectDistance({1000.0F, -2.0F});
    EXPECT_EQ(shadow->effectDistance().x, 600.0F);
    shadow->ModifyVertices(m_Verts);
    // The copy comes first in the list: the vertex at (0, 10) moves by (600, -2) to (600, 8).
    EXPECT_EQ(Positions().front(), (std::pair<float, float>{600.0F, 8.0F}));
    EXPECT_EQ(Vertices::Items(m_Verts).size(), 8u);
    // The list already holds 8 vertices; an effect that still ran would append to them, so an
    // unchanged count shows that the call did nothing.
    ScriptBehaviour(shadow).enabled(false);
    shadow->ModifyVertices(m_Verts);
    EXPECT_EQ(Vertices::Items(m_Verts).size(), 8u);
}

TEST_F(VertexEffectTest, PositionsBecomeTheSecondTextureCoordinates) {
    m_Object.AddComponent<PositionAsUV1>()->ModifyVertices(m_Verts);
    // The last vertex is checked because both its coordinates, 3 and 10, differ from the zero that
    // uv1 starts with.
    const UIVertex last = Vertices::Items(m_Verts).back();
    EXPECT_EQ(last.uv1.x, 3.0F);
    EXPECT_EQ(last.uv1.y, 10.0F);
}

} // namespace
} // namespace OrvexEngine::UI
