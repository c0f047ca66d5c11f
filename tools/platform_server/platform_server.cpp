#include "tools/platform_server/platform_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "myanmar_text/utf.h"
#include "tools/platform_server/news_fixture.h"

namespace tavik::platform_server {

namespace {

using json = nlohmann::ordered_json;

// A trickle fault taken for the request this server thread is answering (the routing,
// the handler and the reply of one request run on one thread).
thread_local Fault g_trickle;
// The socket of the request this server thread is answering.
thread_local int g_socket = -1;

// dump() throws on a string that is not UTF-8, which is why BeforeRouting turns such requests away
// before a handler can copy their text into a body.
void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Adds the newline itself, so callers pass the message without one.
void SendText(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Whole seconds in UTC, such as 2026-01-01T00:00:00Z. gmtime_r fills the local tm, where gmtime
// would share one buffer among the handler threads.
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Takes the text only when the number fills it completely: "12" gives 12, while "", "12a", " 12",
// "+12" and a value too large for int give nullopt. A leading minus is accepted, so callers check
// the range themselves.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The text with every byte outside printable ASCII, and '%' itself, written as %XX, so
// that a path cannot break or forge a line of the log.
std::string EscapedForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Through unsigned char, since a plain char may be negative for bytes from 0x80 up, and
        // the shift below would then index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // The space (0x20) is escaped as well, because the log line separates its fields with
        // spaces: "a b%" becomes "a%20b%25".
        if (byte > 0x20 && byte < 0x7F && byte != '%') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// True when the path, the query and the headers are all UTF-8 text (the replies copy
// them into JSON, which holds nothing else).
bool IsUtf8Request(const httplib::Request& req) {
    using Quenlith::Ventext::IsValidUtf8;
    // The path and the parameters are already percent-decoded here, so a request line in plain
    // ASCII can still carry other bytes.
    if (!IsValidUtf8(req.path))
        return false;
    for (const auto& [name, value] : req.params)
        if (!IsValidUtf8(name) || !IsValidUtf8(value))
            return false;
    for (const auto& [name, value] : req.headers)
        if (!IsValidUtf8(name) || !IsValidUtf8(value))
            return false;
    return true;
}

// The bytes a recorded request holds, near enough to bound the request list.
size_t RecordedSize(const RecordedRequest& r) {
    // Counts size() and not capacity, so a stored request gives the same sum when it is dropped as
    // when it was added. Record relies on that to keep recordedBytes_ exact.
    size_t size = sizeof r + r.method.size() + r.target.size() + r.path.size() + r.body.size();
    for (const auto& [name, value] : r.headers)
        size += name.size() + value.size() + 64;
    for (const auto& [name, value] : r.params)
        size += name.size() + value.size() + 64;
    return size;
}

// write() may take only part of the data, so the loop removes what was taken and goes on: after 60
// of 100 bytes, the next call gets the last 40. On false a part may already be in the file;
// AppendRegistration cuts it off again.
bool WriteWhole(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as a failure too; going on after it could loop without end.
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Fills `out` to the size it has on entry, so the caller sizes the string first. False when the
// file ends too early or a read fails, with `out` then partly filled. pread takes its own offset
// and leaves the descriptor's position alone.
bool ReadWhole(int fd, off_t offset, std::string& out) {
    for (size_t done = 0; done < out.size();) {
        const ssize_t got =
            ::pread(fd, out.data() + done, out.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// Cuts the connection of the request this thread answers off without a reply: shuts its
// socket down (the reply's write then fails and the connection is closed).
void DropConnection() {
    shutdown(g_socket, SHUT_RDWR);
}

// Whether the client of the request this thread answers has closed its side (it gave up
// waiting), also while bytes it sent are still unread.
bool ClientGone() {
    pollfd watch{g_socket, POLLRDHUP, 0};
    return poll(&watch, 1, 0) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// A JSON list of article-like entries, for a reply that is cut off halfway.
std::string ListToCutShort() {
    json list = json::array();
    // The number runs from 100000 to 100039, always six digits, so the ids are distinct and each
    // has 24 characters.
    for (int i = 0; i < 40; ++i)
        list.push_back({{"_id", {{"$oid", "64b7f0c2a1d3e4f5cc" + std::to_string(100000 + i)}}},
                        {"title", "a reply cut off halfway"},
                        {"posted_at", "2026-01-01T00:00:00Z"}});
    return list.dump();
}

// Sends `bytes` of a JSON list of objects with long titles in chunks, without a length ahead, so
// that a client learns the size only by counting what it receives.
void SendHuge(httplib::Response& res, size_t bytes) {
    res.status = 200;
    res.set_chunked_content_provider(
        "application/json", [bytes](size_t offset, httplib::DataSink& sink) {
            // One item is 1023 bytes, so a full piece holds 64 of them. For bytes = 100000 the
            // first piece is "[" and 64 items (65473 bytes); the second adds 34 items, passes the
            // limit at 100255 and closes the list, 100258 bytes in all. The next call finds offset
            // past the limit and ends the reply. With bytes = 0 the body is empty.
            constexpr size_t kPiece = 64 * 1024;
            static const std::string item = "{\"title\":\"" + std::string(1010, 'x') + "\"},";
            if (offset >= bytes) {
                sink.done();
                return true;
            }
            std::string piece = offset == 0 ? "[" : "";
            while (piece.size() + item.size() <= kPiece && offset + piece.size() < bytes)
                piece += item;
            // Each item ends in a comma, so an empty object comes before the bracket to keep the
            // list valid JSON. The piece that reaches the limit is the one that closes the list,
            // so this happens once.
            if (offset + piece.size() >= bytes)
                piece += "{}]";
            return sink.write(piece.data(), piece.size());
        });
}

json Titles(const std::string& en, const std::string& mm) {
    return {{"en", en}, {"mm", mm}};
}

// yyyy-MM-dd, optionally followed by T and hh:mm[:ss[.fraction]] and a zone (Z or
// +hh:mm), with the fields in their ranges.
bool IsIsoDateTime(const std::string& text) {
    // Groups used below: 2 month, 3 day, 5 hour, 6 minute, 8 second. Adding a bracket pair to the
    // pattern shifts these numbers. A zone is accepted only after a time, and its colon may be
    // left out.
    static const std::regex pattern(
        R"(^(\d{4})-(\d{2})-(\d{2})(T(\d{2}):(\d{2})(:(\d{2})(\.\d{1,9})?)?(Z|[+-]\d{2}:?\d{2})?)?$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return false;
    // stoi would throw on the empty text of a group that took no part, so the time fields are read
    // only when matched and are otherwise 0. The pattern lets nothing but digits into these
    // groups.
    const int month = std::stoi(m[2]), day = std::stoi(m[3]);
    const int hour = m[5].matched ? std::stoi(m[5]) : 0;
    const int minute = m[6].matched ? std::stoi(m[6]) : 0;
    const int second = m[8].matched ? std::stoi(m[8]) : 0;
    // The pattern fixes only the number of digits, so 2010-13-01 and 2010-05-01T24:00 match it and
    // are refused here.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
           second <= 59;
}

}  // namespace

PlatformServer::PlatformServer(ServerOptions options)
    : options_(std::move(options)),
      front_(
          options_.limits, options_.maxBodyBytes,
          [this](httplib::Stream& stream, const std::vector<std::string>& emptyFields, bool last,
                 bool& clientCloses) {
              g_socket = stream.socket();
              return server_.Answer(stream, emptyFields, last, clientCloses);
          },
          [this](const std::string& method, const std::string& target, int status) {
              LogLine((method.empty() ? "-" : EscapedForLog(method)) + " " +
                      (target.empty() ? "-" : EscapedForLog(target.substr(0, 200))) + " " +
                      std::to_string(status));
          }) {
    for (size_t i = 0; i < NewsArticles().size(); ++i)
        pictures_.push_back(NewsPicturePng(i));
    Routes();
}

// The server thread uses this object's members, so it has to be joined before they are destroyed;
// destroying a joinable std::thread would also end the program.
PlatformServer::~PlatformServer() {
    Stop();
}

// Meaningful once Start has set port_: when the options ask for port 0, the real port is known
// only after binding.
std::string PlatformServer::BaseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_);
}

std::filesystem::path PlatformServer::RegistrationsFile() const {
    return options_.dataDir / "registrations" / "participants.jsonl";
}

bool PlatformServer::Start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    for (const char* folder : {"registrations", "pictures"}) {
        const std::filesystem::path path = options_.dataDir / folder;
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec || !std::filesystem::is_directory(path, ec))
            return fail("cannot make the data folder " + path.string() +
                        (ec ? ": " + ec.message() : std::string()));
    }
    // The pictures as real files, for a person who wants to look at them.
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const std::filesystem::path file =
            options_.dataDir / "pictures" / NewsArticles()[i].picture;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(pictures_[i].data(), static_cast<std::streamsize>(pictures_[i].size()));
        if (!out)
            return fail("cannot write in the data folder " + options_.dataDir.string() + " (" +
                        file.string() + ")");
    }
    if (!IndexRegistrations(error))
        return false;
    faults_.Set(options_.fault);
    std::string why;
    if (!front_.Listen(options_.host, options_.port, &why))
        return fail(why);
    port_ = front_.port();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    server_.SetServing(true);
    front_.Start();
    return true;
}

void PlatformServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopWake_.notify_all();
    server_.SetServing(false);
    front_.Stop();
}

// True when the delay has passed, false when the server is stopping, at once if it already is.
// wait_for gives the mutex up while it waits, so other requests can go on recording. The delay is
// capped at kMaxDelay.
bool PlatformServer::Sleep(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    return !stopWake_.wait_for(lock, std::min(delay, FaultPlan::kMaxDelay),
                               [this] { return stopping_; });
}

// Turns a finished reply into one sent in slices, so it must run after the handler has set the
// body. Taking g_trickle with exchange also clears it.
void PlatformServer::Trickle(httplib::Response& res) {
    const Fault fault = std::exchange(g_trickle, Fault{});
    // A trickle of 0 has to leave here, since it is a divisor below. A reply without a ready body,
    // such as one with its own content provider, goes out unchanged.
    if (fault.mode != FaultMode::Delay || fault.trickle.count() <= 0 || res.body.empty())
        return;
    // The provider runs after this function has returned, so the text needs an owner of its own;
    // the lambda shares it.
    auto body = std::make_shared<std::string>(std::move(res.body));
    res.body.clear();
    const std::string type = res.get_header_value("Content-Type");
    // set_content_provider adds its own Content-Type, and headers can hold one name twice, so the
    // old one has to go first.
    res.headers.erase("Content-Type");
    // With a delay of 1000 ms and a trickle of 300 ms there are 3 pieces; a body of 100 bytes is
    // then cut by rounding up, (100 + 2) / 3 = 34, into 34, 34 and 32. A delay shorter than the
    // trickle gives one piece.
    const size_t pieces = std::max<size_t>(1, fault.delay / fault.trickle);
    const size_t piece = std::max<size_t>(1, (body->size() + pieces - 1) / pieces);
    // The head goes out at once; each piece follows one `trickle` after the last.
    res.set_content_provider(body->size(), type,
                             [this, body, piece, wait = fault.trickle](size_t offset, size_t length,
                                                                       httplib::DataSink& sink) {
                                 // False breaks the reply off, so a stopping server does not wait
                                 // for the remaining pieces.
                                 if (!Sleep(wait))
                                     return false;
                                 const size_t n = std::min({piece, length, body->size() - offset});
                                 return sink.write(body->data() + offset, n);
                             });
}

void PlatformServer::LogLine(const std::string& line) const {
    if (options_.logRequests)
        std::cerr << line << std::endl;
}

// Control requests are left out, so the list holds the client's traffic and not the setting of
// faults. rfind with position 0 tests for a prefix.
void PlatformServer::Record(const httplib::Request& req) {
    if (req.path.rfind("/control/", 0) == 0)
        return;
    // Just the start of a long body is kept, together with its full size.
    RecordedRequest r{req.method,     req.target, req.path,
                      req.headers,    req.params, req.body.substr(0, kRecordedBodyBytes),
                      req.body.size()};
    const size_t size = RecordedSize(r);
    std::lock_guard lock(mutex_);
    // Counts how many of the oldest requests must go to make room for this one. With the list full
    // by number, one goes and the new one takes its place. A request larger than kMaxRecordedBytes
    // by itself empties the list and is still stored.
    size_t drop = 0;
    while (drop < requests_.size() && (requests_.size() - drop >= kMaxRecordedRequests ||
                                       recordedBytes_ + size > kMaxRecordedBytes)) {
        recordedBytes_ -= RecordedSize(requests_[drop]);
        ++drop;
    }
    // Removed in one step after the count, since each erase at the front of a vector moves all
    // that follows.
    requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(drop));
    recordedBytes_ += size;
    requests_.push_back(std::move(r));
}

// Returns a copy, because server threads go on changing the list as soon as the lock is released.
std::vector<RecordedRequest> PlatformServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::optional<RecordedRequest> PlatformServer::LastRequest() const {
    std::lock_guard lock(mutex_);
    if (requests_.empty())
        return std::nullopt;
    return requests_.back();
}

void PlatformServer::ClearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    // Reset together with the list; otherwise the byte limit would go on counting requests that
    // are gone.
    recordedBytes_ = 0;
}

