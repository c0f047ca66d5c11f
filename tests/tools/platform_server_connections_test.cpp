// The local platform server's connections: a request head read within bounds, connections
// that send nothing or send slowly holding no worker and closed in time, the bounds on the
// connections held per client address and in all, and a header sent with an empty value.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/platform_server/platform_server.h"
#include "tools/platform_server/request_head.h"

namespace {

using tavik::platform_server::ConnectionLimits;
using tavik::platform_server::HeadLimits;
using tavik::platform_server::HeadReader;
using tavik::platform_server::PlatformServer;
using tavik::platform_server::ServerOptions;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The request line and three fields of a request that the server answers with 200, without the
// blank line that ends a head. Callers add their own fields and a closing "\r\n"; sent as it
// stands, it is a head the server must go on waiting for.
const char* const kGood =
    "GET /v1/heartbeats/check_connection HTTP/1.1\r\nHost: 127.0.0.1\r\napp_id: "
    "tavik-local-app\r\napp_key: tavik-local-key\r\n";

// Runs the head reader on plain strings, with no server or socket: first a table of texts with the
// verdict and status expected, then one accepted head whose parsed parts are checked.
TEST(RequestHead, IsReadWithinItsBoundsAsItsBytesArrive) {
    // The cases go past one bound at a time: nine short fields against 8, or a single field of
    // 17000 bytes against 16384. The request line of about 9000 bytes is within both, so its 414
    // comes from a separate bound on that line.
    const HeadLimits limits{16 * 1024, 8};
    const std::string manyFields = [] {
        std::string head = "GET / HTTP/1.1\r\n";
        for (int i = 0; i < 9; ++i)
            head += "F" + std::to_string(i) + ": v\r\n";
        return head + "\r\n";
    }();
    using V = HeadReader::Verdict;
    const struct {
        const char* name;
        std::string bytes;
        V verdict;
        int status;  // when refused
    } cases[] = {
        {"whole", "GET / HTTP/1.1\r\nHost: a\r\n\r\n", V::Whole, 0},
        {"not ended yet", "GET / HTTP/1.1\r\nHost: a\r\n", V::Partial, 0},
        {"body follows", "POST /p HTTP/1.0\r\nContent-Length: 5\r\n\r\nhello", V::Whole, 0},
        {"unknown method, before the head ends", "BREW /pot HTTP/1.1\r\n", V::Refused, 400},
        {"lines end in LF alone", "GET / HTTP/1.1\nHost: a\n\n", V::Refused, 400},
        {"no version", "GET /\r\n\r\n", V::Refused, 400},
        {"a field without a colon", "GET / HTTP/1.1\r\nHost a\r\n\r\n", V::Refused, 400},
        {"a length that is no number", "POST / HTTP/1.1\r\nContent-Length: 5x\r\n\r\n", V::Refused,
         400},
        {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n",
         V::Refused, 400},
        {"request line too long, not ended", "GET /" + std::string(9000, 'a'), V::Refused, 414},
        {"too many fields", manyFields, V::Refused, 431},
        {"head too large, not ended", "GET / HTTP/1.1\r\nX: " + std::string(17000, 'v'), V::Refused,
         431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fed a byte at a time, the verdict is the one the whole text gets.
        HeadReader whole(limits), piecewise(limits);
        EXPECT_EQ(whole.Read(c.bytes), c.verdict);
        V verdict = V::Partial;
        // The reader is handed the growing text from its start, not just the new byte. The loop
        // stops at the first verdict other than Partial, so "body follows" is Whole before "hello"
        // is reached, while "not ended yet" runs through its whole text and stays Partial.
        for (size_t n = 1; n <= c.bytes.size() && verdict == V::Partial; ++n)
            verdict = piecewise.Read(std::string_view(c.bytes).substr(0, n));
        EXPECT_EQ(verdict, c.verdict);
        if (c.verdict == V::Refused) {
            EXPECT_EQ(whole.status(), c.status) << whole.reason();
            EXPECT_EQ(piecewise.status(), c.status) << piecewise.reason();
        }
    }

    HeadReader head(limits);
    const std::string request =
        "POST /p HTTP/1.1\r\nx-auth-token:\r\nContent-Length: 3\r\nX-Blank:  \t\r\nExpect: "
        "100-continue\r\n\r\nabc";
    ASSERT_EQ(head.Read(request), V::Whole);
    // The length takes in the blank line but not the body, so it is also the offset where the body
    // starts: here the request's size less the 3 bytes of "abc".
    EXPECT_EQ(head.length(), request.size() - 3);
    EXPECT_EQ(head.method(), "POST");
    EXPECT_EQ(head.target(), "/p");
    EXPECT_EQ(head.contentLength(), 3u);
    // A value made of spaces and a tab counts as empty, just like no value at all. The names come
    // back in the order and the letter case in which they were sent.
    EXPECT_EQ(head.emptyFields(), (std::vector<std::string>{"x-auth-token", "X-Blank"}));
    ASSERT_TRUE(head.expectContinue());
    // The offset and length mark the field's whole line within the request text, its "\r\n"
    // included, so cutting out that span leaves the lines around it intact.
    EXPECT_EQ(request.substr(head.expectContinue()->offset, head.expectContinue()->length),
              "Expect: 100-continue\r\n");
}

// A client connection on a raw socket, from a loopback address of its choice.
class RawConnection {
  public:
    // The source address is bound before connecting, because the server counts connections by the
    // address it sees. The source port stays 0, so the system picks a free one. A failure is not
    // reported here but through connected().
    RawConnection(int port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &source.sin_addr);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    // The object owns its descriptor; a copy would close the same number twice. This is why the
    // tests hold lists of connections through unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // True only if the socket took all the bytes in one call. MSG_NOSIGNAL turns a send to a
    // connection the server has closed into a plain failure; without it, SIGPIPE would end the
    // test program.
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // What arrives until the server closes the connection or `within` passes; `closed` tells
    // which.
    std::string Read(milliseconds within, bool* closed = nullptr) {
        const auto end = Clock::now() + within;
        std::string got;
        bool atEnd = false;
        while (!atEnd && Clock::now() < end) {
            pollfd watch{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
            // The wait is at least 1 ms, since the time left is cut to whole milliseconds and
            // could come out as 0, which would make the loop spin. After a timeout or an
            // interrupted wait, the loop condition checks the deadline again.
            if (::poll(&watch, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // An orderly close (0) and a reset (-1) both count as closed by the server.
            if (n <= 0)
                atEnd = true;
            else
                got.append(buffer, static_cast<size_t>(n));
        }
        if (closed)
            *closed = atEnd;
        return got;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

// Each test calls Start with its own limits, then plays the clients from the test's own thread.
// The server must be stopped before its data folder is removed.
class ServerConnections : public ::testing::Test {
  protected:
    void TearDown() override {
        if (server_)
            server_->Stop();
        std::filesystem::remove_all(dataDir_);
    }
    void Start(const ConnectionLimits& limits) {
        ServerOptions options;
        // Port 0 lets the system choose a free port, so test programs can run side by side; the
        // tests ask port() for the number.
        options.port = 0;
        options.dataDir = dataDir_;
        options.logRequests = false;
        options.limits = limits;
        server_ = std::make_unique<PlatformServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    // The time a good request takes on a connection of its own, and its status (0: none).
    std::pair<milliseconds, int> GoodRequest(const char* from = "127.0.0.1") {
        const auto start = Clock::now();
        RawConnection c(server_->port(), from);
        // "Connection: close" makes the server close after its reply, which ends Read at once. On
        // a connection kept open, Read would wait out its time and the measured duration would
        // mean nothing.
        c.Send(std::string(kGood) + "Connection: close\r\n\r\n");
        const std::string reply = c.Read(milliseconds(5000));
        // In "HTTP/1.1 200 OK" the status is the three characters from offset 9. Without that
        // opening the result is 0, which no expected status matches.
        const int status = reply.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(reply.substr(9, 3)) : 0;
        return {std::chrono::duration_cast<milliseconds>(Clock::now() - start), status};
    }

    // The connections the server holds, once they are `count` (or a second has passed).
    size_t ConnectionsOnceThere(size_t count) {
        // A client's connect or close can return before the server has counted it, so the count is
        // polled: 200 tries, 5 ms apart. If it never matches, the last count is returned for the
        // caller's check to show.
        for (int i = 0; i < 200 && server_->Connections() != count; ++i)
            std::this_thread::sleep_for(milliseconds(5));
        return server_->Connections();
    }

    std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() /
                                     ("tavik-server-connections-" + std::to_string(::getpid()));
    std::unique_ptr<PlatformServer> server_;
};

TEST_F(ServerConnections, IdleAndSlowConnectionsHoldNoWorker) {
    ConnectionLimits limits;
    // With only two workers against 20 silent and 20 half-sent connections, the good requests
    // could not be answered if a waiting connection occupied a worker.
    limits.workers = 2;
    Start(limits);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 40; ++i) {
        held.push_back(std::make_unique<RawConnection>(server_->port()));
        if (i % 2 == 1)
            held.back()->Send(std::string(kGood));  // a head never finished
    }
    for (int i = 0; i < 3; ++i) {
        const auto [took, status] = GoodRequest();
        EXPECT_EQ(status, 200);
        EXPECT_LT(took, milliseconds(1000));
    }
    EXPECT_EQ(ConnectionsOnceThere(40), 40u);  // the good requests' connections closed
}

TEST_F(ServerConnections, AConnectionThatSendsNothingOrTooSlowlyIsClosedInTime) {
    ConnectionLimits limits;
    // The two times are set well apart so that the test can tell which one closed a connection:
    // 300 ms for the silent and the kept one, 800 ms for the slow one.
    limits.idleTimeout = milliseconds(300);
    limits.requestTimeout = milliseconds(800);
    Start(limits);
    RawConnection silent(server_->port()), slow(server_->port()), kept(server_->port());
    kept.Send(std::string(kGood) + "\r\n");
    slow.Send("GET /v1/heartbeats/check_connection HTTP/1.1\r\n");
    const auto start = Clock::now();

    bool closed = false;
    EXPECT_EQ(silent.Read(milliseconds(2000), &closed), "");
    EXPECT_TRUE(closed);
    EXPECT_LT(Clock::now() - start, milliseconds(1000));

    // A reply, then nothing more within the idle time: closed after the reply.
    const std::string reply = kept.Read(milliseconds(2000), &closed);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
    EXPECT_TRUE(closed);

    // A header line every 100 ms never finishes the head: 408 at the request time.
    std::string answer;
    // Reading for up to 100 ms also sets the pace of the lines. The loop ends at the first answer,
    // or after 30 lines, about 3 s, if none comes.
    for (int i = 0; i < 30 && answer.empty(); ++i) {
        slow.Send("X-Slow-" + std::to_string(i) + ": 1\r\n");
        answer = slow.Read(milliseconds(100), &closed);
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 408 ", 0), 0u) << answer;
    const auto took = Clock::now() - start;
    // The lower limit is 750 ms, not 800, because `start` is taken after the slow connection was
    // opened and had sent its first line, so the server's time may have begun a little earlier.
    EXPECT_GE(took, milliseconds(750));
    EXPECT_LT(took, milliseconds(2000));
}

TEST_F(ServerConnections, AtTheBoundsTheConnectionWaitingLongestMakesRoom) {
    ConnectionLimits limits;
    limits.maxConnectionsPerAddress = 3;
    limits.maxConnections = 5;
    Start(limits);
    std::vector<std::unique_ptr<RawConnection>> first;
    for (int i = 0; i < 3; ++i) {
        first.push_back(std::make_unique<RawConnection>(server_->port(), "127.0.0.2"));
        // Waiting until the server has counted this connection before opening the next fixes their
        // order of age, on which the checks below depend.
        ASSERT_EQ(ConnectionsOnceThere(first.size()), first.size());
    }
    // A fourth from the same address: the oldest of that address goes.
    RawConnection fourth(server_->port(), "127.0.0.2");
    bool closed = false;
    first[0]->Read(milliseconds(1000), &closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ConnectionsOnceThere(3), 3u);

    // Past the bound in all, the oldest of any address goes; a good request still comes in.
    RawConnection other(server_->port(), "127.0.0.3"), another(server_->port(), "127.0.0.5");
    EXPECT_EQ(ConnectionsOnceThere(5), 5u);
    // This is the sixth connection, from yet another address, so only the total bound applies.
    // first[0] is already gone, which makes first[1] the oldest; first[2] must stay open.
    const auto [took, status] = GoodRequest("127.0.0.4");
    EXPECT_EQ(status, 200);
    first[1]->Read(milliseconds(1000), &closed);
    EXPECT_TRUE(closed);
    first[2]->Read(milliseconds(50), &closed);
    EXPECT_FALSE(closed);
    // The good request's own connection may or may not be gone by now, so the count can be 4 or 5.
    EXPECT_LE(server_->Connections(), 5u);
}

TEST_F(ServerConnections, UnfinishedRequestsPastTheirBoundInBytesGet503) {
    ConnectionLimits limits;
    // One unfinished body of 36000 bytes fits in these 65536 bytes; two make 72000 and do not. The
    // request that arrives second is refused, not the one already held.
    limits.maxBufferedBytes = 64 * 1024;
    Start(limits);
    const std::string head =
        "POST /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\napp_id: tavik-local-app\r\napp_key: "
        "tavik-local-key\r\nContent-Length: 40000\r\nConnection: close\r\n\r\n";
    const std::string body(40000, 'b');
    RawConnection first(server_->port()), second(server_->port());
    ASSERT_TRUE(first.Send(head + body.substr(0, 36000)));
    std::this_thread::sleep_for(milliseconds(100));  // the first is held before the second
    second.Send(head + body.substr(0, 36000));
    bool closed = false;
    const std::string refused = second.Read(milliseconds(2000), &closed);
    EXPECT_EQ(refused.rfind("HTTP/1.1 503 ", 0), 0u) << refused;
    EXPECT_TRUE(closed);
    // The first goes on: its request is whole and answered (no such path).
    ASSERT_TRUE(first.Send(body.substr(36000)));
    const std::string answered = first.Read(milliseconds(2000));
    EXPECT_EQ(answered.rfind("HTTP/1.1 404 ", 0), 0u) << answered;
    EXPECT_EQ(GoodRequest().second, 200);
}

TEST_F(ServerConnections, HeadsPastTheBoundsAndUnknownMethodsAreAnsweredAtOnce) {
    Start(ConnectionLimits{});
    // The bounds come from the server's own defaults, so the requests built here stay just past
    // them if the defaults change.
    const HeadLimits bounds = ConnectionLimits{}.head;
    std::string manyFields = kGood;
    // Adds one field more than the bound, on top of the three already in kGood.
    for (size_t i = 0; i <= bounds.maxFields; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": v\r\n";
    const std::string largeField =
        std::string(kGood) + "X-Large: " + std::string(bounds.maxBytes, 'v') + "\r\n\r\n";
    const struct {
        const char* name;
        std::string request;
        int status;
    } cases[] = {
        {"more fields than taken", manyFields + "\r\n", 431},
        {"a head larger than taken, not ended", largeField.substr(0, largeField.size() - 4), 431},
        {"an unknown method", "BREW /pot HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawConnection client(server_->port());
        const auto start = Clock::now();
        ASSERT_TRUE(client.Send(c.request));
        bool closed = false;
        const std::string reply = client.Read(milliseconds(3000), &closed);
        EXPECT_EQ(reply.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << reply;
        EXPECT_NE(reply.find("Content-Type: text/plain"), std::string::npos);
        EXPECT_TRUE(closed);
        EXPECT_LT(Clock::now() - start, milliseconds(1000));
    }
    EXPECT_EQ(GoodRequest().second, 200);
}

TEST_F(ServerConnections, AHeaderSentWithAnEmptyValueIsRecordedEmpty) {
    Start(ConnectionLimits{});
    RawConnection client(server_->port());
    client.Send(std::string(kGood) + "x-auth-token:\r\nX-Blank: \t \r\nConnection: close\r\n\r\n");
    const std::string reply = client.Read(milliseconds(3000));
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 ", 0), 0u) << reply;
    const auto sent = server_->LastRequest();
    ASSERT_TRUE(sent);
    for (const char* name : {"x-auth-token", "X-Blank"}) {
        SCOPED_TRACE(name);
        // Checks that the field was recorded, and once, before its value is read: a field dropped
        // for being empty would fail here, and the look-up below would have nothing to point at.
        ASSERT_EQ(sent->headers.count(name), 1u);
        EXPECT_EQ(sent->headers.find(name)->second, "");
    }
    EXPECT_EQ(sent->headers.find("app_id")->second, "tavik-local-app");
}

}  // namespace
