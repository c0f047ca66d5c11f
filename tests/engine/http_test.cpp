/*
 * Runs the HTTP client against servers in the same process: the fixture's local httplib server, a
 * socket that never answers, a closed port, and a TLS server with a certificate made on the spot.
 * A request goes out from the test thread and its callback comes back through the main-thread
 * queue, so a test has to drain that queue to see the end of a request. Failures take the same
 * path as replies: responseCode is 0 when no reply was accepted, while an error status or an
 * unreadable picture keeps its real code beside the error text.
 */
#include "engine/platform/http.h"
#include "engine/core/engine.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/platform/png_image.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Http;
using engine::HttpSettings;
using engine::MainThreadQueue;
using engine::WebRequest;
using Clock = std::chrono::steady_clock;

// Run puts this value in a header of every request it sends, and TearDown then checks that the log
// does not contain it.
constexpr const char* kSecret = "tok-7f3a9c-secret-header-value";

// A loopback socket that accepts connections (the kernel completes them) but never
// reads or answers: a server that has hung.
class SilentServer {
  public:
    // The port is left at 0, so the kernel picks a free one at bind; getsockname is the way to
    // learn which. Nothing calls accept: a client's connect succeeds from the backlog, and then
    // its request gets no answer.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port that nothing listens on.
int ClosedPort() {
    // The kernel has just given this port out as free, so once the socket is closed a connect to
    // it is refused at once instead of timing out.
    SilentServer taken;
    return taken.port();  // closed again when `taken` goes
}

// Four RGBA pixels, 16 bytes in all. The last pixel is half transparent, so its alpha at index 15
// tells whether the alpha channel survives encoding and decoding.
std::string TestPng() {
    engine::PngImage picture;
    picture.width = 2;
    picture.height = 2;
    picture.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 128};
    return picture.EncodePng();
}

// Fixture with a real server on its own thread. The routes mostly echo what they received, so a
// test checks what was sent by reading the reply text.
class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HttpSettings settings;
        settings.connectTimeoutSeconds = 2;
        settings.stallTimeoutSeconds = 3;
        // Small on purpose: the 5000 byte routes go over it, while the short echo replies stay
        // under it.
        settings.maxBodyBytes = 1000;
        Http::SetSettings(settings);

        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("q=" + req.get_param_value("q") +
                                " lang=" + req.get_param_value("lang") +
                                " auth=" + req.get_header_value("x-auth-token") +
                                " app_id=" + req.get_header_value("app_id"),
                            "text/plain");
        });
        // The reply is "METHOD content-type body". POST and PUT share it, so the method name in
        // the reply tells which of the two reached the server.
        auto echoBody = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(
                req.method + " " + req.get_header_value("Content-Type") + " " + req.body,
                "text/plain");
        };
        server_.Post("/json", echoBody);
        server_.Put("/json", echoBody);
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("a=" + req.get_param_value("a") + " b=" + req.get_param_value("b"),
                            "text/plain");
        });
        server_.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            auto file = req.get_file_value("picture");
            auto note = req.get_file_value("note");
            // The reply gives the file's size instead of its bytes, which keeps it below the body
            // limit even for a 3000 byte upload.
            res.set_content(file.filename + " " + file.content_type + " " +
                                std::to_string(file.content.size()) + " " + note.content,
                            "text/plain");
        });
        server_.Get("/status/500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // httplib sends this with a Content-Length, so the client can know the size before the
            // body comes.
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Ten blocks of 500 bytes make the same 5000 as /big, but a chunked reply announces no
            // length. The limit can only be found exceeded by counting the bytes as they arrive.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::string block(500, 'y');
                for (int i = 0; i < 10; ++i)
                    sink.write(block.data(), block.size());
                // Writes the closing chunk; without it the client would go on waiting for more of
                // the body.
                sink.done();
                return true;
            });
        });
        server_.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(TestPng(), "image/png");
        });
        server_.Get("/not-a-picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "image/png");
        });
        // Binding comes before the thread starts, so the port is known here and Url can use it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop() that comes before the server runs is lost and the join would hang.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());
    }

    void TearDown() override {
        // listen_after_bind returns only after stop, so the join must come second. The join cannot
        // be left out either: destroying a std::thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
        // Nothing of this test may reach the log.
        EXPECT_FALSE(engine::Log::Contains(kSecret));
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Sends and drives the main-thread queue until the request is back (at most 10 s).
    static std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        // Added here and not in the tests, so that failing requests carry the secret as well and
        // their log lines are covered by the check in TearDown.
        request->SetRequestHeader("x-auth-token", kSecret);
        bool finished = false;
        std::thread::id calledOn;
        Http::Send(request, [&](std::shared_ptr<WebRequest> done) {
            EXPECT_EQ(done, request);
            calledOn = std::this_thread::get_id();
            finished = true;
        });
        // The callback sits in the main-thread queue until somebody drains it. Since this thread
        // does the draining, the thread id noted in the callback must be its own.
        EXPECT_TRUE(tavik_test::DrainUntil([&] { return finished; }));
        EXPECT_EQ(calledOn, std::this_thread::get_id());
        EXPECT_TRUE(request->isDone);
        return request;
    }

    tavik_test::LogCapture log_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpTest, GetSendsTheQueryAndTheHeaders) {
    auto request = WebRequest::Get(Url("/echo?q=a%20b&lang=my"));
    request->SetRequestHeader("app_id", "test-app");
    Run(request);
    EXPECT_EQ(request->responseCode, 200);
    EXPECT_EQ(request->error, "");
    // The server has decoded %20 to a space, so the query went out as written in the URL and was
    // not encoded a second time.
    EXPECT_EQ(request->text, std::string("q=a b lang=my auth=") + kSecret + " app_id=test-app");
    bool sawContentType = false;
    // The name is compared exactly, so this also checks that the header keeps the spelling the
    // server used.
    for (const auto& [name, value] : request->responseHeaders) {
        if (name == "Content-Type")
            sawContentType = value == "text/plain";
    }
    EXPECT_TRUE(sawContentType);
}

