#include "Tools/ContentBuilder/GameContent/LobbyTimeLinePrefab.h"

#include "Assets/clan/UIClanTimeLineTable.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/lobby/UIMainTimeLineScreen.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/TweenRotation.h"
#include "Assets/ui/UIToggle.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/GameContent/TitleScreenContent.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"

#include <string>
#include <tuple>
#include <vector>

namespace Orvex {
namespace {

using DemoData::WidgetLook;

// The panel's frame, in the UI camera's units; its lists fill the middle band.
constexpr float kWidth = 600;
// The frame's right side where the lobby's screen edge is while the panel stands closed (945 units
// left of it on a screen 1024 wide).
constexpr float kBaseX = 433 - kWidth / 2;
constexpr int32_t kHandleWidth = 48;
constexpr int32_t kHandleHeight = 120;
constexpr float kHandleY = -160;
constexpr float kListHeight = 480;
constexpr int32_t kEntryWidth = 540;
constexpr int32_t kEntryHeight = 60;
constexpr int32_t kFontSize = 20;
// The selected list's depth, which the panel puts on the selected list itself.
constexpr int32_t kListDepth = 19;
constexpr int32_t kTabGroup = 1;
// Each tab's ground, a little narrower than its third of the frame so the tabs stand apart.
constexpr int32_t kChatTabWidth = static_cast<int32_t>(kWidth / 3) - 8;
constexpr int32_t kChatTabHeight = 48;
constexpr ColorLayout kChatTabColour{0.12f, 0.16f, 0.25f, 1};
// An input's field, inside its third of the frame.
constexpr int32_t kInputFieldWidth = kChatTabWidth - 8;
constexpr int32_t kInputFieldHeight = 40;
// As long as the panel's slide.
constexpr float kSlideSeconds = 0.25f;
constexpr const char* kLists[] = {"All", "Clan", "League"};
constexpr const char* kHandleArrow = "chat_handle_arrow";
constexpr const char* kWaitingMark = "chat_waiting";
constexpr const char* kWriterIcon = "chat_writer";

class TimeLineLayout {
public:
    TimeLineLayout(DemoContent& prefab, GameObject& root, ScriptBehaviour& controller, const DemoData::TitleArt& art)
        : m_Prefab(prefab), m_Screen(prefab, m_Components), m_Art(art), m_Controller(controller),
          m_Layout(m_Screen, root, Game::kUIMainTimeLineScreen, Controller()) {}

    bool Build() {
        m_Layout.Place("BgPanel");
        // Twice the screen's layout, so it dims whatever a screen shows round the open panel.
        Sprite("BgPanel", DemoData::kSpriteWhite, {0, 0, 2048, 1536, 0, {0, 0, 0, 0.4f}}, true);
        // The player's own lines on the buttons' orange, the others' on the panels' grey.
        Entry("Templates/OtherMsg", DemoData::kSpriteDialog);
        Entry("Templates/MyMsg", DemoData::kSpriteButton);
        m_Layout.Place("chat_base");
        Sprite("chat_base", DemoData::kSpriteDialog, {kBaseX, 0, static_cast<int32_t>(kWidth), 720, 1}, true);
        bool made = Tabs();
        float x = -kWidth / 3;
        for (const char* list : kLists) {
            made = List(list) && made;
            made = Input(list, x) && made;
            x += kWidth / 3;
        }
        WaitingMarks();
        Notice("chat_base/base_mid/UnableClanChat", "Join a clan to chat with its members.");
        Notice("chat_base/base_mid/UnableLeagueChat", "League chat opens once you race in a league group.");
        m_Layout.Place("chat_base/base_mid/base_bg");
        made = DemoData::AddTouchBox(m_Prefab, *m_Screen.ScreenChild(Root(), "chat_base/base_mid/base_bg"), kWidth,
                                     kListHeight) && made;
        made = Handle() && made;
        made = m_Layout.Finish() && made;
        for (ScriptBehaviour* component : m_Components)
            component->SetEnabled(true);
        return made;
    }

private:
    Orvex::ScriptBehaviourLayout& Controller() {
        return *reinterpret_cast<Orvex::ScriptBehaviourLayout*>(m_Controller.GetInstance());
    }
    GameObject& Root() { return *m_Controller.GetGameObject(); }
    OrvexEngine::ScriptBehaviour ControllerHandle() {
        return OrvexEngine::ScriptBehaviour(&Controller());
    }
    // A script of the kit's class on the object, kept with the others to switch on at the end.
    template <typename Layout>
    Layout* Add(GameObject& object) {
        ScriptBehaviour* script = m_Screen.AddScreenScript(object, *Game::ManagedClassFor<Layout*>());
        return script != nullptr ? &DemoData::LayoutOf<Layout>(*script) : nullptr;
    }
    ScriptBehaviour* ScriptAt(const std::string& path) {
        return m_Screen.ScriptOn(*m_Screen.ScreenChild(Root(), path));
    }
    // A sprite the description puts at the path, or one added there when the path is a plain object.
    void Sprite(const std::string& path, const char* name, const WidgetLook& look, bool add = false) {
        GameObject& object = *m_Screen.ScreenChild(Root(), path);
        if (add)
            Add<Game::UISprite>(object);
        if (ScriptBehaviour* shown = m_Screen.ScriptOn(object))
            DemoData::DressSprite(*shown, m_Art, name, look);
    }
    void Label(const std::string& path, const char* text, const WidgetLook& look) {
        if (ScriptBehaviour* shown = ScriptAt(path))
            DemoData::DressLabel(*shown, m_Art, text, kFontSize, look);
    }

