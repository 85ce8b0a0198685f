// Runtime/UI/Core/Graphic.cpp
#include "Runtime/UI/Core/Graphic.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptInterface.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/CanvasGroup.h"
#include "OrvexEngine/Api/DisallowMultipleComponent.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ICanvasRaycastFilter.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/RequireComponent.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/ColorTween.h"
#include "Runtime/UI/Core/ComponentWalk.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/TweenRunner.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ListPools.h"
#include "Runtime/UI/EventSystems/ObjectPool.h"
#include "Runtime/UI/EventSystems/ValueList.h"

#include <unordered_map>

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;

// Keeps a graphic's canvas renderer in step with its fields. Changes to colour, material or size
// set a dirty flag and queue the graphic with the canvas update registry; Rebuild later fills a
// pooled vertex list or resolves the material, lets the modifiers on the same object alter it, and
// hands it to the renderer. Steps a derived class may replace are called through virtual dispatch.
// The cached canvas decides where GraphicRegistry holds the graphic, so enabling, disabling and
// reparenting must update both. The default material, white texture, vertex lists and the map of
// fade runners are statics shared by all graphics.
constexpr int32_t kVboCapacity = 300;

// The engine's default vertex, from which new vertices are copied.
constexpr UIVertex kSimpleVert{{0, 0, 0}, {0, 0, -1}, {255, 255, 255, 255}, {0, 0}, {0, 0}, {1, 0, 0, -1}};

Graphic::MarkLayoutForRebuildDoor g_MarkLayoutForRebuild = nullptr;

// Native memory the collector does not scan: the handles keep the shared objects reachable.
Game::ManagedRef<Material>& DefaultUI() {
    static Game::ManagedRef<Material> s_DefaultUI;
    return s_DefaultUI;
}

Game::ManagedRef<Texture2D>& WhiteTexture() {
    static Game::ManagedRef<Texture2D> s_WhiteTexture;
    return s_WhiteTexture;
}

// Lists keep at least the capacity of a few quads' worth of text, so a rebuild allocates nothing.
UI::ObjectPool<Game::ManagedRef<VertexList*>>& VboPool() {
    static UI::ObjectPool<Game::ManagedRef<VertexList*>> s_VboPool(
        [](Game::ManagedRef<VertexList*>& list) {
            // A pool entry gets its list on first use and keeps it when released, so later
            // rebuilds reuse the same list.
            if (!list)
                list.Reset(Vertices::New());
            if (list.Get() != nullptr)
                Vertices::Reserve(list.Get(), kVboCapacity);
        },
        [](Game::ManagedRef<VertexList*>& list) {
            // Clearing on release means the next graphic to take the entry starts with no vertices
            // of this one.
            if (list.Get() != nullptr)
                Vertices::Clear(list.Get());
        });
    return s_VboPool;
}

// Each graphic's fade runner, by instance ID, while the graphic lives: native state a layout cannot
// hold, and a handle to its host that must not outlive it.
std::unordered_map<int32_t, CoroutineTween::TweenRunner<CoroutineTween::ColorTween>>& ColorTweenRunners() {
    static std::unordered_map<int32_t, CoroutineTween::TweenRunner<CoroutineTween::ColorTween>> s_Runners;
    return s_Runners;
}

// The renderer's SetColor, as a colour tween's listener.
struct RendererColor : Game::Delegate<void(Orvex::ColorLayout)> {};

Component Self(Graphic* graphic) {
    return ScriptBehaviour(graphic);
}

bool ActiveNow(Graphic* graphic) {
    return Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(graphic);
}

} // namespace

void Graphic::SetMarkLayoutForRebuildDoor(MarkLayoutForRebuildDoor door) {
    g_MarkLayoutForRebuild = door;
}

bool Graphic::HasMarkLayoutForRebuildDoor() {
    return g_MarkLayoutForRebuild != nullptr;
}

Material Graphic::defaultGraphicMaterial() {
    // The handle is filled on first request and again after Reset has emptied it.
    if (!DefaultUI().Get())
        DefaultUI().Reset(Canvas::GetDefaultCanvasMaterial());
    return DefaultUI().Get();
}

void Graphic::Reset() {
    DefaultUI().Reset();
    WhiteTexture().Reset();
    ColorTweenRunners().clear();
}

void Graphic::Construct() {
    m_Color = {1.0F, 1.0F, 1.0F, 1.0F};
}

