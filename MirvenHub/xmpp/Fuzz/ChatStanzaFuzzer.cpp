// MirvenHub/xmpp/Fuzz/ChatStanzaFuzzer.cpp
// Stanzas as the chat server relays them from any room member: each message with a body reaches
// the chat as a room's message (its delay stamp read, its body rewritten with the time) and its
// body is read as a chat line; nothing a member can put in them stops the program.
#include "MirvenHub/xmpp/ChattingManager.h"
#include "MirvenHub/xmpp/RoomManager.h"
#include "Platform/XMPP/XmlStreamParser.h"
#include "Platform/XMPP/XmppRoom.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Orvex::XmppRoom room(Orvex::XmppJid::Parse("abcdlobby@abcd.localhost"));
    static Mirven::RoomManager lines([](double, std::function<void()>) {});
    Orvex::XmlStreamParser::Handlers handlers;
    handlers.stanza = [](Orvex::XmlElement::Ptr stanza) {
        const Orvex::XmlElement* body = stanza->Child("body");
        if (stanza->GetName() != "message" || body == nullptr)
            return;
        Mirven::ChattingManager::sharedInstance().xmppRoomDidReceiveMessage(room, *stanza, stanza->Attribute("from"));
        lines.handleIncomingMessage(body->GetText(), std::nullopt);
    };
    Orvex::XmlStreamParser parser(Orvex::XmppStream::kDefaultStanzaCapBytes, std::move(handlers));
    static const std::string open =
        "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'>";
    parser.Feed(open.data(), open.size());
    parser.Feed(reinterpret_cast<const char*>(data), size);
    return 0;
}
