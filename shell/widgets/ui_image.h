#pragma once
// A picture from an address on a raw image, through the picture cache of the data
// folder, with a default picture that shows until the download arrives and when it fails.

#include <cstdint>
#include <string>

#include "engine/platform/png_image.h"
#include "engine/scene/game_object.h"
#include "engine/ui/textures.h"
#include "engine/ui/ui_graphic.h"

namespace shell {

class UI_Image : public engine::Component {
  public:
    static constexpr double kFadeInSeconds = 0.5;

    engine::Ref<engine::RawImage> imgIcon;
    std::string defaultSprite;
    // The last picture shown from an address: the raw image's texture is named after
    // the address, and the engine's textures hold it as long as this image does.
    engine::Textures::Picture picture;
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

    // Blends the picture in: the raw image's material value "Blend" goes from 0 to 1
    // over 0.5 s, each step logged.
    void FadeInImage();

    // The pixels of a sprite as a picture of its own: its texture when the sprite spans
    // all of it, else a new picture of the sprite's rectangle; null for an unknown one.
    static engine::Textures::Picture textureFromSprite(const std::string& sprite);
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
