#pragma once
// The fonts of the interface, one per script: the text components take the font of the
// language they show from here. The Myanmar font carries the glyphs of the presentation
// encoding (U+E000..U+E09F), because localised Myanmar text arrives already shaped.

#include <string>

#include "engine/scene/game_object.h"

namespace shell {

class UI_FontManager : public engine::Component {
  public:
    std::string fontUnicode = "fontUnicode";
    std::string fontMyanmar = "fontMyanmar";
    std::string fontKaren = "fontKaren";
    std::string fontKachin = "fontKachin";  // held; no language chooses it
    std::string fontShan = "fontShan";

    // The scene's font manager; logs and yields null when there is none.
    static UI_FontManager* instance();
};

}  // namespace shell
