#pragma once
// The text component of every screen and box: shows a text id in the current language
// (or a literal text), turns ASCII digits into Myanmar digits while the language is
// Myanmar, and renders again when it is enabled or disabled and on "OnLanguageChanged".
// Fonts per language are named on the label; the font manager resolves them.

#include <string>

#include "engine/event_bus.h"
#include "engine/scene.h"
#include "engine/ui_graphic.h"
#include "shell/language.h"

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
    float originalFontSize = 0;

    virtual void Awaked() {}
    virtual void Started() {}

    // Renders a text id (bLocalise) or a literal in `manualLanguage` (None: the
    // component's own language).
    void SetText(const std::string& id, bool localise, ELanguage manualLanguage, bool bForceNumber);
    void SetText(ELanguage language, const std::string& id, bool localise);
    // The label's text ("" without a label); writing renders a literal.
    std::string Text() const;
    void Text(const std::string& value);
    void ActivateFont(ELanguage language);
    void OnLanguageChanged(bool changed);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Render(bool convertDigits);
    engine::Subscription languageSubscription_;
};

// Empty subclass for scene use.
class MyFontSelector : public FontSelector {};
