/*
 * Runs an ordered list of replacement rules over UTF-16 text with the same result as applying them
 * one after another, but in fewer passes. Adding a rule picks the cheapest form that can express
 * it: a unit table, a set of literal texts, a compact pattern or a general regular expression.
 * Neighbouring rules of the first two forms are merged into one step. Each step gets a filter of
 * unit classes that a text must contain, and these filters are packed into bit masks so that steps
 * that cannot match are skipped. Applying a chain cuts the text into runs of units that the rules
 * name, where the rules allow it, and sends each run through the steps.
 */
#include "myanmar_text/rule_chain.h"

#include <algorithm>

#include "myanmar_text/utf.h"

namespace Quenlith::Ventext {

namespace {

// Larger ranges of units outside the block are not merged into a table.
constexpr unsigned kMaxMergedRange = 64;

bool Mergeable(const UnitClass& c) {
    for (const auto& [lo, hi] : c.others) {
        // A range of 64 units (hi - lo = 63) still passes and one of 65 does not. Merging adds one
        // entry per unit to a list that is searched linearly, so long ranges would slow down every
        // lookup.
        if (static_cast<unsigned>(hi) - lo >= kMaxMergedRange)
            return false;
    }
    return true;
}

}  // namespace

// Null means the unit is not a key, whereas a pointer to an empty string means the unit is
// deleted. The pointer must not be kept across a merge, which can reallocate `others`.
const std::u16string* RuleChain::UnitMap::Find(char16_t c) const {
    if (BlockBits::InBlock(c))
        return keys.Test(c) ? &block[c - 0x1000u] : nullptr;
    for (const auto& [from, to] : others) {
        if (from == c)
            return &to;
    }
    return nullptr;
}

// Folds a later rule into the table so that one lookup equals running both rules in order. With
// U+1000 to U+1001 already present, merging U+1001 to U+1002 changes the entry of U+1000 to U+1002
// and adds U+1001 to U+1002. Old outputs must be rewritten before new keys are added, or the rule
// would be applied to its own output.
void RuleChain::UnitMap::Merge(const UnitClass& from, const std::u16string& to) {
    // What the earlier rules wrote goes through this rule too...
    const auto through = [&](std::u16string& text) {
        std::u16string out;
        for (char16_t c : text) {
            if (from.Has(c)) {
                out += to;
            } else {
                out.push_back(c);
            }
        }
        text = std::move(out);
    };
    for (unsigned c = 0x1000; c <= 0x10FF; ++c) {
        if (keys.Test(static_cast<char16_t>(c)))
            through(block[c - 0x1000]);
    }
    for (auto& entry : others)
        through(entry.second);
    // ...and units that no earlier rule touched get this rule's text.
    for (unsigned c = 0x1000; c <= 0x10FF; ++c) {
        const auto unit = static_cast<char16_t>(c);
        // A unit that is already a key was rewritten by an earlier rule and never reaches this
        // one, so its entry is kept.
        if (from.block.Test(unit) && !keys.Test(unit)) {
            keys.Set(unit);
            block[c - 0x1000] = to;
        }
    }
    for (const auto& [lo, hi] : from.others) {
        // The counter is wider than char16_t, so a range ending at U+FFFF still terminates. The
        // lookup also skips units repeated by overlapping ranges.
        for (unsigned c = lo; c <= hi; ++c) {
            if (Find(static_cast<char16_t>(c)) == nullptr)
                others.emplace_back(static_cast<char16_t>(c), to);
        }
    }
    // Rebuilt from nothing, because rewriting the old outputs can remove units as well as add
    // them.
    writes = BlockBits{};
    for (unsigned c = 0x1000; c <= 0x10FF; ++c) {
        if (keys.Test(static_cast<char16_t>(c)))
            writes.AddUnits(block[c - 0x1000]);
    }
    for (const auto& entry : others)
        writes.AddUnits(entry.second);
}

// When no unit is a key, `out` is left untouched and the result is false. Otherwise the result is
// true even if a key maps to itself. `text` must not view `out`, which is overwritten.
bool RuleChain::UnitMap::Apply(std::u16string_view text, std::u16string& out) const {
    std::size_t i = 0;
    while (i < text.size() && Find(text[i]) == nullptr)
        ++i;
    if (i == text.size())
        return false;
    out.assign(text.substr(0, i));
    for (; i < text.size(); ++i) {
        if (const std::u16string* to = Find(text[i])) {
            out += *to;
        } else {
            out.push_back(text[i]);
        }
    }
    return true;
}

namespace {

// True when some unit of `a` occurs in `b`.
bool SharesUnit(std::u16string_view a, std::u16string_view b) {
    for (char16_t c : a) {
        if (b.find(c) != std::u16string_view::npos)
            return true;
    }
    return false;
}

// True when an occurrence of `a` and one of `b` can overlap in some text.
bool CanOverlap(std::u16string_view a, std::u16string_view b) {
    if (a.find(b) != std::u16string_view::npos || b.find(a) != std::u16string_view::npos)
        return true;
    // Compares the last k units of one text with the first k of the other. U+1000 U+1001 and
    // U+1001 U+1002 overlap at k = 1. Full length is already covered by the containment test
    // above.
    for (std::size_t k = 1; k < std::min(a.size(), b.size()); ++k) {
        if (a.substr(a.size() - k) == b.substr(0, k) || b.substr(b.size() - k) == a.substr(0, k))
            return true;
    }
    return false;
}

}  // namespace

// Decides whether a literal rule can join the set without one pass differing from separate passes.
// Take AB to C, then CD to E: in sequence ABD becomes CD and then E, but a single pass would stop
// at CD. The output C shares a unit with CD, so the second rule is refused. Texts that can overlap
// are refused too, since they would compete for the same units.
bool RuleChain::TextSet::Accepts(const std::u16string& from, const std::u16string& to) const {
    if (SharesUnit(to, from))
        return false;
    for (const Entry& e : entries) {
        if (SharesUnit(to, e.from) || SharesUnit(e.to, from) || CanOverlap(from, e.from))
            return false;
    }
    return true;
}

// `from` must be non-empty and begin inside the block, because its first unit is used as an
// unchecked index; AddStep tests this. The index is stored before the entry is appended, so it
// equals the entry's position, and both texts are read before they are moved.
void RuleChain::TextSet::Add(std::u16string from, std::u16string to) {
    starts.Set(from[0]);
    by_start[from[0] - 0x1000u].push_back(static_cast<int>(entries.size()));
    reads.AddUnits(from);
    writes.AddUnits(to);
    entries.push_back({std::move(from), std::move(to)});
}

// Scans left to right and copies only around hits; `done` marks the end of what is already copied.
// For xABy with AB to C, the hit at i = 1 appends x and C and moves both positions to 3, and the
// tail y follows at the end. Without a hit `out` stays untouched.
bool RuleChain::TextSet::Apply(std::u16string_view text, std::u16string& out) const {
    bool any = false;
    std::size_t done = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char16_t c = text[i];
        const Entry* hit = nullptr;
        if (BlockBits::InBlock(c) && starts.Test(c)) {
            for (int e : by_start[c - 0x1000u]) {
                const Entry& entry = entries[static_cast<std::size_t>(e)];
                // Near the end of the text substr returns fewer units, so the comparison fails
                // instead of reading past the end. No two entries can match at one position, so
                // the first hit is the only one.
                if (text.substr(i, entry.from.size()) == entry.from) {
                    hit = &entry;
                    break;
                }
            }
        }
        if (hit == nullptr) {
            ++i;
            continue;
        }
        if (!any) {
            out.clear();
            any = true;
        }
        out.append(text.substr(done, i - done));
        out += hit->to;
        i += hit->from.size();
        done = i;
    }
    if (any)
        out.append(text.substr(done));
    return any;
}

