#pragma once
// Rule-list converter between Unicode and Zawgyi Myanmar text: each list is a JSON array
// of {"from", "to"} rules, regular expressions applied in array order. The two built-in
// lists are compiled once; `replace_with_rule` also applies a list given as text.

#include <string>
#include <string_view>

namespace Quenlith::Ventext {

class Rabbit {
  public:
    // The built-in lists as JSON texts.
    static const std::string& Uni2ZgRules();
    static const std::string& Zg2UniRules();

    static std::string uni2zg(std::string_view input);
    static std::string zg2uni(std::string_view input);
    static std::u16string uni2zg(std::u16string_view input);
    static std::u16string zg2uni(std::u16string_view input);

    // `output` with every rule of the JSON list `rule` applied in order. Never fails to its
    // caller: a list that does not parse, or a rule without a usable "from" text, is
    // logged, and the text as it was after the last completed rule is returned. A rule
    // whose "to" is missing or null deletes what it matches.
    static std::string replace_with_rule(const std::string& rule, std::string_view output);
    static std::u16string replace_with_rule(const std::string& rule, std::u16string_view output);
};

}  // namespace Quenlith::Ventext
