/*
 * Holds no player or user of its own: those accessors pass straight through to OV_SignedIn, so the
 * screens and the server client share one record.
 */
#include "shell/state/global_variables.h"

#include "server_services/ov_application.h"
#include "server_services/ov_signed_in.h"

namespace shell {

// Built by a function because copies of one ready shared_ptr would all point at the same record.
engine::PerEngine<std::shared_ptr<Orvanta::OV_Application>> GlobalVariables::application{
    engine::kMadeFreshEach, [] { return std::make_shared<Orvanta::OV_Application>(); }};

std::shared_ptr<Orvanta::OV_Player> GlobalVariables::Player() {
    return Orvanta::OV_SignedIn::Player();
}

void GlobalVariables::Player(std::shared_ptr<Orvanta::OV_Player> record) {
    Orvanta::OV_SignedIn::Player(std::move(record));
}

std::shared_ptr<Orvanta::OV_User> GlobalVariables::User() {
    return Orvanta::OV_SignedIn::User();
}

void GlobalVariables::User(std::shared_ptr<Orvanta::OV_User> record) {
    Orvanta::OV_SignedIn::User(std::move(record));
}

std::string GlobalVariables::ConvertToZawgyi(std::string_view strText) {
    if (bUseWinMyanmarFont)
        return std::string(strText);
    std::string out;
    // A digit grows from one byte to three, so this is the longest possible result.
    out.reserve(strText.size() * 3);
    for (char c : strText) {
        if (c >= '0' && c <= '9') {
            // U+1040 + digit in UTF-8: E1 81 80..89.
            out += '\xE1';
            out += '\x81';
            // For '7' this is 0x87, giving E1 81 87, U+1047.
            out += static_cast<char>(0x80 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace shell