httplib::Server::HandlerResponse PlatformServer::BeforeRouting(const httplib::Request& req,
                                                               httplib::Response& res) {
    using Handled = httplib::Server::HandlerResponse;
    g_trickle = Fault{};
    if (!IsUtf8Request(req)) {
        SendText(res, 400, "the path, the query and the headers must be UTF-8 text");
        return Handled::Handled;
    }
    // The size limit holds only for a body whose length is known and that is taken as it
    // comes: a chunked or compressed body could grow past it in memory.
    if (req.has_header("Transfer-Encoding")) {
        SendText(res, 411, "send the request body with a Content-Length, not in chunks");
        return Handled::Handled;
    }
    if (const std::string coding = req.get_header_value("Content-Encoding");
        !coding.empty() && coding != "identity") {
        SendText(res, 415, "send the request body uncompressed, not as " + coding);
        return Handled::Handled;
    }
    if (req.path.rfind("/control/", 0) == 0)
        return Handled::Unhandled;
    NumberBundle(req);
    const Fault fault = faults_.Take(req.path);
    switch (fault.mode) {
        case FaultMode::Error500:
            SendText(res, 500, "simulated server error");
            return Handled::Handled;
        case FaultMode::Drop:
            DropConnection();
            return Handled::Handled;
        case FaultMode::Delay:
            if (fault.trickle.count() > 0) {
                g_trickle = fault;  // applied to the reply once its handler has made it
            } else if (!Sleep(fault.delay) || ClientGone()) {
                // The server stops, or the client gave up waiting: the request is not
                // carried out (nothing is recorded) and the connection is closed.
                DropConnection();
                res.set_content_provider(1, "text/plain",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return Handled::Handled;
            }
            break;
        case FaultMode::EmptyList:
        case FaultMode::WrongShape:
        case FaultMode::NotJson:
        case FaultMode::Truncated:
        case FaultMode::Huge:
        case FaultMode::Deep:
        case FaultMode::None:
            break;
    }
    if (req.path.rfind("/v1/", 0) == 0) {
        if (req.get_header_value("app_id") != options_.appId ||
            req.get_header_value("app_key") != options_.appKey) {
            SendJson(res, 401, {{"error", "unknown application id or key"}});
            return Handled::Handled;
        }
    }
    if (fault.mode == FaultMode::EmptyList) {
        SendJson(res, 200, json::array());
        return Handled::Handled;
    }
    if (fault.mode == FaultMode::WrongShape) {
        SendJson(res, 200, {{"unexpected", "this is not the reply that was asked for"}});
        return Handled::Handled;
    }
    if (fault.mode == FaultMode::NotJson) {
        res.status = 200;
        res.set_content("<html>this is not JSON</html>", "text/html");
        return Handled::Handled;
    }
    if (fault.mode == FaultMode::Truncated) {
        // The head promises the whole list; half of it comes, then the connection closes.
        static const std::string list = ListToCutShort();
        res.status = 200;
        res.set_content_provider(list.size(), "application/json",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0)
                                         sink.write(list.data(), list.size() / 2);
                                     return false;
                                 });
        return Handled::Handled;
    }
    if (fault.mode == FaultMode::Huge) {
        SendHuge(res, fault.bytes);
        return Handled::Handled;
    }
    if (fault.mode == FaultMode::Deep) {
        res.status = 200;
        res.set_content(std::string(fault.depth, '[') + std::string(fault.depth, ']'),
                        "application/json");
        return Handled::Handled;
    }
    return Handled::Unhandled;
}

