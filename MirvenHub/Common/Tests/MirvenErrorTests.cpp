// MirvenHub/Common/Tests/MirvenErrorTests.cpp
#include "MirvenHub/Common/MirvenError.h"

#include <gtest/gtest.h>

namespace Mirven {
namespace {

TEST(MirvenError, FactoriesGiveTheirFixedCodesAndTexts) {
    const MirvenError::Ptr cause = std::make_shared<MirvenError>("NSURLErrorDomain", -1001, "timed out");
    struct Case { MirvenError::Ptr error; long code; const char* description; MirvenError::Ptr underlying; };
    const Case cases[] = {
        {MirvenError::sa_operationInProgressError(), 3, "The operation is in progress.", nullptr},
        {MirvenError::sa_tokenNotFoundError(), 4, "Authentication tokens don't exist.", nullptr},
        {MirvenError::sa_badResponseErrorWithUnderlyingError(cause), 5,
         "The operation couldn't be fulfilled due to bad response.", cause},
        {MirvenError::sa_networkErrorWithUnderlyingError(cause), 6, "The network error occured.", cause},
        {MirvenError::sa_networkTimeoutError(cause), -1000, "The network timeout occured.", cause},
        {MirvenError::sa_notAuthorizedErrorWithUnderlyingError(nullptr), -999,
         "The Authentication token (refresh token or access token) is not valid.", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error->domain(), "Unknown error occured.") << c.code;
        EXPECT_EQ(c.error->code(), c.code);
        EXPECT_EQ(c.error->localizedDescription(), c.description);
        EXPECT_EQ(c.error->underlyingError(), c.underlying) << c.code;
        EXPECT_EQ(c.error->localizedFailureReason(), std::nullopt) << c.code;
        EXPECT_EQ(c.error->httpStatusCode(), std::nullopt) << c.code;
    }
}

TEST(MirvenError, CancellationCarriesItsReasonAndHttpErrorsTheirStatus) {
    const MirvenError::Ptr cancelled =
        MirvenError::sa_operationCancelledErrorWithFailureReason("Authentication tokens are cleared.");
    EXPECT_EQ(cancelled->code(), 2);
    EXPECT_EQ(cancelled->localizedDescription(), "The operation is cancelled.");
    EXPECT_EQ(cancelled->localizedFailureReason(), "Authentication tokens are cleared.");
    EXPECT_EQ(cancelled->underlyingError(), nullptr);

    const MirvenError::Ptr http = MirvenError::sa_httpErrorWithStatusCode(404);
    EXPECT_EQ(http->domain(), "The network(http) error occured.");
    EXPECT_EQ(http->code(), 7);
    EXPECT_EQ(http->httpStatusCode(), 404);
    EXPECT_EQ(http->localizedDescription(), "The request failed due to HTTP error.");
}

} // namespace
} // namespace Mirven
