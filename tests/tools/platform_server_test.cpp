/*
 * Runs a platform server inside the test process and talks to it over HTTP, checking replies, the
 * registrations file and the log of requests. The fixture starts a server and a client for each
 * test on an empty data folder, so what one test registers or orders does not reach the next.
 * Tests that need a misbehaving server first order a fault, through the control path or directly
 * through faults(), and then send the requests it should hit. The tests without the fixture check
 * how faults are read from text and JSON, and how Start fails on a blocked data folder.
 */
#include "tools/platform_server/platform_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests/support/deep_json.h"
#include "tools/platform_server/news_fixture.h"

namespace {

using tavik::platform_server::Fault;
using tavik::platform_server::FaultMode;
using tavik::platform_server::PlatformServer;
using tavik::platform_server::ServerOptions;

// Gives each test its own server, client and data folder. A failed start ends SetUp before the
// client exists; the test body is then skipped, but TearDown still runs.
class PlatformServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ServerOptions options;
        // Port 0 has the system pick a free port, so test processes running side by side do not
        // collide; the real number is read from port() after Start.
        options.port = 0;
        // The process id keeps processes running at the same time apart. Tests inside one process
        // share the name and rely on the removal before and after each of them.
        options.dataDir = std::filesystem::temp_directory_path() /
                          ("tavik-server-test-" + std::to_string(::getpid()));
        // A folder left by an aborted run with the same process id could hold registrations, which
        // would break the tests that expect the file to be missing.
        std::filesystem::remove_all(options.dataDir);
        options.logRequests = false;
        dataDir_ = options.dataDir;
        server_ = std::make_unique<PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        // Bounds each wait for data at five seconds, so a server that never answers fails the test
        // instead of hanging it.
        client_->set_read_timeout(5, 0);
    }
    void TearDown() override {
        // The server stops before its folder goes, so no request can still be writing there during
        // the removal.
        server_->Stop();
        std::filesystem::remove_all(dataDir_);
    }
    // Headers of an accepted caller. The test for wrong keys keeps the app_id and changes the
    // app_key.
    httplib::Headers App() const {
        return {{"app_id", "tavik-local-app"}, {"app_key", "tavik-local-key"}, {"device_id", "d1"}};
    }

    // Kept outside the options, which are local to SetUp, because TearDown has to remove the same
    // folder.
    std::filesystem::path dataDir_;
    std::unique_ptr<PlatformServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace

TEST_F(PlatformServerTest, UnknownPathsGet404WithATextBodyAndWrongKeysGet401) {
    auto missing = client_->Get("/v1/nothing/here", App());
    // A result is false when no reply came at all. Checking this first keeps the lines below from
    // reading a reply that is not there.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "Not found: GET /v1/nothing/here\n");
    // rfind with position 0 asks whether the text starts this way, so a charset after the type is
    // allowed.
    EXPECT_EQ(missing->get_header_value("Content-Type").rfind("text/plain", 0), 0u);

    // The path exists and gives 200 with the headers of App(), as the test of fault counts shows,
    // so the 401 here comes from the headers and not from the path.
    auto wrong = client_->Get("/v1/combinations/home",
                              {{"app_id", "tavik-local-app"}, {"app_key", "guess"}});
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
}