bool RuleChain::Add(std::u16string_view pattern, std::u16string_view replacement,
                    std::string* error) {
    // A rule that does not compile adds no step, and the chain goes on working with its earlier
    // rules.
    const bool added = AddStep(pattern, replacement, error);
    // A merged step's filter changes with every rule merged into it.
    filters_.resize(steps_.size() - (steps_.empty() ? 0 : 1));
    // The last filter was dropped just above if it belonged to a merged step, so this keeps one
    // filter per step. It has to precede the masks, which are built from the filters.
    if (!steps_.empty())
        AddFilter(steps_.back());
    BuildMasks();
    return added;
}

bool RuleChain::AddStep(std::u16string_view pattern, std::u16string_view replacement,
                        std::string* error) {
    std::optional<RulePattern> compact = RulePattern::Compile(pattern);
    if (compact && compact->SetReplacement(replacement)) {
        ++rules_;
        // Once any rule looks beyond the units it names, the chain can no longer cut text into
        // runs, so the flag is never cleared here.
        whole_text_ = whole_text_ || compact->LooksBeyondNamed();
        named_.Add(compact->Named());
        const UnitClass* single = compact->SingleClass();
        const std::u16string* plain = compact->PlainReplacement();
        const std::u16string* literal = compact->Literal();
        if (single != nullptr && plain != nullptr && Mergeable(*single)) {
            // Only the last step may take in another rule; merging into an earlier one would move
            // the rule ahead of the steps between.
            if (steps_.empty() || steps_.back().map == nullptr)
                steps_.push_back(Step{std::nullopt, std::make_shared<UnitMap>(), nullptr, {}, {}});
            steps_.back().map->Merge(*single, *plain);
        } else if (literal != nullptr && plain != nullptr && !plain->empty() &&
                   BlockBits::InBlock((*literal)[0])) {
            // Only non-empty replacements get here. A deletion can bring units together for
            // another rule: with AB deleted and CD to E, CABD becomes CD and then E in sequence,
            // which one pass would miss.
            if (steps_.empty() || steps_.back().texts == nullptr ||
                !steps_.back().texts->Accepts(*literal, *plain)) {
                steps_.push_back(Step{std::nullopt, nullptr, std::make_shared<TextSet>(), {}, {}});
            }
            steps_.back().texts->Add(*literal, *plain);
        } else {
            steps_.push_back(Step{std::move(compact), nullptr, nullptr, {}, {}});
        }
        return true;
    }
    // Reached when the compact form cannot express the pattern or its replacement. `error` may be
    // null and is written only on failure.
    auto compiled = engine::Regex16::Compile(pattern);
    if (!compiled.ok()) {
        if (error != nullptr) {
            *error = "pattern \"" + Utf16ToUtf8(pattern) +
                     "\" does not compile: " + compiled.error.message + " at " +
                     std::to_string(compiled.error.offset);
        }
        return false;
    }
    ++rules_;
    steps_.push_back(Step{std::nullopt, nullptr, nullptr, std::move(*compiled.regex),
                          std::u16string(replacement)});
    // What a general expression looks at is not known here, so it has to see the whole text.
    whole_text_ = true;
    return true;
}

