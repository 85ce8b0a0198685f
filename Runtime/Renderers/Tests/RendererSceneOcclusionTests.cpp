/*
 * Checks how the renderer scene orders its nodes and connects portals when occlusion data is
 * present. The data names objects by user ID, an index into a renderer array followed by a portal
 * array, and those arrays hold instance IDs. A rebuild puts one node per static object at the
 * front, in the data's order, and the remaining renderers behind them as dynamic nodes. The tests
 * fill the fake data, rebuild, and compare nodes, handles and gate states. Because the scene is
 * global, the fixture empties it again after each test.
 */
#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionTome.h"
#include "Platform/OcclusionKit/PortalStates.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Meshes/Tests/MeshTestSupport.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/OcclusionPortalGate.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SceneOcclusion.h"
#include "Runtime/Renderers/Tests/FakeOcclusionData.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// The class IDs the fakes report. The plain component class is neither a renderer nor a portal, so
// the scene has to reject an object reporting it even when the data names it.
constexpr int32_t kRendererClass = 25;
constexpr int32_t kComponentClass = 2;
constexpr int32_t kOcclusionPortalClass = 41;

// A component of a chosen class with a renderer part, as the scene finds renderers by instance ID.
class SceneRendererObject : public Component, public BaseRenderer {
public:
    SceneRendererObject(MemLabelId label, ObjectCreationMode mode)
        : Component(label, mode), BaseRenderer(kRendererMesh) {}

    int32_t GetClassID() const override { return m_ClassID; }
    // Rendering, transforms and materials are stubbed out, since these tests look at scene
    // membership and node order.
    void Render(int32_t, const VertexChannelBindings&) override {}
    void UpdateTransformInfo() override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }

    // Can be changed per object, so one C++ type can pose as a renderer or as something else.
    int32_t m_ClassID = kRendererClass;
};

// Records the gate index the scene assigns and supplies the open state the scene reads while
// connecting it.
class PortalObject : public Component, public OcclusionPortalGate {
public:
    PortalObject(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}

    int32_t GetClassID() const override { return m_ClassID; }
    void SetPortalIndex(int32_t index) override { m_Index = index; }
    bool IsOpen() const override { return m_Open; }

    int32_t m_ClassID = kOcclusionPortalClass;
    // Still -1 after a rebuild means that the scene connected this portal to no gate.
    int32_t m_Index = -1;
    bool m_Open = true;
};

class RendererSceneOcclusionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MakeMesh(); } // registers the classes

    RendererSceneOcclusionTest() { InstallModuleInterface<SceneOcclusion>(&m_Occlusion); }
    // The order matters. The data is withdrawn and the scene rebuilt without it, then renderers
    // leave the scene before they are destroyed so that no node points at a dead object. Removals
    // still pending are applied last. LeaveRendererScene is also called for renderers a test has
    // already taken out, so it has to tolerate that.
    ~RendererSceneOcclusionTest() override {
        InstallModuleInterface<SceneOcclusion>(nullptr);
        m_Scene.RequestRebuild();
        m_Scene.RebuildIfNeeded();
        for (SceneRendererObject* renderer : m_Renderers) {
            LeaveRendererScene(*renderer);
            DestroySingleObject(renderer);
        }
        for (PortalObject* portal : m_Portals)
            DestroySingleObject(portal);
        m_Scene.ApplyPendingRemovals();
    }

    template <class T>
    T* Make(int32_t classID) {
        auto* object = static_cast<T*>(ProduceObject<T>(kMemBaseObject, kCreateObjectDefault));
        object->m_ClassID = classID;
        // The data refers to objects by instance ID, so an object needs one before it can be
        // listed.
        Object::AllocateNextInstanceID(object);
        return object;
    }
    // A renderer in the scene, named by a new entry of the renderer array.
    SceneRendererObject* AddRenderer(int32_t classID = kRendererClass) {
        SceneRendererObject* renderer = Make<SceneRendererObject>(classID);
        m_Renderers.push_back(renderer);
        JoinRendererScene(*renderer);
        // Entries are appended in creation order, so the n-th renderer added has user ID n,
        // counting from 0.
        m_Occlusion.m_Renderers.push_back(renderer->GetInstanceID());
        return renderer;
    }
    // A portal's user ID is its place in the portal array plus the number of renderer entries, so
    // it shifts if more renderers are listed later.
    PortalObject* AddPortal(bool open) {
        PortalObject* portal = Make<PortalObject>(kOcclusionPortalClass);
        portal->m_Open = open;
        m_Portals.push_back(portal);
        m_Occlusion.m_Portals.push_back(portal->GetInstanceID());
        return portal;
    }
    // In any order.
    void ExpectDynamicRenderers(std::set<const BaseRenderer*> expected) {
        // Collected into a set because the order of dynamic nodes is not part of what is promised.
        std::set<const BaseRenderer*> dynamic;
        for (int32_t i = 0; i < m_Scene.GetDynamicNodeCount(); ++i)
            dynamic.insert(m_Scene.GetDynamicNodes()[i].renderer);
        EXPECT_EQ(dynamic, expected);
    }
    // A renderer's handle must equal the index of its node, also after a rebuild has moved nodes
    // around. Empty placeholders have no renderer to compare and pass.
    void ExpectHandlesMatchNodes() {
        for (int32_t handle = 0; handle < m_Scene.GetRendererCount(); ++handle) {
            const BaseRenderer* renderer = m_Scene.GetNodes()[static_cast<size_t>(handle)].renderer;
            EXPECT_TRUE(renderer == nullptr || renderer->GetSceneHandle() == handle) << handle;
        }
    }

    RendererScene& m_Scene = GetRendererScene();
    FakeSceneOcclusion m_Occlusion;
    std::vector<SceneRendererObject*> m_Renderers;
    std::vector<PortalObject*> m_Portals;
};

