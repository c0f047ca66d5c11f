/*
 * Plays catalogue videos either through a decoder or, without a file, by counting time, and
 * reports what happens through a queue of stamped events. Control calls change the state at once
 * but only queue their events. In the media step each player first checks a pending opening, then
 * delivers the events of earlier frames, then moves its playback on, which queues events for the
 * next step. A decoded video stays in its opening, with its sound held, until the first pictures
 * are there or a control call completes it early.
 */
#include "engine/media/video_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/safe_call.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_catalogue.h"
#include "engine/media/media_decoder.h"
#include "engine/media/media_files.h"
#include "engine/ui/ui_graphic.h"
#include "engine/util/weak_set.h"

namespace engine {

// Steps every video player of an engine in its media step.
class VideoSystem {
  public:
    explicit VideoSystem(Engine& engine) : engine_(engine) {
        hook_ = engine_.AddHook(FrameStage::Media, [this] { Step(); });
    }
    ~VideoSystem() { engine_.RemoveHook(hook_); }
    void Add(VideoPlayer* player) { players_.Add(player); }
    void Remove(VideoPlayer* player) { players_.Remove(player); }

  private:
    void Step() {
        players_.Prune();
        uint64_t frame = engine_.clock().frameCount();
        double dt = engine_.clock().deltaTime();
        auto players = players_.refs();
        const bool realTime = MediaFiles::current().realTime();
        // Pumping comes before delivery so that an opening completed here still goes out in this
        // step.
        for (auto& p : players) {
            if (p)
                p->Pump(realTime);
        }
        // Every player delivers before any advances: a listener that pauses or stops another
        // player does so before that player's time runs in this frame.
        for (auto& p : players) {
            if (p)
                p->Deliver(frame);
        }
        for (auto& p : players) {
            if (p)
                p->Advance(dt, frame);
        }
    }
    Engine& engine_;
    Engine::HookId hook_ = 0;
    WeakSet<VideoPlayer> players_;
};

const char* MediaEventName(MediaEvent event) {
    switch (event) {
        case MediaEvent::Opening:
            return "Opening";
        case MediaEvent::Buffering:
            return "Buffering";
        case MediaEvent::ImageReady:
            return "ImageReady";
        case MediaEvent::Prepared:
            return "Prepared";
        case MediaEvent::Playing:
            return "Playing";
        case MediaEvent::Paused:
            return "Paused";
        case MediaEvent::Stopped:
            return "Stopped";
        case MediaEvent::EndReached:
            return "EndReached";
        case MediaEvent::EncounteredError:
            return "EncounteredError";
        case MediaEvent::TimeChanged:
            return "TimeChanged";
        case MediaEvent::PositionChanged:
            return "PositionChanged";
    }
    return "?";
}

void VideoPlayer::Awake() {
    Engine::Current().Service<VideoSystem>().Add(this);
}

void VideoPlayer::OnDestroy() {
    CloseDecoder();
    if (auto* system = Engine::Current().FindService<VideoSystem>())
        system->Remove(this);
}

void VideoPlayer::Queue(MediaEvent kind, float value, int64_t time) {
    // Without a current engine the stamp is 0, which makes the event due in any frame after 0.
    uint64_t frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount() : 0;
    queue_.push_back({kind, value, time, frame, playId_});
}

// All five share one frame stamp, so a single step delivers them together in this order.
void VideoPlayer::QueueOpening() {
    Queue(MediaEvent::Opening);
    Queue(MediaEvent::Buffering, 100);
    Queue(MediaEvent::ImageReady);
    Queue(MediaEvent::Prepared);
    Queue(MediaEvent::Playing);
}

void VideoPlayer::Play() {
    uint64_t frame = Engine::Current().clock().frameCount();
    // Resuming keeps the play id. If the path was changed during the pause, this test fails and
    // the new path is opened from its start.
    if (state_ == State::Paused && path_ == openPath_) {
        state_ = State::Playing;
        runsFromFrame_ = frame + 1;
        Queue(MediaEvent::Playing);
        ApplyGain();
        return;
    }
    if (state_ == State::Playing && path_ == openPath_)
        return;
    // Raised before anything can fail, so that an EncounteredError below also carries the new id.
    // Events still queued from the previous video keep their old one.
    ++playId_;
    CloseDecoder();
    const VideoEntry* video = MediaCatalogue::current().FindVideo(path_);
    if (!video) {
        Log::Warning("video player: can't open '" + path_ + "'");
        state_ = State::Idle;
        openPath_.clear();
        timeMs_ = 0;
        Queue(MediaEvent::EncounteredError);
        return;
    }
    MediaFiles& files = MediaFiles::current();
    // With files turned off, or no file found, the path is empty and the catalogue branch at the
    // end of the method plays instead; that is not an error.
    const std::filesystem::path file = files.enabled() ? files.FindVideo(video->path) : "";
    if (!file.empty()) {
        AudioMixer& mixer = AudioMixer::current();
        MediaDecoder::Options options;
        // Without a device nothing would pull the samples, so the track is not decoded.
        options.sound = mixer.HasDevice();
        auto decoder = std::make_shared<MediaDecoder>(file, options);
        // A file that opens but holds only sound is refused as well.
        if (!decoder->opened() || !decoder->info().hasVideo) {
            Log::Warning(
                "video player: can't play " + file.string() + ": " +
                (decoder->opened() ? std::string("it has no pictures") : decoder->error()));
            state_ = State::Idle;
            openPath_.clear();
            timeMs_ = 0;
            Queue(MediaEvent::EncounteredError);
            return;
        }
        decoder->SetLoop(loop_);
        decoder_ = decoder;
        const MediaDecoder::Info& info = decoder->info();
        openPath_ = path_;
        // The file's own length wins and the catalogue's fills in when the file gives none;
        // 12.3456 s becomes 12346 ms.
        openLength_ = static_cast<int64_t>(
            std::llround((info.length > 0 ? info.length : video->length) * 1000));
        width_ = info.width;
        height_ = info.height;
        // The sound waits for the opening to complete, so that it starts with the
        // pictures.
        if (info.hasSound && options.sound)
            voice_ = mixer.Add(decoder, mute_ ? 0 : volume_, true, true);
        clock_ = 0;
        picture_.reset();
        timeMs_ = 0;
        state_ = State::Playing;
        runsFromFrame_ = frame + 1;
        opening_ = true;
        openingFrame_ = frame;
        // -1 lies below every fill level, so the first report is queued even when it is 0.
        lastBuffering_ = -1;
        Queue(MediaEvent::Opening);
        return;
    }
    openPath_ = path_;
    openLength_ = static_cast<int64_t>(std::llround(video->length * 1000));
    width_ = video->width;
    height_ = video->height;
    timeMs_ = 0;
    state_ = State::Playing;
    runsFromFrame_ = frame + 1;
    QueueOpening();
}

// Pump, Pause, Stop and SetTime all call this; the flag makes every call after the first do
// nothing.
void VideoPlayer::CompleteOpening() {
    if (!opening_)
        return;
    // Cleared before ApplyGain below, which keeps the voice paused while the flag is set. Play()
    // in frame 10 followed by Pump in frame 11 stamps these events 10, so Deliver(11) takes them;
    // Queue would stamp them 11 and delay them to frame 12.
    opening_ = false;
    // Stamped with the frame of the opening: they are delivered with it when the first
    // pictures are there in time.
    for (MediaEvent kind :
         {MediaEvent::Buffering, MediaEvent::ImageReady, MediaEvent::Prepared, MediaEvent::Playing})
        queue_.push_back(
            {kind, kind == MediaEvent::Buffering ? 100.0f : 0.0f, 0, openingFrame_, playId_});
    ApplyGain();
}

// Also works when no decoder is open. It clears the opening flag without queuing the rest of the
// sequence, so a caller that wants those events must call CompleteOpening first.
void VideoPlayer::CloseDecoder() {
    if (voice_ != 0 && Engine::HasCurrent())
        AudioMixer::current().Cut(voice_);
    voice_ = 0;
    decoder_.reset();
    opening_ = false;
    picture_.reset();
}

void VideoPlayer::Fail(const std::string& why) {
    Log::Warning("video player: " + openPath_ + " can't be played on: " + why);
    CloseDecoder();
    // Not Idle, so Stop() still gets past its first test, and Length() keeps answering with the
    // open video's length. Pause and the seeking calls do nothing in this state.
    state_ = State::Failed;
    Queue(MediaEvent::EncounteredError);
}

// Derives gain and pause from the player's fields. Whatever changes the state, the opening flag,
// the volume or the mute must call this afterwards, or the voice keeps its old setting.
void VideoPlayer::ApplyGain() {
    if (voice_ == 0)
        return;
    AudioMixer& mixer = AudioMixer::current();
    mixer.SetGain(voice_, mute_ ? 0 : volume_);
    mixer.SetPaused(voice_, state_ != State::Playing || opening_);
}

void VideoPlayer::SetLoop(bool loop) {
    loop_ = loop;
    if (decoder_)
        decoder_->SetLoop(loop);
}

void VideoPlayer::SetVolume(float volume) {
    // Only the lower end is limited: -0.5 becomes 0, while 1.5 is kept. Muting leaves this value
    // alone, so unmuting brings it back.
    volume_ = volume < 0 ? 0 : volume;
    ApplyGain();
}

void VideoPlayer::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void VideoPlayer::Pause() {
    if (state_ != State::Playing)
        return;
    // Completes the opening even if no picture has come yet, so listeners get Prepared and Playing
    // before Paused.
    CompleteOpening();
    state_ = State::Paused;
    ApplyGain();
    Queue(MediaEvent::Paused);
}

void VideoPlayer::Stop() {
    if (state_ == State::Idle)
        return;
    // Has to come before CloseDecoder, which clears the opening flag; otherwise listeners would
    // get Opening and then Stopped with nothing between.
    CompleteOpening();
    CloseDecoder();
    state_ = State::Idle;
    timeMs_ = 0;
    Queue(MediaEvent::Stopped);
}

int64_t VideoPlayer::Length() const {
    if (state_ != State::Idle)
        return openLength_;
    if (!Engine::HasCurrent())
        return 0;
    const VideoEntry* video = MediaCatalogue::current().FindVideo(path_);
    return video ? static_cast<int64_t>(std::llround(video->length * 1000)) : 0;
}

float VideoPlayer::Position() const {
    int64_t length = Length();
    // A length of 0 gives position 0 and avoids the division; 2500 ms of 10000 gives 0.25.
    return length > 0 ? static_cast<float>(timeMs_ / static_cast<double>(length)) : 0.0f;
}

void VideoPlayer::SetTime(int64_t milliseconds) {
    if (!AbleToPlay())
        return;
    CompleteOpening();
    // Times outside the video are pulled to its ends: 12000 on a 10000 ms video becomes 10000.
    timeMs_ = static_cast<double>(std::clamp<int64_t>(milliseconds, 0, openLength_));
    if (decoder_) {
        // The pictures of before stay until the first one of the new time is decoded;
        // the sound's clock counts again from the sound after the jump.
        clock_ = timeMs_ / 1000;
        decoder_->Seek(clock_);
        if (voice_ != 0)
            AudioMixer::current().Restart(voice_);
    }
    // Position() and Time() read the time set above, so both events report the clamped value.
    Queue(MediaEvent::PositionChanged, Position());
    Queue(MediaEvent::TimeChanged, 0, Time());
}

void VideoPlayer::SetPosition(float position) {
    if (!AbleToPlay())
        return;
    // 0.25 of a 10000 ms video asks for 2500 ms; SetTime does the rest, events included.
    SetTime(static_cast<int64_t>(
        std::llround(std::clamp(position, 0.0f, 1.0f) * static_cast<double>(openLength_))));
}

void VideoPlayer::Deliver(uint64_t frame) {
    size_t due = 0;
    // Counts only the run of due events at the front. An older stamp behind a newer one waits for
    // it, so events never overtake each other.
    while (due < queue_.size() && queue_[due].frame < frame)
        ++due;
    if (due == 0)
        return;
    // The due events leave the queue before any listener runs, because a listener may call Play()
    // or Stop(), which push onto the queue and could invalidate its iterators.
    std::vector<Event> events(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    for (const Event& e : events) {
        // The surface is updated before the listeners hear of the event, so they already find the
        // new texture on it.
        if (e.kind == MediaEvent::ImageReady) {
            if (RawImage* surface = renderTarget.get())
                surface->texture = openPath_;
        }
        deliveringPlayId_ = e.playId;
        // Copied for each event, since a listener may add or remove registrations while the loop
        // runs. One added now first hears the next event.
        auto registrations = registrations_;
        for (const auto& r : registrations) {
            // The expiry test comes first, so the raw owner pointer is followed only while its
            // object is alive.
            if (r.owner && (r.alive.expired() || r.owner->IsDestroyed()))
                continue;
            if (!r.all && r.kind != e.kind)
                continue;
            if (!IsRegistered(r.id))
                continue;  // removed by a listener called before it
            SafeCall(std::string("video player ") + MediaEventName(e.kind) + " listener",
                     [&] { r.call(e); });
        }
    }
    deliveringPlayId_ = 0;
    // Swept after the loop, and only in steps that delivered something. Registrations without an
    // owner are kept.
    std::erase_if(registrations_, [](const Registration& r) {
        return r.owner && (r.alive.expired() || r.owner->IsDestroyed());
    });
}

void VideoPlayer::Pump(bool realTime) {
    if (!decoder_ || !opening_)
        return;
    // On a fake clock the first pictures are waited for, so the opening completes in
    // the frame after Play() as it does without a file.
    const bool started = decoder_->WaitForStart(realTime ? 0 : MediaFiles::kMostWaitSeconds);
    // The opening is completed first, so the error follows a full opening sequence; Fail closes
    // the decoder and would drop the rest of it.
    if (decoder_->failed()) {
        CompleteOpening();
        Fail(decoder_->error());
        return;
    }
    if (started) {
        CompleteOpening();
        return;
    }
    // Below 99: a listener that acts on 99 % or more (the movie surface fades in) does
    // so once, on the 100 % of the completed opening.
    const float buffered = std::min(decoder_->Buffered(), 98.0f);
    // Queued only when the level changes: readings of 25, 25 and 50 give two events.
    if (buffered != lastBuffering_) {
        lastBuffering_ = buffered;
        Queue(MediaEvent::Buffering, buffered);
    }
}

void VideoPlayer::AdvanceDecoded(double seconds) {
    MediaDecoder& decoder = *decoder_;
    const bool realTime = MediaFiles::current().realTime();
    // The sound device's clock leads while the sound plays; the game clock otherwise
    // (no sound track, no device, or the sound has ended before the pictures).
    bool bySound = false;
    if (voice_ != 0) {
        AudioMixer& mixer = AudioMixer::current();
        // While the voice is unfinished it owns the clock, even before it has a heard time. The
        // clock then stands still instead of letting the pictures run ahead of the sound.
        if (!mixer.Finished(voice_)) {
            bySound = true;
            // The maximum keeps the clock from stepping back: at 2.50 with 2.48 heard it stays at
            // 2.50.
            if (const std::optional<double> heard = mixer.HeardTime(voice_))
                clock_ = std::max(clock_, *heard);
        }
    }
    if (!bySound) {
        // On the game clock a frame without elapsed time changes nothing and queues no events.
        if (seconds <= 0)
            return;
        clock_ += seconds;
    }
    // Null means no new picture is due, and the current one goes on showing.
    if (auto picture = decoder.TakePictureAt(clock_, !realTime, MediaFiles::kMostWaitSeconds))
        picture_ = std::move(picture);
    if (decoder.failed()) {
        Fail(decoder.error());
        return;
    }
    // The clock must reach the end too, since the last picture is taken when its display begins,
    // not when it is over. The small tolerance absorbs rounding in the summed frame times.
    if (decoder.PicturesFinished() && (voice_ == 0 || AudioMixer::current().Finished(voice_)) &&
        clock_ >= decoder.EndTime() - 1e-6) {
        // The end is reported as exactly the full length and 1, whatever the clock reads.
        Queue(MediaEvent::TimeChanged, 0, openLength_);
        Queue(MediaEvent::PositionChanged, 1);
        Queue(MediaEvent::EndReached);
        Queue(MediaEvent::Stopped);
        CloseDecoder();
        state_ = State::Idle;
        timeMs_ = 0;
        return;
    }
    // Takes off the passes already played: with a pass that began at 20 s, a clock of 23.5 s gives
    // 3.5 s, or 3500 ms. The clamp covers streams that run longer than the stated length.
    const double fileTime = clock_ - decoder.PassStartAt(clock_);
    timeMs_ = std::clamp(fileTime * 1000, 0.0, static_cast<double>(openLength_));
    Queue(MediaEvent::TimeChanged, 0, Time());
    Queue(MediaEvent::PositionChanged, Position());
}

void VideoPlayer::Advance(double seconds, uint64_t frame) {
    // A listener that calls Play() during the delivery of frame 10 sets the first running frame to
    // 11, so this step does not yet move the new video.
    if (state_ != State::Playing || frame < runsFromFrame_ || opening_)
        return;
    // Comes before the test for elapsed time, because the sound's clock can move on while the game
    // clock stands.
    if (decoder_) {
        AdvanceDecoded(seconds);
        return;
    }
    if (seconds <= 0)
        return;
    timeMs_ += seconds * 1000;
    if (timeMs_ < static_cast<double>(openLength_)) {
        Queue(MediaEvent::TimeChanged, 0, Time());
        Queue(MediaEvent::PositionChanged, Position());
        return;
    }
    // The overshoot carries into the next pass: 10020 ms of 10000 starts it at 20. A length of 0
    // would make fmod return NaN, so such a video ends even when looping.
    if (loop_ && openLength_ > 0) {
        timeMs_ = std::fmod(timeMs_, static_cast<double>(openLength_));
        Queue(MediaEvent::TimeChanged, 0, Time());
        Queue(MediaEvent::PositionChanged, Position());
        return;
    }
    Queue(MediaEvent::TimeChanged, 0, openLength_);
    Queue(MediaEvent::PositionChanged, 1);
    Queue(MediaEvent::EndReached);
    Queue(MediaEvent::Stopped);
    // Idle at once, although Stopped is delivered a step later; a Stop() in between adds no second
    // one.
    state_ = State::Idle;
    timeMs_ = 0;
}

// ---- listeners ----

void VideoPlayer::AddEvent(MediaEvent kind, std::function<void(const Event&)> call,
                           const Component* owner) {
    // Without an owner the weak pointer is empty and reads as expired, which is why Deliver tests
    // it only when an owner is set. The id lets Deliver find the entry again after the list has
    // changed.
    registrations_.push_back({false, kind, std::move(call), owner,
                              owner ? owner->WeakSelf() : std::weak_ptr<const void>(),
                              nextRegistration_++});
}

bool VideoPlayer::IsRegistered(uint64_t id) const {
    // Searches the live list, not the copy Deliver loops over, so a removal made during delivery
    // takes effect at once.
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.id == id; });
}

