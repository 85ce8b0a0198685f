// Assets/ui/UIBackdrop.cpp
#include "Assets/ui/UIBackdrop.h"

#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIMeshWriter.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIQuadBuffer.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/MeshFilter.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/RenderTexture.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace Game {
namespace {

using OrvexEngine::Camera;
using OrvexEngine::GameObject;
using OrvexEngine::Material;
using OrvexEngine::Object;
using OrvexEngine::RenderTexture;

// The engine's full-screen copy: the texture as it is, no blending, depth neither tested nor written;
// by its name, else by its built-in resource's.
constexpr const char* kCopyShaderName = "Hidden/BlitCopy";
constexpr const char* kCopyShaderResource = "Internal-BlitCopy.shader";
// The layers below this are the engine's own.
constexpr int32_t kFirstSpareLayer = 8;
constexpr int32_t kLastLayer = 31;
// The copy is a quad over the bounds of what the panels under the pop-up draw, sampled at each of
// its pixels: widgets that fill less than those bounds between them cost less to draw, as a
// pop-up's frames read on the software rasterizer.
constexpr float kLeastFillOfTheBounds = 1.0f;

bool SameRect(const UIRect& one, const UIRect& other) {
    return one.minX == other.minX && one.minY == other.minY && one.maxX == other.maxX && one.maxY == other.maxY;
}

// A panel under the pop-up as it last drew, and where the camera's view stood in its space.
struct UnderPanel {
    UIPanel* panel;
    uint32_t drawnAt;
    UIRect view;

    bool operator==(const UnderPanel& other) const {
        return panel == other.panel && drawnAt == other.drawnAt && SameRect(view, other.view);
    }
};

// What the kept texture shows: the panels under the pop-up as each last drew where it stood, through
// the camera as it stood, on a screen of that size.
struct Under {
    std::vector<UnderPanel> panels;
    Orvex::ManagedObject* camera = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    Orvex::Vector3Layout position{};
    float size = 0;
    Orvex::ColorLayout background{};
    // What the panels' quads reach of the view, in its fractions: the copy's quad.
    UIRect bounds{1, 1, 0, 0};
    // The pop-up whose first quad, its dim over the whole view, is drawn into the copy and left out
    // of its own batch while the copy shows, with that quad and the material it draws with; null
    // when the dim is drawn as it is.
    UIPanel* front = nullptr;
    UIRect frontView{};
    int32_t frontDepth = 0;
    int32_t frontMaterial = 0;
    UIQuadBuffer dim;
    // Whether it stands for every panel the camera draws, the pop-up's too: a screen standing still.
    bool whole = false;

