// The text-table loader on any text, as a table loaded beside the platform's own: no
// crash, every text id it keeps gives its text in every language, and each text is valid
// UTF-8 (the Myanmar column shaped).

#include <fstream>
#include <iterator>

#include "engine/scene/game_object.h"
#include "fuzz/support.h"
#include "shell/state/localisation.h"

using shell::ELanguage;
using shell::Localisation;

namespace {

Localisation& TheLocalisation() {
    static Localisation* localisation = [] {
        tavik_fuzz::UseEngine();
        auto* made = engine::GameObject::Create("Localisation")->AddComponent<Localisation>();
        // The platform's table of the source tree, when the run can find it.
        const char* root = std::getenv("TAVIK_SOURCE_DIR");
        std::ifstream in(std::string(root ? root : ".") + "/assets/orvanta_config.json");
        if (in)
            made->OrvantaConfig = std::string(std::istreambuf_iterator<char>(in), {});
        made->Awake();  // loads it, as the start does
        return made;
    }();
    return *localisation;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    Localisation& localisation = TheLocalisation();
    // The platform's rows stay from the start; the table's own are read again each time.
    static const auto platform = localisation.stringIDMap;
    localisation.stringIDMap = platform;
    localisation.SetupLanguage(std::string(tavik_fuzz::Bytes(data, size)));
    for (const auto& [id, row] : localisation.stringIDMap) {
        for (ELanguage language :
             {ELanguage::English, ELanguage::Myanmar, ELanguage::Myanmar_Zawgyi, ELanguage::Kachin,
              ELanguage::Karen, ELanguage::Shan, ELanguage::TaAng}) {
            tavik_fuzz::Check(tavik_fuzz::IsValidUtf8(localisation.GetText(id, language)),
                              "a text is valid UTF-8");
        }
    }
    return 0;
}
