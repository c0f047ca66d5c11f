#pragma once
// A picture from an address on a raw image, through the picture cache of the data
// folder, with a default picture that shows until the download arrives and when it fails.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/png_image.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"

namespace shell {

class UI_Image : public engine::Component {
  public:
    engine::Ref<engine::RawImage> imgIcon;
    std::string defaultSprite;
    // The last picture shown from an address (its texture name is the address).
    std::optional<engine::PngImage> picture;
    // The address last asked for ("" once a load asked for none): a download that
    // arrives for another address is dropped, so a reused image never shows an old
    // picture.
    std::string requestedAddress;

    // Where a social-network user's profile picture is: host + "/" + id + "/picture".
    static inline std::string profilePictureHost = "https://graph.facebook.com";

    // A missing sprite does nothing; else it is kept and shown at once.
    void AssignDefault(const std::string& sprite);
    // Downloads and shows the picture at `address` (a social-network user id when
    // `bFacebookProfile`); the default shows on failure.
    void LoadImage(const std::string& address, bool bFacebookProfile);

    // A 64-bit code of a text: the hash of its first half in the upper 32 bits, of the
    // rest in the lower.
    static int64_t GetHashCodeInt64(const std::string& text);
    // The address a picture is fetched from: "#x0026;" removed (the JSON reader leaves it
    // after an escaped ampersand); for a profile, the profile-picture address of the id
    // (empty for an id that is not plain letters, digits, '.', '_' or '-').
    static std::string PictureAddress(const std::string& address, bool bFacebookProfile);

    void Awake() override;

  private:
    void ShowPicture(const std::string& address, engine::PngImage image);
    void ShowDefault();
};

}  // namespace shell
