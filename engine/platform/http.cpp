/*
 * Runs HTTP requests with libcurl on a small pool of worker threads and hands each finished
 * request back through the main-thread queue. The factories fill a WebRequest, Send captures it
 * with a copy of the current settings and submits a job, and Perform does the blocking transfer
 * there and writes the outcome into the request. While curl runs, its callbacks share one Transfer
 * on the worker's stack, which records why a transfer was ended so that Perform can choose the
 * error text. Settings, pool and cancel flag live in a TransferSet, one per engine or one for the
 * process, and the flag has to be set before the pool is shut down or running transfers would be
 * waited out.
 */
#include "engine/platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_pool.h"
#include "engine/util/ascii.h"

namespace engine {
namespace {

// The transfers of one engine (or, outside any engine, of the process): their threads
// (4, so a slow server does not hold up parses and file writes), the settings new
// transfers start with, and the flag that ends those in flight. Transfers still running
// when their engine goes are cancelled rather than waited out.
struct TransferSet {
    // Members are constructed in the order they are declared, so this one's constructor has made
    // its call before the pool below exists.
    struct BuiltFirst {
        BuiltFirst() { WorkerPool::KeepQueueAndLogAlive(); }
    } builtFirst;
    std::mutex settingsMutex;
    HttpSettings settings;
    std::atomic<bool> cancelling{false};
    // Declared last, so it is destroyed first: jobs hold a reference to the cancel flag above,
    // which must outlive them.
    WorkerPool pool{"http", 4};

    TransferSet() = default;
    explicit TransferSet(Engine&) {}
    // The flag goes up before the shutdown, so running transfers abort at their next progress call
    // and queued ones end before they touch curl.
    ~TransferSet() {
        cancelling = true;
        pool.Shutdown();
    }
};

// Looked up on every call, so the result depends on whether an engine is current at the caller.
// The process-wide set is built on the first call made outside an engine.
TransferSet& Transfers() {
    if (Engine::HasCurrent())
        return Engine::Current().Service<TransferSet>();
    static TransferSet process;
    return process;
}

// Several workers can get here at the same moment; call_once lets one initialise curl while the
// others wait until it is done.
void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Perform asks only for codes from 400 up, so the default needs just the two classes: 418 gives
// "Client Error", 599 gives "Server Error". The text comes from this table and not from the reply,
// since HTTP/2 replies carry no reason phrase.
const char* ReasonPhrase(long code) {
    switch (code) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Entity";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return code < 500 ? "Client Error" : "Server Error";
    }
}

bool HasWebScheme(std::string_view url) {
    const std::string scheme = AsciiLower(url.substr(0, url.find("://")));
    return url.find("://") != std::string_view::npos && (scheme == "http" || scheme == "https");
}

// Takes an unsigned char because std::isalnum is undefined for negative values, which a plain char
// can hold for bytes above 127.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// The name must be a non-empty HTTP token. The value may be empty, but a line break in it would
// start another header line and a NUL would cut the line short when it is passed on as a C string.
bool IsValidHeader(const std::string& name, const std::string& value) {
    if (name.empty())
        return false;
    for (unsigned char c : name) {
        if (!IsTokenChar(c))
            return false;
    }
    for (unsigned char c : value) {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

// Everything one transfer needs while curl runs it.
struct Transfer {
    using Clock = std::chrono::steady_clock;

    // The request and the cancel flag are references: the job in Send keeps the request alive
    // through its shared pointer, and the flag belongs to the TransferSet whose pool runs the job.
    WebRequest& request;
    size_t maxBody;
    const std::atomic<bool>& cancelling;
    Clock::duration stallTime;
    bool overLimit = false;
    bool stalled = false;
    // The stall clock runs from the moment the connection is up (connecting has its own
    // time-out) and starts again whenever a byte moves either way.
    bool connected = false;
    // Bytes received plus sent, as OnProgress last saw them.
    curl_off_t moved = 0;
    Clock::time_point lastMove = Clock::now();

    void Moved() { lastMove = Clock::now(); }
};

// curl calls this once the connection is established and before the request goes out. Restarting
// the clock here keeps the time spent connecting out of the stall time.
int OnConnected(void* user, char*, char*, int, int) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->connected = true;
    transfer->Moved();
    return CURL_PREREQFUNC_OK;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    transfer->Moved();
    // Counts what has really arrived, so it also catches a reply that announced no length. A body
    // of exactly the limit is kept: with 16777216 allowed and 16777000 stored, a chunk of 216
    // bytes fits and one of 217 ends the transfer.
    if (transfer->request.text.size() + n > transfer->maxBody) {
        transfer->overLimit = true;
        return 0;  // ends the transfer with a write error
    }
    transfer->request.text.append(data, n);
    return n;
}

// curl passes one header line per call, not NUL-terminated, and expects the full byte count back;
// that is why n is returned although the view is trimmed.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    transfer->Moved();
    std::string_view line(data, n);
    // The blank line that closes the headers becomes empty here, matches neither branch below and
    // is ignored.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // Every status line starts the list afresh, interim replies such as 100 Continue included, so
    // the request ends up with the headers of the last reply.
    if (line.substr(0, 5) == "HTTP/") {
        transfer->request.responseHeaders.clear();  // a new reply (after a redirect)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
            value.remove_prefix(1);
        }
        transfer->request.responseHeaders.emplace_back(std::string(line.substr(0, colon)),
                                                       std::string(value));
    }
    return n;
}

