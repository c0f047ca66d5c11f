#pragma once
// A fixed chain of regular-expression replacements over UTF-16 text, compiled once and
// applied in order, each step on the result of the one before. Immutable after it is
// built, so one chain may be used from several threads at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex.h"

namespace Quenlith::Ventext {

// One step: every match of `pattern` is replaced by `replacement`, in which $1 to $9
// refer to the pattern's groups.
struct RegexRule {
    std::u16string_view pattern;
    std::u16string_view replacement;
};

class RuleChain {
  public:
    struct Step {
        engine::Regex16 regex;
        std::u16string replacement;
    };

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
    std::size_t size() const { return steps_.size(); }

  private:
    std::vector<Step> steps_;
};

}  // namespace Quenlith::Ventext
