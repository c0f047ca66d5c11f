#pragma once
// The one transport of the server client: turns a URL, a query table, a header table and
// a body table into an HTTP request, sends it without blocking the frame loop, hands the
// finished request to the caller's callback and then completes the caller's task with
// it, whatever the outcome (error status, refusal, time-out). It sets no headers of its
// own, tests no status and retries nothing. Headers are never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/platform/http.h"
#include "engine/scene/game_object.h"
#include "server_core/mini_json.h"
#include "server_core/ov_types.h"

namespace Orvanta {

enum class OV_HttpType { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

// A status code and a reply body. Part of the client library's interface.
struct OV_HttpResponse {
    int64_t StatusCode = 0;
    std::string Body;
    OV_HttpResponse(int64_t statusCode, std::string body)
        : StatusCode(statusCode), Body(std::move(body)) {}
};

class OV_Connector : public engine::Component {
  public:
    static OV_Connector* instance();

    engine::Task<Request> HttpGetDirectAsync(std::string url, std::optional<Table> data,
                                             Table headers, RequestCallback callbackFunction,
                                             bool bShowErrorToast);
    engine::Task<Request> HttpPostDirectAsync(std::string url, Table headers,
                                              std::optional<Table> body,
                                              RequestCallback callbackFunction,
                                              bool bShowErrorToast);
    engine::Task<Request> HttpPostDirectAsync(std::string url, Table headers,
                                              std::optional<Table> body, bool bShowErrorToast);

    // The URL text of a request: for a GET with a query table, "?" and "&"-joined
    // key=value pairs, each key and value percent-encoded on its own; then characters
    // that may not stand in a URL are escaped (escapes already in it are kept) and "#"
    // becomes "%23".
    static std::string BuildDirectURL(OV_HttpType type, std::string_view url,
                                      const std::optional<Table>& data);
    // Percent-encodes everything but letters, digits and "-._~": for one path segment,
    // one query key or one query value.
    static std::string EscapeDataString(std::string_view text);
    // The JSON text a POST sends for a body table (members in the table's order).
    static std::string BodyText(const Table& body);
    // A request that was never sent (no connector in the scene): code 0 and `reason`,
    // handed to the callback and then to the task like any finished request.
    static engine::Task<Request> Unsent(OV_HttpType type, std::string url, std::string reason,
                                        RequestCallback callbackFunction);

    // A plain GET of `url` as given (no headers, no API base); an error is logged.
    void DownloadProfilePicture(std::string url, std::function<int(const Request&)> callback);
    engine::Routine DownloadPicture(std::string url, std::function<int(const Request&)> callback);
    // A multipart POST of one file part and one text field per parameter to `url`.
    engine::Routine HttpASyncCallFileUpload(int serverType, std::string url, std::string fieldName,
                                            std::string fileName, std::string contentType,
                                            std::string data, std::optional<Table> parameters,
                                            std::function<int(const Request&)> callback);

  private:
    static engine::Task<Request> HttpASyncCallDirect(OV_HttpType type, std::string url,
                                                     std::optional<Table> data, Table headers,
                                                     std::optional<Table> body,
                                                     RequestCallback callbackFunction,
                                                     bool bShowErrorToast);
};

}  // namespace Orvanta
