// Platform/XMPP/XmppJid.h
#pragma once
#include <string>

namespace Orvex {

// An XMPP address, user@domain/resource, any part of which may be empty.
struct XmppJid {
    std::string user;
    std::string domain;
    std::string resource;

    // The user part ends at the first "@" before any "/"; the resource begins at the first "/".
    static XmppJid Parse(const std::string& text);
    std::string Bare() const;
    std::string Full() const;
    // Addresses compare without regard to ASCII case, as servers fold user and domain parts.
    bool SameBare(const XmppJid& other) const;
};

} // namespace Orvex