// curl calls this often while bytes flow and about once a second while none do.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto* transfer = static_cast<Transfer*>(user);
    // Tested before the connection check, so a transfer that is still connecting can be cancelled
    // too. A non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK.
    if (transfer->cancelling.load())
        return 1;
    if (!transfer->connected)
        return 0;
    // Compared for inequality rather than growth, so a counter that falls back also counts as
    // movement.
    if (received + sent != transfer->moved) {
        transfer->moved = received + sent;
        transfer->Moved();
        return 0;
    }
    // With a stall time of 30 s and the last byte at second 100, a call at 130.4 ends the
    // transfer. The stalled flag is what tells this abort from a cancel, as both return 1.
    if (Transfer::Clock::now() - transfer->lastMove > transfer->stallTime) {
        transfer->stalled = true;
        return 1;
    }
    return 0;
}

// Keeps the order of the fields and any repeated keys: a = "1 2" and b = "x&y" become
// "a=1%202&b=x%26y". The escaped strings are allocated by curl and have to go back through
// curl_free.
std::string FormBody(CURL* curl, const WebRequest::Fields& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        char* k = curl_easy_escape(curl, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(curl, value.data(), static_cast<int>(value.size()));
        // Works even after a field with empty key and value, because that still leaves "=" in the
        // body.
        if (!body.empty())
            body += '&';
        body += k ? k : "";
        body += '=';
        body += v ? v : "";
        curl_free(k);
        curl_free(v);
    }
    return body;
}

// Text fields come first, then the files. curl copies names and data into the parts; the caller
// owns the result and must keep it until the transfer is over.
curl_mime* MultipartBody(CURL* curl, const WebRequest& request) {
    curl_mime* mime = curl_mime_init(curl);
    if (request.form) {
        for (const auto& [key, value] : *request.form) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, key.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
    }
    for (const HttpFilePart& file : request.files) {
        curl_mimepart* part = curl_mime_addpart(mime);
        curl_mime_name(part, file.fieldName.c_str());
        curl_mime_filename(part, file.fileName.c_str());
        // Without a type set here, curl chooses one for the part itself.
        if (!file.contentType.empty())
            curl_mime_type(part, file.contentType.c_str());
        // The length is passed explicitly, so file data may contain NUL bytes.
        curl_mime_data(part, file.data.data(), file.data.size());
    }
    return mime;
}

// curl reads 0 as "no time-out"; below 1 ms or not a number means the default.
long Milliseconds(double seconds, double fallback) {
    double ms = seconds * 1000.0;
    // Written as a negation so that NaN, for which every comparison is false, takes the fallback
    // as well. 2.5 s gives 2500 ms; 0.0005 s is 0.5 ms and becomes the fallback.
    if (!(ms >= 1.0))
        ms = fallback * 1000.0;
    // The cap is applied before the cast, so a huge or infinite value cannot overflow a long, even
    // one of 32 bits.
    return ms > 1e9 ? 1000000000L : static_cast<long>(ms);
}

// %g drops trailing zeros: 30000 gives "30" and 1500 gives "1.5".
std::string SecondsText(long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(ms) / 1000.0);
    return text;
}

void Finish(WebRequest& request, std::string error) {
    request.error = std::move(error);
}

