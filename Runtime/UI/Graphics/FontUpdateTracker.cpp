// Runtime/UI/Graphics/FontUpdateTracker.cpp
#include "Runtime/UI/Graphics/FontUpdateTracker.h"

#include "Assets/kit/Delegate.h"
#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Graphics/Text.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// The engine's Font/FontTextureRebuildCallback, made by the kit.
struct RebuildCallback : Game::Delegate<void()> {};

struct TrackedText {
    int32_t id;
    Game::ManagedRef<Text*> text;
};

// Native memory the collector does not scan: the handles keep the texts' wrappers reachable, and
// fonts are keyed by instance ID, so a destroyed font is never dereferenced here.
std::unordered_map<int32_t, std::vector<TrackedText>>& Tracked() {
    static std::unordered_map<int32_t, std::vector<TrackedText>> s_Tracked;
    return s_Tracked;
}

int32_t IdOf(Text* t) {
    return ScriptBehaviour(t).GetInstanceID();
}

auto Holding(int32_t id) {
    return [id](const TrackedText& tracked) { return tracked.id == id; };
}

} // namespace

void FontUpdateTracker::TrackText(Text* t) {
    const Font font = t->font();
    if (!font)
        return;
    const int32_t fontID = font.GetInstanceID();
    auto found = Tracked().find(fontID);
    if (found == Tracked().end()) {
        found = Tracked().emplace(fontID, std::vector<TrackedText>()).first;
        Orvex::ManagedTypeArgument<RebuildCallback>::s_Class = FindEngineClass(FontTextureRebuildCallback::kClassName);
        RebuildCallback* callback = Game::MakeDelegate<RebuildCallback>([fontID] { RebuildForFont(fontID); });
        font.textureRebuildCallback(static_cast<FontTextureRebuildCallback*>(
            Game::CombineHandlers(font.textureRebuildCallback(), callback)));
    }
    std::vector<TrackedText>& texts = found->second;
    const int32_t id = IdOf(t);
    if (std::none_of(texts.begin(), texts.end(), Holding(id)))
        texts.push_back({id, Game::ManagedRef<Text*>(t)});
}

void FontUpdateTracker::UntrackText(Text* t) {
    const Font font = t->font();
    if (!font)
        return;
    const auto found = Tracked().find(font.GetInstanceID());
    if (found == Tracked().end())
        return;
    std::vector<TrackedText>& texts = found->second;
    const auto at = std::find_if(texts.begin(), texts.end(), Holding(IdOf(t)));
    if (at != texts.end())
        texts.erase(at);
}

void FontUpdateTracker::Reset() {
    Tracked().clear();
}

void FontUpdateTracker::RebuildForFont(int32_t fontID) {
    const auto found = Tracked().find(fontID);
    if (found == Tracked().end())
        return;
    std::vector<TrackedText>& texts = found->second;
    // A text that untracks itself in its call (a destroyed one) must not make the next one miss
    // its rebuild: the walk moves on only past an entry that is still there.
    size_t index = 0;
    while (index < texts.size()) {
        const int32_t id = texts[index].id;
        Text* text = texts[index].text.Get();
        text->FontTextureChanged();
        if (index < texts.size() && texts[index].id == id)
            ++index;
    }
}

} // namespace OrvexEngine::UI