TEST_F(HttpTest, PostAndPutSendARawJsonBody) {
    for (auto request : {WebRequest::Post(Url("/json"), R"({"gender":"female","age":14})"),
                         WebRequest::Put(Url("/json"), R"({"gender":"female","age":14})")}) {
        request->SetRequestHeader("Content-Type", "application/json");
        Run(request);
        EXPECT_EQ(request->responseCode, 200);
        // MethodName has to give the word that stands in the request line, because the server's
        // echo begins with it.
        EXPECT_EQ(request->text, std::string(request->MethodName()) +
                                     R"( application/json {"gender":"female","age":14})");
    }
    auto empty = Run(WebRequest::Post(Url("/json"), ""));
    EXPECT_EQ(empty->responseCode, 200);
    // Only the method is compared: the test sets no Content-Type here, so what follows "POST " is
    // left open.
    EXPECT_EQ(empty->text.substr(0, 5), "POST ");
}

TEST_F(HttpTest, FormsAreEncodedAndMultipartCarriesAFilePart) {
    // Unencoded, "x&y=z" would arrive as a=x plus a second field y=z. The three bytes after the m
    // are one character in UTF-8 and must come back unchanged.
    auto form = Run(WebRequest::PostForm(Url("/form"), {{"a", "x&y=z"}, {"b", "m\xe1\x80\x80"}}));
    EXPECT_EQ(form->text, "a=x&y=z b=m\xe1\x80\x80");

    // 3000 bytes is above maxBodyBytes, yet the upload goes through: the limit holds for replies
    // and not for what is sent.
    std::string bytes(3000, '\x01');
    auto upload = Run(WebRequest::PostMultipart(Url("/upload"), {{"note", "hello"}},
                                                {{"picture", "p.png", "image/png", bytes}}));
    EXPECT_EQ(upload->responseCode, 200);
    EXPECT_EQ(upload->text, "p.png image/png 3000 hello");
}

TEST_F(HttpTest, ErrorStatusesReachTheCallerWithTheirBodies) {
    // For an error status the caller gets three separate things: the code, the status line as the
    // error text, and the body the server sent.
    struct Case {
        std::string path;
        long code;
        std::string error;
        std::string body;
    } cases[] = {
        {"/status/500", 500, "HTTP/1.1 500 Internal Server Error", "server broke"},
        {"/nowhere", 404, "HTTP/1.1 404 Not Found", ""},
    };
    // httplib calls this for the 500 as well, hence the test for 404; without it the body "server
    // broke" would be overwritten.
    server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.status == 404)
            res.set_content("no such thing", "text/plain");
    });
    cases[1].body = "no such thing";
    for (const Case& c : cases) {
        auto request = Run(WebRequest::Get(Url(c.path)));
        EXPECT_EQ(request->responseCode, c.code) << c.path;
        EXPECT_EQ(request->error, c.error) << c.path;
        EXPECT_EQ(request->text, c.body) << c.path;
    }
}

