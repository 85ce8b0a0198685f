// OrvexEngine/Api/Achievement.h
#pragma once
// OrvexEngine.SocialPlatforms.Impl.Achievement and AchievementDescription for compiled game code:
// a player's progress on an achievement, and how the achievement is shown.
#include "OrvexEngine/Api/DateTime.h"
#include "OrvexEngine/Api/SocialPlatformTypes.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"

namespace OrvexEngine::SocialPlatforms {

// Creates, reads and changes two kinds of script-visible records: a player's progress on an
// achievement, and the texts, image and points that present one. A New call takes a Layout from
// Make, runs one of the Construct functions on it and returns a wrapper around its address. The
// accessors then forward to the record through Body() and keep no values of their own. The tables
// at the end tie managed member names to these methods, so a method that is renamed or given
// another signature must be changed there too.
class Achievement : public Record<Achievement, Orvex::AchievementMembers> {
public:
    static constexpr const char* kClassName = "SocialPlatforms.Impl.Achievement";
    using Record::Record;

    // Id "unknown", no progress, never reported.
    static Achievement New() {
        // Make only supplies the object; Construct gives it its starting values, so it has to run
        // before the wrapper is handed out.
        Layout& made = Make();
        made.Construct();
        return Achievement(&made);
    }
    // Takes no completed flag, hidden flag or date, so ConstructWithPercent is left to settle
    // those three.
    static Achievement New(String id, double percentCompleted) {
        Layout& made = Make();
        made.ConstructWithPercent(id, percentCompleted);
        return Achievement(&made);
    }
    static Achievement New(String id, double percentCompleted, bool completed, bool hidden,
                           DateTime lastReportedDate) {
        Layout& made = Make();
        made.ConstructWith(id, percentCompleted, completed, hidden, lastReportedDate);
        return Achievement(&made);
    }

    Orvex::ManagedString* id() const { return Body().GetId(); }
    // Const although it writes: the change goes to the record behind the wrapper, and the wrapper
    // itself stays as it was.
    void id(String value) const { Body().SetId(value); }
    double percentCompleted() const { return Body().GetPercentCompleted(); }
    void percentCompleted(double value) const { Body().SetPercentCompleted(value); }
    // Read separately from percentCompleted, with no comparison against a percentage here. The
    // flag, like hidden and the date, has no setter in this class and is passed in through the
    // five-argument New.
    bool completed() const { return Body().GetCompleted(); }
    bool hidden() const { return Body().GetHidden(); }
    DateTime lastReportedDate() const { return Body().GetLastReportedDate(); }
};

class AchievementDescription : public Record<AchievementDescription, Orvex::AchievementDescriptionMembers> {
public:
    static constexpr const char* kClassName = "SocialPlatforms.Impl.AchievementDescription";
    using Record::Record;

    static AchievementDescription New(String id, String title, Texture2D image, String achievedDescription,
                                      String unachievedDescription, bool hidden, int32_t points) {
        Layout& made = Make();
        // The image is passed as its bare layout pointer, while the String arguments go through as
        // they are.
        made.ConstructWith(id, title, image.GetLayout(), achievedDescription, unachievedDescription, hidden,
                           points);
        return AchievementDescription(&made);
    }

    Orvex::ManagedString* id() const { return Body().GetId(); }
    void id(String value) const { Body().SetId(value); }
    Orvex::ManagedString* title() const { return Body().GetTitle(); }
    // GetImage answers a less specific type, so the cast restores the engine object layout that
    // Texture2D wraps. It is unchecked and relies on New and SetImage, which both take a
    // Texture2D, being the ways an image is stored from here.
    Texture2D image() const { return Texture2D(static_cast<Orvex::EngineObjectLayout*>(Body().GetImage())); }
    void SetImage(Texture2D image) const { Body().SetImage(image.GetLayout()); }
    Orvex::ManagedString* achievedDescription() const { return Body().GetAchievedDescription(); }
    Orvex::ManagedString* unachievedDescription() const { return Body().GetUnachievedDescription(); }
    bool hidden() const { return Body().GetHidden(); }
    int32_t points() const { return Body().GetPoints(); }
};

} // namespace OrvexEngine::SocialPlatforms

// The three ".ctor" entries share one name and are told apart by signature alone, so each has to
// match the parameter list of a New overload. Getter and Setter receive the same overloaded name,
// as with id, and their own parameter types select the reading or the writing form. ToString is
// not declared in the class and comes from its base.
ORVEX_API_MEMBERS_OF(SocialAchievement, SocialPlatforms::Achievement,
                     DeclaredInstance<".ctor", void() const, SocialPlatforms::Achievement>(),
                     DeclaredInstance<".ctor", void(String, double) const, SocialPlatforms::Achievement>(),
                     DeclaredInstance<".ctor", void(String, double, bool, bool, DateTime) const,
                                      SocialPlatforms::Achievement>(),
                     Getter<"get_id">(&SocialPlatforms::Achievement::id),
                     Setter<"set_id">(&SocialPlatforms::Achievement::id),
                     Getter<"get_percentCompleted">(&SocialPlatforms::Achievement::percentCompleted),
                     Setter<"set_percentCompleted">(&SocialPlatforms::Achievement::percentCompleted),
                     Getter<"get_completed">(&SocialPlatforms::Achievement::completed),
                     Getter<"get_hidden">(&SocialPlatforms::Achievement::hidden),
                     Getter<"get_lastReportedDate">(&SocialPlatforms::Achievement::lastReportedDate),
                     Method<"ToString">(&SocialPlatforms::Achievement::ToString))
ORVEX_API_MEMBERS_OF(
    SocialAchievementDescription, SocialPlatforms::AchievementDescription,
    DeclaredInstance<".ctor", void(String, String, Texture2D, String, String, bool, int32_t) const,
                     SocialPlatforms::AchievementDescription>(),
    Getter<"get_id">(&SocialPlatforms::AchievementDescription::id),
    Setter<"set_id">(&SocialPlatforms::AchievementDescription::id),
    Getter<"get_title">(&SocialPlatforms::AchievementDescription::title),
    Getter<"get_image">(&SocialPlatforms::AchievementDescription::image),
    Method<"SetImage">(&SocialPlatforms::AchievementDescription::SetImage),
    Getter<"get_achievedDescription">(&SocialPlatforms::AchievementDescription::achievedDescription),
    Getter<"get_unachievedDescription">(&SocialPlatforms::AchievementDescription::unachievedDescription),
    Getter<"get_hidden">(&SocialPlatforms::AchievementDescription::hidden),
    Getter<"get_points">(&SocialPlatforms::AchievementDescription::points),
    Method<"ToString">(&SocialPlatforms::AchievementDescription::ToString))
