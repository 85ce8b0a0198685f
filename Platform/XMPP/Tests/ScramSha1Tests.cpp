// Platform/XMPP/Tests/ScramSha1Tests.cpp
#include "Platform/XMPP/ScramSha1.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// The published example exchange of the mechanism.
constexpr const char* kNonce = "fyko+d2lbbFgONRv9qkxdawL";
// The server's nonce is kNonce with its own part appended, as ClientFinalMessage demands.
constexpr const char* kServerFirst = "r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,s=QSXCR+Q6sek8bf92,i=4096";

TEST(ScramSha1, WorksTheExampleExchangeAndChecksTheServer) {
    ScramSha1 scram("user", "pencil", kNonce);
    EXPECT_EQ(scram.ClientFirstMessage(), "n,,n=user,r=fyko+d2lbbFgONRv9qkxdawL");
    // This call also stores the signature that the checks below compare with, so it has to come
    // first.
    EXPECT_EQ(scram.ClientFinalMessage(kServerFirst),
              "c=biws,r=fyko+d2lbbFgONRv9qkxdawL3rfcNHYJY1ZVvWVs7j,p=v0X8v3Bz2T0CJGbJQyF0X+HI4Ts=");
    EXPECT_TRUE(scram.VerifyServerFinalMessage("v=rmF9pqV8S7suAoZWja4dJRkFsKQ="));
    // Differs from the right signature only in its last byte, so the comparison must reach the
    // end.
    EXPECT_FALSE(scram.VerifyServerFinalMessage("v=rmF9pqV8S7suAoZWja4dJRkFsKA="));
    // An error answer has no "v", which decodes to nothing and fails on its size.
    EXPECT_FALSE(scram.VerifyServerFinalMessage("e=other-error"));
}

TEST(ScramSha1, RefusesChallengesThatDoNotFollowTheFirstMessage) {
    const char* challenges[] = {
        "r=someoneelse3rfcNHYJY1ZVvWVs7j,s=QSXCR+Q6sek8bf92,i=4096",  // nonce not ours
        "r=fyko+d2lbbFgONRv9qkxdawL,s=QSXCR+Q6sek8bf92,i=4096",       // nothing of the server's
        "r=fyko+d2lbbFgONRv9qkxdawL3rfc,s=QSXCR+Q6sek8bf92,i=0",      // no iterations
        "r=fyko+d2lbbFgONRv9qkxdawL3rfc,s=QSXCR+Q6sek8bf92,i=999999999",
        "r=fyko+d2lbbFgONRv9qkxdawL3rfc,s=not*base64,i=4096",
        "r=fyko+d2lbbFgONRv9qkxdawL3rfc,i=4096",
    };
    for (const char* challenge : challenges) {
        // A fresh object for each challenge, so no signature is left from an earlier one.
        ScramSha1 scram("user", "pencil", kNonce);
        EXPECT_FALSE(scram.ClientFinalMessage(challenge)) << challenge;
        // Even the example's right signature is refused, because a refused challenge leaves
        // nothing to compare it with.
        EXPECT_FALSE(scram.VerifyServerFinalMessage("v=rmF9pqV8S7suAoZWja4dJRkFsKQ=")) << challenge;
    }
}

TEST(ScramSha1, EscapesTheSeparatorsOfANameAndMakesAFreshNonce) {
    ScramSha1 a("a=b,c", "x");
    ScramSha1 b("a=b,c", "x");
    EXPECT_EQ(a.ClientFirstMessage().substr(0, 17), "n,,n=a=3Db=2Cc,r=");
    // Name and password are the same, so only the nonce can make the messages differ.
    EXPECT_NE(a.ClientFirstMessage(), b.ClientFirstMessage());
}

} // namespace
} // namespace Orvex
