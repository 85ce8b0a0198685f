// OrvexEngine/Api/UserProfile.h
#pragma once
// OrvexEngine.SocialPlatforms.Impl.UserProfile and LocalUser for compiled game code: a player the
// platform knows, and the one signed in with its friends.
#include "OrvexEngine/Api/SocialPlatformTypes.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Texture2D.h"

namespace OrvexEngine::SocialPlatforms {

// Wraps a managed user profile record, and below it the signed-in user, for compiled game code.
// The Record base supplies the storage handle, and the accessors forward to the bodies through
// Body(). New() first obtains a record from Make() and then runs a constructor body on it, so a
// handle is returned only after construction. Both classes end in tables that bind the managed
// names to these functions.
class UserProfile : public Record<UserProfile, Orvex::UserProfileMembers> {
public:
    // The managed name includes Impl, which the C++ namespace leaves out, so it cannot be derived
    // from the C++ name.
    static constexpr const char* kClassName = "SocialPlatforms.Impl.UserProfile";
    using Record::Record;

    // "Uninitialized", id "0", not a friend, offline, a blank 32 by 32 image.
    static UserProfile New() {
        Layout& made = Make();
        made.Construct();
        return UserProfile(&made);
    }
    static UserProfile New(String name, String id, bool isFriend, UserState state, Texture2D image) {
        Layout& made = Make();
        // The enum crosses as its int32_t value and the texture as its raw layout; state() and
        // image() undo both conversions on the way back.
        made.ConstructWith(name, id, isFriend, static_cast<int32_t>(state), image.GetLayout());
        return UserProfile(&made);
    }

    Orvex::ManagedString* userName() const { return Body().GetUserName(); }
    Orvex::ManagedString* id() const { return Body().GetId(); }
    bool isFriend() const { return Body().GetIsFriend(); }
    // A plain cast: a number with no matching enumerator comes through unchanged.
    UserState state() const { return static_cast<UserState>(Body().GetState()); }
    Texture2D image() const { return Texture2D(static_cast<Orvex::EngineObjectLayout*>(Body().GetImage())); }
    void SetUserName(String name) const { Body().SetUserName(name); }
    void SetUserID(String id) const { Body().SetUserID(id); }
    void SetImage(Texture2D image) const { Body().SetImage(image.GetLayout()); }
};

// A local user is also a user profile, though the C++ classes are siblings. Names, id and image
// are therefore reached through profile(), which wraps the same record without copying it:
// SetUserName on that handle changes this user.
class LocalUser : public Record<LocalUser, Orvex::LocalUserMembers> {
public:
    static constexpr const char* kClassName = "SocialPlatforms.Impl.LocalUser";
    using Record::Record;

    // Not authenticated, no friends.
    static LocalUser New() {
        Layout& made = Make();
        made.Construct();
        return LocalUser(&made);
    }

    // An IUserProfile[].
    Orvex::ManagedArray* friends() const { return Body().GetFriends(); }
    // The C++ type does not show the element type, so the caller must make sure the array is an
    // IUserProfile[].
    void SetFriends(Orvex::ManagedArray* friends) const { Body().SetFriends(friends); }
    bool authenticated() const { return Body().GetAuthenticated(); }
    void SetAuthenticated(bool value) const { Body().SetAuthenticated(value); }
    bool underage() const { return Body().GetUnderage(); }
    void SetUnderage(bool value) const { Body().SetUnderage(value); }
    // The profile this user also is.
    UserProfile profile() const { return UserProfile(m_Record); }
};

} // namespace OrvexEngine::SocialPlatforms

// C++ cannot take the address of a constructor, so both .ctor entries are declared by signature
// alone, one for each New() overload. ToString is inherited from Record. LocalUser's profile() has
// no entry in its table and is there for C++ callers only.
ORVEX_API_MEMBERS_OF(
    SocialUserProfile, SocialPlatforms::UserProfile,
    DeclaredInstance<".ctor", void() const, SocialPlatforms::UserProfile>(),
    DeclaredInstance<".ctor", void(String, String, bool, SocialPlatforms::UserState, Texture2D) const,
                     SocialPlatforms::UserProfile>(),
    Getter<"get_userName">(&SocialPlatforms::UserProfile::userName),
    Getter<"get_id">(&SocialPlatforms::UserProfile::id),
    Getter<"get_isFriend">(&SocialPlatforms::UserProfile::isFriend),
    Getter<"get_state">(&SocialPlatforms::UserProfile::state),
    Getter<"get_image">(&SocialPlatforms::UserProfile::image),
    Method<"SetUserName">(&SocialPlatforms::UserProfile::SetUserName),
    Method<"SetUserID">(&SocialPlatforms::UserProfile::SetUserID),
    Method<"SetImage">(&SocialPlatforms::UserProfile::SetImage),
    Method<"ToString">(&SocialPlatforms::UserProfile::ToString))
ORVEX_API_MEMBERS_OF(SocialLocalUser, SocialPlatforms::LocalUser,
                     DeclaredInstance<".ctor", void() const, SocialPlatforms::LocalUser>(),
                     Getter<"get_friends">(&SocialPlatforms::LocalUser::friends),
                     Method<"SetFriends">(&SocialPlatforms::LocalUser::SetFriends),
                     Getter<"get_authenticated">(&SocialPlatforms::LocalUser::authenticated),
                     Method<"SetAuthenticated">(&SocialPlatforms::LocalUser::SetAuthenticated),
                     Getter<"get_underage">(&SocialPlatforms::LocalUser::underage),
                     Method<"SetUnderage">(&SocialPlatforms::LocalUser::SetUnderage))
