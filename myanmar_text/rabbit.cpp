/*
 * Converts between Unicode and Zawgyi by running regular-expression rules in order. Each built-in
 * list is written out as JSON and then compiled from that JSON by the same code that compiles a
 * caller's list, so the text handed out and the chain applied agree. Both are built on first use
 * and kept. A caller's own list is compiled again on every call, and a failure is logged rather
 * than returned.
 */
#include "myanmar_text/rabbit.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "myanmar_text/rule_chain.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/zawgyi_rules.h"

namespace Quenlith::Ventext {

namespace {

// A rule list as JSON text: `first` (when given) followed by `rules`.
std::string ToJson(const RegexRule* first, std::span<const RegexRule> rules) {
    nlohmann::json list = nlohmann::json::array();
    const auto add = [&](const RegexRule& r) {
        // Each inner pair starts with a string, so the JSON library builds an object from them,
        // not an array of arrays.
        list.push_back({{"from", Utf16ToUtf8(r.pattern)}, {"to", Utf16ToUtf8(r.replacement)}});
    };
    if (first != nullptr)
        add(*first);
    for (const RegexRule& r : rules)
        add(r);
    return list.dump();
}

// Compiles a JSON rule list; stops at the first rule that cannot be used and reports it.
RuleChain CompileList(const std::string& rule, std::string& error) {
    // `error` must be empty on entry, as it is written only on failure. The chain returned then
    // still holds the earlier rules: if rule 2 is bad, rules 0 and 1 are kept.
    RuleChain chain;
    // With exceptions off, malformed JSON gives a discarded value, which is no array and so fails
    // the next test.
    const nlohmann::json list = nlohmann::json::parse(rule, nullptr, false);
    if (!list.is_array()) {
        error = "rule list is not a JSON array";
        return chain;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& item = list[i];
        const auto from = item.is_object() ? item.find("from") : item.end();
        if (!item.is_object() || from == item.end() || !from->is_string() ||
            from->get_ref<const std::string&>().empty()) {
            error = "rule " + std::to_string(i) + " has no \"from\" text";
            return chain;
        }
        std::string to;
        // A missing or null "to" leaves `to` empty, which makes the rule a deletion; a number or
        // other type is an error.
        if (const auto it = item.find("to"); it != item.end() && it->is_string()) {
            to = it->get<std::string>();
        } else if (it != item.end() && !it->is_null()) {
            error = "rule " + std::to_string(i) + " has a \"to\" that is not a text";
            return chain;
        }
        std::string compile_error;
        if (!chain.Add(Utf8ToUtf16(from->get_ref<const std::string&>()), Utf8ToUtf16(to),
                       &compile_error)) {
            error = "rule " + std::to_string(i) + ": " + compile_error;
            return chain;
        }
    }
    return chain;
}

struct BuiltIn {
    std::string json;
    RuleChain chain;
};

// Rule numbers in the logged error count `first` as 0, so rule 1 is the first entry of `rules`.
BuiltIn MakeBuiltIn(const RegexRule& first, std::span<const RegexRule> rules) {
    BuiltIn list{ToJson(&first, rules), {}};
    std::string error;
    list.chain = CompileList(list.json, error);
    if (!error.empty())
        engine::Log::Error("Rabbit: built-in " + error);
    return list;
}

const BuiltIn& Uni2Zg() {
    // Runs first, so U+1004 U+103A U+1039 becomes the single U+1064 before the shared rules can
    // change its parts.
    static const RegexRule kKinzi{u"\u1004\u103A\u1039", u"\u1064"};
    static const BuiltIn list = MakeBuiltIn(kKinzi, UnicodeToZawgyiRules());
    return list;
}

const BuiltIn& Zg2Uni() {
    // Runs first, so that characters parted by a break mark are neighbours when the shared rules
    // look for sequences.
    static const RegexRule kDropBreaks{u"\u200B", u""};
    static const BuiltIn list = MakeBuiltIn(kDropBreaks, ZawgyiToUnicodeRules());
    return list;
}

}  // namespace

const std::string& Rabbit::Uni2ZgRules() {
    return Uni2Zg().json;
}
const std::string& Rabbit::Zg2UniRules() {
    return Zg2Uni().json;
}

std::u16string Rabbit::uni2zg(std::u16string_view input) {
    return Uni2Zg().chain.Apply(std::u16string(input));
}

std::u16string Rabbit::zg2uni(std::u16string_view input) {
    return Zg2Uni().chain.Apply(std::u16string(input));
}

std::string Rabbit::uni2zg(std::string_view input) {
    return Utf16ToUtf8(uni2zg(Utf8ToUtf16(input)));
}

std::string Rabbit::zg2uni(std::string_view input) {
    return Utf16ToUtf8(zg2uni(Utf8ToUtf16(input)));
}

std::u16string Rabbit::replace_with_rule(const std::string& rule, std::u16string_view output) {
    // The comparison is exact: a built-in list with even one added space is compiled anew instead
    // of using the kept chain.
    if (rule == Uni2Zg().json)
        return uni2zg(output);
    if (rule == Zg2Uni().json)
        return zg2uni(output);
    std::string error;
    const RuleChain chain = CompileList(rule, error);
    if (!error.empty())
        engine::Log::Error("Rabbit: " + error);
    return chain.Apply(std::u16string(output));
}

std::string Rabbit::replace_with_rule(const std::string& rule, std::string_view output) {
    return Utf16ToUtf8(replace_with_rule(rule, Utf8ToUtf16(output)));
}

}  // namespace Quenlith::Ventext
