#include "server_services/ov_news_article.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/preferences.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_utility.h"
#include "tests/server_core/server_client_fixture.h"
#include "tools/platform_server/news_fixture.h"

using Orvanta::JObject;
using Orvanta::OV_NewsArticle;
using Orvanta::Request;

namespace {

constexpr const char* kFields = "title,author,posted_at,images,image_url";

// Expected titles and descriptions are run through the Ventext shaper here, so they can be
// compared with the record's plain texts, which hold shaped text and not the raw Unicode.
std::string Shaped(const std::string& text) {
    return Quenlith::Ventext::Ventext::processText(
        std::string_view(text), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, true);
}

struct News : tavik_test::ServerClientTest {
    // The start function returns no task to wait on, so the queue is drained until the callback
    // has run. If it does not run in time, the expectations fail and the returned Request is
    // empty.
    Request Call(const std::function<void(Orvanta::RequestCallback)>& start) {
        Request finished;
        int calls = 0;
        start([&](const Request& r) {
            ++calls;
            finished = r;
        });
        EXPECT_TRUE(tavik_test::DrainUntil([&] { return calls > 0; }));
        EXPECT_EQ(calls, 1);
        return finished;
    }
    Request List() {
        return Call([](auto cb) {
            OV_NewsArticle::GetNewsArticles("posted_at", "desc", 0, 20, kFields, cb);
        });
    }
};

TEST_F(News, TheListAsksExactlyForTheNewestTwentyWithTheirFields) {
    Request reply = List();
    ASSERT_EQ(reply->responseCode, 200);
    ASSERT_TRUE(server_->LastRequest());
    // The commas between the field names arrive encoded as %2C, so the field list stays a single
    // query value.
    EXPECT_EQ(server_->LastRequest()->target,
              "/v1/modules/news_article/news_articles?order_by=posted_at&order=desc&page_index=0"
              "&count_per_page=20&fields=title%2Cauthor%2Cposted_at%2Cimages%2Cimage_url");
    const JObject list = OV_NewsArticle::LoadJArray(reply->text);
    ASSERT_EQ(list.size(), 20u);
    // Only what was asked for (and the id) comes back.
    for (const JObject& entry : list) {
        EXPECT_TRUE(entry.contains("_id"));
        EXPECT_FALSE(entry.contains("created_at"));
        EXPECT_FALSE(entry.contains("slug"));
    }
    // With posted_at descending, entry 0 of the fixture is expected at the head of the list.
    const auto& first = tavik::platform_server::NewsArticles()[0];
    OV_NewsArticle article(list[0]);
    EXPECT_EQ(article.my_id, first.id);
    EXPECT_EQ(article.titlePlain, Shaped(first.titleMm));
    // ConvertToISODate gives no zone suffix, so the Z is added to match the fixture's text.
    EXPECT_EQ(Orvanta::OV_Utility::ConvertToISODate(article.posted_at) + "Z", first.postedAt);
    EXPECT_EQ(article.images["image_url_500"], server_->BaseUrl() + "/images/news/1.png");
    EXPECT_EQ(article.author["title"]["mm"], first.authorMm);
}

TEST_F(News, AListTitleIsShapedWhateverTheLanguageAndAMissingDateIsNow) {
    const auto now =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 27} + std::chrono::hours{9};
    // A fixed clock, 2026-12-27 at 09:00, lets the date of an entry without posted_at be compared
    // exactly.
    Orvanta::OV_Utility::SetClock([now] { return now; });
    for (const char* language : {"English", "Myanmar"}) {
        SCOPED_TRACE(language);
        engine::Preferences::SetString("Language", language);
        OV_NewsArticle entry(JObject::parse(R"({"_id":{"$oid":"a1"},"title":"မိုင်း"})"));
        EXPECT_EQ(entry.titlePlain, Shaped("မိုင်း"));
        EXPECT_EQ(entry.posted_at, now);
    }
    // The clock is shared beyond this test, so the fixed one must not stay in place.
    Orvanta::OV_Utility::SetClock(nullptr);
}

TEST_F(News, OneArticleIsAskedForByItsIdAloneAndReadInFull) {
    const auto& a = tavik::platform_server::NewsArticles()[2];
    Request reply = Call([&](auto cb) { OV_NewsArticle::GetNewsArticleDetails(a.id, cb); });
    ASSERT_EQ(reply->responseCode, 200);
    EXPECT_EQ(server_->LastRequest()->target, "/v1/modules/news_article/news_articles/" + a.id);
    OV_NewsArticle article;
    // The details reply wraps the article in a "news_article" member, unlike the entries of the
    // list.
    article.SetFullData(OV_NewsArticle::LoadJObject(reply->text)["news_article"]);
    EXPECT_EQ(article.my_id, a.id);
    EXPECT_EQ(article.slug, a.slug);
    EXPECT_EQ(article.titlePlain, Shaped(a.titleMm));
    EXPECT_EQ(article.descriptionPlain, Shaped(a.descriptionMm));
    EXPECT_EQ(article.image_url, server_->BaseUrl() + "/images/news/" + a.picture);
    EXPECT_FALSE(article.author_id.empty());
    EXPECT_FALSE(article.news_type_id.empty());
    EXPECT_EQ(article.news_type["slug"], "safety");
    EXPECT_EQ(article.category_news["slug"], "mine-risk");
    EXPECT_EQ(Orvanta::OV_Utility::ConvertToISODate(article.posted_at) + "Z", a.postedAt);

    // A title with only an English text does not fall back to it: titlePlain stays empty.
    OV_NewsArticle noTitlePlain;
    noTitlePlain.SetFullData(JObject::parse(R"({"title":{"en":"A title"}})"));
    EXPECT_EQ(noTitlePlain.titlePlain, "");
}

// Path separators, query and fragment marks, an encoded slash, a space and an empty id are all
// refused. The callback still runs, with code 0 and an error text, and no request arrives at the
// server.
TEST_F(News, AnIdThatIsNotPlainIsNeverPutIntoAPath) {
    for (const char* id :
         {"", "../../heartbeats/check_connection", "a/b", "id?x=1", "id#x", "id%2Fx", "64b7 f0"}) {
        SCOPED_TRACE(id);
        server_->ClearRequests();
        Request reply = Call([&](auto cb) { OV_NewsArticle::GetNewsArticleDetails(id, cb); });
        EXPECT_EQ(reply->responseCode, 0);
        EXPECT_FALSE(reply->error.empty());
        EXPECT_TRUE(server_->Requests().empty());
    }
}

TEST_F(News, AnUnknownArticleIsA404WithItsBody) {
    // This id is plain, so it passes the check on ids and the 404 comes from the server itself.
    Request reply = Call([](auto cb) { OV_NewsArticle::GetNewsArticleDetails("nosuchid", cb); });
    EXPECT_EQ(reply->responseCode, 404);
    EXPECT_NE(reply->text.find("no news article"), std::string::npos);
}

TEST_F(News, OneAuthorHasNoMyanmarName) {
    Request reply = List();
    const JObject list = OV_NewsArticle::LoadJArray(reply->text);
    const size_t at = tavik::platform_server::kAuthorWithoutMyanmarName;
    // The constant is used as a position in the list, so the list must be longer than it before it
    // is indexed.
    ASSERT_GT(list.size(), at);
    OV_NewsArticle article(list[at]);
    EXPECT_TRUE(article.author["title"].contains("en"));
    EXPECT_FALSE(article.author["title"].contains("mm"));
}

}  // namespace
