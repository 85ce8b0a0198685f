// MirvenHub/pages/Tests/MVWebviewDelegateTests.cpp
// The bridge's gate, commands and answers, with a recording owner and the project's hub service.
#include "MirvenHub/pages/MVWebviewDelegate.h"

#include "MirvenHub/Common/MVDeviceUtils.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/Common/MirvenString.h"
#include "MirvenHub/MVAuth/Tests/HubClientFixture.h"
#include "MirvenHub/pages/Tests/RecordingPageOwner.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"

#include <filesystem>

namespace Mirven {
namespace {

class MVWebviewDelegateTest : public HubClientFixture {
protected:
    // The base runs first because m_Folder and the hub belong to it. Only the folders are created;
    // index.html itself is not, since the tests pass its address and do not load it.
    void SetUp() override {
        HubClientFixture::SetUp();
        std::filesystem::create_directories(m_Folder.Path("app/MirvenHubPlugin.bundle/web/plugins"));
        m_Page = Orvex::WebView::FileUrl(m_Folder.Path("app/MirvenHubPlugin.bundle/web/plugins/index.html"));
    }
    // A hub call as the bundled page makes it.
    bool Call(const std::string& url) { return m_Bridge.shouldStartLoad(url, m_Page); }
    // Both values are escaped before they are joined, because the bridge splits the query at "&"
    // and "=" and JSON text may hold either.
    static std::string Invoke(const std::string& callback, const Json& param) {
        return "hub://api/invoke?callback=" + MirvenString::mv_URLStringByAddingPercentEscapes(callback) +
               "&param=" + MirvenString::mv_URLStringByAddingPercentEscapes(param.dump());
    }
    static std::string Request(const std::string& callback, const Json& param) {
        std::string url = Invoke(callback, param);
        // find returns the first match, which is the path, since the path stands before the query.
        // A callback or parameter that holds the same text is therefore left alone. The 7 is the
        // length of "/invoke".
        return url.replace(url.find("/invoke"), 7, "/request");
    }
    // The JSON of an answer script "…(prefix…, <json> );".
    static Json AnswerOf(const std::string& script) {
        // The JSON starts after the first ", ", so this suits only callbacks without that pair of
        // characters. The end is searched from the back, so a " );" inside a string of the JSON
        // does not cut it short.
        const size_t start = script.find(", ") + 2;
        return Json::parse(script.substr(start, script.rfind(" );") - start));
    }