void Graphic::color(Orvex::ColorLayout value) {
    // The colour is baked into the vertices, so a change marks only those; the material stays as
    // it is. When SetColor reports no change, nothing is queued.
    if (SetPropertyUtility::SetColor(m_Color, value))
        Game::CallVirtual<&Graphic::SetVerticesDirty>(this);
}

// Kept once found: a reference test, not a liveness one.
RectTransform Graphic::rectTransform() {
    if (m_RectTransform.GetLayout() == nullptr)
        m_RectTransform = ScriptBehaviour(this).GetComponent<RectTransform>();
    return m_RectTransform;
}

CanvasRenderer Graphic::canvasRenderer() {
    // Unlike rectTransform, this tests the component itself, so a renderer that has been destroyed
    // is looked up again. The result can still be empty when the object has none.
    if (!m_CanvasRender)
        m_CanvasRender = ScriptBehaviour(this).GetComponent<CanvasRenderer>();
    return m_CanvasRender;
}

Canvas Graphic::canvas() {
    // A live cached canvas is returned without a search, even if the hierarchy has changed since;
    // the parent and hierarchy messages below refresh it. With no canvas found the result is
    // empty, so callers test it.
    if (!m_Canvas)
        CacheCanvas();
    return m_Canvas;
}

void Graphic::SetAllDirty() {
    if (!ActiveNow(this))
        return;
    // Each call goes through virtual dispatch, so a derived class that replaces one of them is
    // also reached from here.
    Game::CallVirtual<&Graphic::SetLayoutDirty>(this);
    Game::CallVirtual<&Graphic::SetVerticesDirty>(this);
    Game::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

void Graphic::SetLayoutDirty() {
    if (!ActiveNow(this))
        return;
    // Layout has no flag of its own in the graphic: the request goes straight through the door,
    // and Rebuild never handles it.
    MarkLayoutForRebuild();
    Game::InvokeIfSet(m_OnDirtyLayoutCallback);
}

void Graphic::SetVerticesDirty() {
    if (!ActiveNow(this))
        return;
    // The queue only says that the graphic needs a rebuild; this flag tells Rebuild that the
    // geometry is the part to redo. An inactive graphic gets neither, which is why OnEnable marks
    // everything again.
    m_VertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(CanvasElement::OfComponent(this));
    Game::InvokeIfSet(m_OnDirtyVertsCallback);
}

void Graphic::SetMaterialDirty() {
    if (!ActiveNow(this))
        return;
    m_MaterialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(CanvasElement::OfComponent(this));
    Game::InvokeIfSet(m_OnDirtyMaterialCallback);
}

Material Graphic::material() {
    return m_Material ? m_Material : Game::CallVirtual<&Graphic::defaultMaterial>(this);
}

void Graphic::material(Material value) {
    // The comparison is with the stored field, not with the getter's result. Assigning the default
    // material while the field is empty therefore counts as a change and is stored.
    if (m_Material == value)
        return;
    m_Material = value;
    Game::CallVirtual<&Graphic::SetMaterialDirty>(this);
}

Material Graphic::materialForRendering() {
    Material current = Game::CallVirtual<static_cast<Material (Graphic::*)()>(&Graphic::material)>(this);
    // Modifiers are chained in component order, each receiving the previous result: with A before
    // B the renderer gets B(A(base)). Disabled components are not left out of the walk, so a
    // modifier decides for itself whether to return its input unchanged.
    ForEachComponentOf<IMaterialModifier>(Self(this), [&current](IMaterialModifier* modifier) {
        current = modifier->GetModifiedMaterial(current);
    });
    return current;
}

Texture Graphic::mainTexture() {
    // The handle is filled in OnEnable, so the texture is empty until a graphic has been enabled,
    // and again after Reset.
    return WhiteTexture().Get();
}

void Graphic::Rebuild(CanvasUpdate update) {
    // The registry calls this for other stages too; geometry and material are touched only in
    // PreRender.
    if (update != CanvasUpdate::PreRender)
        return;
    if (m_VertsDirty) {
        Game::CallVirtual<&Graphic::UpdateGeometry>(this);
        m_VertsDirty = false;
    }
    if (m_MaterialDirty) {
        Game::CallVirtual<&Graphic::UpdateMaterial>(this);
        m_MaterialDirty = false;
    }
}

void Graphic::UpdateGeometry() {
    Game::ManagedRef<VertexList*>* pooled = VboPool().Get();
    VertexList* vbo = pooled->Get();
    // Without a list the whole build is skipped, but the pool entry is still returned below.
    if (vbo != nullptr) {
        const RectTransform rect = rectTransform();
        // A rectangle with a negative side draws nothing: the list stays empty, the modifiers
        // still run, and SetVertices replaces the earlier geometry with whatever they leave. A
        // zero width or height still gets its quad.
        if (rect && rect.rect().width >= 0.0F && rect.rect().height >= 0.0F)
            Game::CallVirtual<&Graphic::OnFillVBO>(this, vbo);
        ForEachComponentOf<IVertexModifier>(Self(this),
                                            [vbo](IVertexModifier* modifier) { modifier->ModifyVertices(vbo); });
        canvasRenderer().SetVertices(vbo);
    }
    // Releasing clears the list, so it must come after SetVertices, and no modifier may keep the
    // pointer beyond its call.
    VboPool().Release(pooled);
}

void Graphic::UpdateMaterial() {
    // Rebuild clears the material flag even when this does nothing for an inactive graphic;
    // SetAllDirty in OnEnable sets it again.
    if (ActiveNow(this))
        canvasRenderer().SetMaterial(Game::CallVirtual<&Graphic::materialForRendering>(this),
                                     Game::CallVirtual<&Graphic::mainTexture>(this));
}

void Graphic::OnFillVBO(VertexList* vbo) {
    const Orvex::RectLayout r = GetPixelAdjustedRect();
    // The rectangle is relative to the pivot. With x -50, y -20, width 100 and height 40 the
    // corners become (-50, -20), (-50, 20), (50, 20) and (50, -20).
    const float x0 = r.x;
    const float y0 = r.y;
    const float x1 = r.x + r.width;
    const float y1 = r.y + r.height;
    // One vertex is reused for all four corners: only position and uv0 change, while colour,
    // normal and tangent carry over.
    UIVertex vert = ColoredVertex();
    const auto add = [&](float x, float y, float u, float v) {
        vert.position = {x, y, 0.0F};
        vert.uv0 = {u, v};
        Vertices::Add(vbo, vert);
    };
    add(x0, y0, 0.0F, 0.0F);
    add(x0, y1, 0.0F, 1.0F);
    add(x1, y1, 1.0F, 1.0F);
    add(x1, y0, 1.0F, 0.0F);
}

UIVertex Graphic::ColoredVertex() {
    UIVertex vert = kSimpleVert;
    // Vertices hold the colour as bytes, so the float components are converted here, 1.0 becoming
    // 255.
    vert.color = Color32(Color(m_Color));
    return vert;
}

bool Graphic::Raycast(Orvex::Vector2Layout sp, Camera eventCamera) {
    // Lives across the whole climb, so a group met low down affects the objects above it. With an
    // ignoring group on the child and another group on the root, the root's group is not asked,
    // but a filter there that is not a canvas group still is.
    bool skipGroups = false;
    for (Transform t = transform(); t; t = t.parent()) {
        const bool passed = EachComponent(t, [&](Component component) {
            Orvex::ManagedObject* object = component.ToManagedObject();
            if (!ICanvasRaycastFilter::IsImplementedBy(object))
                return true;
            const ICanvasRaycastFilter filter(object);
            if (!object->m_Class->IsSubclassOf(ManagedClassOf<CanvasGroup>()))
                return filter.IsRaycastLocationValid(sp, eventCamera);
            // Once set, the flag never goes back to false, because every later group returns here
            // before reaching the assignment.
            if (skipGroups)
                return true;
            const bool ignoreParents = CanvasGroup::FromManagedReference(object).ignoreParentGroups();
            const bool valid = filter.IsRaycastLocationValid(sp, eventCamera);
            // Set only after the group has been asked, so a group that ignores its parents still
            // has its own say.
            skipGroups = ignoreParents;
            return valid;
        });
        // One refusal settles the answer, and the objects further up are not visited.
        if (!passed)
            return false;
    }
    return true;
}

Orvex::RectLayout Graphic::GetPixelAdjustedRect() {
    // Pixel adjustment needs a canvas that asks for it; without one the plain rectangle is used,
    // so a graphic outside any canvas still has a size.
    const Canvas owner = canvas();
    if (!owner || !owner.pixelPerfect())
        return rectTransform().rect();
    return RectTransformUtility::PixelAdjustRect(rectTransform(), owner);
}

Orvex::Vector2Layout Graphic::PixelAdjustPoint(Orvex::Vector2Layout point) {
    const Canvas owner = canvas();
    if (!owner || !owner.pixelPerfect())
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, transform(), owner);
}