void PlatformServer::Routes() {
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return BeforeRouting(req, res);
    });
    // Recorded once the body has been read and before the reply goes out, so a client
    // that has its reply finds its request here.
    server_.set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response&) { Record(req); });
    server_.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        LogLine(EscapedForLog(req.method) + " " + EscapedForLog(req.path) + " " +
                std::to_string(res.status));
    });
    server_.set_payload_max_length(options_.maxBodyBytes);
    // What a reply says of the connection: how long it is kept for the next request and
    // for how many.
    server_.set_keep_alive_timeout(std::max<time_t>(
        1, std::chrono::duration_cast<std::chrono::seconds>(options_.limits.idleTimeout).count()));
    server_.set_keep_alive_max_count(options_.limits.maxRequestsPerConnection);
    // The answers the HTTP library makes itself (a body too large, a request it cannot
    // read) get a text body like every other refusal.
    using Handled = httplib::Server::HandlerResponse;
    server_.set_error_handler(httplib::Server::HandlerWithResponse(
        [this](const httplib::Request&, httplib::Response& res) {
            if (!res.body.empty())
                return Handled::Unhandled;
            if (res.status == 413)
                SendText(res, 413,
                         "the request body is larger than " +
                             std::to_string(options_.maxBodyBytes) + " bytes");
            else if (res.status == 400)
                SendText(res, 400, "the request could not be read");
            else
                return Handled::Unhandled;
            return Handled::Handled;
        }));
    server_.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                     std::exception_ptr) { SendText(res, 500, "internal error"); });

    auto bind =
        [this](void (PlatformServer::*handler)(const httplib::Request&, httplib::Response&)) {
            return [this, handler](const httplib::Request& req, httplib::Response& res) {
                (this->*handler)(req, res);
                Trickle(res);
            };
        };
    server_.Post("/v1/modules/data_collection/participants", bind(&PlatformServer::Register));
    server_.Get("/v1/data_collection/participants/me", bind(&PlatformServer::ParticipantOfDevice));
    server_.Get("/v1/modules/news_article/news_articles", bind(&PlatformServer::NewsList));
    server_.Get(R"(/v1/modules/news_article/news_articles/([^/]+))",
                bind(&PlatformServer::OneArticle));
    server_.Get(R"(/images/news/([A-Za-z0-9_-]+\.png))", bind(&PlatformServer::NewsPicture));
    ConfigurationRoutes();
    server_.Get("/v1/heartbeats/check_connection",
                [this](const httplib::Request&, httplib::Response& res) {
                    SendJson(res, 200, {{"status", "ok"}});
                    Trickle(res);
                });
    AccountRoutes();
    server_.Get("/control/fault", bind(&PlatformServer::Control));
    server_.Post("/control/fault", bind(&PlatformServer::Control));

    auto notFound = [this](const httplib::Request& req, httplib::Response& res) {
        SendText(res, 404, "Not found: " + req.method + " " + req.path);
        Trickle(res);
    };
    server_.Get(".*", notFound);
    server_.Post(".*", notFound);
    server_.Put(".*", notFound);
    server_.Delete(".*", notFound);
    server_.Patch(".*", notFound);
}