    RecordingPageOwner m_Owner;
    // Keeps a pointer to m_Owner, so it has to be declared after it: members are destroyed in
    // reverse order, and the owner then outlives the bridge.
    MVWebviewDelegate m_Bridge{&m_Owner};
    std::string m_Page;
};

TEST_F(MVWebviewDelegateTest, AnInvokeIsAnsweredAtOnceAndTheNavigationRefused) {
    Create();
    // Written out by hand instead of through Invoke, so one test fixes the exact escaped form. The
    // parameter reads {"function":"getUdid"}.
    const std::string url = "hub://api/invoke?callback=c&param=%7B%22function%22%3A%22getUdid%22%7D";
    EXPECT_FALSE(Call(url));
    ASSERT_EQ(m_Owner.scripts.size(), 1u);
    const std::string& script = m_Owner.scripts[0];
    ASSERT_TRUE(script.starts_with("eval(hubApi.invokeReturn = ") && script.ends_with(");")) << script;
    // The prefix "eval(hubApi.invokeReturn = " has 27 characters and the closing ");" has 2, so
    // the JSON is the script less 29 characters, starting at 27.
    const Json answer = Json::parse(script.substr(27, script.size() - 29));
    EXPECT_EQ(answer["function"], "getUdid");
    EXPECT_EQ(answer["result"]["udid"], MVDeviceUtils::uniqueId());
    EXPECT_TRUE(Call("https://127.0.0.1/other.html")) << "other loads go ahead";
}

TEST_F(MVWebviewDelegateTest, APageOutsideTheBundlesCannotCallTheHub) {
    Create();
    const std::string boot = Invoke("c", Json{{"function", "boot"}});
    struct Case {
        std::string document;
    };
    // A web page, a local file beside the bundle, a path that starts with the bundle's folder but
    // climbs out through "..", and no document at all. The third would pass a check that only
    // compared the beginning of the text.
    const Case refused[] = {
        {"https://127.0.0.1:8443/index.html"},
        {Orvex::WebView::FileUrl(m_Folder.Path("app/elsewhere.html"))},
        {Orvex::WebView::FileUrl(m_Folder.Path("app/MirvenHubPlugin.bundle")) + "/../elsewhere.html"},
        {""},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(m_Bridge.shouldStartLoad(boot, c.document)) << c.document;
    EXPECT_TRUE(m_Owner.scripts.empty()) << "the secret's boot record never reached a remote page";
    // The same address from the bundled page is answered, which shows that the refusals above came
    // from the document and not from the call.
    EXPECT_FALSE(Call(boot));
    EXPECT_EQ(m_Owner.scripts.size(), 1u);
}

TEST_F(MVWebviewDelegateTest, TheBootRecordNamesTheClientThePageAndTheStartParameters) {
    MVAuth& auth = Create();
    // Run before the boot call because the record is expected to name article_list as the page
    // afterwards.
    auth.showArticlePageWithCompletionHandler(0, nullptr);
    auth.setLastLoginType("guest");
    auth.setExternalId("ext");
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "boot"}})));
    Json record = Json::parse(m_Owner.scripts.at(0).substr(27, m_Owner.scripts[0].size() - 29))["result"];
    EXPECT_EQ(record["clinet_id"], "game");
    EXPECT_EQ(record["client_secret"], "secret");
    EXPECT_EQ(record["page"], "article_list");
    EXPECT_EQ(record["login_type"], 2);
    EXPECT_EQ(auth.getLoginType(), 2);
    // No start parameters are set yet. On a non-const record, operator[] adds a missing key as
    // null, so this check and the next hold whether the key is null or absent.
    EXPECT_TRUE(record["param"].is_null());
    EXPECT_TRUE(record["cpu_min"].is_null());
    EXPECT_EQ(record["rest_api_version"], "v1");

    m_Owner.startParam = Json{{"clanID", "12"}, {"articleType", 1}};
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "boot"}})));
    // The owner keeps scripts across calls, so the second boot answer is at index 1.
    record = Json::parse(m_Owner.scripts.at(1).substr(27, m_Owner.scripts[1].size() - 29))["result"];
    EXPECT_EQ(record["param"], (Json{{"clanID", "12"}, {"articleType", 1}}));
}

TEST_F(MVWebviewDelegateTest, CallbacksGoIntoScriptsAsQuotedLiterals) {
    struct Case {
        const char* callback;
        const char* literal;
    };
    const Case cases[] = {
        {"cb_12", "'cb_12'"},
        {"x');alert(1);//", "'x\\');alert(1);//'"},
        {"a\\'b", "'a\\\\\\'b'"},
        {"line\nend\r", "'line\\x0Aend\\x0D'"},
        {"</script>", "'\\x3C/script\\x3E'"},
        {"\xE2\x80\xA8", "'\\u2028'"},
    };
    for (const Case& c : cases) {
        m_Owner.asyncScripts.clear();
        m_Bridge.onDialogResult(c.callback, Json{{"result", true}});
        ASSERT_EQ(m_Owner.asyncScripts.size(), 1u) << c.callback;
        // Compares the whole script, including the " , " before the JSON, which the page fixture's
        // DialogAnswers searches for.
        EXPECT_EQ(m_Owner.asyncScripts[0],
                  std::string("hubApi.onInvokeResult(") + c.literal + " , {\"function\":\"dialog\",\"result\":{\"result\":true}} );");
    }
    m_Owner.asyncScripts.clear();
    m_Bridge.onDialogResult("", Json{{"result", true}});
    m_Bridge.fireOnEvent(std::string(), std::nullopt);
    EXPECT_TRUE(m_Owner.asyncScripts.empty()) << "an empty callback or event name sends nothing";
}

