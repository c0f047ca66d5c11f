#pragma once
// What the UI draws: a graphic (colour, whether it catches pointer hits, the opacity
// it is rendered with), and the three kinds the screens use: a label of text, an
// image of a sprite (with a fill amount and a cross-fade of its rendered opacity) and
// a raw image (a texture, such as the video surface). Nothing is drawn here: front
// ends and the headless driver read these values.

#include <map>
#include <string>

#include "engine/core/tween.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace engine {

// The named values of a graphic's material, as a shader reads them (a picture's
// "Blend", say); a value never set reads as 0.
struct Material {
    std::map<std::string, float> floats;
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name) const {
        auto it = floats.find(name);
        return it == floats.end() ? 0.0f : it->second;
    }
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    Material material;
    // Catches pointer hits (an invisible image still does, as long as it is enabled).
    bool raycastTarget = true;

    // The opacity the graphic is rendered with on top of its colour (1 unless faded).
    float GetRenderedAlpha() const { return renderedAlpha_; }
    void SetRenderedAlpha(float alpha);
    // Fades the rendered opacity to `alpha` over `duration` seconds, on real time when
    // `ignoreTimeScale`; a new fade replaces a running one.
    void CrossFadeAlpha(float alpha, double duration, bool ignoreTimeScale);
    // The tint a control puts on its graphic for its state (pressed, disabled...).
    Color tint = Color::White();

    // Colour times tint with the rendered opacity applied.
    Color RenderedColor() const;

    // A drawn UI makes sure its engine has an event system, which hit-tests the
    // graphics that are enabled on active objects (a subclass that overrides these
    // calls them).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float renderedAlpha_ = 1;
    Tween fade_;
};

// A line or block of text. The text is kept exactly as set (UTF-8, including the
// private-use code points of the Myanmar presentation encoding). `textId` is the text
// id the text came from, when a localised-text component set it.
class Label : public Graphic {
  public:
    std::string text;
    std::string textId;
    std::string font;
    float fontSize = 32;
};

// A sprite, coloured, shown in part when filled (fillAmount 0..1).
class Image : public Graphic {
  public:
    std::string sprite;
    float fillAmount = 1;
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
};

// A texture by name (a picture or a video frame).
class RawImage : public Graphic {
  public:
    std::string texture;
};

// Clips pointer hits (and, for a front end, drawing) of the objects below it to its
// own rect: the viewport of a scroll list.
class RectMask2D : public Component {};

}  // namespace engine
