#pragma once
// Plain (non-regex) substring replacement over UTF-16 text, and a cheap filter that
// lets a long list of such replacements skip the rules that cannot match.

#include <bitset>
#include <string>
#include <string_view>

namespace Quenlith::Ventext {

// Replaces every non-overlapping occurrence of `from`, scanning from the left, as an
// ordinary string replace does. Returns false (and leaves `text` alone) when there is
// none. An empty `from` never matches.
bool ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to);
// The same, with `scratch` as the buffer for the result (swapped with `text`), so that a
// caller replacing many times reuses one allocation.
bool ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to,
                       std::u16string& scratch);

// The Myanmar-block code units (U+1000 to U+10FF) that may occur in a text. A rule
// whose input holds a unit that is not in the set cannot match, so the scan is skipped.
class UnitSet {
  public:
    explicit UnitSet(std::u16string_view text) { Add(text); }
    void Add(std::u16string_view units) {
        for (char16_t c : units) {
            if (InBlock(c))
                bits_.set(c - 0x1000);
        }
    }
    // False only when `units` certainly do not all occur.
    bool MayHold(std::u16string_view units) const {
        for (char16_t c : units) {
            if (InBlock(c) && !bits_.test(c - 0x1000))
                return false;
        }
        return true;
    }

  private:
    static bool InBlock(char16_t c) { return c >= 0x1000 && c <= 0x10FF; }
    std::bitset<256> bits_;
};

// One plain replacement rule.
struct Replacement {
    std::u16string_view from;
    std::u16string_view to;
};

// Applies the rules one after the other, each on the result of the one before, skipping
// those that cannot match.
template <class Rules>
void ApplyReplacements(std::u16string& text, const Rules& rules) {
    UnitSet units(text);
    for (const Replacement& rule : rules) {
        if (!units.MayHold(rule.from))
            continue;
        if (ReplaceAllInPlace(text, rule.from, rule.to))
            units.Add(rule.to);
    }
}

}  // namespace Quenlith::Ventext