    bool operator==(const Under& other) const {
        return panels == other.panels && whole == other.whole && front == other.front && SameRect(frontView, other.frontView) &&
               frontDepth == other.frontDepth &&
               frontMaterial == other.frontMaterial && dim == other.dim && camera == other.camera &&
               width == other.width &&
               height == other.height && position.x == other.position.x && position.y == other.position.y &&
               position.z == other.position.z && size == other.size && background.r == other.background.r &&
               background.g == other.background.g && background.b == other.background.b &&
               background.a == other.background.a;
    }
};

struct Moved {
    ManagedRef<GameObject> object;
    int32_t layer;
};

// What a panel's batches, as it last drew, draw of the camera's view: whether a quad of them covers
// it whole, how many views their quads fill together, and what they reach of it, in its fractions.
struct Cover {
    UIPanel* panel;
    uint32_t drawnAt;
    UIRect view;
    bool covers;
    // Whether the first quad of its first batch is one that covers the view.
    bool coversFirst;
    float views;
    UIRect bounds;
};

UIRect Union(const UIRect& one, const UIRect& other) {
    if (one.IsEmpty())
        return other;
    if (other.IsEmpty())
        return one;
    return {std::min(one.minX, other.minX), std::min(one.minY, other.minY), std::max(one.maxX, other.maxX),
            std::max(one.maxY, other.maxY)};
}

struct BackdropState {
    std::vector<Cover> covers;
    std::optional<Under> lastFrame;
    std::optional<Under> lastWhole;
    // The whole screen as it stood when its copy was refused, tried no more while it stands so.
    std::optional<Under> refusedWhole;
    std::optional<Under> kept;
    // The panels' batches under the pop-up, on the spare layer while the texture stands for them,
    // with the layer each came from.
    std::vector<Moved> moved;
    ManagedRef<GameObject> cacheCamera;
    // The UI camera while it leaves the spare layer out, and its mask as it was.
    ManagedRef<Camera> camera;
    int32_t cameraMask = 0;
    ManagedRef<RenderTexture> texture;
    ManagedRef<GameObject> quad;
    ManagedRef<OrvexEngine::Mesh> mesh;
    ManagedRef<Material> material;
    UIMeshWriter writer;
    // The pop-up's draw at which its first batch was last drawn without its dim.
    uint32_t dimLeftOutAt = 0;
    uint32_t cacheDraws = 0;
    bool drawing = false;
};

BackdropState& State() {
    static BackdropState state;
    return state;
}

std::vector<Camera> EnabledCameras() {
    std::vector<Camera> cameras;
    const int32_t count = Camera::allCamerasCount();
    if (count == 0)
        return cameras;
    auto* array = static_cast<ArrayOf<Orvex::CameraLayout*>*>(
        Orvex::ManagedHeap::NewArray(OrvexEngine::ManagedClassOf<Camera>(), count));
    Camera::GetAllCameras(array);
    for (Orvex::CameraLayout* camera : *array)
        if (camera != nullptr)
            cameras.emplace_back(camera);
    return cameras;
}

// The one camera that draws the panels' layer to the whole screen over a colour of its own, so that
// nothing an earlier camera drew shows under the panels.
std::optional<Camera> UICameraOf(int32_t layer) {
    std::optional<Camera> found;
    for (const Camera& camera : EnabledCameras()) {
        if ((camera.cullingMask() & (1 << layer)) == 0 || camera.targetTexture())
            continue;
        if (found)
            return std::nullopt;
        found = camera;
    }
    if (!found || found->clearFlags() != OrvexEngine::CameraClearFlags::SolidColor)
        return std::nullopt;
    const OrvexEngine::Rect rect = found->rect();
    if (rect.x != 0 || rect.y != 0 || rect.width != 1 || rect.height != 1)
        return std::nullopt;
    return found;
}

bool Sees(const Camera& camera, UIPanel* panel) {
    return (camera.cullingMask() & (1 << panel->m_State.Get().object.layer())) != 0;
}

// The camera's view in the panel's space, for a panel neither turned nor mirrored.
UIRect ViewOf(const Camera& camera, UIPanel* panel) {
    const float distance = (camera.nearClipPlane() + camera.farClipPlane()) * 0.5f;
    const OrvexEngine::Transform space = panel->m_State.Get().space;
    const Orvex::Vector3Layout low = space.InverseTransformPoint(camera.ViewportToWorldPoint({0, 0, distance}));
    const Orvex::Vector3Layout high = space.InverseTransformPoint(camera.ViewportToWorldPoint({1, 1, distance}));
    return {low.x, low.y, high.x, high.y};
}

Cover Measure(UIPanel* panel, const UIRect& view) {
    const UIPanelState& state = panel->m_State.Get();
    Cover cover{panel, state.drawnAt, view, false, false, 0, {1, 1, 0, 0}};
    const float viewArea = view.Width() * view.Height();
    if (!(viewArea > 0))
        return cover;
    float filled = 0;
    for (const UIDrawBatch& batch : state.fill.GetBatches()) {
        const std::vector<Orvex::Vector3Layout>& positions = batch.quads.GetPositions();
        const std::vector<Orvex::Color32Layout>& colors = batch.quads.GetColors();
        for (size_t at = 0; at + 3 < positions.size(); at += 4) {
            if (colors[at].a == 0)
                continue;
            float minX = positions[at].x, maxX = minX, minY = positions[at].y, maxY = minY;
            for (size_t corner = at + 1; corner < at + 4; ++corner) {
                minX = std::min(minX, positions[corner].x);
                maxX = std::max(maxX, positions[corner].x);
                minY = std::min(minY, positions[corner].y);
                maxY = std::max(maxY, positions[corner].y);
            }
            if (minX <= view.minX && minY <= view.minY && maxX >= view.maxX && maxY >= view.maxY) {
                cover.coversFirst = cover.coversFirst || (&batch == &state.fill.GetBatches().front() && at == 0);
                cover.covers = true;
            }
            const UIRect inView{std::max(minX, view.minX), std::max(minY, view.minY), std::min(maxX, view.maxX),
                                std::min(maxY, view.maxY)};
            if (inView.IsEmpty())
                continue;
            filled += inView.Width() * inView.Height();
            cover.bounds = Union(cover.bounds, {(inView.minX - view.minX) / view.Width(),
                                                (inView.minY - view.minY) / view.Height(),
                                                (inView.maxX - view.minX) / view.Width(),
                                                (inView.maxY - view.minY) / view.Height()});
        }
    }
    cover.views = filled / viewArea;
    return cover;
}

const Cover& CoverOf(const Camera& camera, UIPanel* panel) {
    BackdropState& state = State();
    const UIRect view = ViewOf(camera, panel);
    const uint32_t drawnAt = panel->m_State.Get().drawnAt;
    auto known = std::find_if(state.covers.begin(), state.covers.end(), [&](const Cover& cover) { return cover.panel == panel; });
    if (known == state.covers.end()) {
        state.covers.push_back({panel, 0, {}, false, false, 0, {1, 1, 0, 0}});
        known = state.covers.end() - 1;
    } else if (known->drawnAt == drawnAt && SameRect(known->view, view)) {
        return *known;
    }
    *known = Measure(panel, view);
    return *known;
}

// The camera as the copy is drawn through; false for a view of no pixels.
bool SeenThrough(const Camera& camera, Under& under) {
    under.camera = camera.ToManagedObject();
    const Orvex::RectLayout view = camera.pixelRect();
    under.width = static_cast<int32_t>(view.width);
    under.height = static_cast<int32_t>(view.height);
    under.position = camera.transform().position();
    under.size = camera.orthographicSize();
    under.background = camera.backgroundColor();
    return under.width > 0 && under.height > 0;
}

// The panels the camera draws, forgetting what was measured of the others.
std::vector<UIPanel*> Seen(const std::vector<UIPanel*>& panels, const Camera& camera) {
    std::vector<UIPanel*> seen;
    for (UIPanel* panel : panels) {
        const UIPanelState& state = panel->m_State.Get();
        if (state.object && Sees(camera, panel) && !state.drawCalls.empty())
            seen.push_back(panel);
    }
    State().covers.erase(std::remove_if(State().covers.begin(), State().covers.end(),
                                        [&](const Cover& cover) {
                                            return std::find(seen.begin(), seen.end(), cover.panel) == seen.end();
                                        }),
                         State().covers.end());
    return seen;
}

// The panels under the front-most panel that covers the whole view (a pop-up's dim over the screen),
// as they stand; none when nothing covers the view, or the panels under it fill too little of what
// they reach of it together while the pop-up's dim cannot go into the copy: the copy costs all of
// that to draw, more than a few widgets do.
std::optional<Under> Describe(const std::vector<UIPanel*>& seen, const Camera& camera) {
    UIPanel* front = nullptr;
    for (UIPanel* panel : seen)
        if (CoverOf(camera, panel).covers && (front == nullptr || panel->depth > front->depth))
            front = panel;
    if (front == nullptr)
        return std::nullopt;
    Under under;
    float viewsUnder = 0;
    int32_t underLast = INT_MIN;
    int32_t overFirst = INT_MAX;
    // The first queue of the panels over the pop-up's but its own.
    int32_t othersFirst = INT_MAX;
    for (UIPanel* panel : seen) {
        const UIPanelState& state = panel->m_State.Get();
        const int32_t first = UIDrawCall::RenderQueueOf(panel->depth, 0);
        const int32_t last = UIDrawCall::RenderQueueOf(panel->depth, state.drawCalls.size() - 1);
        if (panel->depth < front->depth) {
            const Cover& cover = CoverOf(camera, panel);
            under.panels.push_back({panel, state.drawnAt, cover.view});
            underLast = std::max(underLast, last);
            viewsUnder += cover.views;
            under.bounds = Union(under.bounds, cover.bounds);
        } else {
            overFirst = std::min(overFirst, first);
            if (panel != front)
                othersFirst = std::min(othersFirst, first);
        }
    }
    // Batches of a panel under the pop-up that share queues with the pop-up's would lose their order.
    if (under.bounds.IsEmpty() || underLast >= overFirst)
        return std::nullopt;
    // A dim the pop-up draws first over the whole view, before anything else draws over the panels
    // under it, goes into the copy with them: the copy then costs the view that the dim would.
    const UIPanelState& popup = front->m_State.Get();
    const int32_t dimQueue = UIDrawCall::RenderQueueOf(front->depth, 0);
    if (CoverOf(camera, front).coversFirst && othersFirst > dimQueue && popup.drawCalls.front().GetObject()) {
        const UIDrawBatch& batch = popup.fill.GetBatches().front();
        under.front = front;
        under.frontView = CoverOf(camera, front).view;
        under.frontDepth = front->depth;
        under.frontMaterial = batch.material;
        under.dim.AppendQuads(batch.quads, 0, 1);
        under.bounds = {0, 0, 1, 1};
    } else if (viewsUnder < kLeastFillOfTheBounds * under.bounds.Width() * under.bounds.Height()) {
        return std::nullopt;
    }
    if (!SeenThrough(camera, under))
        return std::nullopt;
    return under;
}

// Every panel the camera draws, the pop-up's with them, as they stand: a screen whose ground or
// pop-up covers the view, drawn as one copy once all of it stood still for a frame.
std::optional<Under> DescribeWhole(const std::vector<UIPanel*>& seen, const Camera& camera) {
    if (std::none_of(seen.begin(), seen.end(), [&](UIPanel* panel) { return CoverOf(camera, panel).covers; }))
        return std::nullopt;
    Under whole;
    whole.whole = true;
    for (UIPanel* panel : seen)
        whole.panels.push_back({panel, panel->m_State.Get().drawnAt, CoverOf(camera, panel).view});
    whole.bounds = {0, 0, 1, 1};
    if (!SeenThrough(camera, whole))
        return std::nullopt;
    return whole;
}

bool ShowsRenderTexture(const UIDrawCall& call) {
    const Material material = call.GetMaterial();
    const OrvexEngine::Texture texture = material ? material.mainTexture() : OrvexEngine::Texture();
    return texture && texture.ToManagedObject()->m_Class->IsSubclassOf(OrvexEngine::ManagedClassOf<RenderTexture>());
}

// The camera object of the backdrop's own, which draws the spare layer into the texture.
Camera CacheCamera(const Camera& source, int32_t layer, RenderTexture texture) {
    BackdropState& state = State();
    if (!state.cacheCamera.Get()) {
        const GameObject object("UIBackdrop");
        object.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
        // Drawn on demand alone, never among the render manager's cameras.
        object.AddComponent<Camera>().enabled(false);
        state.cacheCamera.Reset(object);
    }
    const GameObject object = state.cacheCamera.Get();
    const OrvexEngine::Transform from = source.transform();
    const OrvexEngine::Transform to = object.transform();
    to.position(from.position());
    to.rotation(from.rotation());
    const Camera camera = object.GetComponent<Camera>();
    camera.orthographic(source.orthographic());
    camera.orthographicSize(source.orthographicSize());
    camera.fieldOfView(source.fieldOfView());
    camera.nearClipPlane(source.nearClipPlane());
    camera.farClipPlane(source.farClipPlane());
    camera.clearFlags(source.clearFlags());
    camera.backgroundColor(source.backgroundColor());
    camera.cullingMask(1 << layer);
    camera.targetTexture(texture);
    return camera;
}

RenderTexture TextureOf(int32_t width, int32_t height) {
    BackdropState& state = State();
    RenderTexture texture = state.texture.Get();
    if (texture && texture.width() == width && texture.height() == height)
        return texture;
    if (texture)
        Object::DestroyImmediate(texture);
    texture = RenderTexture::New(width, height, 16);
    texture.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
    state.texture.Reset(texture);
    return texture;
}

// The quad over those bounds of the camera's view (in its fractions), showing the same of the
// texture, in the world at the middle of its clip range; false when the camera is turned, which the
// quad does not follow.
bool PlaceQuad(const Camera& camera, int32_t layer, Material material, const UIRect& bounds) {
    BackdropState& state = State();
    const float distance = (camera.nearClipPlane() + camera.farClipPlane()) * 0.5f;
    const Orvex::Vector3Layout low = camera.ViewportToWorldPoint({0, 0, distance});
    const Orvex::Vector3Layout high = camera.ViewportToWorldPoint({1, 1, distance});
    const Orvex::Vector3Layout across = camera.ViewportToWorldPoint({1, 0, distance});
    if (low.z != high.z || low.y != across.y || low.z != across.z)
        return false;
    if (!state.quad.Get()) {
        const GameObject object("UIBackdropQuad");
        object.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
        const OrvexEngine::Mesh mesh = OrvexEngine::Mesh::New();
        mesh.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
        object.AddComponent<OrvexEngine::MeshRenderer>();
        object.AddComponent<OrvexEngine::MeshFilter>().mesh(mesh);
        state.quad.Reset(object);
        state.mesh.Reset(mesh);
    }
    const GameObject object = state.quad.Get();
    UIQuadBuffer quads;
    const Orvex::Vector3Layout from = camera.ViewportToWorldPoint({bounds.minX, bounds.minY, distance});
    const Orvex::Vector3Layout to = camera.ViewportToWorldPoint({bounds.maxX, bounds.maxY, distance});
    quads.AddQuad({from.x, from.y, to.x, to.y}, bounds, {255, 255, 255, 255});
    state.writer.Write(quads, state.mesh.Get());
    object.transform().position({0, 0, low.z});
    object.layer(layer);
    object.GetComponent<OrvexEngine::MeshRenderer>().material(material);
    object.SetActive(true);
    return true;
}

// Draws the pop-up's first batch with these quads in place of its own.
void DrawFirstBatch(UIPanel* popup, const UIQuadBuffer& quads) {
    UIPanelState& state = popup->m_State.Get();
    const UIDrawBatch& batch = state.fill.GetBatches().front();
    state.drawCalls.front().Draw(quads, state.widgets.GetMaterial(batch.material), state.space,
                                 UIDrawCall::RenderQueueOf(popup->depth, 0));
}

// The pop-up's first batch without its dim, which the copy holds; again each time the pop-up draws.
void LeaveOutDim(UIPanel* popup) {
    const UIQuadBuffer& quads = popup->m_State.Get().fill.GetBatches().front().quads;
    UIQuadBuffer rest;
    rest.AppendQuads(quads, 1, quads.QuadCount());
    DrawFirstBatch(popup, rest);
    State().dimLeftOutAt = popup->m_State.Get().drawnAt;
}

// The pop-up's dim back in its batch, unless the pop-up drew again since (or is gone: only a panel
// still among the enabled ones is read).
void PutBackDim(const std::vector<UIPanel*>* panels) {
    const BackdropState& state = State();
    UIPanel* popup = state.kept ? state.kept->front : nullptr;
    if (popup == nullptr || panels == nullptr || std::find(panels->begin(), panels->end(), popup) == panels->end())
        return;
    const UIPanelState& drawn = popup->m_State.Get();
    if (drawn.drawnAt == state.dimLeftOutAt && !drawn.drawCalls.empty())
        DrawFirstBatch(popup, drawn.fill.GetBatches().front().quads);
}

void GiveBack(const std::vector<UIPanel*>* panels) {
    BackdropState& state = State();
    PutBackDim(panels);
    for (const Moved& moved : state.moved)
        if (const GameObject object = moved.object.Get())
            object.layer(moved.layer);
    state.moved.clear();
    if (const Camera camera = state.camera.Get())
        camera.cullingMask(state.cameraMask);
    state.camera.Reset();
    if (const GameObject quad = state.quad.Get())
        quad.SetActive(false);
    state.kept.reset();
}

int32_t LayersOfRenderers() {
    int32_t layers = 0;
    auto* renderers = static_cast<ArrayOf<Orvex::ManagedObject*>*>(Object::FindObjectsOfType<OrvexEngine::Renderer>());
    for (Orvex::ManagedObject* found : *renderers)
        layers |= 1 << OrvexEngine::Renderer::FromManagedReference(found).gameObject().layer();
    return layers;
}

// A layer that holds no renderer and that no other camera draws: the UI camera leaves it out while
// the panels under the pop-up stand on it for the backdrop's camera alone.
std::optional<int32_t> SpareLayer(const Camera& camera) {
    int32_t taken = LayersOfRenderers();
    for (const Camera& other : EnabledCameras())
        if (other.ToManagedObject() != camera.ToManagedObject())
            taken |= other.cullingMask();
    for (int32_t layer = kLastLayer; layer >= kFirstSpareLayer; --layer)
        if ((taken & (1 << layer)) == 0)
            return layer;
    return std::nullopt;
}

// Whether a renderer other than these objects' draws on the layer: one the whole screen's copy
// would draw under, whatever its place among the panels.
bool DrawsBeside(const std::vector<GameObject>& objects, int32_t layer) {
    auto* renderers = static_cast<ArrayOf<Orvex::ManagedObject*>*>(Object::FindObjectsOfType<OrvexEngine::Renderer>());
    for (Orvex::ManagedObject* found : *renderers) {
        const GameObject object = OrvexEngine::Renderer::FromManagedReference(found).gameObject();
        if (object.layer() == layer && std::none_of(objects.begin(), objects.end(), [&](const GameObject& drawn) {
                return drawn.ToManagedObject() == object.ToManagedObject();
            }))
            return true;
    }
    return false;
}

// Draws the panels under the pop-up into the texture and shows it in their place; false, with
// nothing changed, where the copy could differ from them.
bool Keep(const Under& under, const Camera& camera, int32_t layer) {
    BackdropState& state = State();
    OrvexEngine::Shader shader = OrvexEngine::Shader::Find(kCopyShaderName);
    if (!shader)
        shader = OrvexEngine::Shader::Find(kCopyShaderResource);
    const std::optional<int32_t> spare = SpareLayer(camera);
    if (!shader || !spare)
        return false;
    std::vector<GameObject> objects;
    for (const UnderPanel& below : under.panels)
        for (const UIDrawCall& call : below.panel->m_State.Get().drawCalls) {
            if (ShowsRenderTexture(call))
                return false;
            if (const GameObject object = call.GetObject())
                objects.push_back(object);
        }
    if (under.whole && DrawsBeside(objects, layer))
        return false;
    if (!state.material.Get()) {
        const Material material = Material::New(shader);
        material.hideFlags(OrvexEngine::HideFlags::HideAndDontSave);
        state.material.Reset(material);
    }
    const Material material = state.material.Get();
    const RenderTexture texture = TextureOf(under.width, under.height);
    material.mainTexture(texture);
    if (!PlaceQuad(camera, layer, material, under.bounds))
        return false;
    for (const GameObject& object : objects) {
        state.moved.push_back({ManagedRef<GameObject>(object), object.layer()});
        object.layer(*spare);
    }
    if (under.front != nullptr) {
        DrawFirstBatch(under.front, under.dim);
        under.front->m_State.Get().drawCalls.front().GetObject().layer(*spare);
    }
    state.drawing = true;
    CacheCamera(camera, *spare, texture).Render();
    state.drawing = false;
    if (under.front != nullptr)
        LeaveOutDim(under.front);
    state.camera.Reset(camera);
    state.cameraMask = camera.cullingMask();
    camera.cullingMask(state.cameraMask & ~(1 << *spare));
    ++state.cacheDraws;
    state.kept = under;
    return true;
}

} // namespace

