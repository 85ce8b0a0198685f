// Assets/missions/UIPracticeMain.h
#pragma once
// The practice track selection "UIPractice"/"Practice": four lists of tracks (on-road or off-road,
// dry or rain), each built at its tab's first showing, a reverse toggle, and for the chosen track
// its laps, the player's best practice time, a large thumbnail, its name and its road and weather
// icons. Go stores the choice in PracticeManager and opens the race garage in practice mode; for
// the two-device match Go and Back only store it. No server request is made.
#include "Assets/startup/ScreenController.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <string>

namespace Game {

struct PracticeMapListItemManager;
struct ReadyToShow;

struct UIPracticeMain : ScreenController<UIPracticeMain> {
    UILabel* m_lbTitle;
    UILabel* m_lbLap;
    UILabel* m_lbMapName;
    UILabel* m_lbRaceTime;
    UIToggle* m_tgRevers;
    UILabel* m_lbGobutton;
    UITexture* m_txThumnail;
    UISprite* m_spTrackAttrib_Left;
    UISprite* m_spTrackAttrib_Right;
    ArrayOf<UIScrollView*>* m_svMapList;
    UIAtlas* m_atPracticeAtlas;
    int32_t m_trackNo;
    int32_t m_lapCnt;
    int32_t m_weather;
    int32_t m_road;
    int32_t m_obstacle;
    int32_t m_direction;
    int32_t m_raceTime;
    bool enableClick;
    int32_t selectedTab;
    ::Game::ReadyToShow* m_onReady;

    void Start();
    void Update() {}
    void OnDestroy();

    Orvex::ManagedCoroutine LoadAtlas();
    Orvex::ManagedCoroutine LoadAtalsTexture(UIAtlas* atlas, Orvex::ManagedString* fileName);
    Orvex::ManagedCoroutine Init();
    Orvex::ManagedCoroutine PrePareMapList(int32_t index);
    Orvex::ManagedCoroutine LoadUI(Orvex::ManagedString* bundleName, Orvex::ManagedString* assetName);

    // A tab's button message, with the pressed tab.
    void OnTabClicked(OrvexEngine::GameObject tab);
    // With no item, the first choosable item of the shown list is clicked; with one, its track is
    // chosen.
    void OnClickMapListItem(PracticeMapListItemManager* item = nullptr);
    void OnReversClicked();
    void OnGoButtonClicked();
    void OnBack();
    void OnBackKey() { OnBack(); }
    void OnReady();
    void SetScrollViewDepth(int32_t index);
    void SetCarAttrib(int32_t road, int32_t weather);
    void DestorySelf();

    // The list of that tab; null past the array.
    UIScrollView* List(int32_t index) const;
    // The tab of a button or list whose name ends as the tab table says; -1 for none.
    static int32_t TabOfName(const char* name, bool list);

private:
    void StartLoadUI(const char* bundleName, const char* assetName);
    void LoadRaceTime();
    // The chosen track's large picture, then its name; the gate reopens when the load answers,
    // picture or none, as a picture that never came would leave the screen deaf to every tap.
    Orvex::ManagedCoroutine ShowChosenTrack(std::string picture);
};

} // namespace Game