TEST_F(PlatformServerTest, RegistrationBodiesAreRecordedAsJsonLines) {
    const std::string body =
        R"({"gender":"male","birthday":"2000-05-01T08:30:00Z","age":26,"language":"english"})";
    auto reply =
        client_->Post("/v1/modules/data_collection/participants", App(), body, "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body)["language"], "english");
    // The first body is not JSON. The others are well formed and differ from the accepted one in
    // the birthday alone: another date order, a month 13 and a word.
    for (const char* refused :
         {"{",
          R"({"gender":"male","birthday":"05/01/2000 08:30:00","age":26,"language":"english"})",
          R"({"gender":"male","birthday":"2000-13-01T08:30:00Z","age":26,"language":"english"})",
          R"({"gender":"male","birthday":"yesterday","age":26,"language":"english"})"}) {
        SCOPED_TRACE(refused);
        auto broken = client_->Post("/v1/modules/data_collection/participants", App(), refused,
                                    "application/json");
        EXPECT_EQ(broken->status, 400);
    }

    // The file is read while the server is still running, so the line must have reached the disk
    // by the time the reply was sent.
    std::ifstream in(server_->RegistrationsFile());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Both sides are compared as parsed JSON, so spacing and member order do not matter. The sent
    // body sits under "body", which leaves room for other members on the line.
    EXPECT_EQ(nlohmann::json::parse(line)["body"], nlohmann::json::parse(body));
    EXPECT_FALSE(std::getline(in, line));  // the refused bodies were not recorded

    auto me = client_->Get("/v1/data_collection/participants/me", App());
    EXPECT_EQ(me->status, 200);
}

// A body nested 100,000 deep (200 KB) is refused with a 400 that says why, on every path
// that reads a body; nothing is recorded and the server answers on.
TEST_F(PlatformServerTest, BodiesNestedTooDeepAreRefusedAndTheServerLivesOn) {
    const std::string deep = tavik_test::DeepMember("gender");
    for (const char* path :
         {"/v1/modules/data_collection/participants", "/v1/auth/guest", "/control/fault"}) {
        SCOPED_TRACE(path);
        auto reply = client_->Post(path, App(), deep, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 400);
        EXPECT_NE(reply->body.find("is nested deeper than 256 levels"), std::string::npos);
    }
    // A missing file and an empty one both count as nothing recorded. The existence check comes
    // first because file_size throws for a missing file.
    EXPECT_FALSE(std::filesystem::exists(server_->RegistrationsFile()) &&
                 std::filesystem::file_size(server_->RegistrationsFile()) > 0);
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 200);
}

TEST_F(PlatformServerTest, NewsListIsNewestFirstAndPagedAndArticlesHaveRealPictures) {
    // The requested page covers articles 10 to 19, and the list without paging below expects 20
    // entries, so a shorter fixture would make these tests meaningless.
    ASSERT_GE(tavik::platform_server::NewsArticles().size(), 25u);
    auto list = client_->Get(
        "/v1/modules/news_article/news_articles?order_by=posted_at&order=desc&page_index=1&"
        "count_per_page=10&fields=title,author,posted_at,images,image_url",
        App());
    ASSERT_TRUE(list);
    const auto entries = nlohmann::json::parse(list->body);
    ASSERT_EQ(entries.size(), 10u);
    // Pages count from 0: page 1 with 10 per page starts at 1 * 10 = 10. This also ties the order
    // of the fixture to newest first.
    EXPECT_EQ(entries[0]["_id"]["$oid"], tavik::platform_server::NewsArticles()[10].id);
    // Only the id and the fields asked for.
    for (const auto& entry : entries) {
        // JSON objects of this library iterate in key order, so the expected names are sorted and
        // not in the order of the query; "_" sorts before the small letters.
        std::vector<std::string> members;
        for (const auto& [key, value] : entry.items())
            members.push_back(key);
        EXPECT_EQ(members, (std::vector<std::string>{"_id", "author", "image_url", "images",
                                                     "posted_at", "title"}));
    }
    // The times are compared as text, which matches their order in time as long as they share one
    // format with the year first.
    EXPECT_GT(entries[0]["posted_at"].get<std::string>(),
              entries[1]["posted_at"].get<std::string>());
    EXPECT_FALSE(entries[0].contains("description"));

    auto article = client_->Get("/v1/modules/news_article/news_articles/news-11", App());
    ASSERT_EQ(article->status, 200);
    const auto full = nlohmann::json::parse(article->body)["news_article"];
    EXPECT_FALSE(full["title"]["mm"].get<std::string>().empty());
    EXPECT_FALSE(full["title"]["en"].get<std::string>().empty());
    const std::string url = full["images"]["image_url_500"];
    // The article carries a full address, while the client is already bound to host and port, so
    // just the part from "/images/" on is requested.
    const std::string path = url.substr(url.find("/images/"));
    auto picture = client_->Get(path);  // pictures need no headers
    ASSERT_EQ(picture->status, 200);
    EXPECT_GT(picture->body.size(), 1000u);
    // A PNG file starts with one byte that is not text, followed by the letters "PNG", hence the
    // offset of 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
    EXPECT_EQ(client_->Get("/v1/modules/news_article/news_articles/nope", App())->status, 404);
}

