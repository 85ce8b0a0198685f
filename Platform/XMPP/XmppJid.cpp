// Platform/XMPP/XmppJid.cpp
#include "Platform/XMPP/XmppJid.h"

#include <strings.h>

namespace Orvex {

// Splits address text into user, domain and resource, and joins them again without the separator
// of an empty part. Text with no "@" before its first slash is all domain, so "a/b@c" gives domain
// "a" and resource "b@c".
XmppJid XmppJid::Parse(const std::string& text) {
    XmppJid jid;
    const size_t slash = text.find('/');
    const std::string bare = text.substr(0, slash);
    if (slash != std::string::npos)
        jid.resource = text.substr(slash + 1);
    const size_t at = bare.find('@');
    if (at == std::string::npos) {
        jid.domain = bare;
    } else {
        jid.user = bare.substr(0, at);
        jid.domain = bare.substr(at + 1);
    }
    return jid;
}

std::string XmppJid::Bare() const { return user.empty() ? domain : user + "@" + domain; }

std::string XmppJid::Full() const { return resource.empty() ? Bare() : Bare() + "/" + resource; }

bool XmppJid::SameBare(const XmppJid& other) const {
    return strcasecmp(Bare().c_str(), other.Bare().c_str()) == 0;
}

} // namespace Orvex
