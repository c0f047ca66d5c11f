/*
 * Wraps the 8-bit and 16-bit PCRE2 libraries behind one class template. A traits struct for each
 * character type maps common names to the suffixed C functions, so the matching code is written
 * once. Compile produces a shared, read-only code block; Matches, Search and Find all go through
 * Run, while ReplaceAll calls the substitution function directly. Match data is created and freed
 * within each call, so calls on the same pattern share nothing that changes.
 */
#include "engine/platform/regex.h"

// Width 0 leaves the unsuffixed PCRE2 names without a default width, so each call has to name its
// _8 or _16 form. That is what lets both widths live in one source file.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <pcre2.h>

namespace engine {

namespace {

// The PCRE2 entry points of one code-unit width.
template <class CharT>
struct Pcre;

// Both specialisations come from this one body, so a new PCRE2 call is added here once and exists
// for both widths. W is pasted onto the names and must be a width that the linked PCRE2 libraries
// provide.
#define TAVIK_PCRE_TRAITS(CHAR, W)                                                             \
    template <>                                                                                \
    struct Pcre<CHAR> {                                                                        \
        using code = pcre2_code_##W;                                                           \
        using match_data = pcre2_match_data_##W;                                               \
        using sptr = PCRE2_SPTR##W;                                                            \
        using uchar = PCRE2_UCHAR##W;                                                          \
        static code* compile(sptr p, PCRE2_SIZE n, uint32_t o, int* e, PCRE2_SIZE* off) {      \
            return pcre2_compile_##W(p, n, o, e, off, nullptr);                                \
        }                                                                                      \
        static void jit(code* c) { pcre2_jit_compile_##W(c, PCRE2_JIT_COMPLETE); }             \
        static void free(code* c) { pcre2_code_free_##W(c); }                                  \
        static match_data* data(const code* c) {                                               \
            return pcre2_match_data_create_from_pattern_##W(c, nullptr);                       \
        }                                                                                      \
        static void free_data(match_data* d) { pcre2_match_data_free_##W(d); }                 \
        static int match(const code* c, sptr s, PCRE2_SIZE n, PCRE2_SIZE st, uint32_t o,       \
                         match_data* d) {                                                      \
            return pcre2_match_##W(c, s, n, st, o, d, nullptr);                                \
        }                                                                                      \
        static PCRE2_SIZE* ovector(match_data* d) { return pcre2_get_ovector_pointer_##W(d); } \
        static int substitute(const code* c, sptr s, PCRE2_SIZE n, uint32_t o, match_data* d,  \
                              sptr r, PCRE2_SIZE rn, uchar* out, PCRE2_SIZE* outn) {           \
            return pcre2_substitute_##W(c, s, n, 0, o, d, nullptr, r, rn, out, outn);          \
        }                                                                                      \
        static uint32_t groups(const code* c) {                                                \
            uint32_t count = 0;                                                                \
            pcre2_pattern_info_##W(c, PCRE2_INFO_CAPTURECOUNT, &count);                        \
            return count;                                                                      \
        }                                                                                      \
    };

TAVIK_PCRE_TRAITS(char, 8)
TAVIK_PCRE_TRAITS(char16_t, 16)
#undef TAVIK_PCRE_TRAITS

std::string ErrorText(int code) {
    // The 8-bit message function serves both widths, so that RegexError can hold a plain
    // std::string even for a UTF-16 pattern. A negative length means that no complete message was
    // written, and the bare number is reported instead.
    PCRE2_UCHAR8 buffer[256];
    int n = pcre2_get_error_message_8(code, buffer, sizeof buffer);
    if (n < 0)
        return "regular expression error " + std::to_string(code);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// PCRE2 has its own code unit types, hence the cast. The pointer carries no length and the view
// need not end in a zero, so callers must pass size() beside it.
template <class CharT>
auto Sptr(std::basic_string_view<CharT> text) {
    return reinterpret_cast<typename Pcre<CharT>::sptr>(text.data());
}

// Match data owned for the length of one call.
template <class CharT>
struct MatchData {
    // The creation can fail and leave `data` null. Users test it before matching; the destructor
    // needs no test because PCRE2 accepts null when freeing.
    explicit MatchData(const typename Pcre<CharT>::code* code) : data(Pcre<CharT>::data(code)) {}
    ~MatchData() { Pcre<CharT>::free_data(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    typename Pcre<CharT>::match_data* data;
};

}  // namespace

// Owns one compiled pattern. Copies of a BasicRegex share it through their shared_ptr, and it is
// freed with the last of them; copying the block itself would free the pattern twice.
template <class CharT>
struct BasicRegex<CharT>::Code {
    explicit Code(typename Pcre<CharT>::code* c) : code(c) {}
    ~Code() { Pcre<CharT>::free(code); }
    Code(const Code&) = delete;
    Code& operator=(const Code&) = delete;
    typename Pcre<CharT>::code* code;
};

template <class CharT>
RegexCompileResult<CharT> BasicRegex<CharT>::Compile(View pattern, RegexOptions options) {
    uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (options.caseless)
        flags |= PCRE2_CASELESS;
    if (options.multiline)
        flags |= PCRE2_MULTILINE;
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto* code = Pcre<CharT>::compile(Sptr(pattern), pattern.size(), flags, &error, &offset);
    RegexCompileResult<CharT> result;
    if (code == nullptr) {
        result.error = RegexError{ErrorText(error), static_cast<std::size_t>(offset)};
        return result;
    }
    Pcre<CharT>::jit(code);  // Falls back to the interpreter when JIT is unavailable.
    result.regex = BasicRegex(std::make_shared<const Code>(code));
    return result;
}

template <class CharT>
std::optional<RegexMatch> BasicRegex<CharT>::Run(View subject, std::size_t start,
                                                 bool anchored_whole) const {
    // A start equal to the size is allowed, because an empty match can still be found at the very
    // end.
    if (start > subject.size())
        return std::nullopt;
    MatchData<CharT> data(code_->code);
    if (data.data == nullptr)
        return std::nullopt;
    // Both ends are anchored inside the matcher instead of comparing the match length afterwards.
    // With the pattern a|ab and the subject "ab", a plain search stops at "a"; with the end
    // anchored the matcher goes on to the second branch and succeeds.
    uint32_t flags = anchored_whole ? (PCRE2_ANCHORED | PCRE2_ENDANCHORED) : 0;
    int rc =
        Pcre<CharT>::match(code_->code, Sptr(subject), subject.size(), start, flags, data.data);
    // No match and a matching error both arrive here as negative codes, and the caller sees the
    // same empty result for either.
    if (rc <= 0)
        return std::nullopt;
    const PCRE2_SIZE* ov = Pcre<CharT>::ovector(data.data);
    RegexMatch match;
    // `rc` is one more than the highest group that took part, so it can be below the group count.
    // For (a)|(b)|(c) on "b", count is 4 and rc is 3: group 1 is PCRE2_UNSET, group 2 is filled,
    // and group 3 is never read and stays empty.
    std::size_t count = GroupCount() + 1;
    match.groups.resize(count);
    for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(rc); ++i) {
        if (ov[2 * i] == PCRE2_UNSET)
            continue;
        match.groups[i] = RegexMatch::Span{ov[2 * i], ov[2 * i + 1]};
    }
    return match;
}

template <class CharT>
bool BasicRegex<CharT>::Matches(View subject) const {
    return Run(subject, 0, true).has_value();
}

template <class CharT>
bool BasicRegex<CharT>::Search(View subject) const {
    return Run(subject, 0, false).has_value();
}

template <class CharT>
std::optional<RegexMatch> BasicRegex<CharT>::Find(View subject, std::size_t start) const {
    return Run(subject, start, false);
}

template <class CharT>
auto BasicRegex<CharT>::ReplaceAll(View subject, View replacement, RegexError* error) const
    -> String {
    MatchData<CharT> data(code_->code);
    if (data.data == nullptr)
        return String(subject);
    // OVERFLOW_LENGTH makes a call with too small a buffer report the size it needs, which the
    // retry below depends on. UNKNOWN_UNSET together with UNSET_EMPTY turns a reference to a group
    // the pattern lacks into empty text instead of an error.
    const uint32_t flags = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH |
                           PCRE2_SUBSTITUTE_UNSET_EMPTY | PCRE2_SUBSTITUTE_UNKNOWN_UNSET;
    // A first guess with a quarter to spare: 100 units of subject give 100 + 25 + 16 = 141. The 16
    // keeps the buffer from being empty for an empty subject and leaves room for the terminating
    // zero that PCRE2 writes.
    String out(subject.size() + subject.size() / 4 + 16, CharT{});
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        int rc = Pcre<CharT>::substitute(code_->code, Sptr(subject), subject.size(), flags,
                                         data.data, Sptr(replacement), replacement.size(),
                                         reinterpret_cast<typename Pcre<CharT>::uchar*>(out.data()),
                                         &length);
        if (rc >= 0) {
            // On success `length` leaves out the terminating zero, so the resize cuts the string
            // to the text alone.
            out.resize(length);
            return out;
        }
        if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
            out.assign(length, CharT{});  // `length` now holds the size needed.
            continue;
        }
        if (error != nullptr)
            *error = RegexError{ErrorText(rc), 0};
        break;
    }
    return String(subject);
}

template <class CharT>
std::size_t BasicRegex<CharT>::GroupCount() const {
    return Pcre<CharT>::groups(code_->code);
}

// The member definitions are in this file, so the two character types must be instantiated here to
// match the extern declarations in the header.
template class BasicRegex<char>;
template class BasicRegex<char16_t>;

}  // namespace engine
