#pragma once
// The first stage of Unicode-to-XP shaping: plain replacements for stacks, medial groups
// and a few ligatures, applied in order, each to the result of the one before.

#include <span>
#include <string>
#include <string_view>

#include "myanmar_text/text_replace.h"

namespace Quenlith::Ventext {

// The rules in the order they apply.
std::span<const Replacement> StageARules();
// The rules applied to `text`; the same result as `ApplyReplacements(text, StageARules())`
// but in one pass over the text.
std::u16string StageA(std::u16string_view text);

}  // namespace Quenlith::Ventext