TEST_F(PlatformServerTest, OneAuthorHasAnEnglishNameOnly) {
    const auto& a =
        tavik::platform_server::NewsArticles()[tavik::platform_server::kAuthorWithoutMyanmarName];
    // Checks the fixture first: if this author gained a Myanmar name, the missing "mm" below would
    // no longer be the right answer.
    EXPECT_TRUE(a.authorMm.empty());
    auto article = client_->Get("/v1/modules/news_article/news_articles/" + a.id, App());
    ASSERT_EQ(article->status, 200);
    const auto author = nlohmann::json::parse(article->body)["news_article"]["author"]["title"];
    EXPECT_TRUE(author.contains("en"));
    // The name has to be left out, not sent as an empty text, so a client can tell by the member
    // alone.
    EXPECT_FALSE(author.contains("mm"));
}

// Both faults answer with status 200, so a client can notice them only by looking at the body.
TEST_F(PlatformServerTest, AnEmptyListOrAReplyOfTheWrongShapeOnDemand) {
    const struct {
        const char* mode;
        const char* body;
    } cases[] = {{"empty", "[]"}, {"shape", R"({"unexpected")"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto set = client_->Post("/control/fault",
                                 std::string(R"({"mode":")") + c.mode + R"(","count":1})",
                                 "application/json");
        ASSERT_EQ(set->status, 200);
        auto reply = client_->Get("/v1/modules/news_article/news_articles", App());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        // Compares the start of the body, so the wrong shape may hold more after its first member.
        // A filled list could not pass for "[]", as its second character would open an entry.
        EXPECT_EQ(reply->body.rfind(c.body, 0), 0u) << reply->body;
        // One request only: the next is answered as usual.
        auto next = client_->Get("/v1/modules/news_article/news_articles", App());
        EXPECT_EQ(nlohmann::json::parse(next->body).size(), 20u);
        // The same word has to mean the same mode in the text form, which the control request
        // above does not go through.
        EXPECT_EQ(Fault::FromText(c.mode)->mode,
                  std::string(c.mode) == "empty" ? FaultMode::EmptyList : FaultMode::WrongShape);
    }
}

TEST_F(PlatformServerTest, RepliesCutOffTooLargeOrTooDeepOnDemand) {
    const std::string list = "/v1/modules/news_article/news_articles";
    // ASSERT_EQ returns from this lambda only, so after a refused fault the test goes on and fails
    // at the next expectation.
    auto set = [&](const std::string& body) {
        ASSERT_EQ(client_->Post("/control/fault", body, "application/json")->status, 200);
    };

    // Cut off: the head promises more than comes, so no whole reply arrives.
    set(R"({"mode":"truncated","count":1})");
    EXPECT_FALSE(client_->Get(list, App()));

    // Huge: sent in chunks with no length ahead, at least the size asked for, and JSON.
    set(R"({"mode":"huge","bytes":3000000,"count":1})");
    auto huge = client_->Get(list, App());
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 200);
    EXPECT_FALSE(huge->has_header("Content-Length"));
    EXPECT_GE(huge->body.size(), 3000000u);
    // The reply may run past the size asked for, but by less than 100,000 bytes, so the size in
    // the fault really governs it.
    EXPECT_LT(huge->body.size(), 3100000u);
    EXPECT_TRUE(nlohmann::json::accept(huge->body));

    // Deep: arrays in arrays.
    set(R"({"mode":"deep","depth":1000,"count":1})");
    auto deep = client_->Get(list, App());
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->status, 200);
    // Depth 1000 gives exactly 1000 opening and 1000 closing brackets, 2,000 bytes with nothing
    // inside the innermost array.
    EXPECT_EQ(deep->body, std::string(1000, '[') + std::string(1000, ']'));

    // None of them carries the request out.
    set(R"({"mode":"truncated","count":1})");
    // A valid registration that would be recorded without the fault. If the handler ran and its
    // reply were cut afterwards, the file would exist.
    EXPECT_FALSE(client_->Post("/v1/modules/data_collection/participants", App(),
                               R"({"gender":"male","birthday":"2000-01-01T00:00:00Z","age":26,)"
                               R"("language":"english"})",
                               "application/json"));
    EXPECT_FALSE(std::filesystem::exists(server_->RegistrationsFile()));
    // The count of 1 was used up by the post, so the list is whole again.
    EXPECT_EQ(nlohmann::json::parse(client_->Get(list, App())->body).size(), 20u);
}

