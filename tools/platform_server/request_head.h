#pragma once
// Reads the head of an HTTP/1.x request as its bytes arrive, for the connection front: finds
// where it ends, holds it within bounds (a request line of 8 KiB, a number of header fields, a
// size for the whole head) and learns what the front needs to take the body: its length, whether
// it comes in chunks, and whether the client waits for a "100 Continue". A head that cannot be
// taken gets the status to answer with: 400 for a malformed line, a method this server does not
// know or a length it cannot read, 414 for a request line too long, 431 past the bounds. What it
// takes, httplib parses the same way (lines end in CR LF, fields are NAME: VALUE), but for a
// field with an empty value, which httplib drops: the reader keeps its name for the front to
// hand on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavik::platform_server {

inline constexpr size_t kMaxRequestLineBytes = 8192;

struct HeadLimits {
    size_t maxBytes = 32 * 1024;  // the whole head, request line and blank line included
    size_t maxFields = 100;
};

class HeadReader {
  public:
    enum class Verdict { Partial, Whole, Refused };

    explicit HeadReader(HeadLimits limits) : limits_(limits) {}

    // Reads the lines of `bytes` that earlier calls have not read; `bytes` begins with what they
    // were given. Once the verdict is Whole or Refused it stays so until Reset.
    Verdict Read(std::string_view bytes);
    // For the next request on the connection.
    void Reset() { *this = HeadReader(limits_); }

    // Once Whole: the head's size (its blank line included), its request line's parts, the
    // body's length (none named: no body), whether a Transfer-Encoding was named, and where the
    // line "Expect: 100-continue" stands (its CR LF included), when there is one.
    size_t length() const { return scanned_; }
    const std::string& method() const { return method_; }
    const std::string& target() const { return target_; }
    std::optional<uint64_t> contentLength() const { return contentLength_; }
    bool chunked() const { return transferEncoding_; }
    struct Span {
        size_t offset = 0, length = 0;
    };
    std::optional<Span> expectContinue() const { return expectContinue_; }
    // The names of the fields sent with an empty value ("x-auth-token:"), in order.
    const std::vector<std::string>& emptyFields() const { return emptyFields_; }

    // Once Refused: the status to answer with and why, for the reply's text.
    int status() const { return status_; }
    const std::string& reason() const { return reason_; }

  private:
    Verdict Refuse(int status, std::string reason);
    // One line without its CR LF, beginning at `offset` in the head.
    Verdict ReadLine(std::string_view line, size_t offset);
    Verdict ReadRequestLine(std::string_view line);
    Verdict ReadField(std::string_view line, size_t offset);

    HeadLimits limits_;
    Verdict verdict_ = Verdict::Partial;
    size_t scanned_ = 0;   // where the first line not read yet begins
    size_t searched_ = 0;  // where the search for its end goes on
    size_t fields_ = 0;
    std::string method_, target_;
    std::optional<uint64_t> contentLength_;
    bool transferEncoding_ = false;
    std::optional<Span> expectContinue_;
    std::vector<std::string> emptyFields_;
    int status_ = 0;
    std::string reason_;
};

}  // namespace tavik::platform_server
