#pragma once
// What an item of the threats exam is, and the answer an answer box stands for: a
// mine, an unexploded ordnance, an improvised explosive device, or a safe object.

#include <string>

namespace lessons {

enum class MineType { Mine = 0, UXO = 1, IED = 2, Safe = 3 };

// The caption text id of a type ("ID_Mines", "ID_UXO", "ID_IED", "ID_Safe").
inline std::string CaptionOf(MineType type) {
    switch (type) {
        case MineType::Mine:
            return "ID_Mines";
        case MineType::UXO:
            return "ID_UXO";
        case MineType::IED:
            return "ID_IED";
        case MineType::Safe:
            return "ID_Safe";
    }
    return "ID_Safe";
}

}  // namespace lessons