TEST_F(MVWebviewDelegateTest, OnlyWebAddressesOpenInTheBrowserAndThePageAlwaysCloses) {
    Orvex::ManualRefreshClock clock;
    Orvex::Application application(m_Loop, clock);
    std::vector<std::string> opened;
    // Stands in for the system browser and records each address; returning true reports it as
    // opened.
    application.SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        const char* opened;
    };
    // The link is kept whole although it holds "?" and "=" itself, and the scheme is matched
    // without regard to case. A null second field means that nothing may open.
    const Case cases[] = {
        {"sb_openbrowser://?redirect_link=https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"sb_openbrowser://?redirect_link=HTTP://example.org/", "HTTP://example.org/"},
        {"sb_openbrowser://?redirect_link=file:///etc/passwd", nullptr},
        {"sb_openbrowser://?redirect_link=javascript:alert(1)", nullptr},
        {"sb_openbrowser://nowhere", nullptr},
    };
    for (const Case& c : cases) {
        opened.clear();
        const int closes = m_Owner.closes;
        EXPECT_FALSE(m_Bridge.shouldStartLoad(c.url, "https://127.0.0.1/page.html")) << c.url;
        EXPECT_EQ(m_Owner.closes, closes + 1) << c.url;
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{}) << c.url;
    }
}

TEST_F(MVWebviewDelegateTest, BoardCategoriesArriveWithTheirNewArticleMarks) {
    Create();
    LoginOutcome login;
    SignIn(login);
    const Json categories = Json::array({Json{{"category_id", 3}, {"name", "news"}, {"last_time", -5}},
                                         Json{{"category_id", 4}, {"name", "events"}, {"last_time", 1}}});
    // Both hub servers get the same list, so the expected answer does not depend on which one
    // serves the request.
    m_Hub.SetBoardCategories(categories);
    m_Second.SetBoardCategories(categories);
    ASSERT_FALSE(Call(Request("cats", Json{{"object", "/account/idp/v1/board/category"}, {"method", "POST"}})));
    // The answer comes over the network, so the loop has to turn before there is a script to read.
    ASSERT_TRUE(TurnUntil([&] { return !m_Owner.asyncScripts.empty(); }));
    const std::string& script = m_Owner.asyncScripts[0];
    EXPECT_TRUE(script.starts_with("hubApi.onResponse('cats', ")) << script;
    const Json answer = AnswerOf(script);
    EXPECT_EQ(answer["error"], 1000);
    // last_time is replaced by hasNewArticle in what the page receives: -5 gives false and 1 gives
    // true.
    EXPECT_EQ(answer["result"], (Json::array({Json{{"category_id", 3}, {"name", "news"}, {"hasNewArticle", false}},
                                              Json{{"category_id", 4}, {"name", "events"}, {"hasNewArticle", true}}})));
    // The marks are also stored under the category id as text, the form that onTabBoardCategory
    // works from.
    EXPECT_EQ(MVProperties::sharedProperties().getCategoryNewArticleBoolDict(), (Json{{"3", false}, {"4", true}}));
}

TEST_F(MVWebviewDelegateTest, OpeningACategoryMarksItReadOnlyWhenItHeldNews) {
    MVProperties& properties = MVProperties::sharedProperties();
    // The marks are seeded directly, so no hub is needed. The first expectation also relies on no
    // tab times being stored when the test starts.
    properties.setCategoryNewArticleBoolDict(Json{{"0", true}, {"3", false}, {"4", true}});
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "onTabBoardCategory"}, {"argument", {{"category_id", 3}}}})));
    EXPECT_FALSE(properties.getArticleCategoryLastTabedTimeDict()) << "a category without news changes nothing";
    // Category 0 holds news here, and opening it clears the marks of 3 and 4 as well and stores a
    // time for all three.
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "onTabBoardCategory"}, {"argument", {{"category_id", 0}}}})));
    EXPECT_EQ(properties.getCategoryNewArticleBoolDict(), (Json{{"0", false}, {"3", false}, {"4", false}}));
    const Json times = *properties.getArticleCategoryLastTabedTimeDict();
    // Must stop the test on failure: times is const, and operator[] on a const object requires the
    // key to exist.
    ASSERT_EQ(times.size(), 3u);
    EXPECT_EQ(times["0"], times["4"]);
    EXPECT_GT(times["0"].get<int64_t>(), 0);
}

