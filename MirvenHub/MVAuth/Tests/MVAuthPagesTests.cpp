// MirvenHub/MVAuth/Tests/MVAuthPagesTests.cpp
// The pages' openers and results, the callbacks called as a page calls them.
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/Common/MVProperties.h"

namespace Mirven {
namespace {

// Opens the client's pages and then calls the callbacks a page would call, checking which
// completion runs and with what. PageEnded counts the calls and keeps the last error and result.
// Its recorders hold a pointer to it, so it must stay in place for as long as the client may still
// call them. Each test opens a page, ends it through a close or result callback, and then looks at
// the client's remaining state.
struct PageEnded {
    int calls = 0;
    MirvenError::Ptr error;
    std::optional<nlohmann::ordered_json> result;
    MVAuth::ErrorCompletion Record() {
        return [this](MirvenError::Ptr e) {
            error = std::move(e);
            // Counted last, so a test that waits for the count finds the error already stored.
            ++calls;
        };
    }
    MVAuth::ResultCompletion RecordResult() {
        return [this](const std::optional<nlohmann::ordered_json>& r, MirvenError::Ptr e) {
            result = r;
            error = std::move(e);
            ++calls;
        };
    }
};

using MVAuthPagesTest = HubClientFixture;

TEST_F(MVAuthPagesTest, TheAccountSettingsReportTheUsersOrACancel) {
    MVAuth& auth = Create();
    auth.setUserId("7");
    PageEnded closed;
    auth.showAccountSettingWithCompletionHandler(closed.RecordResult());
    EXPECT_EQ(auth.startPage(), "login_set_account");
    // The user id from before the page is kept while the page is open, so the result can name both
    // the old and the new user.
    EXPECT_EQ(auth.oldUserId(), "7");
    // Closing with no result counts as a cancel: code 906, no result, and the kept old id is
    // cleared.
    auth.didCloseProfilePage();
    ASSERT_EQ(closed.calls, 1);
    EXPECT_FALSE(closed.result);
    EXPECT_EQ(closed.error->code(), 906);
    EXPECT_EQ(auth.oldUserId(), std::nullopt);
    PageEnded linked;
    auth.showAccountSettingWithCompletionHandler(linked.RecordResult());
    auth.onFederateClose();
    ASSERT_EQ(linked.calls, 1);
    EXPECT_EQ(linked.error, nullptr);
    // The user didn't change on the page, so both ids are 7.
    EXPECT_EQ(*linked.result, (Json{{"newUserId", "7"}, {"oldUserId", "7"}}));
}

TEST_F(MVAuthPagesTest, ASecondBoardPageDropsTheFirstCompletion) {
    MVAuth& auth = Create();
    PageEnded first;
    PageEnded second;
    auth.showArticlePageWithCompletionHandler(3, first.Record());
    // Opening the board records the visit. hasNewArticle compares article times with this same
    // key.
    EXPECT_TRUE(MVProperties::sharedProperties().objectForKey("lastArticleTimestamp"));
    auth.showClanArticlePageWithClanId("c-1", second.Record());
    EXPECT_EQ(auth.openedPage(), "showClanArticlePage:c-1");
    EXPECT_EQ(auth.startPage(), "article_list");
    auth.didCloseArticlePage();
    // The replaced completion is dropped without even a cancel, and the one close reaches the
    // second page's completion alone.
    EXPECT_EQ(first.calls, 0);
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->domain(), "request canceled");
}

TEST_F(MVAuthPagesTest, TheProfileTellsOnlyItsErrorAndAnyPageSuccessAgrees) {
    MVAuth& auth = Create();
    PageEnded profile;
    auth.showProfileWithCompletionHandler(profile.Record());
    EXPECT_EQ(auth.startPage(), "profile");
    // A success result marks the user as agreed but doesn't call the profile's completion, which
    // is told of errors only.
    auth.onWebApiResult(Json{{"error", "1000"}});
    // The condition never holds, so the loop is turned up to the limit, giving a wrongly queued
    // completion the chance to show itself.
    TurnAtMost([] { return false; }, 5);
    EXPECT_EQ(profile.calls, 0);
    EXPECT_TRUE(auth.isAgree());
    auth.showProfileWithCompletionHandler(profile.Record());
    auth.didCloseProfilePage();
    ASSERT_TRUE(TurnUntil([&] { return profile.calls > 0; }));
    EXPECT_EQ(profile.error->code(), 906);
    // The page sends the age as text, and the client hands it back as the number 12.
    auth.didModifyProfile(Json{{"nick_name", ""}, {"gender", "f"}, {"age", "12"}});
    EXPECT_EQ(auth.getGuestNickName(), std::nullopt);
    EXPECT_EQ(auth.getAge(), 12);
    auth.changeNickName(Json{{"nick_name", "pip"}});
    EXPECT_EQ(auth.getGuestNickName(), "pip");
    auth.updateToken(Json{{"access_token", "a-2"}, {"refresh_token", "r-2"}});
    EXPECT_EQ(auth.getSharedRefreshToken(), "r-2");
}

TEST_F(MVAuthPagesTest, ASecondLoginGuideIsRefused) {
    MVAuth& auth = Create();
    PageEnded first;
    PageEnded second;
    auth.showLoginGuideWithCompletionHandler(first.Record());
    // The refusal's completion may call back into the client.
    auth.showLoginGuideWithCompletionHandler([&auth, record = second.Record()](MirvenError::Ptr error) {
        auth.shownSystemPopup();
        record(std::move(error));
    });
    // The loop isn't turned in between, so the refusal has to arrive within the call itself. The
    // first guide stays open and its completion untouched.
    ASSERT_EQ(second.calls, 1);
    EXPECT_EQ(second.error->code(), 3);
    EXPECT_EQ(first.calls, 0);
    // A Game Center sign-in the page started ends the guide without telling it.
    auth.handleGameCenterLoginComplete(nullptr);
    EXPECT_EQ(auth.startPage(), std::nullopt);
    // The guide has already ended, so this close finds no completion left to call.
    auth.didCloseProfilePage();
    EXPECT_EQ(first.calls, 0);
}

} // namespace
} // namespace Mirven
