#pragma once
// A local stand-in for the maker's platform server, for development and tests: on
// loopback it answers what the application reaches (participant registration, the news
// list and one article, their pictures, the configuration bundle, the other
// combinations, the application and configuration calls (see
// platform_configurations.cpp) and the connection probe) and the account, user and player endpoints
// of the client library with test records (see platform_accounts.cpp), checks the application id
// and key headers against its own test values, records every registration body as a JSON line in
// its data folder, answers unknown paths with 404 and a text body, and can be told to fail (see
// fault_plan.h). It never writes request headers to its log.
//
// What a client sends is held within bounds: a body above `maxBodyBytes` gets 413, a path,
// query or header that is not UTF-8 gets 400 (both with a text body, and nothing is
// recorded for them in the data folder), the request list kept for tests is capped in
// count and bytes, and the participant look-up goes through an index of the
// registrations file instead of reading the whole file. Connections are held within bounds
// of count and time, and request heads within bounds of size (see connection_front.h).

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <httplib.h>

#include "tools/platform_server/connection_front.h"
#include "tools/platform_server/fault_plan.h"

namespace tavik::platform_server {

// Far above any request the application sends (its largest is a few kilobytes).
inline constexpr size_t kDefaultMaxBodyBytes = 1024 * 1024;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port
    std::filesystem::path dataDir = "platform-server-data";
    std::string appId = "tavik-local-app";
    std::string appKey = "tavik-local-key";
    Fault fault;              // in force from the start
    bool logRequests = true;  // method, path and status of each request to stderr
    size_t maxBodyBytes = kDefaultMaxBodyBytes;  // a larger request body gets 413
    ConnectionLimits limits;
};

// One request as it arrived (for tests, which check what the client sent).
struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query, still escaped
    std::string path;    // unescaped
    httplib::Headers headers;
    httplib::Params params;
    std::string body;     // the first kRecordedBodyBytes of it
    size_t bodySize = 0;  // the whole body's size
};

// The test accounts of the account routes (platform_accounts.cpp).
struct Accounts;

class PlatformServer {
  public:
    // The part of a body kept in the request list, and the list's bounds: the oldest
    // requests go first when either bound is passed.
    static constexpr size_t kRecordedBodyBytes = 64 * 1024;
    static constexpr size_t kMaxRecordedRequests = 1000;
    static constexpr size_t kMaxRecordedBytes = 8 * 1024 * 1024;

    explicit PlatformServer(ServerOptions options);
    ~PlatformServer();
    PlatformServer(const PlatformServer&) = delete;
    PlatformServer& operator=(const PlatformServer&) = delete;

    // Binds and starts answering on threads of its own. False (with a reason) when the
    // port cannot be had or the data folder cannot be made.
    bool Start(std::string* error = nullptr);
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;

    FaultPlan& faults() { return faults_; }
    // The requests that arrived (all but the control ones), oldest first, within the
    // bounds above.
    std::vector<RecordedRequest> Requests() const;
    std::optional<RecordedRequest> LastRequest() const;
    void ClearRequests();
    // The client connections held now.
    size_t Connections() const { return front_.Connections(); }
    std::filesystem::path RegistrationsFile() const;

  private:
    void Routes();
    httplib::Server::HandlerResponse BeforeRouting(const httplib::Request& req,
                                                   httplib::Response& res);
    void Record(const httplib::Request& req);
    // Makes sure the registrations file can be appended to and indexes the last
    // registration of each device in it.
    bool IndexRegistrations(std::string* error);
    // Appends one JSON line for `device` whole, or leaves the file as it was (false).
    // Called with `mutex_` held.
    bool AppendRegistration(const std::string& device, const std::string& line);
    void Register(const httplib::Request& req, httplib::Response& res);
    void ParticipantOfDevice(const httplib::Request& req, httplib::Response& res);
    void NewsList(const httplib::Request& req, httplib::Response& res);
    void OneArticle(const httplib::Request& req, httplib::Response& res);
    void NewsPicture(const httplib::Request& req, httplib::Response& res);
    // The configuration bundle, the other combinations, the applications and the
    // configurations (platform_configurations.cpp).
    void ConfigurationRoutes();
    // Numbers a request of the configuration bundle as it arrives, before any delay.
    void NumberBundle(const httplib::Request& req);
    void Control(const httplib::Request& req, httplib::Response& res);
    // Sign-in, sign-out, users and players (platform_accounts.cpp).
    void AccountRoutes();
    // Waits, but returns early (false) when the server stops.
    bool Sleep(std::chrono::milliseconds delay);
    // Under a trickle fault taken for this request: sends the reply body in pieces.
    void Trickle(httplib::Response& res);
    void LogLine(const std::string& line) const;

    ServerOptions options_;
    RoutedServer server_;
    ConnectionFront front_;
    int port_ = 0;
    FaultPlan faults_;
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
    size_t recordedBytes_ = 0;
    // Where each device's last registration line is in the registrations file.
    struct LineAt {
        off_t offset = 0;
        size_t length = 0;
    };
    std::unordered_map<std::string, LineAt> lastRegistration_;
    std::condition_variable stopWake_;
    bool stopping_ = false;
    std::vector<std::string> pictures_;
    std::atomic<int> bundlesAsked_{0};
    std::shared_ptr<Accounts> accounts_;
};

}  // namespace tavik::platform_server
