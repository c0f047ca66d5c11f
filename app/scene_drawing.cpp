#include "app/scene_drawing.h"

#include "engine/media/video_player.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_graphic.h"
#include "myanmar_text/utf.h"

namespace app {

namespace {

// Below this a graphic adds nothing to an 8-bit picture.
constexpr float kInvisible = 0.5f / 255;
constexpr float kOpaque = 0.999f;

bool CoversCanvas(const engine::Rect& rect) {
    const engine::Rect canvas = engine::Canvas::RootFrame().local;
    return rect.x <= 0.5f && rect.y <= 0.5f && rect.x + rect.width >= canvas.width - 0.5f &&
           rect.y + rect.height >= canvas.height - 0.5f;
}

engine::Color WithAlpha(engine::Color color, float groupAlpha) {
    color.a *= groupAlpha;
    return color;
}

}  // namespace

bool IsMyanmarText(const std::string& text) {
    for (char16_t unit : Quenlith::Ventext::Utf8ToUtf16(text))
        if ((unit >= 0xE000 && unit <= 0xE09F) || (unit >= 0x1000 && unit <= 0x109F))
            return true;
    return false;
}

Drawing ReadDrawing(const engine::Scene& scene) {
    // The surfaces that videos play onto.
    const auto players = scene.FindObjectsOfType<engine::VideoPlayer>();
    Drawing drawing;
    engine::VisitInDrawOrder(
        scene, [&](engine::GameObject& object, const engine::UiDrawState& state) {
            if (state.alpha < kInvisible)
                return false;
            const engine::Rect rect = state.frame.CanvasRect();
            DrawItem base;
            base.rect = rect;
            base.clipped = state.clipped;
            base.clip = state.clip;
            for (const auto& component : object.components()) {
                engine::Component* c = component.get();
                if (c->IsDestroyed() || !c->enabled())
                    continue;
                if (auto* image = dynamic_cast<engine::Image*>(c)) {
                    DrawItem item = base;
                    item.color = WithAlpha(image->RenderedColor(), state.alpha);
                    if (item.color.a < kInvisible || image->fillAmount <= 0)
                        continue;
                    item.sprite = image->sprite;
                    item.fill = image->fillAmount;
                    if (item.color.a >= kOpaque && item.fill >= 1 && !item.clipped &&
                        CoversCanvas(rect))
                        drawing.clear();
                    drawing.push_back(std::move(item));
                } else if (auto* raw = dynamic_cast<engine::RawImage*>(c)) {
                    DrawItem item = base;
                    item.color = WithAlpha(raw->RenderedColor(), state.alpha);
                    if (item.color.a < kInvisible)
                        continue;
                    for (const engine::VideoPlayer* player : players) {
                        if (player->renderTarget.get() == raw && player->AbleToPlay()) {
                            item.kind = DrawItem::Kind::Video;
                            item.videoPath = player->Path();
                            item.position = player->Position();
                            item.playing = player->IsPlaying();
                        }
                    }
                    if (item.kind == DrawItem::Kind::Box) {
                        item.sprite = raw->texture;
                        if (item.color.a >= kOpaque && !item.clipped && CoversCanvas(rect))
                            drawing.clear();
                    }
                    drawing.push_back(std::move(item));
                } else if (auto* label = dynamic_cast<engine::Label*>(c)) {
                    if (label->text.empty())
                        continue;
                    DrawItem item = base;
                    item.kind = DrawItem::Kind::Text;
                    item.color = WithAlpha(label->RenderedColor(), state.alpha);
                    if (item.color.a < kInvisible || rect.width < 1 || rect.height < 1)
                        continue;
                    item.text = label->text;
                    item.fontSize = label->fontSize * state.frame.scale.y;
                    item.myanmar = IsMyanmarText(label->text);
                    drawing.push_back(std::move(item));
                }
            }
            return true;
        });
    return drawing;
}

}  // namespace app
