#pragma once
// Compiled regular expressions over UTF-8 (`Regex8`) and UTF-16 (`Regex16`) text, backed
// by PCRE2 (Perl syntax with look-behind). A compiled pattern is immutable and may be
// used from several threads at once; each call allocates its own match data.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RegexOptions {
    bool caseless = false;
    bool multiline = false;
};

// A failed compilation or replacement: the PCRE2 message and, for a compilation, the
// offset in the pattern where it failed.
struct RegexError {
    std::string message;
    std::size_t offset = 0;
};

// One match: the offsets of the whole match (group 0) and of each numbered group. An
// unset group has no value.
struct RegexMatch {
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<std::optional<Span>> groups;

    std::size_t begin() const { return groups.empty() || !groups[0] ? 0 : groups[0]->begin; }
    std::size_t end() const { return groups.empty() || !groups[0] ? 0 : groups[0]->end; }
};

template <class CharT>
class BasicRegex;

template <class CharT>
struct RegexCompileResult {
    std::optional<BasicRegex<CharT>> regex;
    RegexError error;

    bool ok() const { return regex.has_value(); }
};

template <class CharT>
class BasicRegex {
  public:
    using View = std::basic_string_view<CharT>;
    using String = std::basic_string<CharT>;

    // Compiles `pattern` (UTF mode; invalid code units in a subject never match and never
    // fault). A bad pattern is reported in the result, never thrown.
    static RegexCompileResult<CharT> Compile(View pattern, RegexOptions options = {});

    // True when the whole subject matches.
    bool Matches(View subject) const;
    // True when the pattern matches anywhere in the subject.
    bool Search(View subject) const;
    // The first match at or after `start`, if any.
    std::optional<RegexMatch> Find(View subject, std::size_t start = 0) const;
    // Every non-overlapping match replaced by `replacement`, in which $1 to $99, ${name}
    // and $$ refer to the groups (an unset group gives the empty text). A bad replacement
    // text leaves the subject unchanged and fills `error` when given.
    String ReplaceAll(View subject, View replacement, RegexError* error = nullptr) const;

    std::size_t GroupCount() const;

  private:
    struct Code;
    explicit BasicRegex(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
    std::optional<RegexMatch> Run(View subject, std::size_t start, bool anchored_whole) const;

    std::shared_ptr<const Code> code_;
};

using Regex8 = BasicRegex<char>;
using Regex16 = BasicRegex<char16_t>;

extern template class BasicRegex<char>;
extern template class BasicRegex<char16_t>;

}  // namespace engine