    void Entry(const std::string& entry, const char* background) {
        m_Layout.Place(entry.c_str());
        for (const char* part : {"Bg", "Bg/msg", "Bg/nickname", "ago", "Bg/Icon"})
            m_Layout.Place((entry + "/" + part).c_str());
        Sprite(entry + "/Bg", background, {0, 0, kEntryWidth, kEntryHeight, 2});
        Sprite(entry + "/Bg/Icon", kWriterIcon, {-kEntryWidth / 2 + 20, 0, 24, 24, 3});
        // The texts start right of the writer's icon.
        Label(entry + "/Bg/msg", "", {16, -8, kEntryWidth - 72, kFontSize, 4, DemoData::kTextColor});
        Label(entry + "/Bg/nickname", "", {16, 16, kEntryWidth - 72, kFontSize, 4, DemoData::kTextColor});
        Label(entry + "/ago", "", {kEntryWidth / 2 - 60, 16, 100, kFontSize, 4, DemoData::kTextColor});
    }

    // The radio group of the three tabs, All on; each change reaches its tab's handler.
    bool Tabs() {
        bool made = true;
        float x = -kWidth / 3;
        for (const char* tab : kLists) {
            const std::string path = std::string("chat_base/base_top/Tab/") + tab;
            m_Layout.Place(path.c_str(), {x, 320});
            // A dark ground under the caption: white and gray both read on it, not on the pale frame.
            GameObject& ground = m_Layout.Decoration((path + "/Sprite_bg").c_str());
            Add<Game::UISprite>(ground);
            if (ScriptBehaviour* shown = m_Screen.ScriptOn(ground))
                DemoData::DressSprite(*shown, m_Art, DemoData::kSpriteWhite,
                                      {0, 0, kChatTabWidth, kChatTabHeight, 5, kChatTabColour});
            m_Layout.Place((path + "/Label").c_str());
            Label(path + "/Label", tab, {0, 0, 160, kFontSize, 6, {1, 1, 1, 1}});
            if (std::string(tab) != "All")
                m_Layout.Place((path + "/New").c_str(), {70, 20});
            if (std::string(tab) != "All")
                Sprite(path + "/New", DemoData::kSpriteButton, {0, 0, 16, 16, 7}, true);
            GameObject& object = *m_Screen.ScreenChild(Root(), path);
            Game::UIToggle* toggle = nullptr;
            if (ScriptBehaviour* script = m_Screen.ScriptOn(object))
                toggle = &DemoData::LayoutOf<Game::UIToggle>(*script);
            if (toggle == nullptr)
                return false;
            toggle->group = kTabGroup;
            toggle->startsActive = std::string(tab) == "All";
            const std::string handler = std::string("On") + tab + "Toggle";
            Game::EventDelegate::AddStored(toggle->onChange, ControllerHandle(), handler.c_str());
            made = DemoData::AddTouchBox(m_Prefab, object, kWidth / 3, kChatTabHeight) && made;
            x += kWidth / 3;
        }
        return made;
    }

    // A clipped scroll view with its bar on the right, the entries' table below it.
    bool List(const char* list) {
        const std::string scroll = std::string("chat_base/base_mid/") + list + "Scroll";
        m_Layout.Place(scroll.c_str(), {0, 40});
        m_Layout.Place((scroll + "/Grid").c_str(), {-kEntryWidth / 2.0f, kListHeight / 2});
        GameObject& object = *m_Screen.ScreenChild(Root(), scroll);
        auto* panel = Add<Game::UIPanel>(object);
        auto* view = Add<Game::UIScrollView>(object);
        GameObject& bar = m_Layout.Decoration((scroll + "Bar").c_str());
        auto* barWidget = Add<Game::UIProgressBar>(bar);
        auto* table = Add<Game::UIClanTimeLineTable>(*m_Screen.ScreenChild(Root(), scroll + "/Grid"));
        if (panel == nullptr || view == nullptr || barWidget == nullptr || table == nullptr)
            return false;
        panel->alpha = 1;
        panel->depth = kListDepth;
        panel->clipping = true;
        panel->clipRange = {0, 0, kEntryWidth + 20, kListHeight};
        view->movement = static_cast<int32_t>(Game::UIScrollMovement::Vertical);
        view->dragEffect = static_cast<int32_t>(Game::UIScrollDragEffect::MomentumAndSpring);
        view->disableDragIfFits = true;
        view->verticalScrollBar = barWidget;
        table->columns = 1;
        table->sorted = true;
        table->hideInactive = true;
        return true;
    }

