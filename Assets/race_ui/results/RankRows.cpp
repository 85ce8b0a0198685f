#include "Assets/race_ui/results/RankRows.h"

#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/ProtocolText.h"
#include "Assets/race_ui/results/ResultTextures.h"
#include "Assets/race_ui/results/ResultWidgets.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game::RankRows {

namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr const char* kFlagBundle = "NationalFlag";

} // namespace

OrvexEngine::GameObject Child(const OrvexEngine::GameObject& row, const char* name) {
    if (!row)
        return {};
    const OrvexEngine::Transform child = row.transform().Find(OrvexEngine::String(name));
    return child ? child.gameObject() : OrvexEngine::GameObject();
}

UILabel* LabelOf(const OrvexEngine::GameObject& row, const char* name) {
    const OrvexEngine::GameObject child = Child(row, name);
    return child ? child.GetComponent<UILabel>() : nullptr;
}

void SetText(const OrvexEngine::GameObject& row, const char* name, const std::string& text) {
    ResultWidgets::SetLabel(LabelOf(row, name), text);
}

void ShowChild(const OrvexEngine::GameObject& row, const char* name, bool on) {
    ResultWidgets::Show(Child(row, name), on);
}

void Fill(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row, const Row& record) {
    SetText(row, "Label_rank", std::to_string(record.rank));
    if (UILabel* label = LabelOf(row, "Label_name"))
        label->markup = false;
    SetText(row, "Label_name", ToUTF8(record.name));
    SetText(row, "Label_time", Common::Util::RaceTimeToString(record.time));
    const OrvexEngine::GameObject flag = Child(row, "Texture_flag");
    if (UITexture* texture = flag ? flag.GetComponent<UITexture>() : nullptr)
        owner.StartCoroutine(LoadTextureOnto(owner, texture, kFlagBundle, ToUTF8(record.country), true).ToManagedObject());
}

void SetMovement(const OrvexEngine::GameObject& row, const std::string& moved, const char* arrow) {
    SetText(row, "Label_diff", moved);
    ShowChild(row, "Label_diff", false);
    const OrvexEngine::GameObject sprite = Child(row, "Sprite_arrow");
    if (UISprite* widget = sprite ? sprite.GetComponent<UISprite>() : nullptr)
        widget->spriteName = Orvex::ManagedStringFromUTF8(arrow);
    ResultWidgets::Show(sprite, false);
}

void FlashTime(OrvexEngine::ScriptBehaviour owner, const OrvexEngine::GameObject& row,
               const Orvex::ColorLayout& from, const Orvex::ColorLayout& to, float delay, const char* then) {
    const OrvexEngine::GameObject label = Child(row, "Label_time");
    if (!label)
        return;
    TweenColor* tween = label.AddComponent<TweenColor>();
    tween->from = from;
    tween->to = to;
    tween->delay = delay;
    tween->duration = kFlashSeconds;
    EventDelegate::Add(tween->onFinished, owner, then, true);
    tween->PlayForward();
}

} // namespace Game::RankRows