// Checks the body, gives the participant a new id and appends a line to the registrations file
// before it answers, so a 200 means the line was written. A device that registers again gets
// another id, and its newer line replaces the older one in the index.
void PlatformServer::Register(const httplib::Request& req, httplib::Response& res) {
    std::string problem;
    const json body = engine::ParseUnorderedJson(req.body, "a registration body", &problem);
    // The depth is measured on the raw text; for a body nested too deep, the parse above has left
    // its refusal in `problem`.
    if (!engine::JsonDepthWithin(req.body)) {
        SendText(res, 400, "the body " + problem);
        return;
    }
    // `body` is const, and operator[] on a const object is undefined for a missing key, so each
    // contains() has to come before its lookup. An age of 12.0 or "12" is refused, as neither is a
    // JSON integer.
    const bool valid = body.is_object() && body.contains("gender") && body["gender"].is_string() &&
                       body.contains("birthday") && body["birthday"].is_string() &&
                       body.contains("age") && body["age"].is_number_integer() &&
                       body.contains("language") && body["language"].is_string();
    if (!valid) {
        SendText(res, 400,
                 "expected a JSON object with \"gender\", \"birthday\", \"age\" (a whole "
                 "number) and \"language\"");
        return;
    }
    if (!IsIsoDateTime(body["birthday"].get<std::string>())) {
        SendText(res, 400,
                 "\"birthday\" must be an ISO 8601 date and time, such as "
                 "2010-05-01T08:30:00Z");
        return;
    }
    // One generator serves all handler threads and drawing from it changes its state, hence the
    // lock around ids() below.
    static std::mt19937_64 ids{std::random_device{}()};
    char oid[32];
    {
        std::lock_guard lock(mutex_);
        // 8 fixed hex digits and 16 random ones make an id of 24 characters, which with the
        // closing zero fits the buffer of 32.
        std::snprintf(oid, sizeof oid, "%08x%016llx", 0x65a0b0c0u,
                      static_cast<unsigned long long>(ids()));
    }
    json participant = {{"_id", {{"$oid", oid}}},
                        {"device_id", req.get_header_value("device_id")},
                        {"gender", body["gender"]},
                        {"birthday", body["birthday"]},
                        {"age", body["age"]},
                        {"language", body["language"]},
                        {"platform", req.get_header_value("platform")},
                        {"country_code", req.get_header_value("country_code")},
                        {"created_at", UtcNow()},
                        {"updated_at", UtcNow()}};
    // Holds the body as it was sent beside the participant made from it. dump() without
    // indentation escapes line breaks inside strings, so the record stays on one line, as
    // IndexRegistrations needs.
    const json line = {{"received_at", UtcNow()},
                       {"device_id", req.get_header_value("device_id")},
                       {"body", body},
                       {"participant", participant}};
    {
        // Held across the append and the index update: two registrations at the same time could
        // otherwise measure the same end of file and index the wrong place.
        std::lock_guard lock(mutex_);
        if (!AppendRegistration(req.get_header_value("device_id"), line.dump())) {
            SendText(res, 500, "the registration could not be recorded");
            return;
        }
    }
    SendJson(res, 200, participant);
}