void VideoPlayer::AddListener(const Component* owner, IMediaListener* listener) {
    if (!listener)
        return;
    // Holds the listener as a raw pointer. The owner's life is what ends the registration, so the
    // owner must not outlive the listener; with a null owner it has to be removed explicitly.
    auto call = [this, listener](const Event& e) {
        switch (e.kind) {
            case MediaEvent::Opening:
                listener->OnPlayerOpening();
                break;
            case MediaEvent::Buffering:
                listener->OnPlayerBuffering(e.value);
                break;
            case MediaEvent::ImageReady:
                listener->OnPlayerImageReady({openPath_, width_, height_});
                break;
            case MediaEvent::Prepared:
                listener->OnPlayerPrepared(width_, height_);
                break;
            case MediaEvent::Playing:
                listener->OnPlayerPlaying();
                break;
            case MediaEvent::Paused:
                listener->OnPlayerPaused();
                break;
            case MediaEvent::Stopped:
                listener->OnPlayerStopped();
                break;
            case MediaEvent::EndReached:
                listener->OnPlayerEndReached();
                break;
            case MediaEvent::EncounteredError:
                listener->OnPlayerEncounteredError();
                break;
            case MediaEvent::TimeChanged:
                listener->OnPlayerTimeChanged(e.time);
                break;
            case MediaEvent::PositionChanged:
                listener->OnPlayerPositionChanged(e.value);
                break;
        }
    };
    // With the first field true the kind is ignored, so Opening here is only a filler.
    registrations_.push_back({true, MediaEvent::Opening, std::move(call), owner,
                              owner ? owner->WeakSelf() : std::weak_ptr<const void>(),
                              nextRegistration_++});
}