    bool Input(const char* list, float x) {
        const std::string path = std::string("chat_base/base_txt/") + list + "Input";
        m_Layout.Place(path.c_str(), {x, -300});
        GameObject& object = *m_Screen.ScreenChild(Root(), path);
        auto* input = Add<Game::UIInput>(object);
        ScriptBehaviour* label = m_Screen.AddScreenScript(object, *Game::ManagedClassFor<Game::UILabel*>());
        if (input == nullptr || label == nullptr)
            return false;
        DemoData::DressLabel(*label, m_Art, "", kFontSize, {x, -300, 180, kFontSize, 6, DemoData::kTextColor});
        // A white field edged in the tabs' colour under the typed text, where a tap starts typing.
        for (const auto& [part, width, height, depth, colour] :
             {std::tuple{"/FieldEdge", kInputFieldWidth + 4, kInputFieldHeight + 4, 4, kChatTabColour},
              std::tuple{"/Field", kInputFieldWidth, kInputFieldHeight, 5, ColorLayout{1, 1, 1, 1}}}) {
            GameObject& ground = m_Layout.Decoration((path + part).c_str());
            Add<Game::UISprite>(ground);
            if (ScriptBehaviour* shown = m_Screen.ScriptOn(ground))
                DemoData::DressSprite(*shown, m_Art, DemoData::kSpriteWhite, {0, 0, width, height, depth, colour});
        }
        input->label = &DemoData::LayoutOf<Game::UILabel>(*label);
        const std::string handler = std::string("On") + list + "Input";
        Game::EventDelegate::AddStored(input->onSubmit, ControllerHandle(), handler.c_str());
        return DemoData::AddTouchBox(m_Prefab, object, kWidth / 3, 48);
    }

    void WaitingMarks() {
        for (const char* list : kLists) {
            const std::string init = std::string("chat_base/base_mid/") + list + "Init";
            m_Layout.Place(init.c_str());
            m_Layout.Place((init + "/Waiting").c_str());
            Sprite(init + "/Waiting", kWaitingMark, {0, 0, 48, 48, 8}, true);
        }
        m_Layout.Place("chat_base/base_mid/ClanInit/Sending", {0, -200});
        Sprite("chat_base/base_mid/ClanInit/Sending", DemoData::kSpriteButton, {0, 0, 32, 32, 8}, true);
    }

    void Notice(const char* path, const char* text) {
        m_Layout.Place(path);
        Label(path, text, {0, 0, kEntryWidth, kFontSize, 9, DemoData::kTextColor});
    }

    // The handle just outside the frame's right side, the part that shows while the panel is closed:
    // low on the screen's left edge, below the lobby's side buttons and above its bar.
    bool Handle() {
        const char* handle = "chat_base/base_mid/base_side_R/Handle";
        m_Layout.Place("chat_base/base_mid/base_side_R", {kWidth / 2, 0});
        m_Layout.Place(handle);
        m_Layout.Place("chat_base/base_mid/base_side_R/Handle/Arrow");
        Sprite(handle, DemoData::kSpriteButton,
               {kHandleWidth / 2.0f, kHandleY, kHandleWidth, kHandleHeight, 10}, true);
        Sprite("chat_base/base_mid/base_side_R/Handle/Arrow", kHandleArrow, {0, 0, 24, 24, 11});
        // The arrow turns round as the panel slides; off until a slide plays it.
        GameObject& arrow = *m_Screen.ScreenChild(Root(), "chat_base/base_mid/base_side_R/Handle/Arrow");
        ScriptBehaviour* turn =
            m_Prefab.AddScript(arrow, reinterpret_cast<ScriptingClass&>(*Game::ManagedClassFor<Game::TweenRotation*>()));
        if (turn == nullptr)
            return false;
        auto& rotation = DemoData::LayoutOf<Game::TweenRotation>(*turn);
        rotation.to = {0, 0, 180};
        rotation.duration = kSlideSeconds;
        turn->SetEnabled(false);
        return DemoData::AddTouchBox(m_Prefab, *m_Screen.ScreenChild(Root(), handle), kHandleWidth,
                                     kHandleHeight);
    }

    DemoContent& m_Prefab;
    std::vector<ScriptBehaviour*> m_Components;
    TitleScreenContent m_Screen;
    const DemoData::TitleArt& m_Art;
    ScriptBehaviour& m_Controller;
    Game::ScreenBuilder m_Layout;
};

} // namespace

GameObject* AddLobbyTimeLinePrefab(DemoContent& prefab) {
    GameObject* root = prefab.AddGameObject("MainTimeLine");
    DemoData::TitleArt art;
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* controller = prefab.AddScript(*root, Game::kLobbyAssemblyName, "", "UIMainTimeLine");
    if (panel == nullptr || controller == nullptr || !DemoData::AddCellArt(prefab, *root, art, kTimeLineAtlasName, kTimeLineSprites, kTimeLineCells))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    panel->SetEnabled(true);
    TimeLineLayout layout(prefab, *root, *controller, art);
    if (!layout.Build())
        return nullptr;
    controller->SetEnabled(true);
    root->SetActive(true);
    return root;
}

} // namespace Orvex
