#include "myanmar_text/rule_chain.h"

#include "myanmar_text/utf.h"

namespace Quenlith::Ventext {

bool RuleChain::Add(std::u16string_view pattern, std::u16string_view replacement,
                    std::string* error) {
    auto compiled = engine::Regex16::Compile(pattern);
    if (!compiled.ok()) {
        if (error != nullptr) {
            *error = "pattern \"" + Utf16ToUtf8(pattern) +
                     "\" does not compile: " + compiled.error.message + " at " +
                     std::to_string(compiled.error.offset);
        }
        return false;
    }
    steps_.push_back(Step{std::move(*compiled.regex), std::u16string(replacement)});
    return true;
}

std::u16string RuleChain::Apply(std::u16string text) const {
    for (const Step& step : steps_) {
        if (text.empty())
            break;
        text = step.regex.ReplaceAll(text, step.replacement);
    }
    return text;
}

}  // namespace Quenlith::Ventext
