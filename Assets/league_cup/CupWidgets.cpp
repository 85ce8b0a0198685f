// Assets/league_cup/CupWidgets.cpp
#include "Assets/league_cup/CupWidgets.h"

#include "Assets/kit/Waits.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITweener.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game::CupWidgets {

// Small helpers through which the cup screens write to widgets, read them back, load pictures and
// start tweens. They accept a null widget or tween, so callers need no checks of their own. For a
// picture, DeliverTextureTo makes the callback and LoadTexture starts the load and returns the
// object a coroutine yields on.
void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}

void Show(UIWidget* widget, bool on) {
    if (widget != nullptr)
        Show(OrvexEngine::ScriptBehaviour(widget).gameObject(), on);
}

void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetPlainText(UILabel* label, const std::u16string& text) {
    if (label == nullptr)
        return;
    // Markup stays off afterwards, as SetText does not turn it back on.
    label->markup = false;
    label->text = Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()),
                                                static_cast<int32_t>(text.size()));
}

void SetSprite(UISprite* sprite, const std::string& name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name.c_str());
}

// A missing sprite and one without a name both read as an empty string.
std::string SpriteOf(const UISprite* sprite) {
    return sprite != nullptr && sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "";
}

std::string TextOf(const UILabel* label) {
    return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "";
}

OnTextureLoaded* DeliverTextureTo(UITexture* widget, bool pixelPerfect) {
    // The callback runs after a load, when the widget may be gone, so it holds a handle it can
    // test and not a bare pointer.
    const OrvexEngine::ScriptBehaviour target(widget);
    return MakeDelegate<OnTextureLoaded>([target, pixelPerfect](OrvexEngine::Texture2D loaded) {
        if (!target)
            return;
        UITexture& texture = *static_cast<UITexture*>(target.GetLayout());
        // Each delivery makes a new material, so setting its texture does not change the picture
        // of another widget.
        texture.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        texture.material.mainTexture(loaded);
        // With pixelPerfect a 64 by 40 texture makes the widget 64 by 40; otherwise, or with no
        // texture, the size stays.
        if (pixelPerfect && loaded) {
            texture.width = loaded.width();
            texture.height = loaded.height();
        }
        // Activated last, so a hidden widget does not appear before its new material is in place.
        target.gameObject().SetActive(true);
    });
}

Orvex::ManagedObject* LoadTexture(Orvex::ScriptBehaviourLayout& owner, const char* bundle, const std::string& name,
                                  OnTextureLoaded* delivered) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // Without a bundle manager no load starts, and the delivery callback is not called from here.
    if (bundles == nullptr)
        return nullptr;
    return WaitForCoroutine(OrvexEngine::ScriptBehaviour(&owner),
                            bundles->LoadTexture(Orvex::ManagedStringFromUTF8(bundle),
                                                 Orvex::ManagedStringFromUTF8(name.c_str()), delivered));
}

void PlayFromStart(UITweener* tween, bool forward, float delay) {
    if (tween == nullptr)
        return;
    tween->delay = delay;
    // The direction is chosen before the reset because it decides which end counts as the
    // beginning: the start value when playing forward, the end value when playing backward.
    tween->Play(forward);
    tween->ResetToBeginning();
}

} // namespace Game::CupWidgets
