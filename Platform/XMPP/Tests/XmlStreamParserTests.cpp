// Platform/XMPP/Tests/XmlStreamParserTests.cpp
#include "Platform/XMPP/XmlStreamParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Orvex {
namespace {

// Left without its end tag, as a live stream is. The default namespace declared here is the one
// that stanzas without their own inherit.
constexpr const char* kOpen =
    "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "from='localhost' id='s1' version='1.0'>";

// Everything one parser reported; an empty failure means that it reported none.
struct Outcome {
    std::map<std::string, std::string> opened;
    std::vector<XmlElement::Ptr> stanzas;
    std::string failure;
    bool closed = false;
};

// The handlers keep a reference to the outcome, so it must outlive the parser; the tests declare
// it first for that reason.
XmlStreamParser::Handlers Record(Outcome& outcome) {
    XmlStreamParser::Handlers handlers;
    handlers.streamOpened = [&](const std::map<std::string, std::string>& a) { outcome.opened = a; };
    handlers.stanza = [&](XmlElement::Ptr s) { outcome.stanzas.push_back(std::move(s)); };
    handlers.streamClosed = [&] { outcome.closed = true; };
    handlers.failed = [&](const std::string& reason) { outcome.failure = reason; };
    return handlers;
}

TEST(XmlStreamParser, HandsOnEachStanzaOnceItIsCompleteWhereverTheInputIsCut) {
    const std::string stream = std::string(kOpen) +
        "<message from='room@muc.localhost/7' type='groupchat'><body>a &lt;b&gt; &amp; &#x263A;</body>"
        "<delay xmlns='urn:xmpp:delay' stamp='2026-12-18T05:00:00Z'/></message><iq type='result' id='2'/>"
        "</stream:stream>";
    // One byte at a time cuts inside every tag, entity and attribute, seven bytes cut at shifting
    // places, and the last size feeds everything at once. All three must give the same stanzas.
    for (size_t piece : {size_t(1), size_t(7), stream.size()}) {
        Outcome outcome;
        XmlStreamParser parser(1024, Record(outcome));
        for (size_t at = 0; at < stream.size(); at += piece)
            ASSERT_TRUE(parser.Feed(stream.data() + at, std::min(piece, stream.size() - at)));
        EXPECT_EQ(outcome.opened["id"], "s1") << piece;
        ASSERT_EQ(outcome.stanzas.size(), 2u) << piece;
        const XmlElement& message = *outcome.stanzas[0];
        EXPECT_EQ(message.GetNamespace(), "jabber:client");
        EXPECT_EQ(message.Attribute("from"), "room@muc.localhost/7");
        // The named entities become plain characters and the numeric reference U+263A its three
        // UTF-8 bytes.
        EXPECT_EQ(message.Child("body")->GetText(), "a <b> & \xE2\x98\xBA");
        EXPECT_EQ(message.Child("delay", "urn:xmpp:delay")->Attribute("stamp"), "2026-12-18T05:00:00Z");
        EXPECT_EQ(outcome.stanzas[1]->GetName(), "iq");
        EXPECT_TRUE(outcome.closed) << piece;
        EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    }
}

TEST(XmlStreamParser, EndsTheStreamOnWhatAPeerMustNotSend) {
    struct Case {
        const char* name;
        std::string input;
    };
    // At 300 bytes this passes the cap of 256 by itself, however the tags around it are counted.
    const std::string big(300, 'x');
    const Case cases[] = {
        {"document type", "<?xml version='1.0'?><!DOCTYPE stream [<!ENTITY a 'aaaa'>]>" + std::string(kOpen) +
                              "<message><body>&a;</body></message>"},
        {"undeclared entity", std::string(kOpen) + "<message><body>&lol;</body></message>"},
        {"processing instruction", std::string(kOpen) + "<?x y?><message/>"},
        {"stanza over the cap", std::string(kOpen) + "<message><body>" + big + "</body></message>"},
        {"start tag over the cap", std::string(kOpen) + "<message a='" + big + "'/>"},
        {"stream's opening tag over the cap and a piece",
         "<stream:stream xmlns:stream='http://etherx.jabber.org/streams' a='" + std::string(5000, 'x') + "'>"},
        {"malformed", std::string(kOpen) + "<message><body></message>"},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        // A failure is final for a parser, so each case has its own.
        XmlStreamParser parser(256, Record(outcome));
        // The result is left unchecked here; the outcome and HasFailed tell whether the input was
        // refused.
        parser.Feed(c.input.data(), c.input.size());
        EXPECT_FALSE(outcome.failure.empty()) << c.name;
        EXPECT_TRUE(outcome.stanzas.empty()) << c.name;
        EXPECT_TRUE(parser.HasFailed()) << c.name;
        // Well formed and short, so only the earlier failure can be the reason for refusing it.
        const std::string later = "<iq type='get' id='3'/>";
        EXPECT_FALSE(parser.Feed(later.data(), later.size())) << c.name;
        EXPECT_TRUE(outcome.stanzas.empty()) << c.name;
    }
}

// libxml2 holds a start tag unparsed until its end comes: the tag's bytes count as they arrive, so
// one that never ends within the cap is refused at the cap, before it is ever parsed.
TEST(XmlStreamParser, RefusesAnUnendingStartTagAtTheCap) {
    constexpr size_t kCap = 256 * 1024;
    std::string tag = "<message";
    for (int i = 0; i < 80000; ++i)
        tag += " a" + std::to_string(i) + "='x'";
    tag += "><body>hi</body></message>";
    // The attributes alone take 868,890 bytes, over three times the cap of 262,144, so the tag
    // cannot end before the cap is reached.
    ASSERT_GT(tag.size(), 860000u);
    Outcome outcome;
    XmlStreamParser parser(kCap, Record(outcome));
    ASSERT_TRUE(parser.Feed(kOpen, std::strlen(kOpen)));
    constexpr size_t kPiece = 1000;
    size_t fed = 0;
    // The offset moves on only after a piece is accepted, so the loop leaves it at the start of
    // the refused piece. A count from the tag's first byte passes 262,144 in the piece that starts
    // at 262,000, within the one piece of slack allowed below.
    for (; fed < tag.size() && parser.Feed(tag.data() + fed, std::min(kPiece, tag.size() - fed)); fed += kPiece) {
    }
    EXPECT_EQ(outcome.failure, "a stanza is longer than the stream allows");
    EXPECT_LE(fed, kCap + kPiece);
    EXPECT_TRUE(outcome.stanzas.empty());
}

TEST(XmlStreamParser, CountsNoWhitespaceBetweenStanzasAgainstTheCap) {
    Outcome outcome;
    // The opening tag alone is longer than these 64 bytes and must still be accepted.
    XmlStreamParser parser(64, Record(outcome));
    ASSERT_TRUE(parser.Feed(kOpen, std::strlen(kOpen)));
    // Two hundred bytes of whitespace, over three times the cap, must not end the stream.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(parser.Feed("  ", 2));
    const std::string stanza = "<iq type='result' id='1'/>";
    // Each stanza is 26 bytes, so ten make 260. They fit under 64 only if the count starts again
    // with every stanza.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(parser.Feed(stanza.data(), stanza.size()));
    EXPECT_EQ(outcome.stanzas.size(), 10u);
}

} // namespace
} // namespace Orvex
