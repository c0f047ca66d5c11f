#pragma once
// The HTTP client. A `WebRequest` says what to send (method, URL, headers, a raw body,
// a form or a multipart form with file parts) and, once finished, holds the outcome
// (response code, error text, body text, and for a picture download the decoded
// picture). `Http` sends it on a worker thread with TLS verification, a connect
// time-out, a stall time-out and a body size limit, and hands the finished request back on the main
// thread through the main-thread queue. Header values are never written to the log.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/task.h"
#include "engine/platform/png_image.h"

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

struct HttpFilePart {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::string data;
};

class WebRequest {
  public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // A raw body (the caller sets "Content-Type").
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body);
    static std::shared_ptr<WebRequest> Delete(std::string url);
    // A URL-encoded form ("application/x-www-form-urlencoded"); an empty form sends an
    // empty body.
    static std::shared_ptr<WebRequest> PostForm(std::string url, Fields form);
    // A multipart form ("multipart/form-data") with text fields and file parts.
    static std::shared_ptr<WebRequest> PostMultipart(std::string url, Fields form,
                                                     std::vector<HttpFilePart> files);
    // A GET whose reply body is decoded as a PNG picture into `picture`.
    static std::shared_ptr<WebRequest> GetPicture(std::string url);

    // Later values of one name are sent as further header lines.
    void SetRequestHeader(std::string name, std::string value);

    // What is sent.
    HttpMethod method = HttpMethod::Get;
    std::string url;
    Fields requestHeaders;
    std::string body;
    std::optional<Fields> form;
    std::vector<HttpFilePart> files;
    bool multipart = false;
    bool wantsPicture = false;

    // The status of a reply that succeeded.
    static constexpr long kStatusOk = 200;

    // The outcome. `responseCode` is the status of a complete reply, 0 when none came
    // (refused, not connected in time, stalled, cancelled, or the body went over the
    // limit). `error` is
    // empty on success, else a text saying what went wrong ("HTTP/1.1 404 Not Found"
    // for an error status, the transport's reason otherwise). `text` is the reply
    // body, also for an error status.
    bool isDone = false;
    long responseCode = 0;
    std::string error;
    std::string text;
    Fields responseHeaders;
    std::optional<PngImage> picture;

    const char* MethodName() const;
};

// How transfers behave on slow links. A rural connection can take minutes for a
// picture, so no transfer has a fixed total time: it ends when it stalls, that is when
// no byte has moved either way for `stallTimeoutSeconds`, and a transfer that is slow
// but still moving goes on. Connecting has its own time-out. A value that is not
// above zero counts as the default: no request goes without either.
struct HttpSettings {
    double connectTimeoutSeconds = 30.0;
    double stallTimeoutSeconds = 30.0;  // counted from the moment the connection is up
    // The largest real replies are the configuration bundle and a page of news
    // articles (JSON, well below 1 MB); a news picture can be a few MB. The limit leaves
    // room for those, so only a runaway reply is refused.
    size_t maxBodyBytes = 16 * 1024 * 1024;
    // Certificates to trust instead of the system's (empty: the system's).
    std::string caBundlePath;
};

class Http {
  public:
    using Callback = std::function<void(std::shared_ptr<WebRequest>)>;

    // The settings of the running engine's transfers (a new engine starts from the
    // defaults); outside any engine, of the process's.
    static void SetSettings(const HttpSettings& settings);
    static HttpSettings Settings();

    // Starts the transfer on a worker; `onFinished` runs on the main thread with the
    // finished request, whatever the outcome, exactly once. The request belongs to the
    // transfer until then: do not read or change it, or send it again, while in flight.
    static void Send(std::shared_ptr<WebRequest> request, Callback onFinished);
    // The same as a task; `onFinished` (optional) runs first, then the task completes
    // with the request. An exception thrown by `onFinished` ends the task with it.
    static Task<std::shared_ptr<WebRequest>> SendAsync(std::shared_ptr<WebRequest> request,
                                                       Callback onFinished = nullptr);

    // Ends transfers in flight with an error (used at shutdown) and waits for them. An
    // engine's own transfers end so when the engine goes.
    static void CancelAll();

    // The URL as it may be logged: without user information, query and fragment.
    static std::string UrlForLog(const std::string& url);
};

}  // namespace engine
