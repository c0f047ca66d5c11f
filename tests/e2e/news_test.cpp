// A registered user reads the news: the list from the local platform server, an article
// with its picture, and back; and what the screens do with empty, failed and malformed
// answers.
#include <gtest/gtest.h>

#include "engine/scene/object_pool.h"
#include "lessons/menu_news.h"
#include "lessons/menu_news_details.h"
#include "lessons/news_item.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_extensions.h"
#include "tests/e2e/journey_support.h"
#include "tools/platform_server/news_fixture.h"

namespace {

using journey::Journey;
using namespace shell;
using tavik::platform_server::NewsArticles;

// Compared with the whole request target, so a change in the order or the encoding of the
// parameters makes the count 0. %2C is an encoded comma: the fields are
// title,author,posted_at,images,image_url.
constexpr const char* kListTarget =
    "/v1/modules/news_article/news_articles?order_by=posted_at&order=desc&page_index=0"
    "&count_per_page=20&fields=title%2Cauthor%2Cposted_at%2Cimages%2Cimage_url";

// Labels hold text converted for display, so they are passed through this before being compared
// with the fixture's articles.
std::string Readable(const std::string& text) {
    return app::ReadableText(text);
}

// The flags are set before Start, which waits for the main menu: a user without them would be led
// through the intro and the registration first.
struct News : Journey {
    void SetUp() override {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        PlayerProfile::IntroMenuDone(true);  // no first-showing cut-scene
        Start("MainMenu");
    }
    size_t ListRequests() {
        // Each comparison adds 0 or 1. Requests for a single article or a picture have another
        // target and are not counted.
        size_t count = 0;
        for (const auto& r : server->Requests())
            count += r.target == kListTarget;
        return count;
    }
    // The next request under `path` waits `ms` before its reply.
    void DelayOnce(int ms, const std::string& path) {
        tavik::platform_server::Fault fault;
        fault.mode = tavik::platform_server::FaultMode::Delay;
        fault.delay = std::chrono::milliseconds(ms);
        // Limited to one request under the prefix, so later ones and those for other paths are
        // answered without the wait.
        fault.count = 1;
        fault.pathPrefix = path;
        server->faults().Set(fault);
    }
};

TEST_F(News, TheListShowsTheNewestTwentyInTheServersOrderFromThePool) {
    OpenNews();
    EXPECT_EQ(application->ActiveScreen(), "NewsMenu");
    EXPECT_EQ(ListRequests(), 1u);
    const auto& rows = List()->itemsList;
    ASSERT_EQ(rows.size(), 20u);
    // The pool's count must equal the number of rows: a higher one would mean rows taken and never
    // given back.
    EXPECT_EQ(engine::PoolManager::Pool(kObjectPool).SpawnedCount("NewsItem"), 20u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Row i is held against article i, so this checks the order as well as the content.
        const auto& article = NewsArticles()[i];
        EXPECT_EQ(rows[i]->curNews->my_id, article.id);
        EXPECT_EQ(Readable(rows[i]->txtTitle->Text()), article.titleMm);
        // With no author the label keeps its prefix, including the space at its end.
        const std::string author =
            article.authorMm.empty() ? "Author : " : "Author : " + article.authorMm;
        EXPECT_EQ(Readable(rows[i]->txtAuthor->Text()), author);
        // The date is the posting time, which the list asks for.
        EXPECT_EQ(rows[i]->txtDate->Text(),
                  GlobalVariables::ConvertToZawgyi(
                      Orvanta::OV_Extensions::toPrettyDate(rows[i]->curNews->posted_at, true)));
    }
    // Each row can be tapped: the read buttons are all on the screen.
    size_t reads = 0;
    for (const auto& item : application->View().items)
        reads += item.textId == "ID_Read";
    EXPECT_EQ(reads, 20u) << application->driver().Visible().Describe();
}

TEST_F(News, AnArticleOpensWithTheRowsDataThenInFullWithItsPictureAndBackKeepsTheList) {
    server.Fault("delay:400");  // the list
    OpenNews();
    const auto& article = NewsArticles()[0];
    auto row = List()->itemsList[0];
    const std::string rowDate = row->txtDate->Text();
    // The slash at the end matters: the list's path goes on with "?" after news_articles, so only
    // a request for one article matches. The wait leaves time to see the page with the row's data
    // alone.
    DelayOnce(400, "/v1/modules/news_article/news_articles/");
    ASSERT_TRUE(application->TapText("ID_Read"));  // the first row's read button
    ASSERT_TRUE(application->RunUntilScreen("NewsDetailsMenu"));
    EXPECT_EQ(GlobalVariables::lastMenu, MenuType::NewsMenu);
    // At once: the row's title, author and date; no description yet.
    EXPECT_EQ(Readable(Page()->txtTitle->Text()), article.titleMm);
    EXPECT_EQ(Page()->txtDate->Text(), rowDate);
    EXPECT_EQ(Page()->txtDescription->Text(), "");

    ASSERT_TRUE(RunUntil([&] { return !Page()->txtDescription->Text().empty(); }));
    EXPECT_EQ(Readable(Page()->txtDescription->Text()), article.descriptionMm);
    EXPECT_EQ(Page()->curNews->image_url, server.BaseUrl() + "/images/news/" + article.picture);
    // The picture is waited for separately, since the description can show before it has arrived.
    ASSERT_TRUE(RunUntil([&] { return Page()->imgIcon->picture != nullptr; }));
    EXPECT_EQ(Page()->imgIcon->imgIcon->texture,
              server.BaseUrl() + "/images/news/" + article.picture);

    Settle();
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("NewsMenu"));
    Settle();
    EXPECT_EQ(ListRequests(), 1u) << "a return from an article keeps the list";
    EXPECT_EQ(List()->itemsList.size(), 20u);
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Settle();
    OpenNews();
    EXPECT_EQ(ListRequests(), 2u) << "the main menu's news button fetches again";
}

