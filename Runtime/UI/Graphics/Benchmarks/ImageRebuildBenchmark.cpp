// Runtime/UI/Graphics/Benchmarks/ImageRebuildBenchmark.cpp
// A tiled image of 100 x 100 tiles and a sliced image rebuilding their geometry, each against a
// memcpy of the vertices it produces.
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Sprite.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Core/CanvasUpdateRegistry.h"
#include "Runtime/UI/Core/GraphicRegistry.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/Image.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Times Image::UpdateGeometry on two kinds of image and sets a plain memory copy of the same
// vertices beside it as a floor. Rebuild and CopyVertices both open the engine, build an
// ImageScene through the function pointer they are given, and only then enter the timed loop. The
// scene owns its sprite and texture and takes them down again when the benchmark function returns.
// Both report the vertex count, so times can be compared per vertex.
struct Plain : Orvex::ScriptBehaviourLayout {};

void DefineBenchmarkClasses(Orvex::ManagedImage& image) {
    RegisterUIAssembly();
    Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    Game::DefineClass<Plain, Orvex::ScriptBehaviourLayout>(image, Game::kKitTestNamespace, "Plain");
}

// The static's initialiser runs the set-up once a process, however many benchmarks call this. The
// environment is static too, so it outlives every scene.
void OpenEngine() {
    [[maybe_unused]] static const bool opened = [] {
        static Orvex::EngineSceneEnvironment engine;
        engine.SetUp();
        RegisterUIGraphics();
        Game::RegisterKitTestImages(&DefineBenchmarkClasses);
        RegisterUIAssembly();
        return true;
    }();
}

// One image of that size under a canvas, its sprite of that many pixels a unit of the rectangle.
class ImageScene {
public:
    // The canvas comes first so that the image has a parent to be placed under.
    ImageScene(float size, float spritePixels, Orvex::Vector4f border, Image::Type type)
        : m_Scene(Game::kKitTestAssemblyName, Game::kKitTestNamespace, {kUIAssemblyName}) {
        const GameObject canvas = ScriptBehaviour(m_Scene.AddObject("Canvas", {"Plain"})).gameObject();
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        m_Object = ScriptBehaviour(m_Scene.AddObject("Image", {"Plain"})).gameObject();
        const RectTransform rect = m_Object.AddComponent<RectTransform>();
        m_Object.AddComponent<CanvasRenderer>();
        rect.SetParent(canvas.transform());
        rect.sizeDelta({size, size});
        m_Image = m_Object.AddComponent<Image>();
        m_Image->sprite(MakeSprite(spritePixels, border));
        m_Image->type(type);
        // Runs the pending canvas work here, before the caller's timed loop starts.
        Canvas::ForceUpdateCanvases();
    }
    // The registries are reset while the scene's objects still exist: this body runs before
    // m_Scene is destroyed.
    ~ImageScene() {
        CanvasUpdateRegistry::Reset();
        GraphicRegistry::Reset();
        Graphic::Reset();
        for (Orvex::Object* made : m_Made)
            Orvex::DestroySingleObject(made);
    }

    // Calls the geometry step directly, so no canvas update pass is timed with it.
    void Rebuild() { m_Image->UpdateGeometry(); }
    std::vector<UIVertex> Vertices() {
        const CanvasRenderer renderer = m_Object.GetComponent<CanvasRenderer>();
        const auto* native = static_cast<Orvex::UI::CanvasRenderer*>(Orvex::ScriptingObjectToObject(
            Orvex::AsScripting(renderer.ToManagedObject()), Orvex::UI::CanvasRenderer::kClassID));
        // The two pointers pick the vector's range constructor, so the result is a copy
        // independent of the renderer's own storage.
        return {native->GetVertices(), native->GetVertices() + native->GetVertexCount()};
    }

private:
    // Makes a square texture and a sprite covering all of it. Both go into m_Made, which the
    // destructor empties through DestroySingleObject.
    Sprite MakeSprite(float pixels, Orvex::Vector4f border) {
        Orvex::Texture2D* texture = Orvex::NewTexture2DObject(Orvex::Texture2D::kAwakeFromCode, Orvex::kMemBaseObject);
        m_Made.push_back(texture);
        texture->InitTexture(static_cast<int32_t>(pixels), static_cast<int32_t>(pixels), Orvex::kTexFormatRGBA32, 0, 1);
        auto* sprite = static_cast<Orvex::Sprite*>(
            Orvex::Object::Produce(Orvex::Sprite::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
        m_Made.push_back(sprite);
        sprite->SetRect(Orvex::Rectf{0, 0, pixels, pixels});
        sprite->SetBorder(border);
        // The sprite refers to its texture by instance ID, not by pointer.
        sprite->GetRenderData().texture = Orvex::PPtr<Orvex::Texture2D>(texture->GetInstanceID());
        sprite->GetRenderData().textureRect = Orvex::Rectf{0, 0, pixels, pixels};
        return Sprite(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(sprite)));
    }

    std::vector<Orvex::Object*> m_Made;
    Game::KitScene m_Scene;
    GameObject m_Object;
    Image* m_Image = nullptr;
};

// Returned as a temporary, the scene is built straight in the caller's variable. A copy would hold
// the same raw pointers in m_Made and destroy them twice.
ImageScene TiledScene() {
    return ImageScene(1000.0F, 1.0F, {}, Image::Type::Tiled);
}

// Borders of 16 leave a middle of 64 - 16 - 16 = 32 pixels each way, so the sprite has nine parts.
ImageScene SlicedScene() {
    return ImageScene(300.0F, 64.0F, {16, 16, 16, 16}, Image::Type::Sliced);
}

void Rebuild(benchmark::State& state, ImageScene (*make)()) {
    OpenEngine();
    ImageScene scene = make();
    for (auto _ : state)
        scene.Rebuild();
    // Read after the loop, so fetching the vertices costs no measured time.
    state.counters["vertices"] = static_cast<double>(scene.Vertices().size());
}

void CopyVertices(benchmark::State& state, ImageScene (*make)()) {
    OpenEngine();
    ImageScene scene = make();
    const std::vector<UIVertex> source = scene.Vertices();
    // Sized up front, so the loop allocates nothing.
    std::vector<UIVertex> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(UIVertex));
        // These two lines make the copied bytes count as used; otherwise the compiler could drop
        // the memcpy.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(source.size());
}

// The second argument becomes part of the benchmark's name, as in Rebuild/Tiled100x100, and pairs
// each rebuild with its copy.
BENCHMARK_CAPTURE(Rebuild, Tiled100x100, &TiledScene);
BENCHMARK_CAPTURE(CopyVertices, Tiled100x100, &TiledScene);
BENCHMARK_CAPTURE(Rebuild, Sliced, &SlicedScene);
BENCHMARK_CAPTURE(CopyVertices, Sliced, &SlicedScene);

} // namespace
} // namespace OrvexEngine::UI