// Collects classes of units of which a matching text must hold at least one each. A step for which
// no class can be stated gets an empty filter and is always tried.
void RuleChain::AddFilter(const Step& step) {
    static_assert(std::tuple_size_v<decltype(Filter::needs)> == kNeeds);
    Filter filter;
    std::vector<BlockBits> needs;
    if (step.texts) {
        // A match holds some text's first unit, and some text's second one.
        needs.push_back(step.texts->starts);
        BlockBits seconds;
        bool all_long = true;
        for (const TextSet::Entry& e : step.texts->entries) {
            // One text that is a single unit, or whose second unit lies outside the block, makes
            // the second class unusable, since requiring it would skip texts that do match.
            all_long = all_long && e.from.size() >= 2 && BlockBits::InBlock(e.from[1]);
            if (all_long)
                seconds.Set(e.from[1]);
        }
        if (all_long)
            needs.push_back(seconds);
    } else if (step.map) {
        if (step.map->others.empty())
            needs.push_back(step.map->keys);
    } else if (step.pattern) {
        needs = step.pattern->Needs();
    }
    // The classes with the fewest units first: they are the likeliest to be missing.
    const auto units = [](const BlockBits& b) {
        int n = 0;
        for (std::uint64_t w : b.words)
            n += __builtin_popcountll(w);
        return n;
    };
    std::stable_sort(needs.begin(), needs.end(),
                     [&](const BlockBits& a, const BlockBits& b) { return units(a) < units(b); });
    for (const BlockBits& need : needs) {
        // Leaving out surplus classes only makes the filter less selective; it cannot hide a
        // match.
        if (filter.count == static_cast<int>(filter.needs.size()))
            break;
        filter.needs[static_cast<std::size_t>(filter.count++)] = need;
    }
    filters_.push_back(filter);
}

void RuleChain::BuildMasks() {
    // Rounds up to whole 64-bit words: 64 steps need one word, 65 need two. The word count is part
    // of the mask layout, so when it changes every step is marked again; otherwise only the last
    // step can have changed.
    const std::size_t words = (steps_.size() + 63) / 64;
    if (words != words_) {
        words_ = words;
        unit_masks_.assign(256 * words_ * kNeeds, 0);
        no_need_.assign(words_ * kNeeds, 0);
        for (std::size_t s = 0; s < filters_.size(); ++s)
            MarkStep(s);
        return;
    }
    if (!filters_.empty())
        MarkStep(filters_.size() - 1);
}

void RuleChain::MarkStep(std::size_t s) {
    const std::uint64_t bit = std::uint64_t{1} << (s % 64);
    const std::size_t word = s / 64;
    for (std::size_t k = 0; k < kNeeds; ++k) {
        const bool has = static_cast<int>(k) < filters_[s].count;
        // The old bit is cleared first because a merged step may be marked again with other
        // classes. A step without a k-th need has its bit set here, so that need always counts as
        // met. Step 70 is bit 6 of word 1.
        no_need_[word * kNeeds + k] = (no_need_[word * kNeeds + k] & ~bit) | (has ? 0 : bit);
        for (unsigned u = 0; u < 256; ++u) {
            std::uint64_t& mask = unit_masks_[(u * words_ + word) * kNeeds + k];
            const bool in = has && filters_[s].needs[k].Test(static_cast<char16_t>(0x1000 + u));
            mask = (mask & ~bit) | (in ? bit : 0);
        }
    }
}

