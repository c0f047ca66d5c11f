// The local platform server against what a careless or hostile client sends: bytes that
// are not UTF-8, bodies too large or of unknown size, a flood of requests, paths that
// would forge a log line, and a registrations file cut short.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/platform_server/platform_server.h"

namespace {

using tavik::platform_server::PlatformServer;
using tavik::platform_server::ServerOptions;

const char* const kRegistration =
    R"({"gender":"female","birthday":"2011-02-03T04:05:06Z","age":15,"language":"myanmar"})";
const char* const kRegisterPath = "/v1/modules/data_collection/participants";
const char* const kMePath = "/v1/data_collection/participants/me";

class ServerLimits : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("tavik-server-limits-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
    }
    void TearDown() override {
        client_.reset();  // a connection kept alive would hold the server's stop back
        if (server_)
            server_->Stop();
        std::filesystem::remove_all(dataDir_);
    }
    void Start(size_t maxBodyBytes = tavik::platform_server::kDefaultMaxBodyBytes,
               bool log = false) {
        if (server_)
            server_->Stop();
        ServerOptions options;
        options.port = 0;
        options.dataDir = dataDir_;
        options.logRequests = log;
        options.maxBodyBytes = maxBodyBytes;
        server_ = std::make_unique<PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(5, 0);
    }
    static httplib::Headers App(const std::string& device = "d1") {
        return {
            {"app_id", "tavik-local-app"}, {"app_key", "tavik-local-key"}, {"device_id", device}};
    }
    std::string RegistrationsText() const {
        std::ifstream in(server_->RegistrationsFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string ParticipantId(const std::string& device) {
        auto me = client_->Get(kMePath, App(device));
        if (!me || me->status != 200)
            return "";
        return nlohmann::json::parse(me->body)["_id"]["$oid"];
    }
    std::string Register(const std::string& device) {
        auto reply = client_->Post(kRegisterPath, App(device), kRegistration, "application/json");
        EXPECT_TRUE(reply && reply->status == 200);
        return reply ? nlohmann::json::parse(reply->body)["_id"]["$oid"].get<std::string>() : "";
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<PlatformServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

void ExpectTextRefusal(const httplib::Result& reply, int status) {
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, status) << reply->body;
    EXPECT_EQ(reply->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    EXPECT_GT(reply->body.size(), 10u);
}

// Sends a whole request in one piece and reads the reply to its end. A body refused before
// it is read must already be in the server's buffer when it closes the connection, or the
// close resets the connection and the reply can be lost on the way.
std::string RawExchange(int port, const std::string& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
}

// A POST of `body` with the application's headers, `extra` header lines and `Connection:
// close`.
std::string RawPost(const std::string& path, const std::string& extra, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\napp_id: tavik-local-app\r\napp_key: "
           "tavik-local-key\r\nContent-Type: application/json\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
}

void ExpectRawTextRefusal(const std::string& reply, int status) {
    EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(status) + " ", 0), 0u) << reply;
    EXPECT_NE(reply.find("Content-Type: text/plain"), std::string::npos) << reply;
    const size_t bodyStart = reply.find("\r\n\r\n");
    ASSERT_NE(bodyStart, std::string::npos) << reply;
    EXPECT_GT(reply.size() - bodyStart - 4, 10u) << reply;
}

TEST_F(ServerLimits, BytesThatAreNotUtf8Get400WithATextBodyAndNothingIsRecorded) {
    Start();
    const struct {
        const char* name;
        const char* method;
        std::string target;
        httplib::Headers headers;
        int status;
    } cases[] = {
        {"article id", "GET", "/v1/modules/news_article/news_articles/%ff", App(), 400},
        {"query value", "GET", "/v1/combinations/home?settings=%ff&configurations=game", App(),
         400},
        {"query name", "GET", "/v1/players/find?%c0%af=1", App(), 400},
        {"device id of a look-up", "GET", kMePath, App("d\xed\xa0\x80"), 400},
        {"other header",
         "GET",
         "/v1/heartbeats/check_connection",
         {{"app_id", "tavik-local-app\xfe"}, {"app_key", "tavik-local-key"}},
         400},
        // Good UTF-8 (Myanmar) is no reason to refuse.
        {"Myanmar article id", "GET", "/v1/modules/news_article/news_articles/%E1%80%80", App(),
         404},
        {"Myanmar device id", "GET", kMePath, App("\xE1\x80\x80"), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Request request;
        request.method = c.method;
        request.path = c.target;
        request.headers = c.headers;
        if (request.method == "POST") {
            request.body = kRegistration;
            request.set_header("Content-Type", "application/json");
        }
        auto reply = client_->send(request);
        if (c.status == 400) {
            ExpectTextRefusal(reply, 400);
        } else {
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, c.status);
        }
    }
    const std::string body = kRegistration;
    ExpectRawTextRefusal(
        RawExchange(server_->port(), RawPost(kRegisterPath,
                                             "device_id: \xff\r\nContent-Length: " +
                                                 std::to_string(body.size()) + "\r\n",
                                             body)),
        400);
    EXPECT_EQ(RegistrationsText(), "");
    EXPECT_EQ(client_->Get("/v1/heartbeats/check_connection", App())->status, 200);
}

TEST_F(ServerLimits, BodiesPastTheLimitGet413AndBodiesOfUnknownSizeAreRefused) {
    Start(4096);
    std::string atLimit = kRegistration;
    atLimit.resize(4096, ' ');
    auto taken = client_->Post(kRegisterPath, App(), atLimit, "application/json");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->status, 200);

    auto tooLarge = client_->Post(kRegisterPath, App("d2"), atLimit + " ", "application/json");
    ExpectTextRefusal(tooLarge, 413);
    EXPECT_NE(tooLarge->body.find("4096"), std::string::npos);

    // In chunks, the size is not known beforehand; compressed, it is not the size taken in.
    const std::string body = kRegistration;
    char chunkSize[16];
    std::snprintf(chunkSize, sizeof chunkSize, "%zx", body.size());
    ExpectRawTextRefusal(
        RawExchange(server_->port(),
                    RawPost(kRegisterPath, "device_id: d3\r\nTransfer-Encoding: chunked\r\n",
                            chunkSize + ("\r\n" + body + "\r\n0\r\n\r\n"))),
        411);
    ExpectRawTextRefusal(
        RawExchange(server_->port(),
                    RawPost(kRegisterPath,
                            "device_id: d4\r\nContent-Encoding: gzip\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n",
                            body)),
        415);

    // Only the body within the limit was recorded.
    const std::string text = RegistrationsText();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(ParticipantId("d2"), "");
    EXPECT_EQ(ParticipantId("d3"), "");
    EXPECT_EQ(ParticipantId("d4"), "");
}

TEST_F(ServerLimits, TheRequestListIsBoundedInCountAndBytes) {
    Start();
    const size_t count = PlatformServer::kMaxRecordedRequests + 5;
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(client_->Get("/v1/heartbeats/check_connection?n=" + std::to_string(i), App()));
    auto requests = server_->Requests();
    ASSERT_EQ(requests.size(), PlatformServer::kMaxRecordedRequests);
    EXPECT_EQ(requests.back().params.find("n")->second, std::to_string(count - 1));
    EXPECT_EQ(requests.front().params.find("n")->second, "5");  // the oldest went first

    // A large body is kept only in part, with its full size; large bodies push the oldest
    // requests out before the bytes held pass the bound.
    server_->ClearRequests();
    const std::string large(200 * 1024, 'x');
    const size_t bodies =
        2 * PlatformServer::kMaxRecordedBytes / PlatformServer::kRecordedBodyBytes;
    for (size_t i = 0; i < bodies; ++i)
        ASSERT_EQ(client_->Post("/v1/nothing", App(), large, "text/plain")->status, 404);
    requests = server_->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_LT(requests.size(), bodies);
    size_t held = 0;
    for (const auto& r : requests) {
        EXPECT_EQ(r.body.size(), PlatformServer::kRecordedBodyBytes);
        EXPECT_EQ(r.bodySize, large.size());
        held += r.body.size();
    }
    EXPECT_LE(held, PlatformServer::kMaxRecordedBytes);
}

TEST_F(ServerLimits, TheLookUpFindsEachDevicesLastRegistrationAlsoAfterARestart) {
    Start();
    Register("a");
    Register("b");
    const std::string lastOfA = Register("a");
    const std::string onlyOfB = ParticipantId("b");
    EXPECT_EQ(ParticipantId("a"), lastOfA);
    EXPECT_FALSE(onlyOfB.empty());
    EXPECT_EQ(ParticipantId("c"), "");

    // A restart reads the file again; a last line cut short (a crash in the middle of a
    // write) is no registration and does not swallow the next one.
    server_->Stop();
    std::ofstream(server_->RegistrationsFile(), std::ios::app)
        << R"({"device_id":"c","participant":{"_id")";
    Start();
    EXPECT_EQ(ParticipantId("a"), lastOfA);
    EXPECT_EQ(ParticipantId("b"), onlyOfB);
    EXPECT_EQ(ParticipantId("c"), "");
    const std::string ofC = Register("c");
    EXPECT_EQ(ParticipantId("c"), ofC);

    std::ifstream in(server_->RegistrationsFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(nlohmann::json::parse(lines[3], nullptr, false).is_discarded());
    EXPECT_EQ(nlohmann::json::parse(lines[4])["participant"]["_id"]["$oid"], ofC);
}

TEST_F(ServerLimits, PathsAreLoggedEscapedSoTheyCannotForgeALogLine) {
    Start(tavik::platform_server::kDefaultMaxBodyBytes, true);
    // A line is logged once its reply has gone out; on one connection the next request
    // is read only after that, so the third request's reply means the first two are in.
    client_->set_keep_alive(true);
    ::testing::internal::CaptureStderr();
    client_->Get("/v1/x%0d%0aGET%20/v1/forged%20200", App());
    client_->Get("/v1/x%25%0a", App());
    client_->Get("/v1/heartbeats/check_connection", App());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind("GET /v1/x%0D%0AGET%20/v1/forged%20200 404\nGET /v1/x%25%0A 404\n", 0), 0u)
        << log;
}

}  // namespace
