#pragma once
// The regular expressions of the Myanmar conversion rules, compiled for short UTF-16 text:
// code-unit classes as bit sets, a small backtracking matcher, and what a pattern needs
// from a text before it can match, so that a rule list can skip the rules a text cannot
// meet. Covers the syntax the rule lists use (classes, groups, ?, *, +, {n,m},
// alternatives, look-ahead, fixed-length look-behind, \A and \z); `Compile` refuses
// anything else, and the caller falls back to a general engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quenlith::Ventext {

// The Myanmar-block code units (U+1000 to U+10FF) as 256 bits.
struct BlockBits {
    std::array<std::uint64_t, 4> words{};

    static bool InBlock(char16_t c) { return c >= 0x1000 && c <= 0x10FF; }
    bool Test(char16_t c) const {
        const unsigned i = static_cast<unsigned>(c) - 0x1000u;
        return (words[i >> 6] >> (i & 63)) & 1u;
    }
    void Set(char16_t c) {
        const unsigned i = static_cast<unsigned>(c) - 0x1000u;
        words[i >> 6] |= std::uint64_t{1} << (i & 63);
    }
    void AddUnits(std::u16string_view text) {
        for (char16_t c : text) {
            if (InBlock(c))
                Set(c);
        }
    }
    bool Intersects(const BlockBits& other) const {
        return ((words[0] & other.words[0]) | (words[1] & other.words[1]) |
                (words[2] & other.words[2]) | (words[3] & other.words[3])) != 0;
    }
    BlockBits& operator|=(const BlockBits& other) {
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] |= other.words[i];
        return *this;
    }
    bool Empty() const { return (words[0] | words[1] | words[2] | words[3]) == 0; }
};

// A set of code units: the Myanmar block as bits, other units as ranges.
struct UnitClass {
    BlockBits block;
    std::vector<std::pair<char16_t, char16_t>> others;
    bool negated = false;

    bool Has(char16_t c) const {
        bool in = false;
        if (BlockBits::InBlock(c)) {
            in = block.Test(c);
        } else {
            for (const auto& [lo, hi] : others) {
                if (c >= lo && c <= hi) {
                    in = true;
                    break;
                }
            }
        }
        return in != negated;
    }
    void AddRange(char16_t lo, char16_t hi);
    void Add(const UnitClass& other);  // Both must be plain (not negated).
};

class RulePattern {
  public:
    // Nothing when the pattern uses syntax outside the covered set or does not parse.
    static std::optional<RulePattern> Compile(std::u16string_view pattern);

    // Every non-overlapping match of `text`, scanning from the left, replaced by
    // `replacement` ($1 to $9 are the groups; an unset group gives nothing, $$ is "$").
    // Writes the result to `out` and returns true when something matched; otherwise
    // returns false and leaves `out` alone.
    bool ReplaceAll(std::u16string_view text, std::u16string& out) const;

    // False (and the pattern keeps its old replacement) for a text it cannot expand.
    bool SetReplacement(std::u16string_view replacement);

    // Each class here must meet the text (hold a unit of it) for the pattern to match.
    const std::vector<BlockBits>& Needs() const { return needs_; }
    // Every unit class the pattern names, merged: units outside it are never matched.
    const UnitClass& Named() const { return named_; }
    // True when the pattern may match units it does not name (a negated class) or looks
    // at the ends of the text.
    bool LooksBeyondNamed() const { return beyond_named_; }
    // The units a replacement may write that were not in the text already.
    const BlockBits& Writes() const { return writes_; }
    // Set when the pattern is one unit class and the replacement a plain text: then
    // the rule maps each unit on its own.
    const UnitClass* SingleClass() const;
    const std::u16string* PlainReplacement() const;
    // Set when the pattern is a plain text (each element one unit, once).
    const std::u16string* Literal() const { return literal_ ? &*literal_ : nullptr; }

    // One element of a pattern, with its repeat counts (max -1: no limit).
    struct Node {
        enum class Kind : std::uint8_t { Class, Group, Look, Start, End };
        Kind kind = Kind::Class;
        int min = 1;
        int max = 1;
        int cls = -1;       // Class: index into the pattern's classes.
        int capture = -1;   // Group: the group number, or -1 for (?:...).
        bool ahead = true;  // Look: look-ahead or look-behind.
        bool negative = false;
        std::vector<std::vector<Node>> alts;  // Group and Look.
        std::vector<int> lengths;             // Look-behind: each alternative's length.
    };
    using Sequence = std::vector<Node>;

  private:
    struct Piece {
        int group = -1;  // -1: `text` is literal.
        std::u16string text;
    };
    struct Matcher;

    std::vector<Sequence> alternatives_;
    std::vector<UnitClass> classes_;
    int groups_ = 0;
    std::optional<UnitClass> first_;  // The units a match may begin with, when known.
    bool first_in_block_ = false;     // ...all of them in the block.
    // The units that may follow the first one, when a match has at least two and the
    // set is known; all of them in the block.
    std::optional<BlockBits> second_;
    std::optional<std::u16string> literal_;
    std::vector<BlockBits> needs_;
    UnitClass named_;
    bool beyond_named_ = false;
    std::vector<Piece> replacement_;
    bool plain_replacement_ = false;
    std::u16string plain_text_;
    BlockBits writes_;
};

}  // namespace Quenlith::Ventext