TEST_F(RendererSceneOcclusionTest, StaticObjectsComeFirstInTheDataOrder) {
    // Twelve renderers; the data's ten objects name entries 9, 8, ... 0, with object 4's renderer gone.
    for (int i = 0; i < 12; ++i)
        AddRenderer();
    // Object 0 names entry 9 and object 9 names entry 0. The reversed order shows that nodes
    // follow the data and not the order of joining. Entries 10 and 11 are not named and become
    // dynamic.
    for (uint32_t object = 0; object < 10; ++object)
        m_Occlusion.m_Tome.m_ObjectUserIDs.push_back(9 - object);
    // Entry 5 belongs to object 4, as 9 - 4 = 5. Its instance ID stays in the data but no longer
    // leads to an object.
    SceneRendererObject* destroyed = m_Renderers[5];
    LeaveRendererScene(*destroyed);
    DestroySingleObject(destroyed);
    // Keeps the fixture from destroying it a second time, and moves the later renderers down by
    // one place in m_Renderers.
    m_Renderers.erase(m_Renderers.begin() + 5);

    m_Scene.RequestRebuild();
    m_Scene.RebuildIfNeeded();
    ASSERT_EQ(m_Scene.GetStaticNodeCount(), 10);
    ASSERT_EQ(m_Scene.GetRendererCount(), 12);
    EXPECT_EQ(m_Scene.GetNodes()[4].renderer, nullptr) << "object 4 keeps a placeholder";
    for (int32_t object = 0; object < 10; ++object) {
        if (object == 4)
            continue;
        // Entries below 5 keep their index and later ones are one lower after the erase: object 0
        // names entry 9, now at index 8, while object 5 names entry 4, still at index 4.
        const size_t entry = static_cast<size_t>(9 - object);
        EXPECT_EQ(m_Scene.GetNodes()[static_cast<size_t>(object)].renderer,
                  m_Renderers[entry < 5 ? entry : entry - 1])
            << object;
    }
    EXPECT_EQ(m_Scene.GetDynamicNodeCount(), 2);
    // Static and dynamic nodes share one array, with the dynamic part starting right after the ten
    // static nodes.
    EXPECT_EQ(m_Scene.GetDynamicNodes(), m_Scene.GetNodes().data() + 10);
    ExpectDynamicRenderers({m_Renderers[9], m_Renderers[10]});
    ExpectHandlesMatchNodes();

    // Removing a static renderer leaves its place empty.
    LeaveRendererScene(*m_Renderers[0]);
    EXPECT_EQ(m_Scene.GetRendererCount(), 12);
    EXPECT_EQ(m_Scene.GetNodes()[9].renderer, nullptr);
    EXPECT_EQ(m_Scene.GetVisibility()[9], 0);
    // Dropping the data drops the placeholders with it.
    m_Scene.RequestRebuild();
    EXPECT_EQ(m_Scene.GetStaticNodeCount(), 0);
    EXPECT_EQ(m_Scene.GetRendererCount(), 10);
    ExpectHandlesMatchNodes();
}

