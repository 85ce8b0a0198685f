// The forward loop's pass-entry sort, by keys and by comparison, and the light pre-pass's object
// sort, against std::sort of as many 64-bit keys; light culling with per-object light lists against a plain sphere-box test of every
// pair; a camera's cull and forward render of 1,000, 10,000 and 100,000 quads against the same draws
// issued directly, the vertex-lit render of 1,000, and 1,000 under 8 point lights on the light
// pre-pass against the forward path; lens flares against filling as many vertices
// plainly, their visibility against as many ray casts; three copying image filters against three
// plain copies after the same render.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/ForwardPassSorter.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/CameraRenderTextureServices.h"
#include "Runtime/Camera/PrePassLighting.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/Shadows/ShadowCasterCulling.h"
#include "Runtime/Camera/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Camera/Tests/CameraTestEnvironment.h"
#include "Runtime/Camera/Tests/TestRenderer.h"
#include "Runtime/Core/Math/Intersection.h"
#include "Runtime/Core/Math/Sphere.h"
#include "Runtime/Core/Math/Ray.h"
#include "Runtime/Core/Utilities/IRaycast.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxThreadableDeviceNull.h"
#include "Runtime/GfxDevice/Tests/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/RenderTextureCameraServices.h"
#include "Runtime/Graphics/Tests/RenderTextureTestDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/SceneCullingParameters.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// A device that draws nothing, so the benchmarks measure the callers; its dynamic buffer is CPU
// memory, which flares fill.
class QuietDevice : public GfxThreadableDeviceNull {
public:
    QuietDevice() {
        m_Renderer = 16;
        InitCommonState();
    }
    DynamicVBO* GetDynamicVBO() override { return &m_DynamicVBO; }
    // Render textures get surfaces only while asked, so the other benchmarks keep their figures.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                 uint32_t) override {
        // Both kinds of surface come from the same ring of slots, and the requested size and
        // format are ignored. The handle is null unless m_HandsOutSurfaces is set.
        return NextSurface();
    }
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID, int32_t, int32_t, int32_t, int32_t, int32_t,
                                                 uint32_t) override {
        return NextSurface();
    }
    // Nothing is freed: a handle points into m_Surfaces, which the device owns. Setting the
    // caller's reference to null is enough, and the slot comes round again when the ring wraps.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override { surface = nullptr; }
    bool m_HandsOutSurfaces = false;

private:
    // Gives callers a distinct non-null address to hold as a handle; no pixels stand behind it. Up
    // to 64 surfaces can be alive at once with different handles, after which the addresses
    // repeat.
    RenderSurfaceHandle NextSurface() {
        if (!m_HandsOutSurfaces)
            return nullptr;
        // Advances before it hands out, so the first surface is slot 1 and slot 0 follows slot 63:
        // (63 + 1) % 64 = 0.
        m_NextSurface = (m_NextSurface + 1) % kSurfaceCount;
        return reinterpret_cast<RenderSurfaceHandle>(&m_Surfaces[m_NextSurface]);
    }

    static constexpr int kSurfaceCount = 64;
    // One slot per handle. Sixteen bytes at an alignment of 16 keep the array free of padding, and
    // neighbouring handles lie 16 bytes apart.
    struct alignas(16) SurfaceSlot {
        unsigned char bytes[16];
    };
    SurfaceSlot m_Surfaces[kSurfaceCount] = {};
    int m_NextSurface = 0;
    RecordingDynamicVBO m_DynamicVBO;
};

// The engine's classes, the shader system and a quiet device for the process.
QuietDevice& Environment() {
    // The lambda runs on the first call alone, and later calls return the same device. The device
    // is never deleted, so the reference stays valid for the whole process. Whatever produces
    // objects must call this first, because classes are registered here; the fields below do so at
    // the top of their constructors.
    static QuietDevice* device = [] {
        RegisterCameraTestClasses();
        ShaderLang::InstallShaderLangServices();
        ShaderLang::InitializeShaderLang();
        auto* made = new QuietDevice();
        SetGfxDevice(made);
        InstallModuleInterface<RenderLoopServices>(&GetRenderManager());
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 1024.0f, 768.0f});
        return made;
    }();
    return *device;
}

// Attaches a component by class ID and returns it typed. The static_cast is unchecked, so
// T::kClassID has to be the ID of T itself. The error text is dropped.
template <class T>
T& AddComponent(GameObject& gameObject) {
    std::string error;
    return *static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
}

