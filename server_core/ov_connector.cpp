#include "server_core/ov_connector.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/json_file.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"

namespace Orvanta {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// NUL is not part of the view built from the literal, so a NUL byte counts as not reserved and
// ends up escaped.
bool IsReserved(unsigned char c) {
    static constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";
    return kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The unsigned parameter keeps c >> 4 within 0 to 15 for bytes above 127 too, so both table
// lookups stay in range. For the byte 47 ("/") the halves are 2 and 15, giving "%2F".
void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0f];
}

// The URL as given, made safe to send: CR LF becomes LF; every byte outside the
// unreserved and reserved sets is escaped, and so is a "%" that does not start an
// escape; "#" becomes "%23" (a request URL carries no fragment).
std::string EscapeUriString(std::string_view url) {
    std::string out;
    // Only a first guess at the size: each escaped byte takes three characters, and the string
    // grows as needed.
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Only the CR of a pair is dropped; the LF is escaped on the next turn, so "a\r\nb"
        // becomes "a%0Ab". A lone CR falls through and becomes "%0D".
        if (c == '\r' && i + 1 < url.size() && url[i + 1] == '\n')
            continue;
        // Copies only the "%" of an existing escape; its two hex digits follow as ordinary
        // unreserved characters. So "%41" stays "%41", while the "%" ending "100%" has no digits
        // after it and becomes "%25". The length test comes first so that url[i + 2] is never read
        // past the end.
        if (c == '%' && i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])) {
            out += '%';
        } else if (c == '#' || !(IsUnreserved(c) || IsReserved(c))) {
            AppendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The text of a header value; an absent value is an error of the caller.
std::string HeaderText(const std::string& name, const TableValue& value) {
    if (value.IsNull())
        throw std::invalid_argument("the request header \"" + name + "\" has no value");
    return OV_Utility::EntryText(value);
}

// Runs before the request is sent, so a null header value throws while nothing has gone out yet.
void CopyHeaders(engine::WebRequest& request, const Table& headers) {
    for (const auto& [name, value] : headers)
        request.SetRequestHeader(name, HeaderText(name, value));
}

}  // namespace

OV_Connector* OV_Connector::instance() {
    return engine::SceneSingleton<OV_Connector>::Get("OV_Connector");
}

std::string OV_Connector::BodyText(const Table& body) {
    return engine::DumpJson(::Orvanta::mini_json::ToDocument(TableValue(body)));
}

std::string OV_Connector::EscapeDataString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            AppendEscaped(out, c);
        }
    }
    return out;
}

std::string OV_Connector::BuildDirectURL(OV_HttpType type, std::string_view url,
                                         const std::optional<Table>& data) {
    std::string text = EscapeUriString(url);
    if (type != OV_HttpType::GET || !data)
        return text;
    bool first = true;
    for (const auto& [key, value] : *data) {
        text += first ? '?' : '&';
        first = false;
        text += EscapeDataString(key);
        text += '=';
        text += EscapeDataString(OV_Utility::EntryText(value));
    }
    return text;
}

engine::Task<Request> OV_Connector::HttpGetDirectAsync(std::string url, std::optional<Table> data,
                                                       Table headers,
                                                       RequestCallback callbackFunction,
                                                       bool bShowErrorToast) {
    return HttpASyncCallDirect(OV_HttpType::GET, std::move(url), std::move(data),
                               std::move(headers), std::nullopt, std::move(callbackFunction),
                               bShowErrorToast);
}

engine::Task<Request> OV_Connector::HttpPostDirectAsync(std::string url, Table headers,
                                                        std::optional<Table> body,
                                                        RequestCallback callbackFunction,
                                                        bool bShowErrorToast) {
    return HttpASyncCallDirect(OV_HttpType::POST, std::move(url), std::nullopt, std::move(headers),
                               std::move(body), std::move(callbackFunction), bShowErrorToast);
}

engine::Task<Request> OV_Connector::HttpPostDirectAsync(std::string url, Table headers,
                                                        std::optional<Table> body,
                                                        bool bShowErrorToast) {
    return HttpPostDirectAsync(std::move(url), std::move(headers), std::move(body), nullptr,
                               bShowErrorToast);
}

