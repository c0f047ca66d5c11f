#include "shell/font_selector.h"

#include "engine/log.h"
#include "shell/global_variables.h"
#include "shell/localisation.h"

void FontSelector::Awake() {
    if (!txtFont)
        txtFont = GetComponent<engine::Label>();
    // The unscaled size must be read before ActivateFont changes it, since later sizes are derived
    // from it.
    if (txtFont)
        originalFontSize = txtFont->fontSize;
    bLocalise = true;
    if (Localisation* localisation = Localisation::instance()) {
        curLanguage = localisation->Language();
    } else {
        engine::Log::Warning("FontSelector on " + name() + " found no Localisation in the scene");
    }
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
    engine::Ref<FontSelector> self(this);
    languageSubscription_ = engine::Subscription(engine::EventBus::AddListener<bool>(
        "OnLanguageChanged",
        [self](bool changed) {
            if (self)
                self->OnLanguageChanged(changed);
        },
        this));
    // OnDisable drops the subscription, so a language change made while disabled goes unheard;
    // this call catches up with it.
    OnLanguageChanged(true);
}

void FontSelector::OnDisable() {
    languageSubscription_.Reset();
    OnLanguageChanged(true);
}

void FontSelector::OnLanguageChanged(bool) {
    Localisation* localisation = Localisation::instance();
    // With bManualLanguage on, language events leave the text and font as they were last set.
    if (bManualLanguage || !localisation)
        return;
    curLanguage = localisation->Language();
    ActivateFont(curLanguage);
    SetText(strID, bLocalise, ELanguage::None, true);
}

void FontSelector::ActivateFont(ELanguage language) {
    if (!txtFont || !bChangeFont)
        return;
    switch (language) {
        case ELanguage::Myanmar:
            if (GlobalVariables::bUseWinMyanmarFont)
                txtFont->fontSize = static_cast<float>(static_cast<int>(originalFontSize * 1.2f));
            txtFont->font = "fontMyanmar";
            break;
        case ELanguage::Karen:
            txtFont->fontSize = originalFontSize;
            txtFont->font = "fontKaren";
            break;
        case ELanguage::Shan:
            txtFont->fontSize = originalFontSize;
            txtFont->font = "fontShan";
            break;
        case ELanguage::TaAng:
            txtFont->fontSize = originalFontSize;
            txtFont->font = "fontMyanmar";
            break;
        default:
            txtFont->fontSize = originalFontSize;
            txtFont->font = "fontUnicode";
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
    Render(bForceNumber);
}

void FontSelector::SetText(ELanguage language, const std::string& id, bool localise) {
    if (!txtFont)
        return;
    ActivateFont(language);
    bLocalise = localise;
    strID = id;
    Render(true);
}

void FontSelector::Render(bool convertDigits) {
    std::string text = strID;
    if (bLocalise) {
        if (Localisation* localisation = Localisation::instance())
            text = localisation->GetText(strID);
    }
    if (curLanguage == ELanguage::Myanmar && convertDigits)
        text = GlobalVariables::ConvertToZawgyi(text);
    txtFont->text = text;
    txtFont->textId = bLocalise ? strID : "";
}

std::string FontSelector::Text() const {
    return txtFont ? txtFont->text : "";
}

void FontSelector::Text(const std::string& value) {
    SetText(value, false, ELanguage::None, true);
}