TEST_F(HttpTest, ARefusedConnectionEndsWithAnErrorText) {
    auto request = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) +
                                       "/participants?token=abc"));
    // Code 0 means that no HTTP reply came, so the error text is all a caller has to go by.
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_FALSE(request->error.empty());
    // The failure is logged with the URL but without its query.
    EXPECT_TRUE(log_.Contains("/participants failed"));
    EXPECT_FALSE(log_.Contains("token=abc"));
}

TEST_F(HttpTest, AServerThatNeverAnswersEndsOnceTheTransferHasStalled) {
    SilentServer silent;
    HttpSettings settings = Http::Settings();
    // Only the stall time changes; the connect timeout and body limit from SetUp stay. The connect
    // itself succeeds here, so the stall timeout is the one that has to end the request.
    settings.stallTimeoutSeconds = 0.3;
    Http::SetSettings(settings);
    auto started = Clock::now();
    auto request = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/"));
    auto took = Clock::now() - started;
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_EQ(request->error, "the transfer stalled: no data moved for 0.3 s");
    // The lower bound shows that the client really waited, with 50 ms to spare below 0.3 s. The
    // upper bound equals the 3 s stall time from SetUp, so a client still using the earlier
    // setting would fail.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST_F(HttpTest, CancelAllEndsTransfersInFlightAndTheyStillReachTheirCallers) {
    SilentServer silent;
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.port()) + "/");
    bool finished = false;
    // Sent without Run, because Run would drain until the request is over and leave nothing in
    // flight to cancel.
    Http::Send(request, [&](std::shared_ptr<WebRequest>) { finished = true; });
    auto started = Clock::now();
    Http::CancelAll();  // as the engine does when it stops
    // 2.5 s is less than the 3 s stall timeout, so a CancelAll that merely waited for the transfer
    // to stall would fail here.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));
    // A cancelled request still owes its caller a callback, which comes through the queue like a
    // normal reply.
    EXPECT_TRUE(tavik_test::DrainUntil([&] { return finished; }));
    EXPECT_EQ(request->error, "the request was cancelled");
    EXPECT_EQ(request->responseCode, 0);
}

TEST_F(HttpTest, ABodyOverTheLimitIsRefused) {
    for (const char* path : {"/big", "/big-chunked"}) {
        auto request = Run(WebRequest::Get(Url(path)));
        EXPECT_EQ(request->responseCode, 0) << path;
        EXPECT_EQ(request->error, "the reply body is larger than the limit of 1000 bytes") << path;
        // The part of the body that did arrive is not handed over: a caller gets the whole text or
        // none.
        EXPECT_EQ(request->text, "") << path;
    }
}

TEST_F(HttpTest, APictureDownloadDecodesThePngOrSaysWhyNot) {
    auto good = Run(WebRequest::GetPicture(Url("/picture.png")));
    ASSERT_TRUE(good->picture);
    EXPECT_EQ(good->picture->width, 2u);
    // Index 15 is the alpha of the fourth pixel in TestPng.
    EXPECT_EQ(good->picture->pixels[15], 128);
    EXPECT_EQ(good->error, "");

    auto bad = Run(WebRequest::GetPicture(Url("/not-a-picture.png")));
    EXPECT_FALSE(bad->picture);
    // The transfer itself worked, so the status stays 200. A caller that looks only at the code
    // would miss the failure; the empty picture and the error text show it.
    EXPECT_EQ(bad->responseCode, 200);
    EXPECT_NE(bad->error.find("the picture could not be read"), std::string::npos);
}

TEST_F(HttpTest, AHeaderWithALineBreakIsNotSent) {
    auto request = WebRequest::Get(Url("/echo"));
    // Sent as it stands, the line break would end this header and start a second one, x-injected.
    // The whole request is refused instead, and the message gives the header's number and not its
    // text.
    request->SetRequestHeader("x-extra", "a\r\nx-injected: 1");
    Run(request);
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_EQ(request->error, "request header 1 is not a valid header line");
}