// The parameters are taken by value so that they live in the coroutine's own frame; url and
// callbackFunction are still used after the suspension, when the caller's variables may be gone.
engine::Task<Request> OV_Connector::HttpASyncCallDirect(OV_HttpType type, std::string url,
                                                        std::optional<Table> data, Table headers,
                                                        std::optional<Table> body,
                                                        RequestCallback callbackFunction,
                                                        bool /*bShowErrorToast*/) {
    engine::Log::Debug(engine::Http::UrlForLog(url));
    OV_Profiler profiler = OV_Profiler::startRecordTime(false);
    engine::WebRequest::Fields form;
    if (data) {
        for (const auto& [key, value] : *data) {
            // Null entries are left out of the form rather than sent as empty fields.
            if (!value.IsNull())
                form.emplace_back(key, OV_Utility::EntryText(value));
        }
    }

    Request request;
    if (type == OV_HttpType::POST) {
        // With a body table the POST carries its JSON text, even if the table is empty; only an
        // absent body selects the form. HttpPostDirectAsync passes no data, so its form has no
        // fields.
        request = body ? engine::WebRequest::Post(url, BodyText(*body))
                       : engine::WebRequest::PostForm(url, std::move(form));
    } else {
        // Replaces url itself, so for a GET the profiler label below includes the query string.
        url = BuildDirectURL(type, url, data);
        request = engine::WebRequest::Get(url);
    }
    CopyHeaders(*request, headers);
    if (RequestProfiling::enableWebRequestProfiler)
        engine::Log::Debug("Request URL : " + url);

    Request finished = co_await engine::Http::SendAsync(request);
    // The callback runs before co_return, so whoever awaits the task already sees what the
    // callback changed.
    if (callbackFunction)
        callbackFunction(finished);
    profiler.EndRecordTime(url);
    co_return finished;
}

engine::Task<Request> OV_Connector::Unsent(OV_HttpType type, std::string url, std::string reason,
                                           RequestCallback callbackFunction) {
    // The request is built only so that the callback and the task get a real object to inspect; it
    // is never handed to engine::Http. Types other than POST are represented by a GET.
    Request request = type == OV_HttpType::POST ? engine::WebRequest::Post(url, "")
                                                : engine::WebRequest::Get(url);
    // Filled in by hand because no transfer will do it. Code 0 with a non-empty error marks a
    // request that got no reply.
    request->isDone = true;
    request->responseCode = 0;
    request->error = std::move(reason);
    if (callbackFunction)
        callbackFunction(request);
    co_return request;
}

void OV_Connector::DownloadProfilePicture(std::string url,
                                          std::function<int(const Request&)> callback) {
    StartCoroutine(DownloadPicture(std::move(url), std::move(callback)));
}

engine::Routine OV_Connector::DownloadPicture(std::string url,
                                              std::function<int(const Request&)> callback) {
    Request request = engine::WebRequest::Get(url);
    // Shared with the transfer: the routine may be stopped before the transfer ends.
    auto finished = std::make_shared<bool>(false);
    engine::Http::Send(request, [finished](const Request&) { *finished = true; });
    const auto transferDone = [finished] { return *finished; };
    co_await engine::WaitUntil(transferDone);
    if (!request->error.empty())
        engine::Log::Warning(request->error);
    request->text.clear();  // the reply body is not kept
    if (callback)
        callback(request);
}

engine::Routine OV_Connector::HttpASyncCallFileUpload(int /*serverType*/, std::string url,
                                                      std::string fieldName, std::string fileName,
                                                      std::string contentType, std::string data,
                                                      std::optional<Table> parameters,
                                                      std::function<int(const Request&)> callback) {
    engine::WebRequest::Fields form;
    if (parameters) {
        for (const auto& [key, value] : *parameters)
            form.emplace_back(key, OV_Utility::EntryText(value));
    }
    Request request = engine::WebRequest::PostMultipart(
        url, std::move(form),
        {engine::HttpFilePart{std::move(fieldName), std::move(fileName), std::move(contentType),
                              std::move(data)}});
    // Shared with the transfer: the routine may be stopped before the transfer ends.
    auto finished = std::make_shared<bool>(false);
    engine::Http::Send(request, [finished](const Request&) { *finished = true; });
    const auto transferDone = [finished] { return *finished; };
    co_await engine::WaitUntil(transferDone);
    if (callback)
        callback(request);
}

}  // namespace Orvanta