void VideoPlayer::RemoveListener(const Component* owner) {
    // Null matches every registration made without an owner and removes them all.
    std::erase_if(registrations_, [&](const Registration& r) { return r.owner == owner; });
}

void VideoPlayer::AddOpeningEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Opening, [callback = std::move(callback)](const Event&) { callback(); }, owner);
}
// The value is at most 98 while the decoder fills and 100 once the opening completes.
void VideoPlayer::AddBufferingEvent(std::function<void(float)> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Buffering,
        [callback = std::move(callback)](const Event& e) { callback(e.value); }, owner);
}
void VideoPlayer::AddImageReadyEvent(std::function<void(const VideoTexture&)> callback,
                                     const Component* owner) {
    // The event carries neither path nor size; both are read from the player at delivery, hence
    // the captured this.
    AddEvent(
        MediaEvent::ImageReady,
        [this, callback = std::move(callback)](const Event&) {
            callback({openPath_, width_, height_});
        },
        owner);
}
void VideoPlayer::AddPreparedEvent(std::function<void(int, int)> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Prepared,
        [this, callback = std::move(callback)](const Event&) { callback(width_, height_); }, owner);
}
void VideoPlayer::AddPlayingEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Playing, [callback = std::move(callback)](const Event&) { callback(); }, owner);
}
void VideoPlayer::AddPausedEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Paused, [callback = std::move(callback)](const Event&) { callback(); }, owner);
}
// Follows EndReached at a natural end, and comes without it after Stop().
void VideoPlayer::AddStoppedEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::Stopped, [callback = std::move(callback)](const Event&) { callback(); }, owner);
}
void VideoPlayer::AddEndReachedEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::EndReached, [callback = std::move(callback)](const Event&) { callback(); },
        owner);
}
void VideoPlayer::AddEncounteredErrorEvent(std::function<void()> callback, const Component* owner) {
    AddEvent(
        MediaEvent::EncounteredError,
        [callback = std::move(callback)](const Event&) { callback(); }, owner);
}
// The time travels in the event's integer field in milliseconds, separate from the float that
// carries positions and percentages.
void VideoPlayer::AddTimeChangedEvent(std::function<void(int64_t)> callback,
                                      const Component* owner) {
    AddEvent(
        MediaEvent::TimeChanged,
        [callback = std::move(callback)](const Event& e) { callback(e.time); }, owner);
}
// A seek queues this before TimeChanged, while normal playback queues it after.
void VideoPlayer::AddPositionChangedEvent(std::function<void(float)> callback,
                                          const Component* owner) {
    AddEvent(
        MediaEvent::PositionChanged,
        [callback = std::move(callback)](const Event& e) { callback(e.value); }, owner);
}

}  // namespace engine
