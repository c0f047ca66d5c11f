#pragma once
// Device services: the per-installation id, the display and its resolution, quality
// level, target frame rate, sleep time-out, running in the background, opening links,
// quitting and vibrating. Off a phone these are settings the front end sets and values
// the loop reads; links and vibration are logged. Each engine has its own record, made
// with the defaults when the engine first reaches it.

#include <functional>
#include <string>

namespace engine {

struct Resolution {
    int width = 1920;
    int height = 1080;
};

class Device {
  public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr int kPlatformDefaultFrameRate = -1;
    // What the loop runs at for the platform default.
    static constexpr int kDefaultFrameRate = 60;

    // 32 lower-case hex digits, made from a random source the first time and kept in
    // the data folder ("installation-id") from then on.
    static std::string DeviceUniqueIdentifier();

    // The display's own size (a setting; 1920 x 1080 unless set).
    static void SetDisplay(Resolution display);
    static Resolution CurrentResolution();
    // The size the application draws at; the display's until SetResolution.
    static int ScreenWidth();
    static int ScreenHeight();
    static bool FullScreen();
    static void SetResolution(int width, int height, bool fullScreen);

    static int QualityLevel();  // 3 unless set
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // kPlatformDefaultFrameRate unless set; EffectiveFrameRate() is what the loop runs
    // at (60 for the platform default).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static int EffectiveFrameRate();
    static int SleepTimeout();  // kSystemSetting unless set
    static void SetSleepTimeout(int timeout);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);

    // Logs "Open link: " and the link without its query. Only when opening in a browser
    // was asked for (SetOpenLinksInBrowser) is an http or https link passed to xdg-open.
    static void OpenURL(const std::string& url);
    static void SetOpenLinksInBrowser(bool open);
    // Asks the application to end: logs it, sets QuitRequested and calls the handler
    // the loop installed.
    static void Quit();
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);
    // Logs "Vibrate".
    static void Vibrate();
};

}  // namespace engine
