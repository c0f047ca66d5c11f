#pragma once
// The text component of every screen and box: shows a text id in the current language
// (or a literal text), turns ASCII digits into Myanmar digits while the language is
// Myanmar, and renders again when it is enabled or disabled and on "OnLanguageChanged".
// The font of each language's script comes from the scene's font manager.

#include <string>

#include "engine/core/event_bus.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "shell/state/language.h"

namespace shell {

class FontSelector : public engine::Component {
  public:
    std::string strID;
    bool bChangeAtStart = false;
    bool bChangeFont = true;
    bool bDetectFont = false;
    engine::Ref<engine::Label> txtFont;
    ELanguage curLanguage = ELanguage::English;
    bool bLocalise = true;
    bool bManualLanguage = false;
    engine::Color topColor, bottomColor, shadowColor, outlineColor;  // held, never read
    float originalFontSize = 0;

    virtual void Awaked() {}
    virtual void Started() {}

    // Renders a text id (bLocalise) or a literal in `manualLanguage` (None: the
    // component's own language); `bForceNumber`: its digits follow the rule of numbers
    // shown (ShownDigits), which a text that holds an identifier turns off. A change of
    // language renders the text again the same way.
    void SetText(const std::string& id, bool localise, ELanguage manualLanguage, bool bForceNumber);
    void SetText(ELanguage language, const std::string& id, bool localise);
    // The label's text ("" without a label); writing renders a literal.
    std::string Text() const;
    void Text(const std::string& value);
    void ActivateFont(ELanguage language);
    void OnLanguageChanged(bool changed);
    // Colours of the label: every form sets the label's own colour; no screen calls them.
    void SetColor(engine::Color color);
    void SetColor(engine::Color colorTop, engine::Color) { SetColor(colorTop); }
    void SetShadowColor(engine::Color color) { SetColor(color); }
    void SetOutlineColor(engine::Color color) { SetColor(color); }
    void SetSpacing(float, float) {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // `needsChangeFont`: the legacy-font conversion applies only while bChangeFont is on.
    void Render(bool convertDigits, bool needsChangeFont);
    static std::string ToLegacyFont(const std::string& text);
    bool bShownDigits_ = true;  // the last SetText's bForceNumber
    engine::Subscription languageSubscription_;
};

// Empty subclass for scene use.
class MyFontSelector : public FontSelector {};

}  // namespace shell
