// Assets/league_cup/LeagueScreenParts.cpp
#include "Assets/league_cup/LeagueScreenParts.h"

#include "Assets/kit/Waits.h"
#include "Assets/missions/UserInfoPopup.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Shader.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game::LeagueParts {

// Reaches child objects by path, fills their widgets, and holds the rules that turn ranks, cars
// and roads into suffixes and sprite names. The setters that take a path go through Child or
// ChildWidget, so a missing parent, child or component ends in an empty handle or null and nothing
// changes. LoadWidgetTexture works over several frames instead: its coroutine starts the load and
// waits, while a delegate puts the picture in when it arrives.
OrvexEngine::GameObject Child(const OrvexEngine::GameObject& parent, const std::string& path) {
    return parent ? UITools::FindChild(parent, path.c_str()) : OrvexEngine::GameObject();
}

OrvexEngine::GameObject Child(const OrvexEngine::Transform& parent, const std::string& path) {
    return parent ? Child(parent.gameObject(), path) : OrvexEngine::GameObject();
}

void Show(const OrvexEngine::GameObject& object, bool on) {
    if (object)
        object.SetActive(on);
}

void ShowChild(const OrvexEngine::GameObject& parent, const std::string& path, bool on) {
    Show(Child(parent, path), on);
}

// Leaves the label's markup flag alone, so a label once filled by SetPlayerText goes on showing
// tags as letters.
void SetText(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& text) {
    if (UILabel* label = ChildWidget<UILabel>(parent, path))
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
}

void SetPlayerText(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& text) {
    if (UILabel* label = ChildWidget<UILabel>(parent, path)) {
        // A nickname is the other player's text: its brackets are letters, never colour tags.
        label->markup = false;
        label->text = Orvex::ManagedStringFromUTF8(text.c_str());
    }
}

void SetColour(const OrvexEngine::GameObject& parent, const std::string& path, const Orvex::ColorLayout& colour) {
    if (UIWidget* widget = ChildWidget<UIWidget>(parent, path))
        widget->color = colour;
}

void SetSprite(const OrvexEngine::GameObject& parent, const std::string& path, const std::string& spriteName) {
    if (UISprite* sprite = ChildWidget<UISprite>(parent, path))
        sprite->spriteName = Orvex::ManagedStringFromUTF8(spriteName.c_str());
}

void SetUserTrigger(const OrvexEngine::GameObject& object, int64_t playerNo) {
    if (UserDetailInfoScrollItemTrigger* user = object ? object.GetComponent<UserDetailInfoScrollItemTrigger>() : nullptr)
        user->playerNo = playerNo;
}

std::string TextOf(const OrvexEngine::GameObject& parent, const std::string& path) {
    const UILabel* label = ChildWidget<UILabel>(parent, path);
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

std::string UTF8Of(const std::u16string& text) {
    // The size counts UTF-16 units and is passed along, so the text needs no terminator; the cast
    // only changes the pointer's type, both units being 16 bits wide.
    return Orvex::ManagedStringToUTF8(Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(text.data()),
                                                                    static_cast<int32_t>(text.size())));
}

bool IsPlayer(int64_t playerNo) {
    return playerNo == AuthConnector::playerID;
}

const char* RankSuffix(int32_t rank) {
    switch (rank) {
    case 1:
        return "ST";
    case 2:
        return "ND";
    case 3:
        return "RD";
    default:
        return "TH";
    }
}

std::string RankLetter(int32_t rank) {
    return "lgue_letset_" + std::to_string(rank);
}

std::string CarGradeSprite(int32_t carNo) {
    // Integer division keeps the thousands: car 3011 gives 3, less one, so "cup_list_car_c2".
    return "cup_list_car_c" + std::to_string(carNo / 1000 - 1);
}

// The weather picks the two surface names first, then the road picks the pair: road 3 in weather 2
// gives "comm_trac_m_info1" and "comm_trac_m_info0". A weather other than 1 or 2 leaves the
// surface names empty, yet roads 1 to 3 still answer true.
bool RoadSpritesOf(int32_t road, int32_t weather, RoadSprites& sprites) {
    const char* dry = weather == 1 ? "comm_trac_m_info3" : weather == 2 ? "comm_trac_m_info1" : "";
    const char* offRoad = weather == 1 ? "comm_trac_m_info2" : weather == 2 ? "comm_trac_m_info0" : "";
    switch (road) {
    case 1:
        sprites = {dry, "comm_trac_m_info6"};
        return true;
    case 2:
        sprites = {offRoad, "comm_trac_m_info6"};
        return true;
    case 3:
        sprites = {dry, offRoad};
        return true;
    default:
        return false;
    }
}

Orvex::ManagedCoroutine LoadWidgetTexture(OrvexEngine::ScriptBehaviour owner, UITexture* widget, const char* bundle,
                                          const std::string& name, bool pixelPerfect) {
    AssetBundleManager* bundles = AssetBundleManager::GetInstance();
    // Ending here without a yield lets a coroutine that waits on this one go on without the
    // picture.
    if (bundles == nullptr || widget == nullptr)
        co_return;
    // The row may go before its picture comes: the handle answers false then.
    const OrvexEngine::ScriptBehaviour target(widget);
    // The handle and the flag are captured by value, so the delegate does not lean on this
    // coroutine's frame when it is called.
    OnTextureLoaded* shown = MakeDelegate<OnTextureLoaded>([target, pixelPerfect](OrvexEngine::Texture2D texture) {
        // An empty texture leaves the widget's material and visibility as they were.
        if (!target || !texture)
            return;
        UITexture& arrived = *static_cast<UITexture*>(target.GetLayout());
        // Each arrival makes its own material, so setting the texture does not change one that
        // another widget draws with.
        arrived.material = OrvexEngine::Material::New(OrvexEngine::Shader::Find(kUIShaderName));
        arrived.material.mainTexture(texture);
        target.gameObject().SetActive(true);
        // Runs after the texture is in the material, since the widget's size comes from it.
        if (pixelPerfect)
            arrived.MakePixelPerfect();
    });
    // A null here means there is nothing to wait for, so the coroutine ends without yielding.
    if (Orvex::ManagedObject* loading = WaitForCoroutine(
            owner, bundles->LoadTexture(OrvexEngine::String(bundle), Orvex::ManagedStringFromUTF8(name.c_str()), shown)))
        co_yield loading;
}

} // namespace Game::LeagueParts
