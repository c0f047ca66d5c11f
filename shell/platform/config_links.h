#pragma once
// Small holders of product settings next to the configuration manager: the
// application's outside links and the type tags of synchronised profile values.

#include <string>

namespace shell {

// The application's outside links; every value is a setting of the product.
struct Config_Links {
    static inline std::string pictureLink_Heart;
    static inline std::string pictureLink;
    // The same picture as pictureLink.
    static inline std::string& pictureLink_Level = pictureLink;
    static inline std::string fanPageURL;
    static inline std::string twitterURL;
    static inline std::string youtubeURL;
    static inline std::string Icon_Link;
    static inline std::string AppStoreLink_iOS;
    static inline std::string AppStoreLink_Dingastore;
    static inline std::string AppStoreLink_Playstore;
    static inline std::string AppStoreLink_WP8;

    // The link the download and video-player boxes open: the empty text, which opens
    // nothing.
    static std::string GetStoreLink() { return ""; }
};

// The type tags of synchronised profile values.
struct SyncVariableType {
    static constexpr const char* PlayerProfile = "player_profile";
    static constexpr const char* String = "string";
    static constexpr const char* BoolArray = "bool_array";
    static constexpr const char* IntArray = "int_array";
};

}  // namespace shell
