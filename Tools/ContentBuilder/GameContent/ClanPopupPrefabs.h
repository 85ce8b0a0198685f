// Tools/ContentBuilder/GameContent/ClanPopupPrefabs.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The clan invite pop-up "ClanInvitePopup" as its description lays it out, on the clan atlas: the
// hidden body with the nickname's input, Invite and close. Null, with a line, when a script is
// missing or the layout strays from the description.
GameObject* AddClanInvitePopupPrefab(DemoContent& prefab);
// The member management pop-up "ClanMemberManagePopup": the hidden body with the member's nickname,
// the four role toggles of one group, the hidden kick button, cancel and close.
GameObject* AddClanMemberManagePrefab(DemoContent& prefab);
// The clan management pop-up "ClanManage": the hidden body with the welcome and level inputs, the
// public and attendance toggles, the hidden break-up, leave and cancel-break-up choices, cancel and
// close.
GameObject* AddClanManagePrefab(DemoContent& prefab);
// The clan member screen "ClanMember": the top bar with the member count, invite and Back, the
// clipped list's grid, and the member row's template, hidden.
GameObject* AddClanMemberPrefab(DemoContent& prefab);

} // namespace Orvex
