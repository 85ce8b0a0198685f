-- The room's subject in its information form, which clients read to tell a closed room.
module:hook("muc-disco#info", function(event)
	table.insert(event.form, { name = "muc#roominfo_subject", label = "Subject" });
	event.formdata["muc#roominfo_subject"] = event.room._data.subject or "";
end);
