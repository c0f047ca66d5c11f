/*
 * Cuts the growing bytes of a request head into CR LF lines and judges each line as it completes.
 * Read finds the line ends and hands the text to ReadLine, which sends the first line to
 * ReadRequestLine and later ones to ReadField until a blank line comes. They share verdict_: while
 * it is Partial the loop goes on, and a refusal or the blank line ends it. Positions are kept as
 * offsets from the start of the head, so the caller's buffer may move between calls.
 */
#include "tools/platform_server/request_head.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/util/ascii.h"

namespace tavik::platform_server {

namespace {

// The methods httplib's parser takes; it routes GET, HEAD, POST, PUT, DELETE, OPTIONS and
// PATCH and answers the others itself.
constexpr std::array<std::string_view, 10> kMethods = {
    "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", "PRI"};

// A character of a header name (a token).
bool IsTokenChar(char c) {
    static constexpr std::string_view kMarks = "!#$%&'*+-.^_`|~";
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kMarks.find(c) != std::string_view::npos;
}

// Without the spaces and tabs at both ends (the white space a field value may carry).
std::string_view TrimBlanks(std::string_view text) {
    // The emptiness test comes first because front() needs a character; text of blanks alone ends
    // up empty.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Setting verdict_ here is what stops the loop in Read, so callers need not pass the result on.
HeadReader::Verdict HeadReader::Refuse(int status, std::string reason) {
    status_ = status;
    reason_ = std::move(reason);
    return verdict_ = Verdict::Refused;
}

HeadReader::Verdict HeadReader::Read(std::string_view bytes) {
    // Stops at the blank line, so body bytes that came in the same buffer stay unread past
    // length().
    while (verdict_ == Verdict::Partial) {
        // The bytes already searched hold no line end: a head that arrives a byte at a time is
        // searched once, not once a byte.
        const size_t end = bytes.find('\n', std::max(scanned_, searched_));
        if (end == std::string_view::npos) {
            searched_ = bytes.size();
            // The pending bytes may include the line's CR, hence the extra one: 8193 bytes can
            // still be a line of 8192, 8194 cannot.
            const size_t pending = bytes.size() - scanned_;
            // Whichever bound is passed first, as when the bytes come one by one.
            if (scanned_ == 0 && pending > kMaxRequestLineBytes + 1 &&
                limits_.maxBytes > kMaxRequestLineBytes + 1)
                return Refuse(414, "the request line is longer than " +
                                       std::to_string(kMaxRequestLineBytes) + " bytes");
            if (bytes.size() > limits_.maxBytes)
                return Refuse(431, "the request head is larger than " +
                                       std::to_string(limits_.maxBytes) + " bytes");
            return verdict_;
        }
        // A bare LF as the very first byte has end 0, and bytes[end - 1] would read before the
        // buffer; the first test prevents that.
        if (end == scanned_ || bytes[end - 1] != '\r')
            return Refuse(400, "the lines of a request end in CR LF");
        const size_t start = scanned_;
        // Moved on before the line is judged, so that length() counts the blank line once the
        // verdict is Whole.
        scanned_ = end + 1;
        if (scanned_ > limits_.maxBytes)
            return Refuse(431, "the request head is larger than " +
                                   std::to_string(limits_.maxBytes) + " bytes");
        // For "GET / HTTP/1.1" the CR is at 14 and the LF at 15: the line is 14 bytes and the next
        // begins at 16.
        ReadLine(bytes.substr(start, end - 1 - start), start);
    }
    return verdict_;
}

HeadReader::Verdict HeadReader::ReadLine(std::string_view line, size_t offset) {
    if (line.find('\r') != std::string_view::npos || line.find('\0') != std::string_view::npos)
        return Refuse(400, "a request line holds a CR or a NUL byte");
    // Only the first line has offset 0, so a blank line there is refused as a request line, not
    // taken as the end of the head.
    if (offset == 0)
        return ReadRequestLine(line);
    if (line.empty())
        return verdict_ = Verdict::Whole;
    // With a limit of 100 the 101st field is refused; the blank line is not counted.
    if (++fields_ > limits_.maxFields)
        return Refuse(431, "the request has more than " + std::to_string(limits_.maxFields) +
                               " header fields");
    return ReadField(line, offset);
}

HeadReader::Verdict HeadReader::ReadRequestLine(std::string_view line) {
    // Needed besides the check in Read, which sees only lines whose end has not arrived yet.
    if (line.size() > kMaxRequestLineBytes)
        return Refuse(414, "the request line is longer than " +
                               std::to_string(kMaxRequestLineBytes) + " bytes");
    const size_t firstSpace = line.find(' ');
    const size_t lastSpace = line.rfind(' ');
    // Equal positions mean a single space. With more than two, the extra ones fall into the target
    // and are refused below.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Refuse(400, "the request line is not METHOD TARGET HTTP/1.1");
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = line.substr(lastSpace + 1);
    if (std::find(kMethods.begin(), kMethods.end(), method) == kMethods.end())
        return Refuse(400, "the method is not one this server knows");
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control bytes.
    if (target.empty() || std::any_of(target.begin(), target.end(), [](char c) {
            return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
        }))
        return Refuse(400, "the request target is empty or holds a space or a control byte");
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Refuse(400, "the request line is not METHOD TARGET HTTP/1.1");
    // Copied, since the line is only a view into the caller's buffer.
    method_ = method;
    target_ = target;
    return verdict_;
}

HeadReader::Verdict HeadReader::ReadField(std::string_view line, size_t offset) {
    const size_t colon = line.find(':');
    // A blank before the colon or at the start of the line is no token character, so "Host : a"
    // and folded lines are refused.
    if (colon == 0 || colon == std::string_view::npos ||
        !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar))
        return Refuse(400, "a header line is not NAME: VALUE");
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (value.empty())
        emptyFields_.emplace_back(name);
    if (engine::EqualsIgnoringAsciiCase(name, "Content-Length")) {
        uint64_t length = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), length);
        // from_chars stops at the first non-digit, so "5, 5" fails the end test, and a number past
        // 64 bits sets the error. A repeated field passes if its number is the same.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
            (contentLength_ && *contentLength_ != length))
            return Refuse(400, "the Content-Length is not one whole number");
        contentLength_ = length;
    } else if (engine::EqualsIgnoringAsciiCase(name, "Transfer-Encoding")) {
        transferEncoding_ = true;
    } else if (engine::EqualsIgnoringAsciiCase(name, "Expect") &&
               engine::EqualsIgnoringAsciiCase(value, "100-continue")) {
        // The 2 is for the CR LF: "Expect: 100-continue" is 20 bytes, so its span is 22.
        expectContinue_ = Span{offset, line.size() + 2};
    }
    return verdict_;
}

}  // namespace tavik::platform_server