// Objects whose user ID names no renderer of their own still get a node, so that every later object
// keeps its place.
TEST_F(RendererSceneOcclusionTest, ObjectsWithoutARendererOfTheirOwnKeepTheirPlace) {
    SceneRendererObject* shared = AddRenderer();
    AddRenderer(kComponentClass);
    SceneRendererObject* outside = AddRenderer();
    LeaveRendererScene(*outside);
    SceneRendererObject* last = AddRenderer();
    SceneRendererObject* dynamic = AddRenderer();
    // Object 0 takes entry 0; 1 names it too; 2 lies past the array; 3 is no renderer; 4 is out of
    // the scene; 5 is the last one's.
    m_Occlusion.m_Tome.m_ObjectUserIDs = {0, 0, 99, 1, 2, 3};
    // Removes the last renderer's ID from the data, leaving four entries. That renderer is still
    // in the scene but unnamed, so it must turn up as dynamic.
    m_Occlusion.m_Renderers.pop_back();
    m_Scene.Rebuild();
    ASSERT_EQ(m_Scene.GetStaticNodeCount(), 6);
    // The repeated ID goes to the first object that names it. The last object still lands on node
    // 5, which it would not if the four failed ones were skipped.
    const BaseRenderer* expected[] = {shared, nullptr, nullptr, nullptr, nullptr, last};
    for (size_t object = 0; object < 6; ++object)
        EXPECT_EQ(m_Scene.GetNodes()[object].renderer, expected[object]) << object;
    // The object with the plain component class was refused as a static object but did join the
    // scene, so it stays there as a dynamic node.
    ExpectDynamicRenderers({m_Renderers[1], dynamic});
    for (const SceneNode& node : m_Scene.GetNodes())
        EXPECT_EQ(node.occlusionIndex, -1);
    ExpectHandlesMatchNodes();
}

TEST_F(RendererSceneOcclusionTest, ARemovalDeferredBeforeTheRebuildFollowsItsNode) {
    SceneRendererObject* leaving = AddRenderer();
    AddRenderer();
    SceneRendererObject* known = AddRenderer();
    m_Occlusion.m_Tome.m_ObjectUserIDs = {2};
    // While the scene is locked, leaving is put off and the node remains in place.
    m_Scene.SetLocked(true);
    LeaveRendererScene(*leaving);
    m_Scene.SetLocked(false);
    // The rebuild moves entry 2 to node 0, the place the leaving renderer held. A pending removal
    // remembered by its old index would now take out the wrong renderer.
    m_Scene.Rebuild();
    ASSERT_EQ(m_Scene.GetNodes()[0].renderer, known);
    m_Scene.ApplyPendingRemovals();
    // Of three renderers one is gone: the static one is at node 0 and the one that never left at
    // node 1.
    ASSERT_EQ(m_Scene.GetRendererCount(), 2);
    EXPECT_EQ(m_Scene.GetNodes()[0].renderer, known) << "the static renderer stays";
    EXPECT_EQ(m_Scene.GetNodes()[1].renderer, m_Renderers[1]);
    ExpectHandlesMatchNodes();
}

