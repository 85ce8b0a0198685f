// OrvexEngine/Api/Score.h
#pragma once
// OrvexEngine.SocialPlatforms.Impl.Score and Leaderboard for compiled game code: one player's score
// on a board, and a board with the range, scope and scores to load.
#include "OrvexEngine/Api/DateTime.h"
#include "OrvexEngine/Api/SocialPlatformTypes.h"
#include "OrvexEngine/Api/String.h"

namespace OrvexEngine::SocialPlatforms {

// A handle to one score record. The New overloads make and fill a record, the getters and setters
// reach it through Body, and AsIScore passes the same record on under its interface, for example
// to Leaderboard::SetLocalUserScore. No method written here opens an EngineFrame.
class Score : public Record<Score, Orvex::ScoreMembers> {
public:
    // The name contains Impl, which the C++ namespace does not, so it cannot be worked out from
    // the scope of the class and has to be kept by hand.
    static constexpr const char* kClassName = "SocialPlatforms.Impl.Score";
    using Record::Record;

    static Score New(String leaderboardID, int64_t value) {
        // Make gives a record whose constructor has not run, so ConstructWithValue comes before
        // the handle is built from its address. The other New methods in this file keep the same
        // order.
        Layout& made = Make();
        made.ConstructWithValue(leaderboardID, value);
        return Score(&made);
    }
    // Sets everything at once. New(board, 1200, player, date, "1,200", 3) passes the number and
    // its display text as two separate arguments, so the caller has to keep them in agreement.
    static Score New(String leaderboardID, int64_t value, String userID, DateTime date, String formattedValue,
                     int32_t rank) {
        Layout& made = Make();
        made.ConstructWith(leaderboardID, value, userID, date, formattedValue, rank);
        return Score(&made);
    }

    // Text goes in as a String and comes out as a bare ManagedString pointer, here and in the
    // other text getters of both classes.
    Orvex::ManagedString* leaderboardID() const { return Body().GetLeaderboardID(); }
    void leaderboardID(String value) const { Body().SetLeaderboardID(value); }
    int64_t value() const { return Body().GetValue(); }
    // Only the number is passed on from here; a caller who also shows formattedValue should not
    // expect this line to touch it.
    void value(int64_t newValue) const { Body().SetValue(newValue); }
    // date, formattedValue, userID and rank have no setter in this class; the six-argument New is
    // where a caller supplies them.
    DateTime date() const { return Body().GetDate(); }
    Orvex::ManagedString* formattedValue() const { return Body().GetFormattedValue(); }
    Orvex::ManagedString* userID() const { return Body().GetUserID(); }
    int32_t rank() const { return Body().GetRank(); }
    // Wraps the same record and makes no new one, so a value set through this Score afterwards is
    // also what the interface's holder sees.
    IScore AsIScore() const { return {m_Record}; }
};

// A handle to a board record that holds both the request (id, scopes, range, user filter) and the
// outcome (scores, title, local user score). Nothing in this class starts a load: the methods only
// read and write the record, and loading just reports its flag.
class Leaderboard : public Record<Leaderboard, Orvex::LeaderboardMembers> {
public:
    static constexpr const char* kClassName = "SocialPlatforms.Impl.Leaderboard";
    using Record::Record;

    // Id "Invalid", ranks 1 to 10, everyone, all time, a local score of 0.
    static Leaderboard New() {
        // Construct fills in the starting values, so a new board can be read before any setter is
        // called.
        Layout& made = Make();
        made.Construct();
        return Leaderboard(&made);
    }