// Runs on a transfer thread: fills in the outcome of `request`.
void Perform(WebRequest& request, const HttpSettings& settings,
             const std::atomic<bool>& cancelling) {
    // Clears the outcome of an earlier send, so a request object that is sent again does not mix
    // old and new results.
    request.responseCode = 0;
    request.text.clear();
    request.responseHeaders.clear();
    request.picture.reset();
    // The error gives the header's position counted from 1, not its name or value, because Send
    // writes the error text to the log.
    for (size_t i = 0; i < request.requestHeaders.size(); ++i) {
        const auto& [name, value] = request.requestHeaders[i];
        if (!IsValidHeader(name, value)) {
            return Finish(
                request, "request header " + std::to_string(i + 1) + " is not a valid header line");
        }
    }
    // A job that was still queued when the flag went up ends here, before any connection is
    // opened.
    if (cancelling.load())
        return Finish(request, "the request was cancelled");
    // curl would guess a scheme for an address without one (an unset server base).
    if (!HasWebScheme(request.url))
        return Finish(request, "the address is not an http:// or https:// URL");

    InitialiseCurl();
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return Finish(request, "the HTTP client could not be initialised");
    const long stallMs =
        Milliseconds(settings.stallTimeoutSeconds, HttpSettings{}.stallTimeoutSeconds);
    Transfer transfer{request, settings.maxBodyBytes, cancelling,
                      std::chrono::milliseconds(stallMs)};
    // curl writes into this buffer while the handle exists, so it must live until the cleanup. It
    // starts empty, which lets the last error case below see whether curl wrote anything.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    // Declared out here because CURLOPT_POSTFIELDS keeps just the pointer: the encoded form has to
    // stay in place until curl_easy_perform returns.
    std::string formBody;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which does not work in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundlePath.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caBundlePath.c_str());
    }
    curl_easy_setopt(
        curl, CURLOPT_CONNECTTIMEOUT_MS,
        Milliseconds(settings.connectTimeoutSeconds, HttpSettings{}.connectTimeoutSeconds));
    // No CURLOPT_TIMEOUT: a slow transfer that still moves is never cut (OnProgress).
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, OnConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    // Lets curl refuse a reply at once when its announced length is over the limit; OnBody covers
    // the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "tavik-lessons");
    // Our headers carry credentials; curl would send them on to any host a redirect
    // names, so only requests without headers of their own follow redirects.
    if (request.requestHeaders.empty()) {
        // curl does not follow redirects by default, so a request with its own headers gets the
        // 3xx reply itself, with that code and an empty error.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // The progress callback runs only with this switched off; without it neither cancelling nor
    // stall detection would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Delete:
            // Replaces just the method word. No body is attached, so one set on the request is not
            // sent.
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            if (request.multipart) {
                mime = MultipartBody(curl, request);
                curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
            } else {
                // Both arms are existing strings, so the reference binds without a copy and the
                // pointer given to curl below stays valid after this block.
                const std::string& body =
                    request.form ? (formBody = FormBody(curl, *request.form)) : request.body;
                // With the size given, curl does not measure the body as a C string: NUL bytes are
                // sent, and an empty body is sent as empty.
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(body.size()));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
            }
            // A PUT is set up as a POST and only the method word is exchanged, so both share the
            // body handling above.
            if (request.method == HttpMethod::Put) {
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            }
            break;
    }
    for (const auto& [name, value] : request.requestHeaders) {
        // curl drops a header written with an empty value; "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // curl copies the text into the list, so line may go out of scope.
        headers = curl_slist_append(headers, line.c_str());
    }
    // A header name with nothing after the colon removes curl's own header. Otherwise curl may
    // announce a larger body with Expect and wait for the server's go-ahead before sending it.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    // Blocks this worker until the transfer ends. The callbacks run on this same thread, so the
    // fields of Transfer need no lock.
    CURLcode result = curl_easy_perform(curl);
    long code = 0;
    // Must be read before the handle is cleaned up. The header list and the form were in use by
    // the transfer, so they are freed only after it.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_slist_free_all(headers);
    curl_mime_free(mime);
    curl_easy_cleanup(curl);

    if (result != CURLE_OK) {
        // No complete reply: no status, and no partial body that could pass for one.
        request.text.clear();
        // The flags are tested before the generic codes: going over the limit in OnBody reaches
        // curl as a mere write error, and a stall has the same result code as a cancel.
        if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED) {
            return Finish(request, "the reply body is larger than the limit of " +
                                       std::to_string(settings.maxBodyBytes) + " bytes");
        }
        if (transfer.stalled) {
            return Finish(request,
                          "the transfer stalled: no data moved for " + SecondsText(stallMs) + " s");
        }
        if (result == CURLE_ABORTED_BY_CALLBACK)
            return Finish(request, "the request was cancelled");
        return Finish(request, errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    }
    request.responseCode = code;
    // The body and headers stay in the request, so the caller can read what the server said about
    // the error. The prefix is fixed text, whatever protocol version was used.
    if (code >= 400) {
        return Finish(request, "HTTP/1.1 " + std::to_string(code) + " " + ReasonPhrase(code));
    }
    if (request.wantsPicture) {
        // Decoding happens on the worker, so the main thread is not held up. On failure the
        // picture stays empty while the response code and the raw body remain.
        try {
            request.picture = PngImage::Decode(request.text);
        } catch (const std::exception& e) {
            return Finish(request, std::string("the picture could not be read: ") + e.what());
        }
    }
    Finish(request, "");
}