// The request is held by value in the coroutine, but trace is a reference, so the caller's vector
// has to live until the task is done.
engine::Task<std::string> FetchText(std::shared_ptr<WebRequest> request,
                                    std::vector<std::string>& trace) {
    const auto callback = [&trace](std::shared_ptr<WebRequest> r) {
        trace.push_back("callback " + std::to_string(r->responseCode));
    };
    // The callback is a named local of the coroutine and so lives on across this suspension.
    auto finished = co_await Http::SendAsync(request, callback);
    trace.push_back("task");
    co_return finished->text;
}

TEST_F(HttpTest, AnAwaitedRequestHearsTheCallbackFirstThenTheTask) {
    std::vector<std::string> trace;
    auto task = FetchText(WebRequest::Get(Url("/echo?q=1")), trace);
    // Nothing awaits the task, so draining the queue is what carries it from the reply to its end.
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return task.IsDone(); }));
    EXPECT_EQ(task.Result().substr(0, 3), "q=1");
    EXPECT_EQ(trace, (std::vector<std::string>{"callback 200", "task"}));

    // A callback that throws ends the task with its exception.
    auto failing = Http::SendAsync(WebRequest::Get(Url("/echo")), [](std::shared_ptr<WebRequest>) {
        throw std::runtime_error("callback broke");
    });
    ASSERT_TRUE(tavik_test::DrainUntil([&] { return failing.IsDone(); }));
    // A failed task counts as done too. The exception is kept in it and thrown again when Result
    // is called.
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

// A self-signed certificate for 127.0.0.1 and its key, made for one test.
struct SelfSignedCertificate {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();

    SelfSignedCertificate() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago, so that a small clock difference cannot make it "not yet
        // valid", and for one hour from now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer is the certificate's own subject. That lets the one certificate serve as its
        // own authority when it is put in the CA bundle.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // An address is matched against the IP entries of this extension, so the common name alone
        // would not do for a URL with 127.0.0.1.
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert, san, -1);
        // X509_add_ext stores a copy, so the original still has to be freed here.
        X509_EXTENSION_free(san);
        // Signing comes last because the signature covers the fields set above; a later change
        // would make it invalid.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // Writes the certificate without its key, which is what a CA bundle needs.
    void WritePem(const std::filesystem::path& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        PEM_write_X509(file, cert);
        std::fclose(file);
    }
};

TEST(HttpTls, AnUntrustedCertificateIsRefusedAndATrustedOneAccepted) {
    tavik_test::TempDataFolder folder;
    engine::Engine engine;  // its own transfers, settings and main-thread queue
    SelfSignedCertificate certificate;
    httplib::SSLServer server(certificate.cert, certificate.key);
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("over tls", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";
    // Applies the settings before each request, so the same URL can be tried first without and
    // then with the certificate in the trusted set.
    auto send = [&](const HttpSettings& settings) {
        Http::SetSettings(settings);
        auto request = WebRequest::Get(url);
        bool done = false;
        Http::Send(request, [&](std::shared_ptr<WebRequest>) { done = true; });
        EXPECT_TRUE(tavik_test::DrainUntil([&] { return done; }));
        return request;
    };

    auto untrusted = send(HttpSettings{});
    EXPECT_EQ(untrusted->responseCode, 0);
    EXPECT_NE(untrusted->error.find("certificate"), std::string::npos) << untrusted->error;
    // Neither the status nor the text of the server's reply may reach the caller when the
    // certificate is refused.
    EXPECT_EQ(untrusted->text, "");

    HttpSettings trusting;
    trusting.caBundlePath = (folder / "ca.pem").string();
    // The file has to exist before the request is sent, since the settings carry only its path.
    certificate.WritePem(trusting.caBundlePath);
    auto trusted = send(trusting);
    EXPECT_EQ(trusted->responseCode, 200) << trusted->error;
    EXPECT_EQ(trusted->text, "over tls");

    server.stop();
    thread.join();
}

TEST(HttpUrlForLog, DropsUserInformationQueryAndFragment) {
    // The third row guards a subtle case: the @ stands after the first slash of the path, so it is
    // not user information and "me@home" stays whole. The last row has no scheme and still loses
    // its query.
    struct Case {
        const char* url;
        const char* logged;
    } cases[] = {
        {"http://127.0.0.1:8080/v1/news?page=1&token=x", "http://127.0.0.1:8080/v1/news"},
        {"https://user:pw@api.example.org/v1/a#frag", "https://api.example.org/v1/a"},
        {"https://api.example.org/me@home", "https://api.example.org/me@home"},
        {"no-scheme?x=1", "no-scheme"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Http::UrlForLog(c.url), c.logged) << c.url;
}

}  // namespace
