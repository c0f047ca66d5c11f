#pragma once
// A fixed chain of regular-expression replacements over UTF-16 text, compiled once and
// applied in order, each step on the result of the one before. Immutable after it is
// built, so one chain may be used from several threads at once.
//
// The chain runs fast on real text without changing what the rules mean: the text is cut
// into runs at units that no rule names (spaces, Latin text, punctuation), which no rule
// can see across, and each run goes through the rules in a buffer of its own; a rule is
// skipped when the run lacks a unit that every match needs; consecutive rules that each
// replace single units, whatever surrounds them, run as one table pass; and a rule that
// does not match copies nothing.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/regex.h"
#include "myanmar_text/rule_pattern.h"

namespace Quenlith::Ventext {

// One step: every match of `pattern` is replaced by `replacement`, in which $1 to $9
// refer to the pattern's groups.
struct RegexRule {
    std::u16string_view pattern;
    std::u16string_view replacement;
};

class RuleChain {
  public:
    // Compiles every rule; the first one that does not compile is reported in `error`
    // and leaves the chain with the steps before it.
    template <class Rules>
    static RuleChain Compile(const Rules& rules, std::string* error = nullptr) {
        RuleChain chain;
        for (const auto& rule : rules) {
            if (!chain.Add(rule.pattern, rule.replacement, error))
                break;
        }
        return chain;
    }

    bool Add(std::u16string_view pattern, std::u16string_view replacement,
             std::string* error = nullptr);
    std::u16string Apply(std::u16string text) const;
    // The number of rules added.
    std::size_t size() const { return rules_; }

  private:
    // Single-unit rules merged: each unit with an entry becomes its text.
    struct UnitMap {
        BlockBits keys;
        std::array<std::u16string, 256> block;
        std::vector<std::pair<char16_t, std::u16string>> others;
        BlockBits writes;

        const std::u16string* Find(char16_t c) const;
        void Merge(const UnitClass& from, const std::u16string& to);
        bool Apply(std::u16string_view text, std::u16string& out) const;
    };
    // Plain-text rules that can run as one pass: no rule writes a unit that any of them
    // reads, and no two of their texts can overlap, so the order between them is moot.
    struct TextSet {
        struct Entry {
            std::u16string from;
            std::u16string to;
        };
        BlockBits starts;  // The first unit of every `from` (all in the block).
        std::vector<Entry> entries;
        std::array<std::vector<int>, 256> by_start;  // Entries by the first unit.
        BlockBits reads;
        BlockBits writes;

        bool Accepts(const std::u16string& from, const std::u16string& to) const;
        void Add(std::u16string from, std::u16string to);
        bool Apply(std::u16string_view text, std::u16string& out) const;
    };
    struct Step {
        std::optional<RulePattern> pattern;
        std::shared_ptr<UnitMap> map;
        std::shared_ptr<TextSet> texts;
        std::optional<engine::Regex16> general;  // A pattern the compact matcher lacks.
        std::u16string replacement;
    };

    // What a text must hold for a step to run: a unit of each class (up to three).
    static constexpr std::size_t kNeeds = 3;
    struct Filter {
        std::array<BlockBits, 3> needs;
        int count = 0;
    };

    void Run(std::u16string& text, std::u16string& scratch) const;
    void RunEvery(std::u16string& text, std::u16string& scratch) const;
    bool RunStep(const Step& step, std::u16string& text, std::u16string& scratch) const;
    bool AddStep(std::u16string_view pattern, std::u16string_view replacement, std::string* error);
    void AddFilter(const Step& step);
    void BuildMasks();
    void MarkStep(std::size_t s);

    std::vector<Step> steps_;
    std::vector<Filter> filters_;
    // The filters turned around, as bit sets over the steps (`words_` words each): for
    // unit u and need k, the steps whose k-th class holds u; and for need k, the steps
    // that have no k-th class. A text's runnable steps are then, over its units, the
    // union per need, intersected across the needs.
    std::size_t words_ = 0;
    std::vector<std::uint64_t> unit_masks_;  // [u][word][k]
    std::vector<std::uint64_t> no_need_;     // [word][k]
    std::size_t rules_ = 0;
    UnitClass named_;          // Every unit some rule names.
    bool whole_text_ = false;  // A rule may see across unnamed units: no cutting.
};

}  // namespace Quenlith::Ventext
