/*
 * Resolves a picture address, shows the picture from the cache or a download, and falls back to
 * the default sprite when the download fails. LoadImage gets the final url from PictureAddress and
 * records it in requestedAddress; it then reads the cache or sends a request whose callback checks
 * that record before showing anything. Both ways end in ShowPicture, which hands the pixels to the
 * engine's textures under the url and gives the raw image that name.
 */
#include "shell/widgets/ui_image.h"

#include <cctype>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/platform/http.h"
#include "server_core/ov_cache_manager.h"

namespace shell {

namespace {

uint32_t TextHash(const std::string& text) {
    // FNV-1a: stable across runs and platforms.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        // The bytes are read as unsigned char, so values above 127 are not sign-extended into the
        // upper bits; the multiplication wraps modulo 2^32. An empty text returns the starting
        // value.
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

bool IsPlainId(const std::string& id) {
    if (id.empty())
        return false;
    // std::isalnum is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the unsigned type.
    for (unsigned char c : id) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-')
            return false;
    }
    return true;
}

}  // namespace

void UI_Image::Awake() {
    if (!imgIcon)
        imgIcon = GetComponent<engine::RawImage>();
}

int64_t UI_Image::GetHashCodeInt64(const std::string& text) {
    // With an odd length the extra byte goes to the second half: "abcde" splits into "ab" and
    // "cde". The result may be negative once cast.
    const size_t half = text.size() / 2;
    const uint64_t upper = TextHash(text.substr(0, half));
    const uint64_t lower = TextHash(text.substr(half));
    return static_cast<int64_t>((upper << 32) | lower);
}

std::string UI_Image::PictureAddress(const std::string& address, bool bFacebookProfile) {
    std::string cleaned = address;
    if (bFacebookProfile) {
        // The id goes into a path: only a plain id is accepted.
        if (!IsPlainId(address))
            return "";
        cleaned = profilePictureHost + "/" + address + "/picture?type=large";
    }
    static const std::string marker = "#x0026;";
    // The search resumes at the same position because erasing moves the rest of the text there:
    // "a=1&#x0026;b=2" becomes "a=1&b=2".
    for (size_t at = cleaned.find(marker); at != std::string::npos; at = cleaned.find(marker, at))
        cleaned.erase(at, marker.size());
    return cleaned;
}

void UI_Image::AssignDefault(const std::string& sprite) {
    if (sprite.empty())
        return;
    defaultSprite = sprite;
    ShowDefault();
}

void UI_Image::ShowDefault() {
    if (imgIcon && !defaultSprite.empty())
        imgIcon->texture = defaultSprite;
}

void UI_Image::ShowPicture(const std::string& address, engine::PngImage image) {
    picture = std::make_shared<const engine::PngImage>(std::move(image));
    engine::Textures::Show(address, picture);
    if (imgIcon)
        imgIcon->texture = address;
}

void UI_Image::FadeInImage() {
    if (!imgIcon)
        return;
    engine::Ref<engine::RawImage> image = imgIcon;
    engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kFadeInSeconds).OnUpdate([image](float value) {
        engine::Log::Info("Blending texture : " + std::to_string(value));
        if (image)
            image->material.SetFloat("Blend", value);
    });
}

engine::Textures::Picture UI_Image::textureFromSprite(const std::string& sprite) {
    return engine::Textures::SpritePicture(sprite);
}

void UI_Image::LoadImage(const std::string& address, bool bFacebookProfile) {
    // Cleared before any return, so a download still under way from an earlier call no longer
    // matches and is dropped, even if this call asks for nothing.
    requestedAddress.clear();
    if (address.empty())
        return;
    const std::string url = PictureAddress(address, bFacebookProfile);
    requestedAddress = url;
    if (url.empty()) {
        engine::Log::Warning("UI_Image: not a profile id: " + address);
        return;
    }
    // A picture cached from this address is shown from the file; a file that can't
    // be read leaves the image as it is.
    if (Orvanta::OV_CacheManager::HasCachedImage(url)) {
        if (auto cached = Orvanta::OV_CacheManager::GetImageFromCache(url))
            ShowPicture(url, std::move(*cached));
        return;
    }
    engine::Ref<UI_Image> self(this);
    engine::Http::Send(engine::WebRequest::GetPicture(url),
                       [self, url](std::shared_ptr<engine::WebRequest> request) {
                           if (!self)
                               return;
                           if (self->requestedAddress != url) {
                               engine::Log::Debug(
                                   "UI_Image: a picture no longer asked for is "
                                   "dropped: " +
                                   engine::Http::UrlForLog(url));
                               return;
                           }
                           if (request->error.empty() && request->picture) {
                               // The cache gets the picture first, because the next line moves the
                               // pixels out of the request.
                               Orvanta::OV_CacheManager::AddImageToCache(url, *request->picture);
                               self->ShowPicture(url, std::move(*request->picture));
                           } else {
                               self->ShowDefault();
                           }
                       });
}

}  // namespace shell