// Builds the map from a device to the place of its last registration, so that ParticipantOfDevice
// can read one line instead of the whole file. It also proves, before the server starts, that the
// file can be written.
bool PlatformServer::IndexRegistrations(std::string* error) {
    const std::filesystem::path file = RegistrationsFile();
    // The file itself is made by the first registration; until then a file made and
    // removed beside it shows that it can be.
    std::string probe = (file.parent_path() / ".write-test-XXXXXX").string();
    const bool exists = std::filesystem::exists(file);
    // An existing file is opened for appending but left unchanged. mkostemp writes the name it
    // chose into `probe`, which unlink then uses.
    const int fd = exists ? ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)
                          : ::mkostemp(probe.data(), O_CLOEXEC);
    // Skipped when the open failed, so errno still holds the cause for the message below.
    if (!exists && fd >= 0)
        ::unlink(probe.c_str());
    if (fd < 0) {
        if (error)
            *error = "cannot write in the data folder " + options_.dataDir.string() + " (" +
                     file.string() + ": " + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    std::unordered_map<std::string, LineAt> index;
    std::ifstream in(file, std::ios::binary);
    off_t offset = 0;
    for (std::string text; std::getline(in, text);) {
        // The place is noted before offset moves on. The added 1 is the newline that getline
        // drops: after a first line of 10 bytes, the second starts at 11.
        const LineAt at{offset, text.size()};
        offset += static_cast<off_t>(text.size()) + 1;
        // getline reaches the end of the file here only when no newline closed the line; after a
        // whole last line, the next getline fails and the loop ends.
        if (in.eof())
            break;  // a last line cut short: not a registration
        const json line = engine::ParseJson(text, "a line of the registrations file");
        // A line of another shape is passed over, though its bytes are already counted in offset.
        // A later line of the same device overwrites the earlier place.
        if (line.is_object() && line.contains("participant") && line.contains("device_id") &&
            line["device_id"].is_string())
            index[line["device_id"].get<std::string>()] = at;
    }
    // The file is read without the lock; only the finished map is put in under it.
    std::lock_guard lock(mutex_);
    lastRegistration_ = std::move(index);
    return true;
}

