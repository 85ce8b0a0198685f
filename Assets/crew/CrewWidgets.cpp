// Assets/crew/CrewWidgets.cpp
#include "Assets/crew/CrewWidgets.h"

#include "Assets/crew/CrewAttribValue.h"

#include "Assets/data/CrewDataManager.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Shader.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game::CrewWidgets {

// Null-tolerant helpers that write and read labels and sprites by UTF-8 string, show an
// attribute's change, and run the coroutines that swap screens and load textures. The setters
// ignore a null widget and the readers return an empty string for one, so callers can pass a
// failed lookup straight in. LoadPortrait is LoadWidgetTexture with the crew bundle and name
// filled in.
void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetPlayerText(UILabel* label, const std::string& text) {
    // Markup goes off before the text is assigned, so the new text is never held by a label that
    // still reads tags.
    if (label != nullptr)
        label->markup = false;
    SetText(label, text);
}

void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

std::string SpriteOf(const UISprite* sprite) {
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string();
}

std::string TextOf(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

void ShowAttribChange(UILabel* change, UISprite* arrow, int64_t diffTenths) {
    static constexpr Orvex::ColorLayout kGain{0, 197.0f / 255.0f, 0, 1};
    static constexpr Orvex::ColorLayout kLoss{1, 0, 0, 1};
    // The sign is dropped here because arrow and colour carry it: -125 gives "12.5" with the
    // "comm_24p_dec" arrow in red, and 125 gives the same text with "comm_24p_inc" in green.
    SetText(change, diffTenths == 0 ? "" : CrewAttribValue::Format(diffTenths < 0 ? -diffTenths : diffTenths));
    SetSprite(arrow, diffTenths > 0 ? "comm_24p_inc" : diffTenths < 0 ? "comm_24p_dec" : "");
    // With no difference the label keeps whatever colour it had.
    if (change != nullptr && diffTenths != 0)
        change->color = diffTenths > 0 ? kGain : kLoss;
}

Orvex::ManagedCoroutine SwapScreen(OrvexEngine::GameObject screen, UIAtlas* atlas, Orvex::ManagedString* bundleName,
                                   Orvex::ManagedString* assetName) {
    LoadMenuManager* loader = LoadMenuManager::GetInstance();
    // Without a loader the coroutine ends at once and the current screen stays.
    if (loader == nullptr)
        co_return;
    // On the loader, so that the swap goes on once this screen is gone.
    co_yield WaitForCoroutine(loader->Script(),
                              loader->LoadUI(bundleName, assetName, screen, atlas, nullptr, true, nullptr));
}

void StartSwap(OrvexEngine::ScriptBehaviour screen, Orvex::ManagedCoroutine swap) {
    screen.StartCoroutine(swap.ToManagedObject());
}

Orvex::ManagedCoroutine LoadWidgetTexture(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                          std::string name, bool showWhenLoaded) {
    // The callback keeps this handle, not the raw widget pointer, and tests it before touching the
    // layout, because the widget can be destroyed while the texture is loading.
    const OrvexEngine::ScriptBehaviour target(widget);
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target, showWhenLoaded](OrvexEngine::Texture2D texture) {
        if (!target)
            return;
        UITexture& loaded = *static_cast<UITexture*>(target.GetLayout());
        // Without the kit's shader the widget makes its own material over the texture.
        if (const OrvexEngine::Shader shader = OrvexEngine::Shader::Find(kUIShaderName)) {
            loaded.material = OrvexEngine::Material::New(shader);
            loaded.material.mainTexture(texture);
        } else {
            loaded.mainTexture = texture;
        }
        if (showWhenLoaded)
            target.gameObject().SetActive(true);
    });
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // A missing manager, owner or widget ends the coroutine before any load is requested, so the
    // callback never runs.
    if (bundles == nullptr || !owner || widget == nullptr)
        co_return;
    // It yields only when there is something to wait for. The name was taken by value, so the
    // coroutine owns it, while bundle is a plain pointer the caller must keep valid until this
    // line has run.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            owner, bundles->LoadTexture(Orvex::ManagedStringFromUTF8(bundle), Orvex::ManagedStringFromUTF8(name.c_str()), shown)))
        co_yield loading;
}

Orvex::ManagedCoroutine LoadPortrait(OrvexEngine::ScriptBehaviour owner, UITexture* portrait, int32_t crewNo) {
    return LoadWidgetTexture(owner, portrait, "CrewIcon", CrewDataManager::GetCrewTextureNameString(crewNo), false);
}

} // namespace Game::CrewWidgets