void Graphic::CrossFadeColor(Orvex::ColorLayout targetColor, float duration, bool ignoreTimeScale,
                             bool useAlpha) {
    CrossFadeColor(targetColor, duration, ignoreTimeScale, useAlpha, true);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The zero red, green and blue are placeholders: with useRGB false the tween runs in Alpha
    // mode and keeps the starting channels.
    CrossFadeColor({0.0F, 0.0F, 0.0F, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::CrossFadeColor(Orvex::ColorLayout targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    using CoroutineTween::ColorTween;
    const CanvasRenderer renderer = canvasRenderer();
    if (!renderer || (!useRGB && !useAlpha))
        return;
    // The fade starts from what the renderer shows now. One begun halfway through another, say at
    // alpha 0.5, continues from 0.5 without a jump.
    const Orvex::ColorLayout current = renderer.GetColor();
    if (current.r == targetColor.r && current.g == targetColor.g && current.b == targetColor.b &&
        current.a == targetColor.a)
        return;
    ColorTween tween;
    tween.duration(duration);
    tween.startColor(current);
    tween.targetColor(targetColor);
    // The case with neither flag has already returned, so Alpha here means useAlpha alone. With
    // useRGB alone the alpha stays at its starting value throughout.
    tween.tweenMode(useRGB && useAlpha ? ColorTween::ColorTweenMode::All
                                       : (useRGB ? ColorTween::ColorTweenMode::RGB : ColorTween::ColorTweenMode::Alpha));
    tween.ignoreTimeScale(ignoreTimeScale);
    // Ties the native delegate type to its managed class before the first delegate of that type is
    // made below.
    Orvex::ManagedTypeArgument<RendererColor>::s_Class = GetColorActionClass();
    // The renderer is captured by value because the listener outlives this call; a reference to
    // the local would dangle while the fade runs.
    tween.AddOnChangedCallback(
        Game::MakeDelegate<RendererColor>([renderer](Orvex::ColorLayout color) { renderer.SetColor(color); }));
    // The first fade creates the runner and initialises it with this graphic as host; later fades
    // find the same entry, which lets StartTween replace the running one. The entry stays until
    // OnDestroy or Reset.
    auto [runner, made] = ColorTweenRunners().try_emplace(ScriptBehaviour(this).GetInstanceID());
    if (made)
        runner->second.Init(ScriptBehaviour(this));
    runner->second.StartTween(tween);
}

void Graphic::OnDestroy() {
    // A graphic that has never faded has no entry, and erasing a missing key does nothing.
    ColorTweenRunners().erase(ScriptBehaviour(this).GetInstanceID());
}

Transform Graphic::transform() {
    return ScriptBehaviour(this).transform();
}

bool Graphic::IsDestroyed() {
    return !ScriptBehaviour(this);
}

void Graphic::OnEnable() {
    // The canvas is refreshed before registering, because the hierarchy may have changed while the
    // graphic was disabled and its messages were ignored.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
    // Done before the graphic is marked dirty, so the rebuild that follows has a texture to hand
    // to the renderer.
    if (!WhiteTexture().Get())
        WhiteTexture().Reset(Texture2D::whiteTexture());
    Game::CallVirtual<&Graphic::SetAllDirty>(this);
    SendGraphicEnabledDisabled();
}

void Graphic::OnDisable() {
    // The cached canvas is used without a new search, so the graphic leaves the canvas it was
    // registered with.
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), this);
    // Drops any rebuild still queued, so a disabled graphic is not rebuilt in the next canvas
    // update.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(CanvasElement::OfComponent(this));
    // The renderer is a separate component and keeps what it was given, so it is cleared for the
    // graphic to disappear.
    if (canvasRenderer())
        canvasRenderer().Clear();
    // Called directly because SetLayoutDirty returns early for an inactive graphic; the
    // surrounding layout still has to close the gap. The layout callback is not raised on this
    // path.
    MarkLayoutForRebuild();
    SendGraphicEnabledDisabled();
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!ScriptBehaviour(this).gameObject().activeInHierarchy())
        return;
    Game::CallVirtual<&Graphic::SetVerticesDirty>(this);
    // While layout is being rebuilt, the size change comes from that pass itself, so marking
    // layout again would ask for another one. The vertices depend on the size and are marked
    // either way.
    if (!CanvasUpdateRegistry::IsRebuildingLayout())
        Game::CallVirtual<&Graphic::SetLayoutDirty>(this);
}

