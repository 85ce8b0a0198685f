// Assets/clan/ClanWidgets.cpp
#include "Assets/clan/ClanWidgets.h"

#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Animation.h"
#include "OrvexEngine/Api/ParticleSystem.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game::ClanWidgets {

// Fills and plays the widgets of a clan screen, passing over a label, sprite, object or component
// that is not there. The setters turn UTF-8 into managed strings, except SetPlayerText, which
// takes a managed string as it is. The functions that take a path look below the box with Child,
// which gives an empty object for an empty box. LoadCarPicture is a coroutine: it waits on the
// bundle manager's load, whose callback fills the widget.
void SetText(UILabel* label, const std::string& text) {
    if (label != nullptr)
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetPlayerText(UILabel* label, Orvex::ManagedString* text) {
    if (label == nullptr)
        return;
    // This lasts: SetText does not turn the markup on again, so a label reused for tagged text
    // would show its tags.
    label->markup = false;
    label->text = text;
}

void SetSprite(UISprite* sprite, const char* name) {
    if (sprite != nullptr)
        sprite->spriteName = Orvex::ManagedStringFromUTF8(name);
}

void SetCaption(UILocalize* caption, const char* key, const Orvex::ColorLayout* colour) {
    if (caption == nullptr)
        return;
    caption->key = Orvex::ManagedStringFromUTF8(key);
    caption->OnLocalize();
    // The label is looked for on the caption's own object, and only when a colour is given; with a
    // null colour it keeps the one it has.
    if (UILabel* label = colour != nullptr ? OrvexEngine::ScriptBehaviour(caption).gameObject().GetComponent<UILabel>()
                                           : nullptr)
        label->color = *colour;
}

std::string Grouped(int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite("{0:n0}", arguments);
}

std::string LocalizeWithText(const char* key, const std::string& text) {
    // The text goes in as an argument, not as part of the format, so braces in it are not read as
    // places.
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedStringFromUTF8(text.c_str())};
    return Orvex::FormatComposite(Localization::Localize(key), arguments);
}

OrvexEngine::Collider ColliderOf(const OrvexEngine::GameObject& object) {
    return object ? object.GetComponent<OrvexEngine::Collider>() : OrvexEngine::Collider();
}

OrvexEngine::GameObject ParentOf(Orvex::ScriptBehaviourLayout& screen) {
    // A screen without a parent gives an empty object, which the caller has to test for.
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(&screen).transform().parent();
    return parent ? parent.gameObject() : OrvexEngine::GameObject();
}

Orvex::ManagedCoroutine LoadCarPicture(UITexture* picture, int32_t iconNo) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    if (bundles == nullptr || picture == nullptr)
        co_return;
    // The widget can be destroyed while the load runs, so the callback holds this handle instead
    // of the raw pointer and takes the widget from it only after testing it.
    const OrvexEngine::ScriptBehaviour owner(picture);
    OnTextureLoaded* loaded = MakeDelegate<OnTextureLoaded>([owner](OrvexEngine::Texture2D texture) {
        if (!owner || !texture)
            return;
        auto* widget = static_cast<UITexture*>(owner.GetLayout());
        widget->material = OrvexEngine::Material();
        widget->mainTexture = texture;
        owner.gameObject().SetActive(true);
    });
    co_yield WaitForCoroutine(OrvexEngine::ScriptBehaviour(bundles),
                              bundles->LoadTexture(Orvex::ManagedStringFromUTF8("CarIcon"),
                                                   Orvex::ManagedStringFromUTF8(std::to_string(iconNo).c_str()), loaded));
}

bool PlayOpening(const OrvexEngine::GameObject& box, const char* sequencer, const char* chestClip) {
    const OrvexEngine::GameObject sequence = Child(box, sequencer);
    const OrvexEngine::Animation animation = sequence ? sequence.GetComponent<OrvexEngine::Animation>()
                                                      : OrvexEngine::Animation();
    // Tested before anything plays, so after a false the chest's clip has not started either. A
    // missing chest clip is no failure: the sequence still plays and the answer is true.
    if (!animation)
        return false;
    const OrvexEngine::GameObject chest = Child(box, chestClip);
    if (const OrvexEngine::Animation clip = chest ? chest.GetComponent<OrvexEngine::Animation>() : OrvexEngine::Animation())
        clip.Play();
    animation.Play();
    return true;
}

void StopParticles(const OrvexEngine::GameObject& box, const char* path) {
    const OrvexEngine::GameObject holder = Child(box, path);
    if (const OrvexEngine::ParticleSystem system =
            holder ? holder.GetComponent<OrvexEngine::ParticleSystem>() : OrvexEngine::ParticleSystem()) {
        // Stopping ends the emission; clearing then removes the particles still alive.
        system.Stop();
        system.Clear();
    }
}

void ShrinkAway(const OrvexEngine::GameObject& box, const char* path) {
    const OrvexEngine::GameObject holder = Child(box, path);
    if (!holder)
        return;
    // A scale of (1, 1, 1) becomes (0, 0, 1); the object's active state is left alone.
    const OrvexEngine::Vector3 scale = holder.transform().localScale();
    holder.transform().localScale({0.0f, 0.0f, scale.z});
}

} // namespace Game::ClanWidgets