// The server holds the request for 1500 ms while the client waits 200 ms, so the client is gone
// about 1.3 seconds before the server would act.
TEST_F(PlatformServerTest, ARequestHeldBackWhoseClientGaveUpIsNotCarriedOut) {
    tavik::platform_server::Fault slow;
    slow.mode = FaultMode::Delay;
    slow.delay = std::chrono::milliseconds(1500);
    slow.count = 1;
    // Set directly and not through the control path, so the registration is the one request this
    // test sends and the log can be expected to hold exactly one entry.
    server_->faults().Set(slow);
    // The arguments are seconds and microseconds: 200000 microseconds are 200 ms.
    client_->set_read_timeout(0, 200000);
    EXPECT_FALSE(client_->Post("/v1/modules/data_collection/participants", App(),
                               R"({"gender":"male","birthday":"2000-01-01T00:00:00Z","age":26,)"
                               R"("language":"english"})",
                               "application/json"));
    client_.reset();  // the client closes its side
    // The server has finished with the request once it is in its log of requests.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_->Requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Also catches the deadline passing with an empty log. Without it the missing file would prove
    // nothing, since the server might still be holding the request.
    ASSERT_EQ(server_->Requests().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(server_->RegistrationsFile()));
}

TEST_F(PlatformServerTest, FaultsApplyToTheirCountAndPathAndCanBeClearedByTheControlPath) {
    auto set =
        client_->Post("/control/fault", R"({"mode":"500","count":2,"path":"/v1/heartbeats"})",
                      "application/json");
    ASSERT_EQ(set->status, 200);
    // A request outside the path does not use up the count: it is still 2 here, goes to 1 and 0
    // with the next two requests, and the fourth gets its 200.
    EXPECT_EQ(client_->Get("/v1/combinations/home", App())->status, 200);  // other path
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 500);
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 500);
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 200);

    client_->Post("/control/fault", R"({"mode":"drop"})", "application/json");
    EXPECT_FALSE(client_->Get("/v1/heartbeats/check_connection", App()));  // no reply at all
    client_->Post("/control/fault", R"({"mode":"none"})", "application/json");
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 200);
    // An unknown mode is refused with a 400 instead of being taken as "none", so a typing error in
    // a test script shows.
    EXPECT_EQ(client_->Post("/control/fault", R"({"mode":"explode"})", "application/json")->status,
              400);
}

TEST(PlatformServerFaults, TextFormsOfTheCommandLine) {
    EXPECT_EQ(Fault::FromText("500")->mode, FaultMode::Error500);
    EXPECT_EQ(Fault::FromText("drop")->mode, FaultMode::Drop);
    EXPECT_EQ(Fault::FromText("delay:250")->delay.count(), 250);
    // A bare "delay" means two seconds; a number replaces that.
    EXPECT_EQ(Fault::FromText("delay")->delay.count(), 2000);
    EXPECT_FALSE(Fault::FromText("delay:-1"));
    // A readable number, but above the limit of 600000 ms.
    EXPECT_FALSE(Fault::FromText("delay:99999999"));
    // Modes that take no number refuse one, rather than dropping it silently.
    EXPECT_FALSE(Fault::FromText("500:1"));
    EXPECT_FALSE(Fault::FromText("slow"));
    // The second number is the trickle, and each number is checked against the limit by itself.
    const auto trickle = Fault::FromText("delay:70000:500");
    ASSERT_TRUE(trickle);
    EXPECT_EQ(trickle->delay.count(), 70000);
    EXPECT_EQ(trickle->trickle.count(), 500);
    EXPECT_FALSE(Fault::FromText("delay:3000:soon"));
    std::string error;
    const auto json =
        Fault::FromJson(nlohmann::json::parse(R"({"mode":"delay","trickle_ms":100})"), &error);
    ASSERT_TRUE(json) << error;
    // Giving the trickle alone leaves the default delay of two seconds in force.
    EXPECT_EQ(json->delay.count(), 2000);
    EXPECT_EQ(json->trickle.count(), 100);
    EXPECT_FALSE(
        Fault::FromJson(nlohmann::json::parse(R"({"mode":"delay","trickle_ms":-1})"), &error));
    EXPECT_EQ(error, "trickle_ms must be a whole number from 0 to 600000");

    EXPECT_EQ(Fault::FromText("truncated")->mode, FaultMode::Truncated);
    EXPECT_FALSE(Fault::FromText("truncated:5"));
    EXPECT_EQ(Fault::FromText("huge")->bytes, Fault::kDefaultHugeBytes);
    EXPECT_EQ(Fault::FromText("huge:5000")->bytes, 5000u);
    EXPECT_FALSE(Fault::FromText("huge:5000:1"));
    // Fits a 64-bit number, so it is the limit of 1073741824 that refuses it.
    EXPECT_FALSE(Fault::FromText("huge:99999999999"));
    EXPECT_EQ(Fault::FromText("deep")->depth, 100000u);
    EXPECT_EQ(Fault::FromText("deep:40")->depth, 40u);
    EXPECT_FALSE(Fault::FromText("deep:many"));
    const auto deep =
        Fault::FromJson(nlohmann::json::parse(R"({"mode":"deep","depth":7})"), &error);
    ASSERT_TRUE(deep) << error;
    EXPECT_EQ(deep->ToJson()["depth"], 7);
    // What ToJson writes must be accepted by FromJson with the same values.
    EXPECT_EQ(Fault::FromJson(deep->ToJson(), &error)->depth, 7u);
    // This is the largest unsigned 64-bit number; a plain cast to a signed type would turn it into
    // -1, so it has to be refused before any cast.
    EXPECT_FALSE(Fault::FromJson(
        nlohmann::json::parse(R"({"mode":"huge","bytes":18446744073709551615})"), &error));
    EXPECT_EQ(error, "bytes must be a whole number from 0 to 1073741824");
}

