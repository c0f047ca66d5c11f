#pragma once
// The video player: plays a video of the media catalogue by path and draws onto a raw
// image. Where the video's file is there (MediaFiles), a decoder on its own thread
// gives the length, the time and the pictures; the sound track plays through the sound
// device when there is one, and its clock leads the pictures (else the game clock
// does). Where there is no file, the catalogue's length plays on the game clock and
// nothing is drawn but the surface. Either way the player queues its events and
// delivers them in the media step of the next frame, on the main thread, to every
// listener in the order they joined. One player may have many listeners: components
// implementing IMediaListener (all events) and callbacks of single events.
//
// The sequence of events:
//   Play() of a known path, idle:  Opening, Buffering(100), ImageReady, Prepared,
//                                  Playing; then, each frame the video plays on,
//                                  TimeChanged(ms) and PositionChanged(0..1).
//   natural end (no loop):         TimeChanged(length), PositionChanged(1), EndReached,
//                                  Stopped; the player is idle again.
//   looping video at its end:      time starts again from 0; no end events.
//   Pause() while playing:         Paused.  Play() while paused: Playing.
//   Stop() while playing or paused: Stopped, exactly once; Stop() while idle: nothing.
//   Stop() then Play() in one frame: Stopped, then the whole opening sequence.
//   Play() of another path while playing or paused: the opening sequence of the new
//                                  video (no Stopped).
//   Play() of an unknown path, or of a file that cannot be read:
//                                  EncounteredError and nothing else; the player is
//                                  idle afterwards.
//   a file found damaged while it plays: EncounteredError; the picture stays, nothing
//                                  plays on, and a Stop() then raises Stopped.
//   SetPosition / SetTime while playing or paused: PositionChanged, TimeChanged.
// Events queued in a frame (or between frames) are delivered in the next frame's media
// step; playback time starts to run in that frame too. IsPlaying() answers at once.
// Each opening of a video (a Play() that does not resume a paused one) gets a new play
// id, and every event it raises carries that id: a listener that shares the player
// tells its own videos' events from those of videos that others started.
// A decoded video raises Opening in the next frame and the rest of the opening sequence
// once its first pictures are decoded (on a fake clock: in that same frame, as the
// catalogue's videos do); Buffering below 99 may come between while it fills.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class MediaDecoder;
class RawImage;
class VideoSystem;
struct VideoFrame;

struct VideoTexture {
    std::string path;
    int width = 0;
    int height = 0;
};

// The listener operations a component can implement; each does nothing by default.
class IMediaListener {
  public:
    virtual ~IMediaListener() = default;
    virtual void OnPlayerOpening() {}
    virtual void OnPlayerBuffering(float percentage) { (void)percentage; }
    virtual void OnPlayerImageReady(const VideoTexture& texture) { (void)texture; }
    virtual void OnPlayerPrepared(int videoWidth, int videoHeight) {
        (void)videoWidth, (void)videoHeight;
    }
    virtual void OnPlayerPlaying() {}
    virtual void OnPlayerPaused() {}
    virtual void OnPlayerStopped() {}
    virtual void OnPlayerEndReached() {}
    virtual void OnPlayerEncounteredError() {}
    virtual void OnPlayerTimeChanged(int64_t time) { (void)time; }
    virtual void OnPlayerPositionChanged(float position) { (void)position; }
};

enum class MediaEvent {
    Opening,
    Buffering,
    ImageReady,
    Prepared,
    Playing,
    Paused,
    Stopped,
    EndReached,
    EncounteredError,
    TimeChanged,
    PositionChanged
};
const char* MediaEventName(MediaEvent event);