TEST_F(MVWebviewDelegateTest, ARequestAnswersThePageWithTheHubsCodeOrATransportFailure) {
    MVAuth& auth = Create();
    LoginOutcome login;
    SignIn(login);
    // Both servers give the same error, so 5123 and its text must reach the page unchanged from
    // either one.
    for (Orvex::HubServer* hub : {&m_Hub, &m_Second})
        hub->OverrideAnswer("/account/idp/v1/board/category", Json{{"error", 5123}, {"result", "no such thing"}});
    ASSERT_FALSE(Call(Request("r", Json{{"object", "/account/idp/v1/board/category"}, {"method", "POST"}})));
    ASSERT_TRUE(TurnUntil([&] { return !m_Owner.asyncScripts.empty(); }));
    EXPECT_EQ(AnswerOf(m_Owner.asyncScripts[0]), (Json{{"result", "no such thing"}, {"error", 5123}}));

    // A path that does not begin with exactly one "/" would change what the base address names.
    for (const char* path : {"@127.0.0.1:1/x", "//127.0.0.1:1/x", "", "x/y"}) {
        m_Owner.asyncScripts.clear();
        // Counted before the call, so an equal count afterwards shows that a bad path sent nothing
        // to this hub. The answer is checked without turning the loop, because the refusal is
        // given within the call itself.
        const size_t before = m_Hub.GetRequests().size();
        ASSERT_FALSE(Call(Request("r", Json{{"object", path}})));
        ASSERT_EQ(m_Owner.asyncScripts.size(), 1u) << path;
        EXPECT_EQ(AnswerOf(m_Owner.asyncScripts[0]), (Json{{"result", "http request error"}, {"error", 7}})) << path;
        EXPECT_EQ(m_Hub.GetRequests().size(), before) << path;
    }

    // Changed only now, since the sign-in and the first request needed a working hub. The failure
    // is reported later, so the loop turns again, but the page gets the same answer as for a
    // refused path.
    auth.setApiDomain(std::string(kDownUrl));
    m_Owner.asyncScripts.clear();
    ASSERT_FALSE(Call(Request("r", Json{{"object", "/account/idp/v1/board/category"}})));
    ASSERT_TRUE(TurnUntil([&] { return !m_Owner.asyncScripts.empty(); }));
    EXPECT_EQ(AnswerOf(m_Owner.asyncScripts[0]), (Json{{"result", "http request error"}, {"error", 7}}));
}

TEST_F(MVWebviewDelegateTest, CommandsReachTheOwnerAndUnknownOnesDoNothing) {
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "toast"}, {"argument", {{"message", "hi"}}}})));
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "close"}})));
    ASSERT_FALSE(Call(Invoke("c", Json{{"function", "nothing"}})));
    // The parameter is not valid JSON; the call must still return false and do nothing.
    ASSERT_FALSE(Call("hub://api/invoke?callback=c&param=%7Bnot-json"));
    // Names the close command under a host other than api. The single close counted below comes
    // from the earlier call, so this one must have been ignored.
    ASSERT_FALSE(Call("hub://other/invoke?param=%7B%22function%22%3A%22close%22%7D"));
    EXPECT_EQ(m_Owner.toasts, std::vector<std::string>{"hi"});
    EXPECT_EQ(m_Owner.closes, 1);
    // Toast, close and unknown functions send no answer even though a callback was given.
    EXPECT_TRUE(m_Owner.scripts.empty());
}

TEST(MVWebviewDelegateQuery, SplitsAtAmpersandsAndTheFirstEquals) {
    // A repeated key takes its last value but keeps its first place, which matters because
    // ordered_json compares members in order. "param=x=y" splits once, and a name without "=" gets
    // empty text.
    EXPECT_EQ(MVWebviewDelegate::parseQueryString("callback=a%20b&param=x=y&callback=c&flag"),
              (nlohmann::ordered_json{{"callback", "c"}, {"param", "x=y"}, {"flag", ""}}));
}

} // namespace
} // namespace Mirven
