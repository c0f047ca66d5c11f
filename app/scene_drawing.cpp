/*
 * Flattens the scene's visible graphics into a list of plain draw items, in the order
 * engine::VisibleGraphics gives them. Covered graphics are left out, and the type of each
 * remaining one decides which fields are filled. Label text goes through ShapedForDrawing on the
 * way, while IsMyanmarText sets the font flag from the label's own text.
 */
#include "app/scene_drawing.h"

#include "engine/media/video_player.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/visible_graphics.h"
#include "myanmar_text/presentation_codes.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"

namespace app {

namespace {

engine::Color WithOpacity(engine::Color color, float opacity) {
    color.a = opacity;
    return color;
}

}  // namespace

bool IsMyanmarText(const std::string& text) {
    for (char16_t unit : Quenlith::Ventext::Utf8ToUtf16(text))
        if (Quenlith::Ventext::IsPresentationCode(unit) ||
            Quenlith::Ventext::IsMovedMyanmarCode(unit))
            return true;
    return false;
}

std::string ShapedForDrawing(const std::string& text) {
    bool unshaped = false;
    // The scan decides for the text as a whole: one presentation code anywhere returns it
    // untouched, even after moved codes were met, so text already shaped is not shaped again.
    for (char16_t unit : Quenlith::Ventext::Utf8ToUtf16(text)) {
        if (Quenlith::Ventext::IsPresentationCode(unit))
            return text;  // shaped already
        unshaped = unshaped || Quenlith::Ventext::IsMovedMyanmarCode(unit);
    }
    if (!unshaped)
        return text;
    return Quenlith::Ventext::Ventext::processText(
        std::string_view(text), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
}

Drawing ReadDrawing(const engine::Scene& scene) {
    Drawing drawing;
    for (const engine::VisibleGraphic& seen : engine::VisibleGraphics(scene)) {
        if (seen.covered)
            continue;
        DrawItem item;
        item.rect = seen.rect;
        // The opacity takes the place of the colour's own alpha; the two are not multiplied here.
        item.color = WithOpacity(seen.graphic->RenderedColor(), seen.opacity);
        item.clipped = seen.clipped;
        item.clip = seen.clip;
        item.control = seen.control != nullptr;
        item.takesTaps = seen.takesTaps;
        // Tested before the graphic's type, so a graphic that shows a video becomes a Video item
        // whatever class it has.
        if (const engine::VideoPlayer* player = seen.video) {
            item.kind = DrawItem::Kind::Video;
            item.videoPath = player->Path();
            item.position = player->Position();
            item.playing = player->IsPlaying();
            item.picture = player->Picture();
        } else if (auto* image = dynamic_cast<const engine::Image*>(seen.graphic)) {
            item.sprite = image->sprite;
            item.fill = image->fillAmount;
        } else if (auto* raw = dynamic_cast<const engine::RawImage*>(seen.graphic)) {
            item.sprite = raw->texture;
        } else if (auto* label = dynamic_cast<const engine::Label*>(seen.graphic)) {
            item.kind = DrawItem::Kind::Text;
            item.text = ShapedForDrawing(label->text);
            // The vertical scale alone sets the size: a label of 40 at scale 0.5 gives 20.
            item.fontSize = label->fontSize * seen.scale.y;
            item.myanmar = IsMyanmarText(label->text);
        } else {
            continue;
        }
        drawing.push_back(std::move(item));
    }
    return drawing;
}

}  // namespace app