std::shared_ptr<WebRequest> Make(HttpMethod method, std::string url) {
    auto request = std::make_shared<WebRequest>();
    request->method = method;
    request->url = std::move(url);
    return request;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Make(HttpMethod::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    auto request = Make(HttpMethod::Post, std::move(url));
    request->body = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    auto request = Make(HttpMethod::Put, std::move(url));
    request->body = std::move(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return Make(HttpMethod::Delete, std::move(url));
}

// Setting form, even to an empty list, makes Perform send the encoded form instead of body.
std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields form) {
    auto request = Make(HttpMethod::Post, std::move(url));
    request->form = std::move(form);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostMultipart(std::string url, Fields form,
                                                      std::vector<HttpFilePart> files) {
    auto request = Make(HttpMethod::Post, std::move(url));
    request->form = std::move(form);
    request->files = std::move(files);
    // This flag, not the presence of files, selects the multipart encoding; form and files are
    // then sent and body is ignored.
    request->multipart = true;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetPicture(std::string url) {
    auto request = Make(HttpMethod::Get, std::move(url));
    request->wantsPicture = true;
    return request;
}

// Nothing is checked here: a malformed name or value shows up as the request's error once it is
// sent.
void WebRequest::SetRequestHeader(std::string name, std::string value) {
    requestHeaders.emplace_back(std::move(name), std::move(value));
}

const char* WebRequest::MethodName() const {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Delete:
            return "DELETE";
    }
    return "?";
}

// Affects later sends only, as transfers already submitted carry their own copy.
void Http::SetSettings(const HttpSettings& settings) {
    TransferSet& set = Transfers();
    std::lock_guard lock(set.settingsMutex);
    set.settings = settings;
}

HttpSettings Http::Settings() {
    TransferSet& set = Transfers();
    std::lock_guard lock(set.settingsMutex);
    return set.settings;
}

void Http::Send(std::shared_ptr<WebRequest> request, Callback onFinished) {
    if (!request) {
        Log::Error("an HTTP send without a request was ignored");
        return;
    }
    request->isDone = false;
    // Settings, transfer set and main-thread queue are all picked on the calling thread, so the
    // transfer stays with the engine that is current here.
    HttpSettings settings = Settings();
    TransferSet& set = Transfers();
    // The job shares ownership of the request but only refers to the cancel flag, which stays
    // valid because its TransferSet shuts the pool down before its members go. It is mutable so
    // that the callback can be moved out of it.
    set.pool.Submit([request, settings, &cancelling = set.cancelling,
                     queue = MainThreadQueue::Current(),
                     onFinished = std::move(onFinished)]() mutable {
        Perform(*request, settings, cancelling);
        if (!request->error.empty()) {
            Log::Debug(std::string("HTTP ") + request->MethodName() + " " +
                       UrlForLog(request->url) + " failed: " + request->error);
        }
        // The callback moves on with the result, so the task source it may hold is only
        // ever released on the main thread.
        queue->Post([request, onFinished = std::move(onFinished)] {
            // Set here, not on the transfer thread, so that the main thread may poll it.
            request->isDone = true;
            if (onFinished)
                onFinished(request);
        });
    });
}

Task<std::shared_ptr<WebRequest>> Http::SendAsync(std::shared_ptr<WebRequest> request,
                                                  Callback onFinished) {
    TaskSource<std::shared_ptr<WebRequest>> source;
    Task<std::shared_ptr<WebRequest>> task = source.GetTask();
    // The callback runs before the task completes, so its effects are in place when the task's
    // result is. If it throws, the early return keeps the task from being given a result on top of
    // the exception.
    Send(std::move(request), [source, onFinished = std::move(onFinished)](auto finished) {
        try {
            if (onFinished)
                onFinished(finished);
        } catch (...) {
            source.SetException(std::current_exception());
            return;
        }
        source.SetResult(std::move(finished));
    });
    return task;
}

// The flag is lowered only after Shutdown has waited for the transfers; lowered sooner, one that
// had not looked at it yet would run on. Lowering it keeps later requests from being cancelled at
// once.
void Http::CancelAll() {
    TransferSet& set = Transfers();
    set.cancelling = true;
    set.pool.Shutdown();
    set.cancelling = false;
}

std::string Http::UrlForLog(const std::string& url) {
    std::string clean = url.substr(0, url.find_first_of("?#"));
    size_t authority = clean.find("://");
    size_t start = authority == std::string::npos ? 0 : authority + 3;
    size_t end = clean.find('/', start);
    size_t at = clean.rfind('@', end == std::string::npos ? clean.size() : end);
    if (at != std::string::npos && at >= start)
        clean.erase(start, at + 1 - start);
    return clean;
}

}  // namespace engine
