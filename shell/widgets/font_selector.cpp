/*
 * Turns a stored id or literal into the text of a label. SetText picks the font, stores what to
 * show and calls Render, which translates, converts digits and, for the legacy Myanmar font,
 * re-encodes the text before writing it. Awake has to come first, because it records the font size
 * that later font changes start from. While enabled, the component listens for language changes
 * and replays the stored text through SetText.
 */
#include "shell/widgets/font_selector.h"

#include "engine/core/log.h"
#include "engine/util/ascii.h"
#include "myanmar_text/ov_code_converter.h"
#include "shell/state/global_variables.h"
#include "shell/state/localisation.h"
#include "shell/widgets/ui_font_manager.h"

namespace shell {

void FontSelector::Awake() {
    if (!txtFont)
        txtFont = GetComponent<engine::Label>();
    // ActivateFont scales from this value and not from the label's current size, so repeated calls
    // do not enlarge the text further.
    if (txtFont)
        originalFontSize = txtFont->fontSize;
    bLocalise = true;
    if (Localisation* localisation = Localisation::instance()) {
        curLanguage = localisation->Language();
    } else {
        engine::Log::Warning("FontSelector on " + name() + " found no Localisation in the scene");
    }
    // With bChangeFont off, neither the start text nor the Awaked hook runs.
    if (!bChangeFont)
        return;
    ActivateFont(curLanguage);
    if (!strID.empty() && bChangeAtStart)
        SetText(strID, true, ELanguage::None, true);
    Awaked();
}

void FontSelector::Start() {
    Started();
}

void FontSelector::OnEnable() {
    // The handler tests this reference on each event, so it does nothing once the component is
    // gone.
    engine::Ref<FontSelector> self(this);
    languageSubscription_ = engine::Subscription(engine::EventBus::AddListener<bool>(
        "OnLanguageChanged",
        [self](bool changed) {
            if (self)
                self->OnLanguageChanged(changed);
        },
        this));
    // Catches up with a language change that happened while the component was disabled and not
    // subscribed.
    OnLanguageChanged(true);
}

void FontSelector::OnDisable() {
    languageSubscription_.Reset();
    OnLanguageChanged(true);
}

void FontSelector::OnLanguageChanged(bool) {
    Localisation* localisation = Localisation::instance();
    // A component with a manual language keeps its language and text here, even when it is enabled
    // or disabled.
    if (bManualLanguage || !localisation)
        return;
    curLanguage = localisation->Language();
    ActivateFont(curLanguage);
    // A text renders again as it was set: an identifier keeps its digits.
    SetText(strID, bLocalise, ELanguage::None, bShownDigits_);
}

void FontSelector::ActivateFont(ELanguage language) {
    if (!txtFont || !bChangeFont)
        return;
    // The size first, then the font of the language's script.
    const bool winMyanmar = language == ELanguage::Myanmar && GlobalVariables::bUseWinMyanmarFont;
    // The legacy font gets 1.2 times the original size, cut to a whole number: 21 becomes 25.
    // Other languages restore the original, and Myanmar without the legacy font leaves the size as
    // it is.
    if (winMyanmar) {
        txtFont->fontSize = static_cast<float>(static_cast<int>(originalFontSize * 1.2f));
    } else if (language != ELanguage::Myanmar) {
        txtFont->fontSize = originalFontSize;
    }
    UI_FontManager* fonts = UI_FontManager::instance();
    // Without a font manager the label keeps its font, but the size set above stays.
    if (!fonts)
        return;
    switch (language) {
        case ELanguage::Myanmar:
        case ELanguage::TaAng:
            txtFont->font = fonts->fontMyanmar;
            break;
        case ELanguage::Karen:
            txtFont->font = fonts->fontKaren;
            break;
        case ELanguage::Shan:
            txtFont->font = fonts->fontShan;
            break;
        default:
            txtFont->font = fonts->fontUnicode;
            break;
    }
}

void FontSelector::SetText(const std::string& id, bool localise, ELanguage manualLanguage,
                           bool bForceNumber) {
    if (!txtFont)
        txtFont = GetComponent<engine::Label>();
    if (!txtFont)
        return;
    ActivateFont(manualLanguage == ELanguage::None ? curLanguage : manualLanguage);
    bLocalise = localise;
    strID = id;
    bShownDigits_ = bForceNumber;
    Render(bForceNumber, true);
}

void FontSelector::SetText(ELanguage language, const std::string& id, bool localise) {
    // Unlike the other form, this one does not look for a missing label, and its Render call
    // allows the legacy conversion even with bChangeFont off.
    if (!txtFont)
        return;
    ActivateFont(language);
    bLocalise = localise;
    strID = id;
    Render(true, false);
}

void FontSelector::Render(bool convertDigits, bool needsChangeFont) {
    std::string text = strID;
    if (bLocalise) {
        if (Localisation* localisation = Localisation::instance())
            text = localisation->GetText(strID);
    }
    if (convertDigits)
        text = ShownDigits(text, curLanguage);
    // Re-encoding comes last, so that the lookup and the digit step still work on the text before
    // it becomes legacy font codes.
    if (curLanguage == ELanguage::Myanmar && (bChangeFont || !needsChangeFont) &&
        GlobalVariables::bUseWinMyanmarFont)
        text = ToLegacyFont(text);
    txtFont->text = text;
    // A literal clears the id, so the label does not keep one from an earlier localised text.
    txtFont->textId = bLocalise ? strID : "";
}

std::string FontSelector::ToLegacyFont(const std::string& text) {
    // "error" in the legacy single-byte font's encoding.
    if (engine::AsciiLower(text) == "error")
        return "r&Sdyg";
    return Orvanta::OV_CodeConverter::ConvertZawgyiToWinMyanmar(text);
}

void FontSelector::SetColor(engine::Color color) {
    if (txtFont)
        txtFont->color = color;
}

std::string FontSelector::Text() const {
    return txtFont ? txtFont->text : "";
}

void FontSelector::Text(const std::string& value) {
    SetText(value, false, ELanguage::None, true);
}

}  // namespace shell
