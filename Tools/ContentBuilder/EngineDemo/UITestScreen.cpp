// Tools/ContentBuilder/EngineDemo/UITestScreen.cpp
#include "Tools/ContentBuilder/EngineDemo/UITestScreen.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIButtonMessage.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/UICenterOnChild.h"
#include "Assets/ui/UIDragScrollView.h"
#include "Assets/ui/UIGrid.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinFont.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Game::kUIAssemblyName;
using Game::kUINamespace;

constexpr const char* kBundleFileName = "CAB-uiscreen";
// Ten rows of 40 make 400 units of list in a window of 200, so five rows show at a time and there
// is something to scroll.
constexpr int32_t kRows = 10;
constexpr int32_t kToggles = 3;
constexpr float kRowHeight = 40;
constexpr float kWindowEdge = 200;
// The top row's centre in the view's panel: the window's top edge, half a row down.
constexpr float kGridTop = kWindowEdge / 2 - kRowHeight / 2;
constexpr int32_t kAtlasWidth = 64;
constexpr int32_t kAtlasHeight = 32;
// Shared by the three toggles, which makes them one group.
constexpr int32_t kToggleGroup = 1;
constexpr int32_t kInputLimit = 12;

// The managed handle of an engine object, whose scripting object is made on first use. Nothing
// here checks that Handle suits the object's class, so the caller must pair them.
template <class Handle>
Handle HandleOf(Object& object) {
    return Handle(AsEngineObject(GetOrCreateScriptingObject(&object)));
}