void RuleChain::Run(std::u16string& text, std::u16string& scratch) const {
    if (words_ != 1) {
        RunEvery(text, scratch);
        return;
    }
    // One word of steps (up to 64), the usual case: per need, the steps whose class the
    // text meets.
    std::uint64_t met[kNeeds];
    const auto measure = [&] {
        for (std::size_t k = 0; k < kNeeds; ++k)
            met[k] = no_need_[k];
        for (char16_t c : text) {
            if (!BlockBits::InBlock(c))
                continue;
            const std::uint64_t* mask = &unit_masks_[(c - 0x1000u) * kNeeds];
            for (std::size_t k = 0; k < kNeeds; ++k)
                met[k] |= mask[k];
        }
    };
    measure();
    for (std::size_t s = 0; s < steps_.size();) {
        // Clears the bits of steps before s, so with s = 3 bits 0 to 2 drop out. Here s stays
        // below 64, which keeps the shift defined. A step remains only if all its needs are met.
        std::uint64_t runnable = ~std::uint64_t{0} << s;
        for (std::size_t k = 0; k < kNeeds; ++k)
            runnable &= met[k];
        // Must come before the count of trailing zeros, which is undefined for 0.
        if (runnable == 0)
            return;
        s = static_cast<std::size_t>(__builtin_ctzll(runnable));
        if (RunStep(steps_[s], text, scratch)) {
            if (text.empty())
                return;
            measure();  // A step may remove units as well as add them.
        }
        ++s;
    }
}

// Does the same work for any number of steps, testing each filter against the set of block units
// present. That set is rebuilt after each change, since later steps must be judged by the new
// text.
void RuleChain::RunEvery(std::u16string& text, std::u16string& scratch) const {
    BlockBits present;
    present.AddUnits(text);
    for (std::size_t s = 0; s < steps_.size(); ++s) {
        const Filter& filter = filters_[s];
        bool possible = true;
        for (int k = 0; k < filter.count; ++k) {
            if (!filter.needs[static_cast<std::size_t>(k)].Intersects(present)) {
                possible = false;
                break;
            }
        }
        if (possible && RunStep(steps_[s], text, scratch)) {
            present = BlockBits{};
            present.AddUnits(text);
        }
    }
}

// Runs one step on `text`; true when it changed the text.
bool RuleChain::RunStep(const Step& step, std::u16string& text, std::u16string& scratch) const {
    // No step sees an empty text, so a pattern that could match nothing inserts nothing there.
    if (text.empty())
        return false;
    {
        bool changed = false;
        if (step.texts) {
            changed = step.texts->Apply(text, scratch);
        } else if (step.map) {
            changed = step.map->Apply(text, scratch);
        } else if (step.pattern) {
            changed = step.pattern->ReplaceAll(text, scratch);
        } else {
            // The general engine returns only the new text, so a change has to be found by
            // comparing.
            scratch = step.general->ReplaceAll(text, step.replacement);
            changed = scratch != text;
        }
        // Swapping avoids a copy and leaves the old buffer as room for the next step's output.
        if (changed)
            text.swap(scratch);
        return changed;
    }
}

std::u16string RuleChain::Apply(std::u16string text) const {
    // Working buffers, kept per thread so that a call allocates only its result.
    thread_local std::u16string scratch;
    // Separate from `scratch`, because the steps swap their text with `scratch`.
    thread_local std::u16string run;
    if (whole_text_) {
        Run(text, scratch);
        return text;
    }
    std::size_t i = 0;
    while (i < text.size() && !named_.Has(text[i]))
        ++i;
    if (i == text.size())
        return text;  // Nothing any rule names.
    std::size_t j = i;
    while (j < text.size() && named_.Has(text[j]))
        ++j;
    if (i == 0 && j == text.size()) {
        Run(text, scratch);
        return text;
    }
    // Units that no rule names are copied as they are, and each run between them is converted
    // alone. If only U+1000 and U+1001 are named, then for "ab", U+1000, U+1001, "c" the first run
    // is i = 2 to j = 4; "ab" is copied before it and "c" by the final append.
    std::u16string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t done = 0;
    while (i < text.size()) {
        out.append(text, done, i - done);
        run.assign(text, i, j - i);
        Run(run, scratch);
        out += run;
        done = j;
        i = j;
        while (i < text.size() && !named_.Has(text[i]))
            ++i;
        j = i;
        while (j < text.size() && named_.Has(text[j]))
            ++j;
    }
    out.append(text, done, std::u16string::npos);
    return out;
}

}  // namespace Quenlith::Ventext