class VideoPlayer : public Component {
  public:
    // The surface the video draws onto (its texture becomes the video's path).
    Ref<RawImage> renderTarget;

    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path) { path_ = path; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Pause();
    void Stop();

    bool IsPlaying() const { return state_ == State::Playing; }
    // A video is open (playing or paused).
    bool AbleToPlay() const { return state_ == State::Playing || state_ == State::Paused; }
    // The open video's length, else the length of the current path; milliseconds.
    int64_t Length() const;
    int64_t Time() const { return static_cast<int64_t>(timeMs_); }
    // The id of the last opening; 0 before the first Play().
    uint64_t PlayId() const { return playId_; }
    // The play id of the event being delivered right now; 0 outside a delivery.
    uint64_t DeliveringPlayId() const { return deliveringPlayId_; }
    // Whether the event being delivered (outside a delivery: the last opening) comes
    // from the opening `playId`: how a listener knows a video it started itself.
    bool IsFromPlay(uint64_t playId) const {
        return playId != 0 && (deliveringPlayId_ != 0 ? deliveringPlayId_ : playId_) == playId;
    }
    void SetTime(int64_t milliseconds);
    float Position() const;
    void SetPosition(float position);
    // Whether the open video is decoded from its file.
    bool Decodes() const { return decoder_ != nullptr; }
    // The picture showing now (null before the first one, or without a file).
    const std::shared_ptr<const VideoFrame>& Picture() const { return picture_; }

    // Listeners, in the order they join; each is dropped when its owner is destroyed.
    template <typename T>
    void AddListener(T* component) {
        AddListener(static_cast<Component*>(component), static_cast<IMediaListener*>(component));
    }
    void AddListener(const Component* owner, IMediaListener* listener);
    void RemoveListener(const Component* owner);
    void AddOpeningEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddBufferingEvent(std::function<void(float)> callback, const Component* owner = nullptr);
    void AddImageReadyEvent(std::function<void(const VideoTexture&)> callback,
                            const Component* owner = nullptr);
    void AddPreparedEvent(std::function<void(int, int)> callback, const Component* owner = nullptr);
    void AddPlayingEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddPausedEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddStoppedEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddEndReachedEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddEncounteredErrorEvent(std::function<void()> callback, const Component* owner = nullptr);
    void AddTimeChangedEvent(std::function<void(int64_t)> callback,
                             const Component* owner = nullptr);
    void AddPositionChangedEvent(std::function<void(float)> callback,
                                 const Component* owner = nullptr);
    void RemoveAllEvents() { registrations_.clear(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class VideoSystem;
    // Failed: a decoded file turned out damaged; a Stop() still reports the stop.
    enum class State { Idle, Playing, Paused, Failed };
    struct Event {
        MediaEvent kind;
        float value = 0;
        int64_t time = 0;
        uint64_t frame = 0;
        uint64_t playId = 0;
    };
    struct Registration {
        bool all;  // a listener component: every event
        MediaEvent kind;
        std::function<void(const Event&)> call;
        const Component* owner;
        std::weak_ptr<const void> alive;
        uint64_t id = 0;
    };
    bool IsRegistered(uint64_t id) const;
    void Queue(MediaEvent kind, float value = 0, int64_t time = 0);
    void QueueOpening();
    // The rest of the opening sequence of a decoded video, queued once.
    void CompleteOpening();
    void CloseDecoder();
    void Fail(const std::string& why);
    void ApplyGain();
    // Before the media step's delivery: how far a decoded video's opening has come.
    void Pump(bool realTime);
    void AdvanceDecoded(double seconds);
    void AddEvent(MediaEvent kind, std::function<void(const Event&)> call, const Component* owner);
    // The media step: delivers what was queued before this frame, then plays on.
    void Deliver(uint64_t frame);
    void Advance(double seconds, uint64_t frame);

    std::string path_;
    std::string openPath_;
    int64_t openLength_ = 0;
    int width_ = 0, height_ = 0;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    // Decoding a file.
    std::shared_ptr<MediaDecoder> decoder_;
    uint64_t voice_ = 0;  // its sound track on the sound device
    bool opening_ = false;
    uint64_t openingFrame_ = 0;
    float lastBuffering_ = -1;
    double clock_ = 0;  // seconds on the decoder's clock
    std::shared_ptr<const VideoFrame> picture_;
    State state_ = State::Idle;
    double timeMs_ = 0;
    uint64_t runsFromFrame_ = 0;  // playback time runs in frames after the play call
    uint64_t playId_ = 0;
    uint64_t deliveringPlayId_ = 0;
    std::vector<Event> queue_;
    std::vector<Registration> registrations_;
    uint64_t nextRegistration_ = 1;
};

}  // namespace engine