    Orvex::ManagedString* id() const { return Body().GetId(); }
    void id(String value) const { Body().SetId(value); }
    // The record keeps the scope as an int32_t. It is cast on the way out and back on the way in,
    // with no test that the number is one of the named scopes; timeScope does the same.
    UserScope userScope() const { return static_cast<UserScope>(Body().GetUserScope()); }
    void userScope(UserScope value) const { Body().SetUserScope(static_cast<int32_t>(value)); }
    // The range comes back by value, so changing the result does not change the board; pass it to
    // the setter below.
    Range range() const { return Body().GetRange(); }
    void range(Range value) const { Body().SetRange(value); }
    TimeScope timeScope() const { return static_cast<TimeScope>(Body().GetTimeScope()); }
    void timeScope(TimeScope value) const { Body().SetTimeScope(static_cast<int32_t>(value)); }
    bool loading() const { return Body().GetLoading(); }
    // Wraps whatever object the record holds as an IScore; SetLocalUserScore does the reverse and
    // stores the object inside the interface handle.
    IScore localUserScore() const { return {Body().GetLocalUserScore()}; }
    void SetLocalUserScore(IScore score) const { Body().SetLocalUserScore(score.object); }
    uint32_t maxRange() const { return Body().GetMaxRange(); }
    // The parameter is unsigned, so a negative int converts without an error at the call: -1
    // arrives as 4294967295.
    void SetMaxRange(uint32_t maxRange) const { Body().SetMaxRange(maxRange); }
    // An IScore[].
    Orvex::ManagedArray* scores() const { return Body().GetScores(); }
    // ManagedArray says nothing about its element type, so the compiler will accept any array; the
    // caller has to pass an IScore[].
    void SetScores(Orvex::ManagedArray* scores) const { Body().SetScores(scores); }
    Orvex::ManagedString* title() const { return Body().GetTitle(); }
    void SetTitle(String title) const { Body().SetTitle(title); }
    // A String[] of the players whose scores to load; null for the range.
    Orvex::ManagedArray* GetUserFilter() const { return Body().GetUserFilter(); }
    // As with SetScores, the element type is not checked by the signature: this one must be a
    // String[], and null goes back to loading by range.
    void SetUserFilter(Orvex::ManagedArray* userIDs) const { Body().SetUserFilter(userIDs); }
    // Like Score::AsIScore, a second view of the same record and not a copy.
    ILeaderboard AsILeaderboard() const { return {m_Record}; }
};

} // namespace OrvexEngine::SocialPlatforms

// The two constructor entries match the two New overloads by parameter list, so the three must
// change together with them. ToString is defined in neither class body; both lists take it from
// what the class inherits.
ORVEX_API_MEMBERS_OF(SocialScore, SocialPlatforms::Score,
                     DeclaredInstance<".ctor", void(String, int64_t) const, SocialPlatforms::Score>(),
                     DeclaredInstance<".ctor", void(String, int64_t, String, DateTime, String, int32_t) const,
                                      SocialPlatforms::Score>(),
                     Getter<"get_leaderboardID">(&SocialPlatforms::Score::leaderboardID),
                     Setter<"set_leaderboardID">(&SocialPlatforms::Score::leaderboardID),
                     Getter<"get_value">(&SocialPlatforms::Score::value),
                     Setter<"set_value">(&SocialPlatforms::Score::value),
                     Getter<"get_date">(&SocialPlatforms::Score::date),
                     Getter<"get_formattedValue">(&SocialPlatforms::Score::formattedValue),
                     Getter<"get_userID">(&SocialPlatforms::Score::userID),
                     Getter<"get_rank">(&SocialPlatforms::Score::rank),
                     Method<"ToString">(&SocialPlatforms::Score::ToString))
ORVEX_API_MEMBERS_OF(SocialLeaderboard, SocialPlatforms::Leaderboard,
                     DeclaredInstance<".ctor", void() const, SocialPlatforms::Leaderboard>(),
                     Getter<"get_id">(&SocialPlatforms::Leaderboard::id),
                     Setter<"set_id">(&SocialPlatforms::Leaderboard::id),
                     Getter<"get_userScope">(&SocialPlatforms::Leaderboard::userScope),
                     Setter<"set_userScope">(&SocialPlatforms::Leaderboard::userScope),
                     Getter<"get_range">(&SocialPlatforms::Leaderboard::range),
                     Setter<"set_range">(&SocialPlatforms::Leaderboard::range),
                     Getter<"get_timeScope">(&SocialPlatforms::Leaderboard::timeScope),
                     Setter<"set_timeScope">(&SocialPlatforms::Leaderboard::timeScope),
                     Getter<"get_loading">(&SocialPlatforms::Leaderboard::loading),
                     Getter<"get_localUserScore">(&SocialPlatforms::Leaderboard::localUserScore),
                     Method<"SetLocalUserScore">(&SocialPlatforms::Leaderboard::SetLocalUserScore),
                     Getter<"get_maxRange">(&SocialPlatforms::Leaderboard::maxRange),
                     Method<"SetMaxRange">(&SocialPlatforms::Leaderboard::SetMaxRange),
                     Getter<"get_scores">(&SocialPlatforms::Leaderboard::scores),
                     Method<"SetScores">(&SocialPlatforms::Leaderboard::SetScores),
                     Getter<"get_title">(&SocialPlatforms::Leaderboard::title),
                     Method<"SetTitle">(&SocialPlatforms::Leaderboard::SetTitle),
                     Method<"GetUserFilter">(&SocialPlatforms::Leaderboard::GetUserFilter),
                     Method<"SetUserFilter">(&SocialPlatforms::Leaderboard::SetUserFilter),
                     Method<"ToString">(&SocialPlatforms::Leaderboard::ToString))