TEST_F(RendererSceneOcclusionTest, PortalsConnectToTheirGatesInTheQuerysStates) {
    AddRenderer();
    m_Occlusion.m_Tome.m_ObjectUserIDs = {0};
    PortalObject* closed = AddPortal(false);
    PortalObject* open = AddPortal(true);
    PortalObject* notAPortal = AddPortal(false);
    notAPortal->m_ClassID = kComponentClass;
    PortalObject* unnamed = AddPortal(false);
    // Gate user IDs follow the single renderer entry; gate 3 lies below them, gate 4 past them.
    m_Occlusion.m_Tome.m_PortalUserIDs = {2, 1, 3, 0, 9};
    m_Scene.Rebuild();

    const auto* query = static_cast<const FakeQuery*>(m_Scene.GetOcclusionQuery());
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(m_Occlusion.m_Tome.m_QueryBlockSize, 102400u);
    ASSERT_NE(m_Scene.GetPortalStates(), nullptr);
    // The query holds the scene's own states object and not a copy, so a later SetPortalOpen
    // reaches it without another rebuild.
    EXPECT_EQ(query->m_States, m_Scene.GetPortalStates());
    EXPECT_EQ(open->m_Index, 0);
    EXPECT_EQ(closed->m_Index, 1);
    EXPECT_EQ(notAPortal->m_Index, -1);
    EXPECT_EQ(unnamed->m_Index, -1);
    // This reference is good until RequestRebuild below, which removes the states.
    const PortalStates& states = *m_Scene.GetPortalStates();
    EXPECT_TRUE(states.IsPortalOpen(0));
    // Gate 1 follows its closed portal; gates 2 to 4 found no portal and stay closed.
    for (int32_t gate = 1; gate < 5; ++gate)
        EXPECT_FALSE(states.IsPortalOpen(gate)) << "closed by its portal or left closed: " << gate;

    EXPECT_TRUE(m_Scene.SetPortalOpen(1, true));
    EXPECT_TRUE(states.IsPortalOpen(1));
    // With five gates, 5 is the first index past the end and -1 the value of an unconnected
    // portal. Both are refused with a message. The capture is made anew for each index, so one
    // message cannot satisfy both checks.
    for (const int32_t invalid : {5, -1}) {
        ConsoleCapture console;
        EXPECT_FALSE(m_Scene.SetPortalOpen(invalid, true));
        EXPECT_NE(console.GetText().find("Invalid portal index"), std::string::npos) << invalid;
    }

    m_Scene.RequestRebuild();
    EXPECT_EQ(FakeQuery::s_Live, 0) << "the query is destroyed with the data";
    EXPECT_EQ(m_Scene.GetPortalStates(), nullptr);
    ConsoleCapture console;
    // Without states the call fails quietly. Index 1 was valid before, so a portal still holding
    // it is no error worth a message.
    EXPECT_FALSE(m_Scene.SetPortalOpen(1, false)) << "a portal keeping its index after the data went";
    EXPECT_EQ(console.GetText(), "");
}

// A portal may hold a gate index while the scene has a query but no gate states; setting it must not
// reach for states that were never made.
TEST_F(RendererSceneOcclusionTest, WithoutGateStatesPortalsChangeNothing) {
    struct Case {
        const char* name;
        bool refusesQuery;
        bool portalEntries;
    };
    // The first case makes a query but lists no portals. The second lists a portal but gets no
    // query. Either way no gate states may come into being.
    const Case cases[] = {{"no portal entries", false, false}, {"no query", true, true}};
    for (const Case& c : cases) {
        m_Occlusion.m_Tome.m_PortalUserIDs = {0, 1};
        m_Occlusion.m_Tome.m_RefusesQuery = c.refusesQuery;
        // The cases share one fixture, so the portal list is reset to keep an earlier case from
        // leaking into the next.
        m_Occlusion.m_Portals.clear();
        if (c.portalEntries)
            AddPortal(false);
        // No renderers are listed here, so user ID 0 is the first portal entry in the second case
        // and past the end in the first.
        m_Scene.Rebuild();
        EXPECT_EQ(m_Scene.GetOcclusionQuery() != nullptr, !c.refusesQuery) << c.name;
        EXPECT_EQ(m_Scene.GetPortalStates(), nullptr) << c.name;
        ConsoleCapture console;
        // Index 0 looks valid, as the data names two gates, but with no states behind it the call
        // must return false and log nothing.
        EXPECT_FALSE(m_Scene.SetPortalOpen(0, false)) << c.name;
        EXPECT_EQ(console.GetText(), "") << c.name;
    }
}

} // namespace
} // namespace Orvex