// The screen's objects in path ID order after the bundle object, destroyed with it; the built-in
// font's objects go under their own path IDs.
class ScreenContent {
public:
    // The manager must know its assemblies and stand in its context slot before OnLoaded runs, so
    // that whatever loading looks up is there. The scripts added later need it loaded, which is
    // why this happens in the constructor and not in Build.
    ScreenContent() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(kUIAssemblyName);
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(kCreateObjectDefault);
    }
    // The shaders made end the shader system once they are gone.
    ~ScreenContent() {
        // The root goes first and takes the game objects below it and their components along,
        // while the scripts, material and texture they refer to still exist. Those follow in
        // reverse order of making: the material before its texture, the texture before its shader,
        // the bundle last. The root is null if Build stopped early.
        if (m_Root != nullptr)
            DestroyObjectHighLevel(m_Root, true);
        for (auto object = m_Owned.rbegin(); object != m_Owned.rend(); ++object)
            DestroySingleObject(*object);
        for (auto object = m_Assets.rbegin(); object != m_Assets.rend(); ++object)
            DestroySingleObject(*object);
        // The manager is a member and outlives this body, but the slot must not keep its address
        // after that.
        SetManagerInContext(kScriptingManagerSlot, nullptr);
        CleanupShaderSystem();
    }
    // A copy would destroy the same objects a second time, and the context slot holds the address
    // of this one's manager.
    ScreenContent(const ScreenContent&) = delete;
    ScreenContent& operator=(const ScreenContent&) = delete;

    // Makes the whole screen in memory; WriteContainer may be called only after it returns true.
    // The bundle object is added first, as WriteContainer counts on finding it at index 0. The
    // atlas must come before the panel and the scroll view, whose controls point to it, and
    // activation last, when the lists it walks are complete. A failed step ends the chain, and the
    // destructor clears up what was made until then.
    bool Build() {
        m_Bundle = static_cast<AssetBundle*>(
            Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        if (m_Bundle == nullptr) {
            PrintfConsole("The asset bundle class is not registered\n");
            return false;
        }
        Own(*m_Bundle);
        m_Root = AddGameObject("Screen", nullptr, 0, 0, 0);
        return m_Root != nullptr && AddCamera() && AddAtlas() && AddPanel() && AddScrollView() && Activate();
    }

    // The container of the bundle's one file. Empty, with a line, on failure.
    std::string WriteContainer() {
        // Fills in what could not be known during Build, then serializes. The font's objects come
        // first because the preload table and FindFont both read m_Assets. The table and the
        // labels' fonts must be complete before the objects are handed to the writer, or the file
        // would lack them.
        SerializedFileWriter writer;
        if (!AddBuiltinFont(writer, kBuiltinFontFile, m_Assets))
            return std::string();
        for (Object* object : m_Assets)
            m_Bundle->m_PreloadTable.emplace_back(object->GetInstanceID());
        // Starts at 1 to leave out the bundle object itself, which holds this table.
        for (size_t index = 1; index < m_Objects.Get().size(); ++index)
            m_Bundle->m_PreloadTable.emplace_back(m_Objects.Get()[index]->GetInstanceID());
        AssetBundleRecord::AssetInfo info;
        // The screen is the one asset of the bundle, so its preload count is the whole table: the
        // font's objects and the screen's own. The same record serves under the asset's name and
        // as the main asset.
        info.preloadSize = static_cast<int32_t>(m_Bundle->m_PreloadTable.size());
        info.assetInstanceID = m_Root->GetInstanceID();
        m_Bundle->AddAsset(kUITestScreenAsset, info);
        m_Bundle->m_MainAsset = info;
        DynamicArray<uint8_t> bytes;
        // The order of the conditions matters: FindFont sets the labels' fonts before AddTo passes
        // the objects on, and nothing is written to memory if either fails.
        if (!FindFont() || !m_Objects.AddTo(writer) || !writer.WriteToMemory(bytes))
            return std::string();
        WebContainerWriter container;
        // The length is given outright, since the serialized bytes may contain zeros, at which a
        // plain C string would end.
        container.AddFile(kBundleFileName, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return container.Write(true);
    }

private:
    // Not a game object or component: destroyed on its own.
    void Own(Object& object) {
        m_Objects.Append(object);
        m_Owned.push_back(&object);
    }

    // Null for the parent makes a root. Build gives every other object a parent, so that
    // destroying m_Root reaches them all.
    GameObject* AddGameObject(const char* name, GameObject* parent, float x, float y, float z) {
        GameObject* gameObject = m_Objects.AddGameObject(name, Vector3f(x, y, z));
        if (gameObject == nullptr)
            return nullptr;
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent());
        // Set again once the parent is known, so that the position counts from the parent whatever
        // SetParent did to it. Row 1, at -40 under a grid at 80, ends up at 40.
        gameObject->GetTransformComponent()->SetLocalPosition(Vector3f(x, y, z));
        m_GameObjects.push_back(gameObject);
        return gameObject;
    }

    // A component of the kit's class on the game object; its script asset is made once a class.
    template <class Layout>
    Layout* AddScript(GameObject& gameObject, const char* className) {
        // A reference into the map, so that the assignment below fills the slot for the next call.
        // The 14 UISprite components of the screen share one script asset this way. If making it
        // fails, the slot stays null and a later call tries again.
        ScriptAsset*& script = m_Scripts[className];
        if (script == nullptr && (script = m_Objects.AddScriptAsset(kUIAssemblyName, kUINamespace, className)))
            m_Owned.push_back(script);
        ScriptBehaviour* component = script != nullptr ? m_Objects.AddScript(gameObject, *script) : nullptr;
        if (component == nullptr || component->GetInstance() == nullptr) {
            PrintfConsole("The %s of %s cannot be added\n", className, gameObject.GetName());
            return nullptr;
        }
        // Remembered for Activate, which enables the scripts once the screen is complete.
        m_Components.push_back(component);
        // The instance is read as the given layout without a check: Layout and className must name
        // the same class, or the callers' field writes land in the wrong places.
        return reinterpret_cast<Layout*>(component->GetInstance());
    }

    bool AddCamera() {
        // The eye stands 100 units back from the widgets, which all lie at z = 0.
        GameObject* eye = AddGameObject("Camera", m_Root, 0, 0, -100);
        auto* camera = eye != nullptr ? m_Objects.Add<Camera>(*eye) : nullptr;
        auto* events = camera != nullptr ? AddScript<Game::UICamera>(*eye, "UICamera") : nullptr;
        if (events == nullptr)
            return false;
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(240);
        // The depth alone is cleared, so the colours already drawn stay visible around the
        // widgets.
        camera->SetClearFlags(Camera::kClearDepth);
        events->eventReceiverMask = 1;
        return true;
    }

    // White texels: each sprite shows the widget's own colour.
    bool AddAtlas() {
        GameObject* gameObject = AddGameObject("Atlas", m_Root, 0, 0, 0);
        m_Atlas = gameObject != nullptr ? AddScript<Game::UIAtlas>(*gameObject, "UIAtlas") : nullptr;
        if (m_Atlas == nullptr)
            return false;
        // The shader, texture and material are each owned as soon as they exist, so that a return
        // halfway leaves them to the destructor. This is why the failed texture below is not
        // destroyed on the spot.
        Shader* shader = MakeUIShader();
        Own(*shader);
        Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        Own(*texture);
        texture->SetName("Atlas Texture");
        if (!texture->InitTexture(kAtlasWidth, kAtlasHeight, kTexFormatRGBA32, 0, 1) ||
            texture->GetRawImageData() == nullptr) {
            PrintfConsole("The atlas texture cannot be made\n");
            return false;
        }
        // 64 * 32 texels of 4 bytes make 8192 bytes, all 0xFF: opaque white. The size_t comes
        // first so that the whole product is computed in that type.
        std::memset(texture->GetRawImageData(), 0xFF, size_t{kAtlasWidth} * kAtlasHeight * 4);
        Material* material = MakeUIMaterial("Atlas Material", *shader, *texture);
        Own(*material);
        m_Atlas->spriteMaterial = HandleOf<OrvexEngine::Material>(*material);
        // The array has room for exactly the two sprites set below. Their names are what
        // AddControl's callers pass: "button" for the rows, "white" for the toggles and the input
        // field.
        m_Atlas->sprites = static_cast<Game::ArrayOf<Game::UIAtlasSprite*>*>(
            ManagedHeap::NewArray(Game::ManagedClassFor<Game::UIAtlasSprite*>(), 2));
        m_Atlas->sprites->begin()[0] = Game::UIAtlasSprite::New("button", 16, 0, 32, 8);
        m_Atlas->sprites->begin()[1] = Game::UIAtlasSprite::New("white", 0, 16, 16, 16);
        return true;
    }

    // A sprite of the atlas of that size with a box collider fitted to it: a control.
    Game::UISprite* AddControl(GameObject& gameObject, const char* spriteName, float width, float height) {
        // Needs m_Atlas, so AddAtlas must have run. The collider gets the sprite's own width and
        // height, which keeps the area that can be hit equal to the one that is seen. Null if
        // either component cannot be added.
        auto* sprite = AddScript<Game::UISprite>(gameObject, "UISprite");
        auto* box = sprite != nullptr ? m_Objects.Add<BoxCollider>(gameObject) : nullptr;
        if (box == nullptr)
            return nullptr;
        sprite->atlas = m_Atlas;
        sprite->spriteName = OrvexEngine::String(spriteName);
        sprite->width = static_cast<int32_t>(width);
        sprite->height = static_cast<int32_t>(height);
        box->SetSize(Vector3f(width, height, 0));
        return sprite;
    }

    // The label has no font yet: the built-in font is made later, in WriteContainer, so the label
    // is listed here for FindFont to complete.
    Game::UILabel* AddLabel(GameObject& gameObject, const char* text, float width, float height) {
        auto* label = AddScript<Game::UILabel>(gameObject, "UILabel");
        if (label == nullptr)
            return nullptr;
        label->text = OrvexEngine::String(text);
        label->width = static_cast<int32_t>(width);
        label->height = static_cast<int32_t>(height);
        label->fontSize = 16;
        m_Labels.push_back(label);
        return label;
    }

    bool AddPanel() {
        GameObject* panel = AddGameObject("Panel", m_Root, 0, 0, 0);
        auto* layout = panel != nullptr ? AddScript<Game::UIPanel>(*panel, "UIPanel") : nullptr;
        // Each step runs only if the one before it gave an object, so the last pointer alone tells
        // whether the whole chain succeeded. The other builders here test their chains the same
        // way.
        GameObject* title = layout != nullptr ? AddGameObject("Title", panel, -200, 200, 0) : nullptr;
        if (title == nullptr || AddLabel(*title, "Rows", 100, 20) == nullptr)
            return false;
        layout->alpha = 1;
        for (int32_t index = 0; index < kToggles; ++index) {
            const std::string name = "Toggle" + std::to_string(index);
            // The toggles stand at y = 100, 40 and -20: 40 high, with 20 between them.
            GameObject* gameObject = AddGameObject(name.c_str(), panel, 220, 100 - 60.0f * static_cast<float>(index), 0);
            Game::UISprite* sprite = gameObject != nullptr ? AddControl(*gameObject, "white", 40, 40) : nullptr;
            auto* toggle = sprite != nullptr ? AddScript<Game::UIToggle>(*gameObject, "UIToggle") : nullptr;
            if (toggle == nullptr)
                return false;
            toggle->group = kToggleGroup;
            // The toggle's own sprite doubles as the one that shows its state. The first toggle
            // alone starts active, so the group begins with a single choice.
            toggle->activeSprite = sprite;
            toggle->startsActive = index == 0;
        }
        GameObject* field = AddGameObject("Input", panel, -220, -150, 0);
        Game::UISprite* back = field != nullptr ? AddControl(*field, "white", 160, 40) : nullptr;
        auto* input = back != nullptr ? AddScript<Game::UIInput>(*field, "UIInput") : nullptr;
        // The label is a child at the field's middle and has its size, so the text moves with the
        // field and covers the same area. It starts empty; the prompt belongs to the input
        // component.
        GameObject* shown = input != nullptr ? AddGameObject("InputLabel", field, 0, 0, 0) : nullptr;
        Game::UILabel* label = shown != nullptr ? AddLabel(*shown, "", 160, 40) : nullptr;
        if (label == nullptr)
            return false;
        input->label = label;
        input->defaultText = OrvexEngine::String("Your name");
        input->characterLimit = kInputLimit;
        return true;
    }

    // A clipping panel and a scroll view on one object, with the grid of buttons below it. The
    // panel must be on the parent for its window to cut off the rows beneath.
    bool AddScrollView() {
        GameObject* scroll = AddGameObject("Scroll", m_Root, 0, 0, 0);
        auto* panel = scroll != nullptr ? AddScript<Game::UIPanel>(*scroll, "UIPanel") : nullptr;
        auto* view = panel != nullptr ? AddScript<Game::UIScrollView>(*scroll, "UIScrollView") : nullptr;
        // At kGridTop = 80 row 0 covers y = 60 to 100, flush with the window's top, and row 4
        // covers -100 to -60, flush with its bottom. Rows 5 to 9 start below the window.
        GameObject* grid = view != nullptr ? AddGameObject("Grid", scroll, 0, kGridTop, 0) : nullptr;
        auto* layout = grid != nullptr ? AddScript<Game::UIGrid>(*grid, "UIGrid") : nullptr;
        if (layout == nullptr || AddScript<Game::UICenterOnChild>(*grid, "UICenterOnChild") == nullptr)
            return false;
        panel->alpha = 1;
        panel->clipping = true;
        // Centre, then size: the window spans -100 to 100 both ways, the edges kGridTop is worked
        // out from.
        panel->clipRange = {0, 0, kWindowEdge, kWindowEdge};
        view->movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
        view->dragEffect = static_cast<int32_t>(Game::UIScrollDragEffect::MomentumAndSpring);
        // The list's 400 units do not fit the window's 200, so dragging stays on; with five rows
        // or fewer it would be off.
        view->disableDragIfFits = true;
        layout->arrangement = static_cast<int32_t>(Game::UIGridArrangement::Vertical);
        layout->cellHeight = kRowHeight;
        for (int32_t row = 0; row < kRows; ++row) {
            const std::string name = "Button" + std::to_string(row);
            // Where the grid lays its rows.
            GameObject* button = AddGameObject(name.c_str(), grid, 0, -kRowHeight * static_cast<float>(row), 0);
            if (button == nullptr || AddControl(*button, "button", 100, kRowHeight) == nullptr ||
                AddScript<Game::UIButton>(*button, "UIButton") == nullptr)
                return false;
            auto* drag = AddScript<Game::UIDragScrollView>(*button, "UIDragScrollView");
            auto* message = drag != nullptr ? AddScript<Game::UIButtonMessage>(*button, "UIButtonMessage") : nullptr;
            if (message == nullptr)
                return false;
            // The button takes the touch where it covers the list, so it needs the view named to
            // pass a drag on.
            drag->scrollView = view;
            // All the buttons report to the screen's root, the object the bundle names as its
            // asset, so whoever loads the screen can listen in one place.
            message->target = HandleOf<OrvexEngine::GameObject>(*m_Root);
            message->functionName = OrvexEngine::String(kUITestScreenMessage);
        }
        return true;
    }

    // The labels' font is the built-in one, written beside the screen.
    bool FindFont() {
        // Takes the first font among the built-in objects and gives it to the labels in the list,
        // the title and the input's.
        for (Object* object : m_Assets) {
            if (auto* font = dynamic_cast<Font*>(object)) {
                for (Game::UILabel* label : m_Labels)
                    label->font = HandleOf<OrvexEngine::Font>(*font);
                return true;
            }
        }
        PrintfConsole("The built-in font is missing\n");
        return false;
    }

    // Switched on, so that an instance of the screen starts at once.
    bool Activate() {
        // Covers the objects and scripts gathered by AddGameObject and AddScript; the camera and
        // the box colliders are not in these lists.
        for (GameObject* gameObject : m_GameObjects)
            gameObject->SetActive(true);
        for (ScriptBehaviour* component : m_Components)
            component->SetEnabled(true);
        return true;
    }

    // Declared first and so destroyed last, after the lists below it.
    ScriptAssemblyManager m_Scripting;
    LevelObjects m_Objects;
    // The built-in font's objects.
    std::vector<Object*> m_Assets;
    // In order of making, which the destructor walks backwards. Game objects and components must
    // not go in here, or they would be destroyed twice, once with the root.
    std::vector<Object*> m_Owned;
    std::vector<GameObject*> m_GameObjects;
    std::vector<ScriptBehaviour*> m_Components;
    std::map<std::string, ScriptAsset*> m_Scripts;
    std::vector<Game::UILabel*> m_Labels;
    AssetBundle* m_Bundle = nullptr;
    GameObject* m_Root = nullptr;
    // Points into the managed instance of the atlas script, whose component goes with the root.
    Game::UIAtlas* m_Atlas = nullptr;
};

} // namespace

// Content lives until the return, so its objects exist for as long as they are being serialized.
// An empty string stands for a failure in either stage, and in that case the file at path is not
// touched.
bool WriteUITestScreen(const std::string& path) {
    ScreenContent content;
    const std::string bytes = content.Build() ? content.WriteContainer() : std::string();
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