// Makes an active object that already has a placed Transform; further components are therefore
// added to an object that is active. The caller has to destroy it with DestroyObjectHighLevel, as
// the field destructors do.
GameObject& MakeObject(const Vector3f& position) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    AddComponent<Transform>(*gameObject).SetPosition(position);
    gameObject->Activate();
    return *gameObject;
}

// ---------------------------------------------------------------------------------------------
// Pass-entry sort

RenderObjectList MakeObjects(size_t count, std::mt19937& random) {
    // Eight values per field make ties common: queue, material and shader give 8 * 8 * 8 = 512
    // combinations, so among 10,000 objects about 20 share each one. Queues run from 2000 to 2350
    // in steps of 50.
    std::uniform_int_distribution<int32_t> small(0, 7);
    std::uniform_real_distribution<float> distance(-1000.0f, 0.0f);
    RenderObjectList list(count);
    for (RenderObject& object : list) {
        object.queue = static_cast<int16_t>(2000 + 50 * small(random));
        object.materialID = small(random);
        object.shaderID = small(random);
        object.sortDistance = distance(random);
    }
    return list;
}

// The entries of as many objects, in list order as the forward loop makes them.
std::vector<ForwardPassEntry> MakeEntries(const RenderObjectList& list, std::mt19937& random) {
    // An entry refers to its object by index, so a sort must be given the very list the entries
    // were made from. The second field is kForwardFirstPassBit with a random 0 or 1 ORed in.
    std::vector<ForwardPassEntry> entries;
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
        entries.push_back({i, kForwardFirstPassBit | static_cast<uint32_t>(random() & 1)});
    return entries;
}

// The sorter a render loop keeps, its buffers reused from sort to sort.
void BM_ForwardPassEntrySort(benchmark::State& state) {
    // The comparison benchmark uses the same seed and draws objects and entries in the same order,
    // so both sort identical input. Changing the seed or the order of the draws in one of them
    // would end that.
    std::mt19937 random(7);
    const RenderObjectList list = MakeObjects(static_cast<size_t>(state.range(0)), random);
    const std::vector<ForwardPassEntry> unsorted = MakeEntries(list, random);
    ForwardPassSorter sorter;
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state) {
        // A sorted vector would make the next iteration's work different, so each starts again
        // from the unsorted copy. The copy is inside the timed part, as in the other sort
        // benchmarks; after the first iteration the assignment reuses the vector's capacity.
        entries = unsorted;
        sorter.Sort(entries, list, true);
        benchmark::DoNotOptimize(entries.data());
    }
    // The library divides this total by the elapsed time and reports items per second, which lets
    // the 10,000 and 100,000 runs be compared with each other and with BM_StdSortOfKeys.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ForwardPassEntrySort)->Arg(10000)->Arg(100000);