TEST(PlatformServerStart, FailsNamingWhatInTheDataFolderCannotBeMadeOrWritten) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("tavik-server-start-test-" + std::to_string(::getpid()));
    const struct {
        const char* blocker;  // a folder made where a file should be, or the other way round
        bool isFile;
        const char* named;
    } cases[] = {
        {"registrations", true, "registrations"},
        {"registrations/participants.jsonl", false, "cannot write in the data folder "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocker);
        // Needed between the cases too: the file "registrations" left by the first would stop the
        // second from making a folder of that name.
        std::filesystem::remove_all(dataDir);
        const std::filesystem::path blocker = dataDir / c.blocker;
        // For a file the parent folder is made and the file follows; for a folder the whole path
        // is made, so "participants.jsonl" becomes a folder that cannot be opened for writing.
        std::filesystem::create_directories(c.isFile ? blocker.parent_path() : blocker);
        if (c.isFile)
            std::ofstream(blocker) << "a file where the folder should be";
        ServerOptions options;
        options.port = 0;
        options.dataDir = dataDir;
        options.logRequests = false;
        PlatformServer server(options);
        std::string error;
        EXPECT_FALSE(server.Start(&error));
        // The message has to carry both the case's own text and the data folder's path, so a user
        // can find what is in the way.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(dataDir.string()), std::string::npos) << error;
    }
    std::filesystem::remove_all(dataDir);
}

// Counts are held in an int. A negative one becomes -1, which never runs out; one above 2147483647
// is refused, because a cast could turn 4294967296 into 0 and the largest unsigned number into -1.
TEST(PlatformServerFaults, ControlCountsOutsideTheIntegerRangeAreRefused) {
    struct Case {
        const char* body;
        std::optional<int> count;  // nothing: refused
    };
    for (const Case& c :
         {Case{R"({"mode":"500","count":3})", 3}, Case{R"({"mode":"500","count":-5})", -1},
          Case{R"({"mode":"500","count":2147483647})", 2147483647},
          Case{R"({"mode":"500","count":2147483648})", std::nullopt},
          Case{R"({"mode":"500","count":4294967296})", std::nullopt},
          Case{R"({"mode":"500","count":18446744073709551615})", std::nullopt}}) {
        std::string error;
        const auto fault = Fault::FromJson(nlohmann::json::parse(c.body), &error);
        // Stops the test when acceptance is not as expected, so the count below is read only where
        // the case has one.
        ASSERT_EQ(fault.has_value(), c.count.has_value()) << c.body;
        if (fault) {
            EXPECT_EQ(fault->count, *c.count) << c.body;
        }
    }
}
