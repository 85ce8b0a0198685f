#include "Platform/Http/HttpURL.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

TEST(HttpURL, ForDisplayLeavesOutOnlyTheUserPart) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"http://alice:s3cret@127.0.0.1:8080/api?x=1", "http://127.0.0.1:8080/api?x=1"},
        {"https://alice@host/", "https://host/"},
        {"http://a:b@c@host?q", "http://host?q"},
        {"http://alice:s3cret@", "http://"},
        // An "@" past the address belongs to the path or the query.
        {"http://host/mail@box?to=a@b#c@d", "http://host/mail@box?to=a@b#c@d"},
        {"http://host", "http://host"},
        {"no address at all", "no address at all"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpURL::ForDisplay(c.url), c.shown) << c.url;
}

} // namespace
} // namespace Orvex