// The first, good answer fills the list with twenty rows, so the empty one has rows to take away.
TEST_F(News, AnEmptyListReturnsEveryRowAndCountsAsFetched) {
    OpenNews();
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
    Settle();
    server.Fault("empty");
    OpenNews();
    EXPECT_TRUE(List()->itemsList.empty());
    EXPECT_EQ(engine::PoolManager::Pool(kObjectPool).SpawnedCount("NewsItem"), 0u);
    // An empty list is a valid answer. After a failed one the same flag is false.
    EXPECT_TRUE(List()->bInitialised);
}

TEST_F(News, RowsAreMadeOnlyForArticlesAndNoMoreThanWereAskedFor) {
    struct Case {
        const char* name;
        const char* fault;
        size_t rows;
    };
    const Case cases[] = {
        // About 300 article-like entries in 300 KB, well under the reply limit.
        {"a list far longer than asked for", "huge:300000", 20},
        {"a list whose entry is a list", "deep:3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Fault(c.fault);
        OpenNews();
        EXPECT_EQ(List()->itemsList.size(), c.rows);
        EXPECT_EQ(engine::PoolManager::Pool(kObjectPool).SpawnedCount("NewsItem"), c.rows);
        server->faults().Clear();
        application->PressBack();
        ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
        Settle();
    }
}

TEST_F(News, AFailedOrMalformedAnswerKeepsTheRowsAndSaysSoInTheUsersLanguage) {
    OpenNews();
    for (const char* fault : {"500", "shape", "drop"}) {
        SCOPED_TRACE(fault);
        application->PressBack();
        ASSERT_TRUE(application->RunUntilScreen("MainMenu"));
        Settle();
        server.Fault(fault);
        // Not OpenNews, which waits for bInitialised: a failed answer leaves that false.
        Tap("ID_MenuNews");
        ASSERT_TRUE(RunUntil([this] { return Shows("ID_NewsError"); }));
        EXPECT_EQ(List()->itemsList.size(), 20u);
        EXPECT_FALSE(List()->bInitialised);
        server->faults().Clear();
        // The next pass waits for the same text, so this pass's message has to be gone by then.
        Settle(2.5);
    }
    EXPECT_TRUE(log.Contains("simulated server error")) << "the server's body goes to the log";
}

TEST_F(News, AnArticleAnswerThatFailsKeepsTheRowsData) {
    OpenNews();
    for (const char* fault : {"500", "shape"}) {
        SCOPED_TRACE(fault);
        server.Fault(fault);
        Read(3);
        ASSERT_TRUE(RunUntil([this] { return Shows("ID_NewsError"); }));
        EXPECT_EQ(Readable(Page()->txtTitle->Text()), NewsArticles()[3].titleMm);
        // An empty description shows that the failed answer changed nothing: the title above comes
        // from the row.
        EXPECT_EQ(Page()->txtDescription->Text(), "");
        server->faults().Clear();
        Settle(2.5);
        application->PressBack();
        ASSERT_TRUE(application->RunUntilScreen("NewsMenu"));
        Settle();
    }
}

// Article 0 is asked for and left before its reply comes, then article 1 is opened. The late reply
// for 0 must not overwrite the page that now shows 1.
TEST_F(News, ALateAnswerForAnotherArticleIsDropped) {
    OpenNews();
    const auto& first = NewsArticles()[0];
    const auto& second = NewsArticles()[1];
    // The full id in the prefix holds back the first article only; the second is answered at once.
    DelayOnce(800, "/v1/modules/news_article/news_articles/" + first.id);
    Read(0);
    Settle();
    application->PressBack();  // the busy indicator takes the first press
    Settle(0.1);
    application->PressBack();
    ASSERT_TRUE(application->RunUntilScreen("NewsMenu"));
    Settle();
    Read(1);
    ASSERT_TRUE(RunUntil([this] { return !Page()->txtDescription->Text().empty(); }));
    // Waits until the late reply has come and been dropped. Without this the checks below could
    // run before it arrives and pass for no reason.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("An answer for another article"); }));
    EXPECT_EQ(Readable(Page()->txtDescription->Text()), second.descriptionMm);
    EXPECT_EQ(Page()->curNews->my_id, second.id);
}

TEST_F(News, AnArticleIdThatIsNotPlainIsNeverSent) {
    OpenNews();
    // A copy, so that the article object the row shared until now keeps its id. Apart from the id,
    // the row's data is unchanged.
    auto odd = std::make_shared<Orvanta::OV_NewsArticle>(*List()->itemsList[0]->curNews);
    // The id becomes the last part of the request's path, where "../" would lead to a different
    // address on the server.
    odd->my_id = "../../heartbeats/check_connection";
    List()->itemsList[0]->curNews = odd;
    // Clears the list request, so that what is recorded from here on comes after the odd id was
    // set.
    server->ClearRequests();
    Read(0);
    // The user sees the same message as for a failed answer, although no article request went out.
    ASSERT_TRUE(RunUntil([this] { return Shows("ID_NewsError"); }));
    // Only the rows' pictures, still on their way when the list was cleared, may arrive.
    for (const auto& request : server->Requests())
        EXPECT_TRUE(request.path.size() > 4 &&
                    request.path.compare(request.path.size() - 4, 4, ".png") == 0)
            << request.path;
}

}  // namespace