void UIBackdrop::BeforeFrameDraws(const std::vector<UIPanel*>& panels) {
    BackdropState& state = State();
    if (state.drawing)
        return;
    const auto drawn = std::find_if(panels.begin(), panels.end(), [](UIPanel* panel) { return panel->m_State.Get().object; });
    if (drawn == panels.end()) {
        Hide();
        return;
    }
    const int32_t layer = (*drawn)->m_State.Get().object.layer();
    const std::optional<Camera> camera = UICameraOf(layer);
    std::optional<Under> under;
    std::optional<Under> whole;
    if (camera) {
        const std::vector<UIPanel*> seen = Seen(panels, *camera);
        under = Describe(seen, *camera);
        whole = DescribeWhole(seen, *camera);
    }
    // Kept only once what it stands for stood still for a frame: what keeps changing is drawn as it
    // is. The whole screen still goes into the copy in place of what stands under its pop-up.
    const bool wholeStill = whole && state.lastWhole && *whole == *state.lastWhole &&
                            !(state.refusedWhole && *whole == *state.refusedWhole);
    const bool underStill = under && state.lastFrame && *under == *state.lastFrame;
    state.lastFrame = under;
    state.lastWhole = whole;
    if (state.kept && ((whole && *whole == *state.kept) || (!wholeStill && under && *under == *state.kept))) {
        if (state.kept->front != nullptr && state.kept->front->m_State.Get().drawnAt != state.dimLeftOutAt)
            LeaveOutDim(state.kept->front);
        return;
    }
    GiveBack(&panels);
    if (wholeStill) {
        if (Keep(*whole, *camera, layer))
            return;
        state.refusedWhole = whole;
        GiveBack(&panels);
    }
    if (underStill && !Keep(*under, *camera, layer))
        GiveBack(&panels);
}

bool UIBackdrop::IsShown() {
    return State().kept.has_value();
}

uint32_t UIBackdrop::GetCacheDrawCount() {
    return State().cacheDraws;
}

void UIBackdrop::Hide() {
    GiveBack(nullptr);
    State().lastFrame.reset();
    State().lastWhole.reset();
    State().refusedWhole.reset();
}

void UIBackdrop::Release() {
    BackdropState& state = State();
    Hide();
    for (ManagedRef<GameObject>* object : {&state.cacheCamera, &state.quad}) {
        if (const GameObject made = object->Get())
            Object::DestroyImmediate(made);
        object->Reset();
    }
    if (const Material material = state.material.Get())
        Object::DestroyImmediate(material);
    state.material.Reset();
    if (const OrvexEngine::Mesh mesh = state.mesh.Get())
        Object::DestroyImmediate(mesh);
    state.mesh.Reset();
    if (const RenderTexture texture = state.texture.Get())
        Object::DestroyImmediate(texture);
    state.texture.Reset();
}

} // namespace Game
