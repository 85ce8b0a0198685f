-- The public service's rooms, made open and kept when empty, so that a client's room discovery
-- finds them before anyone has joined.
local muc = module:depends("muc");

for _, name in ipairs(module:get_option_array("public_rooms", {})) do
	local room_jid = name .. "@" .. module.host;
	local room = muc.get_room_from_jid(room_jid) or muc.create_room(room_jid);
	if room then
		room:set_persistent(true);
		room:set_public(true);
		room:save(true);
	else
		module:log("error", "public room %s could not be made", room_jid);
	end
end