void Graphic::OnBeforeTransformParentChanged() {
    // Runs while the old parent is still in place: the old canvas loses the graphic, and the
    // layout it is leaving is marked. After the move neither could be reached from here.
    GraphicRegistry::UnregisterGraphicForCanvas(canvas(), this);
    MarkLayoutForRebuild();
}

void Graphic::OnTransformParentChanged() {
    if (!ActiveNow(this))
        return;
    // The old registration is already gone, so only the new canvas is looked up and registered;
    // everything is marked because size, canvas and inherited modifiers of layout may differ.
    CacheCanvas();
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
    Game::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Graphic::OnDidApplyAnimationProperties() {
    // The message does not say which fields were animated, and they may have been written without
    // the setters, so layout, vertices and material are all marked.
    Game::CallVirtual<&Graphic::SetAllDirty>(this);
}

void Graphic::OnCanvasHierarchyChanged() {
    if (!ActiveNow(this))
        return;
    // Saved before CacheCanvas overwrites it, since the graphic must be unregistered from the
    // canvas that still lists it. If the nearest canvas is the same, the registration is left
    // alone.
    const Canvas previous = m_Canvas;
    CacheCanvas();
    if (previous == m_Canvas)
        return;
    GraphicRegistry::UnregisterGraphicForCanvas(previous, this);
    GraphicRegistry::RegisterGraphicForCanvas(canvas(), this);
}

// The nearest canvas on the object or above it, inactive objects left out; none found keeps the
// previous one.
void Graphic::CacheCanvas() {
    for (Transform t = transform(); t; t = t.parent()) {
        // The climb goes on past an inactive object, because an ancestor of it can still be active
        // and carry the canvas.
        if (!t.gameObject().activeInHierarchy())
            continue;
        if (const Canvas found = t.GetComponent<Canvas>()) {
            m_Canvas = found;
            return;
        }
    }
}

void Graphic::SendGraphicEnabledDisabled() {
    // The walk covers every component on the object, this graphic included, so a graphic that
    // implements the interface hears its own change as well.
    ForEachComponentOf<IGraphicEnabledDisabled>(
        Self(this), [](IGraphicEnabledDisabled* listener) { listener->OnSiblingGraphicEnabledDisabled(); });
}

void Graphic::MarkLayoutForRebuild() {
    // Until the door is opened the request is dropped, not kept for later.
    if (g_MarkLayoutForRebuild != nullptr)
        g_MarkLayoutForRebuild(rectTransform());
}

void DefineGraphicModifiers(Orvex::ManagedImage& image) {
    // The strings are the names under which managed classes implement these operations, so they
    // must stay matched to the native methods beside them.
    Game::DefineInterface<IMaterialModifier>(image, kUINamespace, "IMaterialModifier")
        .Method<&IMaterialModifier::GetModifiedMaterial>("GetModifiedMaterial");
    Game::DefineInterface<IVertexModifier>(image, kUINamespace, "IVertexModifier")
        .Method<&IVertexModifier::ModifyVertices>("ModifyVertices");
    Game::DefineInterface<IGraphicEnabledDisabled>(image, kUINamespace, "IGraphicEnabledDisabled")
        .Method<&IGraphicEnabledDisabled::OnSiblingGraphicEnabledDisabled>("OnSiblingGraphicEnabledDisabled");
}

void DefineGraphic(Orvex::ManagedImage& image) {
    // The modifier interfaces are defined first, in the same image, so one call sets up both them
    // and the class.
    DefineGraphicModifiers(image);
    using T = Graphic;
    // Set before the class is defined, as the three dirty callback fields below are of this
    // delegate type.
    Orvex::ManagedTypeArgument<T::DirtyCallback>::s_Class = FindEngineClass("Events.OrvexAction");
    using U = EventSystems::UIBehaviour;
    // Everything this code reaches through CallVirtual is listed here as Virtual or inherited from
    // UIBehaviour; a new overridable step needs the same entry. The casts pick one overload where
    // getter and setter share a name. Fields given with SerializedField are stored with the
    // object, and m_Material also accepts data saved as m_Mat, while the plain Field entries are
    // runtime state.
    Game::DefineClass<T, U>(image, kUINamespace, "Graphic", Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Attribute(DisallowMultipleComponent())
        .Attribute(RequireComponent::Of<RectTransform>())
        .Attribute(RequireComponent::Of<CanvasRenderer>())
        .SerializedField<&T::m_Material>("m_Material")
        .FormerlySerializedAs("m_Mat")
        .SerializedField<&T::m_Color>("m_Color")
        .Field<&T::m_RectTransform>("m_RectTransform")
        .Field<&T::m_CanvasRender>("m_CanvasRender")
        .Field<&T::m_Canvas>("m_Canvas")
        .Field<&T::m_VertsDirty>("m_VertsDirty")
        .Field<&T::m_MaterialDirty>("m_MaterialDirty")
        .Field<&T::m_OnDirtyLayoutCallback>("m_OnDirtyLayoutCallback")
        .Field<&T::m_OnDirtyVertsCallback>("m_OnDirtyVertsCallback")
        .Field<&T::m_OnDirtyMaterialCallback>("m_OnDirtyMaterialCallback")
        .Constructor<&T::Construct>()
        .Method<static_cast<Orvex::ColorLayout (T::*)()>(&T::color)>("get_color")
        .Method<static_cast<void (T::*)(Orvex::ColorLayout)>(&T::color)>("set_color")
        .Method<&T::depth>("get_depth")
        .Method<&T::rectTransform>("get_rectTransform")
        .Method<&T::canvasRenderer>("get_canvasRenderer")
        .Method<&T::canvas>("get_canvas")
        .StaticMethod<&T::defaultGraphicMaterial>("get_defaultGraphicMaterial")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Override<&T::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged")
        .Override<&T::OnTransformParentChanged>("OnTransformParentChanged")
        .Override<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Override<&T::OnCanvasHierarchyChanged>("OnCanvasHierarchyChanged")
        .Override<&T::OnDestroy>("OnDestroy")
        .Method<&T::transform>("get_transform")
        .Method<&T::IsDestroyed>("IsDestroyed")
        .Virtual<&T::SetAllDirty>("SetAllDirty")
        .Virtual<&T::SetLayoutDirty>("SetLayoutDirty")
        .Virtual<&T::SetVerticesDirty>("SetVerticesDirty")
        .Virtual<&T::SetMaterialDirty>("SetMaterialDirty")
        .Virtual<&T::defaultMaterial>("get_defaultMaterial")
        .Virtual<static_cast<Material (T::*)()>(&T::material)>("get_material")
        .Virtual<static_cast<void (T::*)(Material)>(&T::material)>("set_material")
        .Virtual<&T::materialForRendering>("get_materialForRendering")
        .Virtual<&T::mainTexture>("get_mainTexture")
        .Virtual<&T::UpdateGeometry>("UpdateGeometry")
        .Virtual<&T::UpdateMaterial>("UpdateMaterial")
        .Virtual<&T::OnFillVBO>("OnFillVBO")
        .Virtual<&T::SetNativeSize>("SetNativeSize")
        .Virtual<&T::Raycast>("Raycast")
        .Method<static_cast<void (T::*)(Orvex::ColorLayout, float, bool, bool)>(&T::CrossFadeColor)>(
            "CrossFadeColor")
        .Method<&T::CrossFadeAlpha>("CrossFadeAlpha")
        .Method<&T::RegisterDirtyLayoutCallback>("RegisterDirtyLayoutCallback")
        .Method<&T::UnregisterDirtyLayoutCallback>("UnregisterDirtyLayoutCallback")
        .Method<&T::RegisterDirtyVerticesCallback>("RegisterDirtyVerticesCallback")
        .Method<&T::UnregisterDirtyVerticesCallback>("UnregisterDirtyVerticesCallback")
        .Method<&T::RegisterDirtyMaterialCallback>("RegisterDirtyMaterialCallback")
        .Method<&T::UnregisterDirtyMaterialCallback>("UnregisterDirtyMaterialCallback")
        .Method<&T::GetPixelAdjustedRect>("GetPixelAdjustedRect")
        .Method<&T::PixelAdjustPoint>("PixelAdjustPoint");
}

} // namespace OrvexEngine::UI
