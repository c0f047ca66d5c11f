#pragma once
// The regular-expression rules that convert Myanmar text between Unicode (logical
// order) and Zawgyi (the font encoding in visual order). Both converters of the
// application, `OV_CodeConverter` and `Rabbit`, are built from these two lists.

#include <span>

#include "myanmar_text/rule_chain.h"

namespace Quenlith::Ventext {

std::span<const RegexRule> UnicodeToZawgyiRules();
std::span<const RegexRule> ZawgyiToUnicodeRules();

}  // namespace Quenlith::Ventext