// The caller must hold mutex_, since the end of the file, the write and the index entry belong
// together; this function does not lock it. The file is opened for reading too, because its last
// byte is checked.
bool PlatformServer::AppendRegistration(const std::string& device, const std::string& line) {
    const int fd =
        ::open(RegistrationsFile().c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // A line cut short at the end (a crash in the middle of a write) is ended first, so
    // that it does not swallow this one.
    std::string last(end > 0 ? 1 : 0, '\n');
    // If end is 250 and byte 249 is no newline, one is written first and the new line starts at
    // 251; otherwise it starts at 250. An empty file needs no check.
    const bool endsCut = end > 0 && ReadWhole(fd, end - 1, last) && last != "\n";
    const std::string text = (endsCut ? "\n" : "") + line + "\n";
    const bool written = end >= 0 && WriteWhole(fd, text);
    // Cuts off whatever part of the line was written, so a failed registration leaves the file at
    // its former length.
    if (!written && end >= 0 && ::ftruncate(fd, end) != 0)
        LogLine("the registrations file could not be cut back after a failed write: " +
                std::string(std::strerror(errno)));
    ::close(fd);
    // The length leaves out the newline, just as IndexRegistrations counts it, so
    // ParticipantOfDevice reads exactly the JSON text. A failed write leaves the device's earlier
    // place in force.
    if (written)
        lastRegistration_[device] = {end + (endsCut ? 1 : 0), line.size()};
    return written;
}

// Takes the line's place from the index, reads that line alone and returns its participant. An
// unknown device, a failed read and a line that does not fit all end in the same 404.
void PlatformServer::ParticipantOfDevice(const httplib::Request& req, httplib::Response& res) {
    const std::string device = req.get_header_value("device_id");
    std::optional<LineAt> at;
    {
        std::lock_guard lock(mutex_);
        if (auto it = lastRegistration_.find(device); it != lastRegistration_.end())
            at = it->second;
    }
    // The line is read outside the lock: the file only grows, and the line was whole
    // before it was indexed.
    std::optional<json> found;
    if (at) {
        // ReadWhole fills the string to its present size, so it gets the length of the line first.
        std::string text(at->length, '\0');
        const int fd = ::open(RegistrationsFile().c_str(), O_RDONLY | O_CLOEXEC);
        const bool read = fd >= 0 && ReadWhole(fd, at->offset, text);
        if (fd >= 0)
            ::close(fd);
        const json line =
            read ? engine::ParseJson(text, "a line of the registrations file") : json();
        // The device is compared again, so that a file changed from outside after it was indexed
        // does not yield another device's participant.
        if (line.is_object() && line.value("device_id", "") == device &&
            line.contains("participant"))
            found = line["participant"];
    }
    if (!found) {
        SendJson(res, 404, {{"error", "no participant registered from this device"}});
        return;
    }
    SendJson(res, 200, *found);
}

namespace {

// The last digit of the id is taken from the length of the English name (14 bytes gives 4). The id
// thus has 24 characters and is the same for an author in the list and in the single article. "mm"
// is left out when there is no Myanmar name.
json Author(const NewsArticle& a) {
    json title = {{"en", a.authorEn}};
    if (!a.authorMm.empty())
        title["mm"] = a.authorMm;
    return {{"_id", {{"$oid", "64b7f0c2a1d3e4f5aa00000" + std::to_string(a.authorEn.size() % 10)}}},
            {"title", title}};
}

// Both sizes point to the same picture.
json Images(const std::string& url) {
    return {{"image_url_100", url}, {"image_url_500", url}};
}

}  // namespace

// Checks all parameters first, then sorts the articles, cuts out one page and copies the fields
// that were asked for. A page past the end is an empty list with status 200, not an error.
void PlatformServer::NewsList(const httplib::Request& req, httplib::Response& res) {
    auto param = [&](const char* name, const char* fallback) {
        return req.has_param(name) ? req.get_param_value(name) : std::string(fallback);
    };
    const std::string orderBy = param("order_by", "posted_at");
    const std::string order = param("order", "desc");
    const auto page = ReadInt(param("page_index", "0"));
    const auto perPage = ReadInt(param("count_per_page", "20"));
    if (!page || *page < 0 || !perPage || *perPage < 1 || *perPage > 100) {
        SendText(res, 400, "page_index must be 0 or more and count_per_page 1 to 100");
        return;
    }
    if (orderBy != "posted_at" && orderBy != "created_at" && orderBy != "title") {
        SendText(res, 400, "order_by must be posted_at, created_at or title");
        return;
    }
    if (order != "desc" && order != "asc") {
        SendText(res, 400, "order must be desc or asc");
        return;
    }
    // Sorts pointers, so the shared articles are neither copied nor moved.
    std::vector<const NewsArticle*> sorted;
    for (const NewsArticle& a : NewsArticles())
        sorted.push_back(&a);
    // Other names were refused above, so the last case is posted_at. Dates are compared as text,
    // which gives their order in time as long as they share one ISO form.
    auto key = [&](const NewsArticle* a) -> const std::string& {
        return orderBy == "title"        ? a->titleEn
               : orderBy == "created_at" ? a->createdAt
                                         : a->postedAt;
    };
    // Stable, so articles with equal keys keep their order from NewsArticles() in both directions,
    // and pages asked for one after the other neither repeat nor miss one.
    std::stable_sort(sorted.begin(), sorted.end(), [&](auto* x, auto* y) {
        return order == "desc" ? key(x) > key(y) : key(x) < key(y);
    });

    std::vector<std::string> fields;
    const std::string wanted = param("fields", "");
    // Empty parts are dropped: "slug,,title" gives slug and title. A value of just "," leaves the
    // list empty, which counts as asking for everything.
    for (size_t start = 0; start < wanted.size();) {
        size_t comma = wanted.find(',', start);
        if (comma == std::string::npos)
            comma = wanted.size();
        if (comma > start)
            fields.push_back(wanted.substr(start, comma - start));
        start = comma + 1;
    }
    auto wants = [&](const char* field) {
        return fields.empty() || std::find(fields.begin(), fields.end(), field) != fields.end();
    };

    json list = json::array();
    // Converted before the multiplication, as the product can exceed int: page 100000000 with 100
    // per page starts at 10000000000. Page 2 with 20 per page covers entries 40 to 59.
    const size_t first = static_cast<size_t>(*page) * static_cast<size_t>(*perPage);
    for (size_t i = first; i < sorted.size() && i < first + static_cast<size_t>(*perPage); ++i) {
        const NewsArticle& a = *sorted[i];
        const std::string picture = BaseUrl() + "/images/news/" + a.picture;
        // The id always comes, as a database's projection sends it; every other member
        // only when asked for (or when no fields are named).
        json entry = {{"_id", {{"$oid", a.id}}}};
        if (wants("slug"))
            entry["slug"] = a.slug;
        if (wants("created_at"))
            entry["created_at"] = a.createdAt;
        if (wants("updated_at"))
            entry["updated_at"] = a.createdAt;
        // In the list the title is the Myanmar text alone, with the English one under title_en;
        // OneArticle puts both languages under title.
        if (wants("title"))
            entry["title"] = a.titleMm;
        if (wants("title_en"))
            entry["title_en"] = a.titleEn;
        if (wants("author"))
            entry["author"] = Author(a);
        if (wants("posted_at"))
            entry["posted_at"] = a.postedAt;
        if (wants("images"))
            entry["images"] = Images(picture);
        if (wants("image_url"))
            entry["image_url"] = picture;
        list.push_back(std::move(entry));
    }
    SendJson(res, 200, list);
}

// Accepts either the id or the slug as the last part of the path. The article comes wrapped in
// "news_article", while the list sends its entries bare.
void PlatformServer::OneArticle(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    for (const auto& a : NewsArticles()) {
        if (a.id != id && a.slug != id)
            continue;
        const std::string picture = BaseUrl() + "/images/news/" + a.picture;
        json article = {
            {"_id", {{"$oid", a.id}}},
            {"slug", a.slug},
            {"title", Titles(a.titleEn, a.titleMm)},
            {"titlePlain", a.titleMm},
            {"description", a.descriptionMm},
            {"summary", Titles(a.descriptionEn, a.descriptionMm)},
            {"author_id", Author(a)["_id"]["$oid"]},
            {"news_type_id", "64b7f0c2a1d3e4f5bb000001"},
            {"image_url", picture},
            {"author", Author(a)},
            {"news_type", {{"slug", "safety"}, {"title", Titles("Safety", "လုံခြုံရေး")}}},
            {"category_news", {{"slug", "mine-risk"}, {"title", Titles("Mine risk", "မိုင်းအန္တရာယ်")}}},
            {"images", Images(picture)},
            {"posted_at", a.postedAt},
            {"created_at", a.createdAt},
            {"updated_at", a.createdAt}};
        SendJson(res, 200, {{"news_article", article}});
        return;
    }
    SendJson(res, 404, {{"error", "no news article " + id}});
}

// Serves the picture held in memory since construction, so changing the files that Start wrote
// does not change the reply. The name is looked up among the articles and never used as a file
// path.
void PlatformServer::NewsPicture(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    for (size_t i = 0; i < NewsArticles().size(); ++i) {
        if (NewsArticles()[i].picture == name) {
            res.set_content(pictures_[i], "image/png");
            return;
        }
    }
    SendText(res, 404, "Not found: " + req.method + " " + req.path);
}

// A GET reports the plan in force; a POST replaces it and then reports it in the same way. The new
// plan is read completely before Set, so a refused one leaves the current plan as it was.
void PlatformServer::Control(const httplib::Request& req, httplib::Response& res) {
    if (req.method == "POST") {
        std::string error;
        const auto body = engine::ParseUnorderedJson(req.body, "a fault plan", &error);
        // A body nested too deep keeps the parse's refusal as the error.
        const auto fault =
            engine::JsonDepthWithin(req.body) ? Fault::FromJson(body, &error) : std::nullopt;
        if (!fault) {
            SendText(res, 400, error);
            return;
        }
        faults_.Set(*fault);
        LogLine("fault plan: " + fault->ToJson().dump());
    }
    res.status = 200;
    res.set_content(faults_.Current().ToJson().dump(), "application/json");
}

}  // namespace tavik::platform_server