// The same order by comparing the objects' fields pair by pair.
void BM_ForwardPassEntrySortByComparison(benchmark::State& state) {
    std::mt19937 random(7);
    const RenderObjectList list = MakeObjects(static_cast<size_t>(state.range(0)), random);
    const std::vector<ForwardPassEntry> unsorted = MakeEntries(list, random);
    std::vector<ForwardPassEntry> entries;
    for (auto _ : state) {
        entries = unsorted;
        // Gets the same list and the same flag as the key sort above, and differs from it in
        // having no sorter whose buffers last between iterations.
        SortForwardPassEntriesByComparison(entries, list, true);
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ForwardPassEntrySortByComparison)->Arg(10000)->Arg(100000);

void BM_StdSortOfKeys(benchmark::State& state) {
    // The 64-bit generator fills the whole key. Equal keys are practically absent here, whereas
    // the objects' fields tie often.
    std::mt19937_64 random(7);
    std::vector<uint64_t> unsorted(static_cast<size_t>(state.range(0)));
    for (uint64_t& key : unsorted)
        key = random();
    std::vector<uint64_t> keys;
    for (auto _ : state) {
        keys = unsorted;
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdSortOfKeys)->Arg(10000)->Arg(100000);

// The light pre-pass's in-place sort of the render objects themselves, against BM_StdSortOfKeys.
void BM_PrePassObjectSort(benchmark::State& state) {
    std::mt19937 random(7);
    const RenderObjectList unsorted = MakeObjects(static_cast<size_t>(state.range(0)), random);
    RenderObjectList list;
    for (auto _ : state) {
        // This copies whole render objects rather than small entries or keys, and that cost is
        // part of the figure, as is moving the objects during the sort.
        list = unsorted;
        SortPrePassObjects(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrePassObjectSort)->Arg(10000);

// Sorts entries whose first field is a random 32-bit number and whose second is one of 64 values,
// so the second repeats often: about 156 times each among 10,000 entries. The other two fields are
// zero throughout.
void BM_ShadowCasterEntrySort(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<ShadowCasterSortEntry> unsorted(static_cast<size_t>(state.range(0)));
    for (ShadowCasterSortEntry& entry : unsorted)
        entry = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random() % 64), 0, 0};
    std::vector<ShadowCasterSortEntry> entries;
    for (auto _ : state) {
        entries = unsorted;
        SortShadowCasterEntries(entries.data(), entries.size());
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ShadowCasterEntrySort)->Arg(10000)->Arg(100000);

// ---------------------------------------------------------------------------------------------
// Light culling and per-object lights

struct LightField {
    // Owns the camera's object and the lights' objects, in the order they were made. The queries
    // are plain data and stand for objects that do not exist in the scene.
    std::vector<GameObject*> objects;
    std::vector<ObjectLightQuery> queries;
    Camera* camera = nullptr;

    LightField(int32_t lights, int32_t objectCount) {
        Environment();
        // The fixed seed gives the culling benchmark and the plain test the same lights and boxes
        // for the same arguments. Lights are drawn before boxes, so changing the light count also
        // moves the boxes.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
        std::uniform_real_distribution<float> depth(5.0f, 90.0f);
        GameObject& eye = MakeObject(Vector3f::zero);
        objects.push_back(&eye);
        camera = &AddComponent<Camera>(eye);
        camera->SetFar(100.0f);
        for (int32_t i = 0; i < lights; ++i) {
            GameObject& holder = MakeObject(Vector3f(spread(random), spread(random), depth(random)));
            objects.push_back(&holder);
            Light& light = AddComponent<Light>(holder);
            // Every fourth light is a spot light, beginning with the first: 64 lights are 16 spot
            // and 48 point lights, and 256 are 64 and 192.
            light.SetType(i % 4 == 0 ? kLightSpot : kLightPoint);
            light.SetRange(6.0f);
        }
        for (int32_t i = 0; i < objectCount; ++i) {
            const Vector3f centre(spread(random), spread(random), depth(random));
            ObjectLightQuery query;
            // Both boxes have the same size and the matrix is a pure translation to the centre, so
            // the local box moved by localToWorld is the world box. The two have to be changed
            // together to keep the query consistent.
            query.worldBounds = AABB(centre, Vector3f(0.5f, 0.5f, 0.5f));
            query.localBounds = AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f));
            query.localToWorld.SetTranslate(centre);
            query.layerMask = 1;
            queries.push_back(query);
        }
    }
    ~LightField() {
        // Destroys in reverse order of creation, the lights first and the camera's object last.
        // The light manager is shared by the whole process, so lights left behind would be counted
        // by the next benchmark that walks it.
        for (auto object = objects.rbegin(); object != objects.rend(); ++object)
            DestroyObjectHighLevel(*object, true);
    }
};

// Seconds per item (a light-object pair, a quad), printed with its SI prefix (n for nanoseconds),
// so that runs of different sizes compare item for item.
void SetPerItemCounter(benchmark::State& state, const char* name, int64_t items) {
    // The rate flag multiplies the items by the iterations and divides by the time, and the invert
    // flag takes the reciprocal. With 64 lights and 1,000 objects an iteration has 64,000 pairs;
    // 1,000 iterations in 0.64 s give 0.64 / 64,000,000 s, printed as 10n.
    state.counters[name] =
        benchmark::Counter(static_cast<double>(items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CullLightsAndObjectLights(benchmark::State& state) {
    LightField field(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    SceneCullingParameters parameters;
    // The planes come from the camera's own matrix, once, as the camera does not move. The count
    // is set separately below, and the parameters must be complete before SetupShadowCullData is
    // given them.
    ExtractProjectionPlanes(field.camera->GetWorldToClipMatrix(), parameters.cullingPlanes);
    parameters.cullingPlaneCount = kPlaneCount;
    ShadowCullData shadows;
    SetupShadowCullData(*field.camera, field.camera->GetPosition(), {}, &parameters, shadows);
    ActiveLights lights;
    std::vector<int32_t> indices;
    for (auto _ : state) {
        // Culling the lights is timed together with the per-object lists, since the lists are
        // built from its result. CullLights has to run before the queries, which read the
        // surviving lights from the same ActiveLights.
        CullLights(parameters, shadows, lights);
        indices.clear();
        for (const ObjectLightQuery& query : field.queries)
            CullPerObjectLights(lights, query, indices);
        benchmark::DoNotOptimize(indices.data());
    }
    // Divides by the full product of lights and objects, including lights that culling removed.
    // Work saved by early culling thus shows up as a lower figure against the plain test, which
    // does visit the full product.
    SetPerItemCounter(state, "per_pair", state.range(0) * state.range(1));
}
BENCHMARK(BM_CullLightsAndObjectLights)
    ->Args({64, 1000})
    ->Args({64, 10000})
    ->Args({256, 1000})
    ->Args({256, 10000});

// The baseline has no view culling and treats a spot light as a full sphere of its range, so its
// index list can be longer than that of the culling benchmark. It compares cost per pair, not
// results.
void BM_PlainSphereBoxTest(benchmark::State& state) {
    LightField field(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    std::vector<Sphere> spheres;
    // Positions and ranges are copied out before the timing starts, so the loop reads a compact
    // array and never touches the light components.
    GetLightManager().ForEach([&spheres](Light& light) {
        spheres.push_back({light.GetWorldPosition(), light.GetRange()});
    });
    std::vector<int32_t> indices;
    for (auto _ : state) {
        indices.clear();
        for (const ObjectLightQuery& query : field.queries)
            for (size_t i = 0; i < spheres.size(); ++i)
                if (IntersectAABBSphere(query.worldBounds, spheres[i]))
                    indices.push_back(static_cast<int32_t>(i));
        benchmark::DoNotOptimize(indices.data());
    }
    SetPerItemCounter(state, "per_pair", state.range(0) * state.range(1));
}
BENCHMARK(BM_PlainSphereBoxTest)->Args({64, 1000})->Args({64, 10000})->Args({256, 1000})->Args({256, 10000});

// ---------------------------------------------------------------------------------------------
// Camera render of many quads

struct QuadField {
    std::vector<Object*> objects;
    std::vector<std::unique_ptr<TestRenderer>> renderers;
    Camera* camera = nullptr;
    Material* material = nullptr;
    Shader* shader = nullptr;

    // Forward-base passes on the forward path (and additive ones for point lights), vertex passes
    // on the vertex-lit one, base and final passes on the light pre-pass; the point lights of range
    // 6 stand spread over the quads.
    explicit QuadField(int64_t quads, int32_t path = Camera::kPathForward, int32_t pointLights = 0) {
        Environment();
        const char* base = path == Camera::kPathVertexLit ? "Vertex" : "ForwardBase";
        // The pre-pass case is tested first, so point lights do not change its passes. With 8
        // point lights the forward path gets ForwardBase and ForwardAdd, and without them
        // ForwardBase alone.
        auto subShader = path == Camera::kPathPrePass ? MakeLightModeSubShader({"PrePassBase", "PrePassFinal"})
                         : pointLights > 0            ? MakeLightModeSubShader({base, "ForwardAdd"})
                                                      : MakeLightModeSubShader({base});
        shader = MakeShaderOver(std::move(subShader), "Benchmark/Passes");
        material = Material::CreateMaterial(*shader, 0);
        GameObject& eye = MakeObject(Vector3f::zero);
        camera = &AddComponent<Camera>(eye);
        camera->SetFar(200.0f);
        camera->SetRenderingPath(path);
        GameObject& sun = MakeObject(Vector3f::zero);
        AddComponent<Light>(sun).SetType(kLightDirectional);
        // The destructor walks this list from the front, after the renderers have left the scene:
        // material, shader, sun, camera object, then the lamps added below.
        objects = {material, shader, &sun, &eye};
        for (int32_t i = 0; i < pointLights; ++i) {
            // Eight lamps make two rows of four: x is -15, -5, 5 or 15 and y is -5 or 5. They
            // stand 2 units in front of the quads at 60, so a range of 6 reaches a circle of
            // radius sqrt(36 - 4), about 5.7, in the plane of the quads.
            GameObject& lamp = MakeObject(Vector3f(static_cast<float>(i % 4) * 10.0f - 15.0f,
                                                   static_cast<float>(i / 4) * 10.0f - 5.0f, 58.0f));
            Light& light = AddComponent<Light>(lamp);
            light.SetRange(6.0f);
            light.SetRenderMode(1);
            objects.push_back(&lamp);
        }
        // Rows of a 40-unit width at 60 units, all in view: 40 by 25 one unit apart for 1,000.
        const int64_t columns = std::llround(std::sqrt(1.6 * static_cast<double>(quads)));
        // The column count follows from the quad count: 1,000 give sqrt(1600) = 40 columns and a
        // step of 1, 100,000 give 400 columns and a step of 0.1. With no quads, as FlareField
        // asks, the count is 0 and the step is meaningless, but the loop that uses both does not
        // run.
        const float step = 40.0f / static_cast<float>(columns);
        for (int64_t i = 0; i < quads; ++i) {
            const Vector3f centre(static_cast<float>(i % columns) * step - 20.0f,
                                  static_cast<float>(i / columns) * step - 12.0f, 60.0f);
            // Renderers are held by pointer so that their addresses stay the same while the vector
            // grows; they join the scene one by one during that growth.
            renderers.push_back(std::make_unique<TestRenderer>(centre, 0.4f));
            renderers.back()->AddMaterial(PPtr<Material>(material->GetInstanceID()));
            JoinRendererScene(*renderers.back());
        }
    }
    ~QuadField() {
        // The renderers must leave the scene while they still exist, and the vector frees them
        // only after this body ends. Leaving also comes before the material they refer to is
        // destroyed.
        for (auto& renderer : renderers)
            LeaveRendererScene(*renderer);
        for (Object* object : objects)
            DestroyObjectHighLevel(object, true);
    }
};

// The results kept from render to render, as the render manager keeps them.
void CullAndRender(Camera& camera, CullResults& results) {
    // Render works from what Cull has just written into the same results, so the order is fixed
    // and the results must belong to this camera.
    camera.Cull(results);
    camera.Render(results, Camera::kRenderSetTarget);
}

// The first render joins the renderers to the scene and grows the loop's storage; at 100,000 quads it
// costs over ten renders and would be the only one timed, so it runs before the timing starts.
void BM_CameraCullAndForwardRender(benchmark::State& state) {
    QuadField field(state.range(0));
    CullResults results;
    CullAndRender(*field.camera, results);
    for (auto _ : state)
        CullAndRender(*field.camera, results);
    SetPerItemCounter(state, "per_object", state.range(0));
}
BENCHMARK(BM_CameraCullAndForwardRender)->Arg(1000)->Arg(10000)->Arg(100000);

// Unlike the render benchmarks, this one constructs fresh results in each iteration, so building,
// growing and freeing them is part of the measured time. No render takes place.
void BM_CameraCull(benchmark::State& state) {
    QuadField field(state.range(0));
    for (auto _ : state) {
        CullResults results;
        field.camera->Cull(results);
        benchmark::DoNotOptimize(results.visibleNodes.data());
    }
    SetPerItemCounter(state, "per_object", state.range(0));
}
BENCHMARK(BM_CameraCull)->Arg(10000);

// The sun's casters over the camera's cull of the same quads.
void BM_CullShadowCastersOfTheSun(benchmark::State& state) {
    QuadField field(state.range(0));
    CullResults results;
    // A single untimed cull supplies the shadowCullData that the loop dereferences, so results has
    // to stay alive and unchanged until the loop ends.
    field.camera->Cull(results);
    Light* sun = nullptr;
    // Keeps the last light visited. That is the sun, because this field is built without point
    // lights and earlier fields destroy their own; with more lights the choice would depend on the
    // manager's order.
    GetLightManager().ForEach([&](Light& light) { sun = &light; });
    VisibleIndexLists lists;
    for (auto _ : state) {
        CullShadowCasters(*sun, *results.shadowCullData, false, lists);
        benchmark::DoNotOptimize(lists.lists[0].data());
    }
    SetPerItemCounter(state, "per_object", state.range(0));
}
BENCHMARK(BM_CullShadowCastersOfTheSun)->Arg(10000);

// The lower bound for the camera benchmark: the same quads and material, with no culling, sorting
// or light handling.
void BM_SameDrawsIssuedDirectly(benchmark::State& state) {
    QuadField field(state.range(0));
    GfxDevice& device = GetGfxDevice();
    const auto drawAll = [&] {
        // The pass is set once per frame and the channel bindings it returns serve all the draws.
        // Only the world matrix changes from quad to quad, and it must be set before that quad's
        // Render.
        const VertexChannelBindings* channels = field.material->SetPassWithShader(0, field.shader, 0);
        for (auto& renderer : field.renderers) {
            const TransformInfo& info = renderer->GetUpdatedTransformInfo();
            device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
            renderer->Render(0, *channels);
        }
    };
    // Untimed like the camera's first render, so both sides time the same warm frames.
    drawAll();
    for (auto _ : state)
        drawAll();
    SetPerItemCounter(state, "per_object", state.range(0));
}
BENCHMARK(BM_SameDrawsIssuedDirectly)->Arg(1000)->Arg(10000)->Arg(100000);

// The lighting shader and an empty light volume for the light pre-pass.
class PrePassBuiltins : public BuiltinShaderServices {
public:
    // Installs itself in the constructor body, when the shader and the mesh both exist, so a
    // lookup cannot find them half made. Environment() must have run before, as both are engine
    // objects.
    PrePassBuiltins()
        : m_Lighting(MakeShaderOver(MakeLightModeSubShader({"Always"}), "Benchmark/Lighting")),
          m_Volume(static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault))) {
        InstallModuleInterface<BuiltinShaderServices>(this);
    }
    ~PrePassBuiltins() override {
        // Uninstalls first, so that nothing can look up the shader or mesh while they go away. The
        // lighting material is cleaned up while its shader still exists, and the two objects are
        // destroyed last.
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
        CleanupPrePassLightingMaterial();
        DestroyObjectHighLevel(m_Volume, true);
        DestroyObjectHighLevel(m_Lighting, true);
    }
    Shader* LoadBuiltinShader(const char* name) override {
        return std::string(name) == "Hidden/Internal-PrePassLighting" ? m_Lighting : nullptr;
    }
    // Any name yields the same mesh. It has no geometry, so drawing a light volume costs the calls
    // but submits no vertices.
    Mesh* LoadBuiltinMesh(const char*) override { return m_Volume; }

private:
    Shader* m_Lighting;
    Mesh* m_Volume;
};

// 1,000 quads under 8 point lights on the light pre-pass, and on the forward path as the baseline,
// both with render textures for the camera.
void RenderQuadsUnderPointLights(benchmark::State& state, int32_t path) {
    // Order matters here: the device and classes first, then the pool and the built-ins, then
    // capabilities, surfaces and services, all before a camera renders. Both paths run under this
    // same setup, so the path is the one difference between the two benchmarks.
    QuietDevice& device = Environment();
    ScopedTemporaryPool pool;
    PrePassBuiltins builtins;
    GfxDeviceCaps& caps = GetGfxDeviceCaps();
    caps.hasLightPrePass = true;
    caps.maxRenderTextureSize = 4096;
    for (const int32_t format : {0, 1, 2})
        caps.supportsRenderTextureFormat[format] = true;
    device.m_HandsOutSurfaces = true;
    InstallModuleInterface<RenderTextureCameraServices>(&GetCameraRenderTextureServices());
    {
        // The inner block ends the life of the camera, its results and the quads while the render
        // texture services are still installed and the device still hands out surfaces. Without it
        // they would be torn down after both were switched off.
        QuadField field(state.range(0), path, 8);
        CullResults results;
        CullAndRender(*field.camera, results);
        for (auto _ : state)
            CullAndRender(*field.camera, results);
    }
    InstallModuleInterface<RenderTextureCameraServices>(nullptr);
    device.m_HandsOutSurfaces = false;
    SetPerItemCounter(state, "per_object", state.range(0));
}

void BM_CameraCullAndPrePassRender(benchmark::State& state) {
    RenderQuadsUnderPointLights(state, Camera::kPathPrePass);
}
BENCHMARK(BM_CameraCullAndPrePassRender)->Arg(1000);

void BM_CameraCullAndForwardRenderUnderPointLights(benchmark::State& state) {
    RenderQuadsUnderPointLights(state, Camera::kPathForward);
}
BENCHMARK(BM_CameraCullAndForwardRenderUnderPointLights)->Arg(1000);

void BM_CameraCullAndVertexLitRender(benchmark::State& state) {
    QuadField field(state.range(0), Camera::kPathVertexLit);
    CullResults results;
    CullAndRender(*field.camera, results);
    for (auto _ : state)
        CullAndRender(*field.camera, results);
    SetPerItemCounter(state, "per_object", state.range(0));
}
BENCHMARK(BM_CameraCullAndVertexLitRender)->Arg(1000);

// ---------------------------------------------------------------------------------------------
// Lens flares and image filters

// The built-in flare and copy shaders are one plain pass; there is no error shader.
struct PassShaderAsBuiltins : BuiltinShaderServices {
    // Null until FlareField sets it, which it does before installing the interface. The shader is
    // borrowed from the plain QuadField, which destroys it.
    Shader* shader = nullptr;
    Shader* LoadBuiltinShader(const char* name) override {
        const std::string wanted = name;
        return wanted == "Hidden/Internal-Flare" || wanted == "Hidden/BlitCopy" ? shader : nullptr;
    }
};

// A ray cast that never hits, so both sides pay only the calls.
struct NoHits : IRaycast {
    // Reports zero hits and leaves the output span unwritten, so a caller must go by the returned
    // count.
    size_t RaycastSegments(std::span<const Segment>, std::span<SegmentHit>, uint32_t, bool) override { return 0; }
    bool Raycast(const Ray&, float, uint32_t, Hit&) override { return false; }
};

// Shared by the flare benchmarks and their baselines, so the work matches: 64 flares of 8 elements
// at 4 vertices each are 2,048 vertices per iteration.
constexpr int32_t kFlareCount = 64;
constexpr int32_t kFlareElements = 8;

// A camera with a flare layer looking at 64 flares of 8 elements each, all on screen.
struct FlareField {
    // Declared first, so it is built before and destroyed after everything else here. Its
    // constructor has prepared the environment by the time the body below runs, and its camera and
    // shader outlive the destructor body that still relies on them.
    QuadField plain{0};
    PassShaderAsBuiltins builtins;
    NoHits raycast;
    std::vector<Object*> objects;
    Flare* flare = nullptr;

    FlareField() {
        builtins.shader = plain.shader;
        InstallModuleInterface<BuiltinShaderServices>(&builtins);
        SetIRaycast(&raycast);
        AddComponent<FlareLayer>(*plain.camera->GetGameObject());
        flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        flare->Reset();
        flare->GetElements().assign(kFlareElements, FlareElement());
        auto* texture = static_cast<Texture*>(
            Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        flare->SetTexture(PPtr<Texture>(texture->GetInstanceID()));
        objects = {flare, texture};
        for (int32_t i = 0; i < kFlareCount; ++i) {
            // The flares form an 8 by 8 grid with x and y from -4 to 3: the first is at (-4, -4,
            // 50) and the last, i = 63, at (3, 3, 50), in front of the camera at the origin.
            GameObject& source = MakeObject(Vector3f(static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 4.0f, 50.0f));
            AddComponent<LensFlare>(source).SetFlare(flare);
            objects.push_back(&source);
        }
        // RenderFlares takes no camera argument, so the camera is made current here. The
        // destructor resets it before the camera is destroyed, which keeps the render manager from
        // holding a dead pointer.
        GetRenderManager().SetCurrentCamera(plain.camera);
    }
    ~FlareField() {
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Object* object : objects)
            DestroyObjectHighLevel(object, true);
        // The flare and blit materials outlive single renders, so they are cleaned up by hand.
        // This happens before the built-ins are uninstalled and before plain destroys the shader
        // handed out for them.
        FlareManager::CleanupMaterial();
        CleanupBlitMaterial();
        SetIRaycast(nullptr);
        InstallModuleInterface<BuiltinShaderServices>(nullptr);
    }
};

void BM_RenderFlares(benchmark::State& state) {
    FlareField field;
    for (auto _ : state)
        GetFlareManager().RenderFlares();
    SetPerItemCounter(state, "per_flare", kFlareCount);
}
BENCHMARK(BM_RenderFlares);

// As many vertices written into a chunk of the device's dynamic buffer in a plain loop.
void BM_FillDynamicVBOChunkPlainly(benchmark::State& state) {
    FlareField field;
    DynamicVBO& vbo = *GetGfxDevice().GetDynamicVBO();
    const VertexChannelBindings* channels = field.plain.material->SetPassWithShader(0, field.plain.shader, 0);
    // Three floats of position, a 32-bit colour and two texture coordinates take 24 bytes, so the
    // 32 vertices of one flare fill 768 bytes.
    struct Vertex { float x, y, z; uint32_t color; float u, v; };
    constexpr uint32_t kVertices = 4 * kFlareElements;
    for (auto _ : state) {
        for (int32_t flare = 0; flare < kFlareCount; ++flare) {
            void* memory = nullptr;
            void* indices = nullptr;
            // If no chunk is to be had, the flare is skipped without a release or a draw. No
            // indices are requested, so that pointer is not used.
            if (!vbo.GetChunk(13, kVertices, 0, kFlareChunkKind, &memory, &indices))
                continue;
            auto* vertex = static_cast<Vertex*>(memory);
            for (uint32_t i = 0; i < kVertices; ++i)
                vertex[i] = {static_cast<float>(i), 1.0f, 50.0f, 0xFFFFFFFFu, 0.5f, 0.5f};
            // Releases the same 32 vertices and 0 indices that were requested. The chunk is
            // written before the release and drawn after it, so the vertex pointer must not be
            // used from here on.
            vbo.ReleaseChunk(kVertices, 0);
            vbo.DrawChunk(*channels);
        }
    }
    SetPerItemCounter(state, "per_flare", kFlareCount);
}
BENCHMARK(BM_FillDynamicVBOChunkPlainly);

// Measures the visibility update with NoHits installed, so the ray casts themselves cost little
// more than a virtual call and the rest of the figure is the manager's own work.
void BM_UpdateFlareVisibility(benchmark::State& state) {
    FlareField field;
    for (auto _ : state)
        GetFlareManager().UpdateVisibility(*field.plain.camera, 0.016f);
    SetPerItemCounter(state, "per_flare", kFlareCount);
}
BENCHMARK(BM_UpdateFlareVisibility);

void BM_PlainRaycasts(benchmark::State& state) {
    FlareField field;
    // Fetched through the interface, so the casts below stay virtual calls like those of the
    // visibility update. Their results go to DoNotOptimize, which keeps the loop from being
    // removed.
    IRaycast& raycast = *GetIRaycast();
    IRaycast::Hit hit{};
    for (auto _ : state)
        for (int32_t i = 0; i < kFlareCount; ++i)
            benchmark::DoNotOptimize(raycast.Raycast(Ray{Vector3f::zero, Vector3f(0, 0, 1)}, 50.0f, ~6u, hit));
    SetPerItemCounter(state, "per_flare", kFlareCount);
}
BENCHMARK(BM_PlainRaycasts);

// Three filters, each copying its source on with the blit material; counted, to show they ran.
int64_t g_FilterRuns = 0;
// The running count is what shows that the filters were called at all; the component that a filter
// belongs to is not needed for a copy.
void CopyingFilter(Component&, RenderTexture* source, RenderTexture* destination) {
    ++g_FilterRuns;
    GraphicsBlit(source, destination);
}

void BM_ThreeBlittingFilters(benchmark::State& state) {
    FlareField field;
    Camera& camera = *field.plain.camera;
    for (int i = 0; i < 3; ++i) {
        // Any component stands for the script the filter's callback belongs to.
        Component& script = AddComponent<FlareLayer>(*camera.GetGameObject());
        camera.AddImageFilter({&script, &CopyingFilter, false}, false);
    }
    CullResults results;
    CullAndRender(camera, results);
    // Reset after the untimed first render, so the count covers the timed renders alone.
    g_FilterRuns = 0;
    for (auto _ : state)
        CullAndRender(camera, results);
    // Each render should run the three filters once: 300 runs over 100 iterations give 3. Any
    // other value means the timing covered a different amount of work. The maximum with 1 avoids a
    // division by zero.
    state.counters["filters_per_render"] =
        static_cast<double>(g_FilterRuns) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_ThreeBlittingFilters);

// The baseline for the filters: the same camera and flare field without filters, followed by three
// direct blits per render. The difference between the two is what the filter chain costs beyond
// its copies.
void BM_CameraRenderAndThreePlainBlits(benchmark::State& state) {
    FlareField field;
    Camera& camera = *field.plain.camera;
    CullResults results;
    CullAndRender(camera, results);
    for (auto _ : state) {
        CullAndRender(camera, results);
        for (int i = 0; i < 3; ++i)
            GraphicsBlit(nullptr, nullptr);
    }
}
BENCHMARK(BM_CameraRenderAndThreePlainBlits);

} // namespace
} // namespace Orvex
