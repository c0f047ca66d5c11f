/*
 * Decodes one local media file ahead of playback, on a worker thread, into a queue of pictures and
 * a queue of stereo sound that the player empties by time. The constructor opens the container and
 * its codecs and starts Run only when that succeeded; Run reads packets, Send and Receive take
 * them through the codec, and PushPicture and PushSound convert and queue the results. The queues
 * and the playing state sit in Impl under one mutex: taking from a queue wakes the worker, and the
 * worker's progress wakes a waiting reader. A seek raises a generation number, so that work begun
 * before it is thrown away. Looped passes are laid end to end on a clock that keeps rising until a
 * seek sets it back to the file's own times. A failure is final.
 */
#include "engine/media/media_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A file with more packets than this that its decoder refuses is damaged.
constexpr int kMostDamagedPackets = 8;
// A file whose streams end this much before the length it claims was cut short.
constexpr double kShortEndSeconds = 0.5;
// Pictures queued while the sound needs reading on: past this many the oldest is
// dropped, so a file with sound far ahead of its pictures cannot fill memory.
constexpr size_t kMostQueuedPictures = 12;
// Times closer than this are the same time (the clock and the files' time bases
// round differently).
constexpr double kSameTime = 1e-6;
// Only local files, and only the containers of videos and clips, are opened: a file
// cannot make the decoder reach the network or other files.
constexpr const char* kProtocols = "file";
// FFmpeg matches these against its demuxers' names, and one demuxer may serve several file types:
// mp4 opens through mov and webm through matroska. A container not matched here fails at opening.
constexpr const char* kContainers = "mov,matroska,ogg,wav,mp3,avi";

// The log level is global to the process, so this silences FFmpeg for other code that uses it too.
void QuietLibraries() {
    static std::once_flag once;
    // FFmpeg writes to standard error, where the console front end draws: the decoder
    // reports what matters itself.
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// av_strerror writes a generic message even for a code it does not know, so the result is never
// blank.
std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The deleter of a VideoFrame's pixels. The frame owns the planes that the picture points into, so
// they last until the last holder of the picture lets go.
void FreeFrame(void* frame) {
    auto* f = static_cast<AVFrame*>(frame);
    av_frame_free(&f);
}

// A non-null format means success, and the holder must then close it or hand it on. When it is
// null, error says why. Either index is -1 when the file has no such stream, but not both on
// success.
struct Opened {
    AVFormatContext* format = nullptr;
    int videoIndex = -1;
    int soundIndex = -1;
    std::string error;
};

// Opens the container and finds its best picture and sound streams (a cover picture
// is no video).
Opened OpenContainer(const std::filesystem::path& file) {
    QuietLibraries();
    Opened o;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", kProtocols, 0);
    av_dict_set(&options, "format_whitelist", kContainers, 0);
    int r = avformat_open_input(&o.format, file.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed here whether or
    // not the opening worked.
    av_dict_free(&options);
    if (r < 0) {
        o.error = "cannot open: " + ErrorText(r);
        o.format = nullptr;
        return o;
    }
    r = avformat_find_stream_info(o.format, nullptr);
    if (r < 0) {
        o.error = "cannot read its streams: " + ErrorText(r);
        avformat_close_input(&o.format);
        return o;
    }
    // The first fitting stream of each kind wins, in file order: with sound tracks at 1 and 2,
    // track 1 is taken. Streams without a size, a sample rate or channels are passed over, as they
    // could not be set up.
    for (unsigned i = 0; i < o.format->nb_streams; ++i) {
        const AVStream* stream = o.format->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
            stream->codecpar->width > 0 && stream->codecpar->height > 0 && o.videoIndex < 0)
            o.videoIndex = static_cast<int>(i);
        if (type == AVMEDIA_TYPE_AUDIO && stream->codecpar->sample_rate > 0 &&
            stream->codecpar->ch_layout.nb_channels > 0 && o.soundIndex < 0)
            o.soundIndex = static_cast<int>(i);
    }
    // Closing also sets the format to null, which is how callers see that this file failed.
    if (o.videoIndex < 0 && o.soundIndex < 0) {
        o.error = "holds neither pictures nor sound";
        avformat_close_input(&o.format);
    }
    return o;
}

// Needs a container that opened. The sizes and times come from the headers alone, so nothing is
// decoded here. The length keeps its default when the container does not give one.
MediaDecoder::Info InfoOf(const Opened& o) {
    MediaDecoder::Info info;
    const AVFormatContext* f = o.format;
    if (f->duration > 0 && f->duration != AV_NOPTS_VALUE)
        info.length = static_cast<double>(f->duration) / AV_TIME_BASE;
    info.hasVideo = o.videoIndex >= 0;
    info.hasSound = o.soundIndex >= 0;
    if (info.hasVideo) {
        const AVStream* stream = f->streams[o.videoIndex];
        double width = stream->codecpar->width;
        const double height = stream->codecpar->height;
        // Pixels need not be square: 720x576 with a pixel aspect of 16:15 is shown as 768x576. The
        // width is stretched before the fit, so that the limits apply to the shape as shown.
        const AVRational aspect = stream->codecpar->sample_aspect_ratio;
        if (aspect.num > 0 && aspect.den > 0)
            width *= av_q2d(aspect);
        // Starting from 1.0 means a picture is only ever shrunk. Both sides take the same factor,
        // which keeps the shape up to the rounding: a width of 853 that needs no shrinking becomes
        // 854.
        const double fit =
            std::min({1.0, MediaDecoder::kMaxWidth / width, MediaDecoder::kMaxHeight / height});
        // Even sizes: the colour planes are half as wide and high.
        info.width = std::max(2, static_cast<int>(std::lround(width * fit / 2)) * 2);
        info.height = std::max(2, static_cast<int>(std::lround(height * fit / 2)) * 2);
        AVRational rate = stream->avg_frame_rate;
        if (rate.num <= 0 || rate.den <= 0)
            rate = stream->r_frame_rate;
        const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
        // A rate outside 1 to 240 is taken as a bad header and replaced by 30 pictures a second.
        // At 25 a second the duration is 0.04 s.
        info.frameDuration = fps >= 1 && fps <= 240 ? 1 / fps : 1.0 / 30;
    }
    return info;
}

// Returns a started codec that the caller owns, or null with the reason in error, which must not
// be null. A context that was only half set up is freed before returning.
AVCodecContext* OpenCodec(const AVStream* stream, std::string* error) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) {
        *error = std::string("no decoder for ") + avcodec_get_name(stream->codecpar->codec_id);
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context || avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        *error = "cannot set up the decoder";
        avcodec_free_context(&context);
        return nullptr;
    }
    // Gives the decoder the unit of the packets' timestamps, which it cannot learn from the codec
    // parameters.
    context->pkt_timebase = stream->time_base;
    // Two threads keep a 720p picture well ahead without a frame queue per core.
    context->thread_count = 2;
    const int r = avcodec_open2(context, codec, nullptr);
    if (r < 0) {
        *error = "cannot start the decoder: " + ErrorText(r);
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

}  // namespace

// From the format down to the frame, the FFmpeg objects are set up before the worker starts and
// then used by the worker alone, without the lock. The fields below the mutex are shared, and need
// it once the worker runs, apart from the fallback times, which only the worker touches.
struct MediaDecoder::Impl {
    Options options;
    AVFormatContext* format = nullptr;
    int videoIndex = -1, soundIndex = -1;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    bool monoSource = false;  // the resampler gives one channel, spread to two here
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    double startOffset = 0;  // the file's own start time, taken off every time
    double frameDuration = 1.0 / 30;
    // Where the decoded streams say they end (0 when they do not say).
    double expectedEnd = 0;
    AVDurationEstimationMethod lengthFrom = AVFMT_DURATION_FROM_PTS;

    mutable std::mutex mutex;
    std::condition_variable wake;              // the worker waits for room or a command
    mutable std::condition_variable progress;  // others wait for the worker
    std::deque<std::shared_ptr<VideoFrame>> pictures;
    struct SoundChunk {
        double time = 0;
        std::vector<float> samples;  // interleaved stereo; `time` is the first one's
        size_t read = 0;             // frames already read
    };
    std::deque<SoundChunk> sounds;
    // Kept equal to the unread frames of all the chunks, so each change to the sounds queue must
    // change it too. NeedsSound relies on it to decide whether to read on.
    size_t soundFrames = 0;  // queued, not yet read
    bool stop = false;
    bool atEnd = false;
    bool failed = false;
    std::string error;
    bool loop = false;
    // Where the current pass begins on the player's clock. File time plus this is clock time: in
    // the second pass of a 10 s file, a picture at 3 s is queued for 13 s.
    double passOffset = 0;
    // Clock times at which the passes since the last seek began, in rising order and starting with
    // 0. PassStartAt searches them.
    std::vector<double> passStarts{0};
    double passEnd = 0;  // the furthest end decoded in this pass, on the clock
    double endTime = 0;
    // The file time that the worker must jump to, or -1 when no seek is waiting. Only the newest
    // request is kept.
    double seekTo = -1;
    // Raised by every Seek that takes effect. Work that carries an older number belongs to the
    // position before the jump and is not queued.
    uint64_t generation = 0;
    uint64_t serial = 0;
    // After a seek, file times before which decoded output is thrown away; -1 means keep
    // everything. They are needed because the file can usually only be entered at a key picture
    // before the time asked for.
    double dropPicturesBefore = -1;
    double dropSoundBefore = -1;
    double nextPictureTime = 0, nextSoundTime = 0;
    // Refusals by both codecs, counted together over the decoder's whole life. Eight are tolerated
    // and the ninth fails the file.
    int damaged = 0;
    bool checkedLength = false;  // the short-end check runs once, on the first pass

    // Runs once the worker has been joined, or when it never started. An early return from the
    // constructor leaves some of these null, which the freeing calls accept.
    ~Impl() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&sound);
        if (format)
            avformat_close_input(&format);
    }

    bool WantsPictures() const { return video != nullptr; }
    bool WantsSound() const { return sound != nullptr; }
    double SoundQueuedSeconds() const { return static_cast<double>(soundFrames) / kSampleRate; }
    bool NeedsPictures() const {
        return WantsPictures() && pictures.size() < static_cast<size_t>(options.picturesAhead);
    }
    bool NeedsSound() const { return WantsSound() && SoundQueuedSeconds() < options.soundAhead; }
    // The caller must hold the mutex. Only the first reason is kept, since later errors tend to
    // follow from it. Waiting readers are woken so that they do not sit out their time limit.
    void Fail(std::string why) {
        if (failed)
            return;
        failed = true;
        error = std::move(why);
        progress.notify_all();
    }
    // Turns a stream's timestamp into seconds from the file's start. A stamp of 270000 in units of
    // 1/90000 s is 3 s, and with a start offset of 1 s it gives 2 s.
    double TimeOf(int64_t timestamp, AVRational base) const {
        return static_cast<double>(timestamp) * av_q2d(base) - startOffset;
    }

    // ---- on the worker, the lock not held, except where it says ----
    bool SetUpResampler(const AVFrame* f, std::string* why);
    // In these calls forGeneration is the generation at the time the packet was read, compared
    // again under the lock before anything is queued.
    void PushPicture(AVFrame* f, uint64_t forGeneration);
    void PushSound(AVFrame* f, uint64_t forGeneration);
    void Receive(AVCodecContext* codec, uint64_t forGeneration);
    void Send(AVCodecContext* codec, const AVPacket* p, uint64_t forGeneration);
    void Rewind(double fileTime);
};

// Builds the converter to interleaved float at the player's rate, from the format of the frame
// given. When the frame does not name its channel layout, the usual one for its channel count is
// assumed. On failure the resampler is null and why is set.
bool MediaDecoder::Impl::SetUpResampler(const AVFrame* f, std::string* why) {
    AVChannelLayout in{};
    if (f->ch_layout.nb_channels > 0 && f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_copy(&in, &f->ch_layout);
    else
        av_channel_layout_default(&in, std::max(1, f->ch_layout.nb_channels));
    // A mono file stays mono here and goes to both speakers at its own level (the
    // resampler would mix it 3 dB lower, as the centre of a surround mix).
    monoSource = in.nb_channels == 1;
    AVChannelLayout out{};
    av_channel_layout_default(&out, monoSource ? 1 : kChannels);
    swr_free(&resampler);
    int r = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, kSampleRate, &in,
                                static_cast<AVSampleFormat>(f->format), f->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (r >= 0)
        r = swr_init(resampler);
    if (r < 0) {
        *why = "cannot convert its sound: " + ErrorText(r);
        swr_free(&resampler);
        return false;
    }
    return true;
}

void MediaDecoder::Impl::PushPicture(AVFrame* f, uint64_t forGeneration) {
    if (f->width <= 0 || f->height <= 0)
        return;
    const AVStream* stream = format->streams[videoIndex];
    const int64_t stamp = f->best_effort_timestamp;
    // A picture without a timestamp follows straight on from the one before, or sits at the seek
    // target if it is the first after a jump.
    const double time =
        stamp == AV_NOPTS_VALUE ? nextPictureTime : TimeOf(stamp, stream->time_base);
    const double duration = frameDuration;
    nextPictureTime = time + duration;
    {
        std::lock_guard lock(mutex);
        if (forGeneration != generation)
            return;
        // The picture that spans the target is kept, as it is the one to show there. After a seek
        // to 2.0 s at 25 a second, the picture from 1.96 to 2.0 is dropped and the one from 2.0
        // kept; a seek to 1.97 keeps the first. The first picture kept ends the dropping.
        if (dropPicturesBefore >= 0) {
            if (time + duration <= dropPicturesBefore + kSameTime)
                return;
            dropPicturesBefore = -1;
        }
    }
    const bool planar420 = f->format == AV_PIX_FMT_YUV420P || f->format == AV_PIX_FMT_YUVJ420P;
    // Pictures of the right kind and size are handed on as they are; others are
    // converted (and scaled down) here, on the worker.
    AVFrame* out = av_frame_alloc();
    if (!out)
        return;
    if (planar420 && f->width % 2 == 0 && f->height % 2 == 0 && f->width <= kMaxWidth &&
        f->height <= kMaxHeight &&
        (f->sample_aspect_ratio.num == 0 ||
         f->sample_aspect_ratio.num == f->sample_aspect_ratio.den)) {
        // Takes a new reference to the decoded pixels without copying them. Receive unreferences
        // its own frame afterwards, and this one keeps the buffer alive.
        if (av_frame_ref(out, f) < 0) {
            av_frame_free(&out);
            return;
        }
    } else {
        // The size given at opening (its shape from the stream's pixel aspect).
        int w = 0, h = 0;
        {
            double dw = f->width;
            if (f->sample_aspect_ratio.num > 0 && f->sample_aspect_ratio.den > 0)
                dw *= av_q2d(f->sample_aspect_ratio);
            const double fit = std::min({1.0, kMaxWidth / dw, kMaxHeight / double(f->height)});
            w = std::max(2, static_cast<int>(std::lround(dw * fit / 2)) * 2);
            h = std::max(2, static_cast<int>(std::lround(f->height * fit / 2)) * 2);
        }
        out->format = AV_PIX_FMT_YUV420P;
        out->width = w;
        out->height = h;
        // The scaler is reused while sizes and format stay the same and made again when they
        // change, so a change of size within the stream is handled here.
        scaler =
            sws_getCachedContext(scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                 w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler || av_frame_get_buffer(out, 0) < 0 ||
            sws_scale(scaler, f->data, f->linesize, 0, f->height, out->data, out->linesize) <= 0) {
            av_frame_free(&out);
            return;
        }
    }
    auto picture = std::make_shared<VideoFrame>();
    picture->time = time;
    picture->duration = duration;
    picture->width = out->width;
    picture->height = out->height;
    for (int i = 0; i < 3; ++i) {
        picture->planes[i] = out->data[i];
        picture->pitches[i] = out->linesize[i];
    }
    picture->pixels = std::shared_ptr<void>(out, FreeFrame);
    std::lock_guard lock(mutex);
    // Converting ran without the lock, so a seek may have come in since the first check. The
    // picture must not then join the emptied queue, and the pass offset would no longer be its
    // own.
    if (forGeneration != generation)
        return;
    picture->time += passOffset;
    // Goes on rising through loops and seeks, so two pictures of one decoder never share a number.
    picture->serial = ++serial;
    passEnd = std::max(passEnd, picture->time + duration);
    pictures.push_back(std::move(picture));
    if (pictures.size() > kMostQueuedPictures)
        pictures.pop_front();
    progress.notify_all();
}

void MediaDecoder::Impl::PushSound(AVFrame* f, uint64_t forGeneration) {
    std::string why;
    if (!resampler && !SetUpResampler(f, &why)) {
        std::lock_guard lock(mutex);
        Fail(why);
        return;
    }
    // An upper bound that includes what the resampler still holds from earlier frames; the true
    // count comes from the conversion below.
    const int most = swr_get_out_samples(resampler, f->nb_samples);
    if (most <= 0)
        return;
    SoundChunk chunk;
    // Room for two channels even when the source is mono: the conversion then fills only the first
    // half, and the spreading below needs the rest.
    chunk.samples.resize(static_cast<size_t>(most) * kChannels);
    auto* target = reinterpret_cast<uint8_t*>(chunk.samples.data());
    const int made = swr_convert(resampler, &target, most,
                                 const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    if (made <= 0)
        return;
    if (monoSource) {
        static_assert(kChannels == 2);
        // Spread in place from the end: frame i goes to 2i and 2i+1.
        for (int i = made - 1; i >= 0; --i)
            chunk.samples[2 * i] = chunk.samples[2 * i + 1] = chunk.samples[i];
    }
    chunk.samples.resize(static_cast<size_t>(made) * kChannels);
    const AVStream* stream = format->streams[soundIndex];
    const int64_t stamp = f->best_effort_timestamp;
    chunk.time = stamp == AV_NOPTS_VALUE ? nextSoundTime : TimeOf(stamp, stream->time_base);
    const double length = static_cast<double>(made) / kSampleRate;
    nextSoundTime = chunk.time + length;
    std::lock_guard lock(mutex);
    if (forGeneration != generation)
        return;
    // Sound is cut to the frame where pictures are kept whole. For a seek to 2.0 s, a chunk from
    // 1.98 to 2.02 s stays queued, with its first 0.02 s marked as read. Both times are file
    // times, so this must come before the pass offset is added.
    if (dropSoundBefore >= 0) {
        if (chunk.time + length <= dropSoundBefore)
            return;
        if (chunk.time < dropSoundBefore) {
            const auto skip = static_cast<size_t>((dropSoundBefore - chunk.time) * kSampleRate);
            chunk.read = std::min(skip, static_cast<size_t>(made));
        }
        dropSoundBefore = -1;
    }
    chunk.time += passOffset;
    passEnd = std::max(passEnd, chunk.time + length);
    soundFrames += static_cast<size_t>(made) - chunk.read;
    sounds.push_back(std::move(chunk));
    progress.notify_all();
}

// Takes out every frame the codec has ready, as one packet may give none or several. It ends when
// the codec wants more input or has been fully drained.
void MediaDecoder::Impl::Receive(AVCodecContext* codec, uint64_t forGeneration) {
    for (;;) {
        const int r = avcodec_receive_frame(codec, frame);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return;
        if (r < 0) {
            std::lock_guard lock(mutex);
            if (++damaged > kMostDamagedPackets)
                Fail("damaged: " + ErrorText(r));
            return;
        }
        if (codec == video)
            PushPicture(frame, forGeneration);
        else
            PushSound(frame, forGeneration);
        av_frame_unref(frame);
    }
}

// A null packet tells the codec that the input is over, so it gives out the frames it held back.
// After that it accepts nothing until Rewind flushes it.
void MediaDecoder::Impl::Send(AVCodecContext* codec, const AVPacket* p, uint64_t forGeneration) {
    const int r = avcodec_send_packet(codec, p);
    if (r < 0 && r != AVERROR(EAGAIN) && r != AVERROR_EOF) {
        std::lock_guard lock(mutex);
        if (++damaged > kMostDamagedPackets)
            Fail("damaged: " + ErrorText(r));
        return;
    }
    Receive(codec, forGeneration);
}

void MediaDecoder::Impl::Rewind(double fileTime) {
    // With no stream named, FFmpeg expects microseconds on the file's own clock, so the start
    // offset goes back on: 2.5 s with an offset of 0.5 s becomes 3000000.
    const auto target =
        static_cast<int64_t>((std::max(0.0, fileTime) + startOffset) * AV_TIME_BASE);
    // Lands at or before the target, so that decoding can begin at a key picture; the surplus is
    // dropped in PushPicture and PushSound. The second try accepts any position, for files where
    // no key picture is found.
    int r = av_seek_frame(format, -1, target, AVSEEK_FLAG_BACKWARD);
    if (r < 0)
        r = av_seek_frame(format, -1, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Without the flush, frames from before the jump would still come out, and a codec drained at
    // the end of the file would refuse new packets.
    if (video)
        avcodec_flush_buffers(video);
    if (sound)
        avcodec_flush_buffers(sound);
    // The resampler is made again from the next frame: nothing of before the jump is
    // mixed into what follows it.
    swr_free(&resampler);
    nextPictureTime = nextSoundTime = std::max(0.0, fileTime);
    if (r < 0) {
        std::lock_guard lock(mutex);
        Fail("cannot seek: " + ErrorText(r));
    }
}

// ---- the decoder ----

MediaDecoder::MediaDecoder(const std::filesystem::path& file, Options options)
    : impl_(std::make_unique<Impl>()) {
    // No lock is needed in here, as the worker starts in the last line. Each early return leaves
    // failed and error set and opened_ false, and Impl's destructor releases whatever had been
    // opened.
    Impl& s = *impl_;
    s.options = options;
    // The lower limits also matter to Buffered, which divides by both values. The upper limit of 8
    // stays below the cap on queued pictures.
    s.options.picturesAhead = std::clamp(s.options.picturesAhead, 1, 8);
    s.options.soundAhead = std::clamp(s.options.soundAhead, 0.05, 2.0);
    Opened o = OpenContainer(file);
    if (!o.format) {
        s.failed = true;
        s.error = o.error;
        return;
    }
    s.format = o.format;
    info_ = InfoOf(o);
    s.lengthFrom = s.format->duration_estimation_method;
    if (s.format->start_time != AV_NOPTS_VALUE && s.format->start_time > 0)
        s.startOffset = static_cast<double>(s.format->start_time) / AV_TIME_BASE;
    std::string why;
    if (options.video && o.videoIndex >= 0) {
        s.videoIndex = o.videoIndex;
        s.video = OpenCodec(s.format->streams[o.videoIndex], &why);
        if (!s.video) {
            s.failed = true;
            s.error = "its pictures: " + why;
            return;
        }
    }
    if (options.sound && o.soundIndex >= 0) {
        s.soundIndex = o.soundIndex;
        s.sound = OpenCodec(s.format->streams[o.soundIndex], &why);
        if (!s.sound) {
            s.failed = true;
            s.error = "its sound: " + why;
            return;
        }
    }
    s.frameDuration = info_.frameDuration > 0 ? info_.frameDuration : 1.0 / 30;
    // The end that the decoded streams claim, to tell a file cut short.
    for (int index : {s.videoIndex, s.soundIndex}) {
        if (index < 0)
            continue;
        const AVStream* stream = s.format->streams[index];
        // TimeOf takes the start offset off, which is right for a point in time but not for a
        // duration, so it is added back. With an offset of 1 s, a duration of 10 s gives 9, then
        // 10 again.
        if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE) {
            double start = 0;
            if (stream->start_time != AV_NOPTS_VALUE)
                start = s.TimeOf(stream->start_time, stream->time_base);
            s.expectedEnd =
                std::max(s.expectedEnd,
                         start + s.TimeOf(stream->duration, stream->time_base) + s.startOffset);
        }
    }
    // The container's length is used only when each kind of stream found is being decoded.
    // Otherwise, in a file with 60 s of pictures and 40 s of sound, opening the sound alone would
    // look cut short.
    if (s.expectedEnd <= 0 && (s.videoIndex < 0) == (o.videoIndex < 0) &&
        (s.soundIndex < 0) == (o.soundIndex < 0))
        s.expectedEnd = info_.length;
    // Streams nobody decodes are not even read.
    for (unsigned i = 0; i < s.format->nb_streams; ++i)
        if (static_cast<int>(i) != s.videoIndex && static_cast<int>(i) != s.soundIndex)
            s.format->streams[i]->discard = AVDISCARD_ALL;
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    if (!s.packet || !s.frame) {
        s.failed = true;
        s.error = "out of memory";
        return;
    }
    opened_ = true;
    worker_ = std::thread([this] { Run(); });
}

// The stop flag is set under the lock, so the worker cannot miss it between testing its condition
// and falling asleep. The join must come before Impl goes, since the worker uses it to the end.
MediaDecoder::~MediaDecoder() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stop = true;
    }
    impl_->wake.notify_all();
    if (worker_.joinable())
        worker_.join();
}

// Reads the headers without opening a codec or starting a thread, so success does not show that
// the streams can be decoded. Either output pointer may be null.
bool MediaDecoder::Probe(const std::filesystem::path& file, Info* info, std::string* error) {
    Opened o = OpenContainer(file);
    if (!o.format) {
        if (error)
            *error = o.error;
        return false;
    }
    if (info)
        *info = InfoOf(o);
    avformat_close_input(&o.format);
    return true;
}

// Each turn does one thing, in order of urgency: a waiting seek, a failure, the end of the file, a
// rest while the queues are full, then one packet. The lock is held at the top of every turn and
// let go around file and codec work, so readers are not held up by it.
void MediaDecoder::Run() {
    Impl& s = *impl_;
    std::unique_lock lock(s.mutex);
    while (!s.stop) {
        if (s.seekTo >= 0) {
            const double to = s.seekTo;
            s.seekTo = -1;
            const uint64_t generation = s.generation;
            lock.unlock();
            s.Rewind(to);
            lock.lock();
            // A newer Seek may have come in during the rewind. Its own turn then sets the limits,
            // and those of the older target must not be put in place.
            if (generation == s.generation) {
                s.dropPicturesBefore = s.dropSoundBefore = to;
                // Sound from the very start has nothing to drop.
                if (to <= 0)
                    s.dropSoundBefore = -1;
            }
            continue;
        }
        if (s.failed) {
            s.wake.wait(lock, [&] { return s.stop || s.seekTo >= 0; });
            if (s.seekTo >= 0)
                s.seekTo = -1;  // a damaged file stays failed
            continue;
        }
        if (s.atEnd) {
            if (!s.loop) {
                // At the end the worker sleeps until a seek, looping switched on, or the end of
                // the decoder.
                s.wake.wait(lock, [&] { return s.stop || s.seekTo >= 0 || s.loop; });
                continue;
            }
            // Round again: the next pass counts on from the end of this one.
            const double passLength = s.passEnd - s.passOffset;
            // The pass is as long as what was really decoded, so the next one joins on without a
            // gap: a 10 s file gives passes at 0, 10 and 20. The header's length serves only when
            // this pass gave nothing.
            s.passOffset += passLength > 0 ? passLength : info_.length;
            s.passStarts.push_back(s.passOffset);
            s.passEnd = s.passOffset;
            s.atEnd = false;
            s.endTime = 0;
            lock.unlock();
            s.Rewind(0);
            lock.lock();
            continue;
        }
        if (!s.NeedsPictures() && !s.NeedsSound()) {
            // One queue running low is enough to read on, since packets of both streams come mixed
            // from the file. The other queue may then grow beyond its target.
            s.wake.wait(lock, [&] {
                return s.stop || s.seekTo >= 0 || s.NeedsPictures() || s.NeedsSound();
            });
            continue;
        }
        // Read while the lock is still held, before the packet: if a Seek comes in during the
        // reading or decoding, the results carry the old number and are dropped.
        const uint64_t generation = s.generation;
        lock.unlock();
        const int r = av_read_frame(s.format, s.packet);
        if (r >= 0) {
            if (s.video && s.packet->stream_index == s.videoIndex)
                s.Send(s.video, s.packet, generation);
            else if (s.sound && s.packet->stream_index == s.soundIndex)
                s.Send(s.sound, s.packet, generation);
            av_packet_unref(s.packet);
            lock.lock();
            continue;
        }
        if (r == AVERROR(EAGAIN)) {
            lock.lock();
            continue;
        }
        if (r != AVERROR_EOF) {
            lock.lock();
            s.Fail("cannot read: " + ErrorText(r));
            continue;
        }
        // The end of the file: what the decoders still hold comes out first.
        if (s.video)
            s.Send(s.video, nullptr, generation);
        if (s.sound)
            s.Send(s.sound, nullptr, generation);
        lock.lock();
        // After a seek, the end just reached belongs to the old position and must not mark the new
        // one as finished.
        if (generation != s.generation)
            continue;
        const double reached = s.passEnd - s.passOffset;
        // A file that ends well before the length it claims was cut short (a length
        // guessed from the bit rate proves nothing).
        if (!s.checkedLength && s.passOffset == 0) {
            // With a claimed end of 12 s, a pass that reaches 11.6 s is accepted, and one that
            // stops at 11.4 s is reported.
            s.checkedLength = true;
            if (s.expectedEnd > 0 && s.lengthFrom != AVFMT_DURATION_FROM_BITRATE &&
                reached < s.expectedEnd - kShortEndSeconds) {
                s.Fail("cut short: it ends at " + std::to_string(reached) + " s of its " +
                       std::to_string(s.expectedEnd) + " s");
                continue;
            }
        }
        if (reached <= 0 && s.passOffset == 0) {
            s.Fail("nothing in it could be decoded");
            continue;
        }
        s.atEnd = true;
        s.endTime = s.passEnd;
        s.progress.notify_all();
    }
}

bool MediaDecoder::failed() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->failed;
}

std::string MediaDecoder::error() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->error;
}

// A queued picture later than the given time proves that the one due has already been decoded. The
// call also says yes when waiting would bring nothing more: no pictures wanted, a failure, the
// end, or a full queue.
bool MediaDecoder::HasPicturesFor(double time) const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    return !s.WantsPictures() || s.failed || s.atEnd || s.pictures.size() >= kMostQueuedPictures ||
           s.pictures.size() >= static_cast<size_t>(s.options.picturesAhead) ||
           (!s.pictures.empty() && s.pictures.back()->time > time + kSameTime);
}

std::shared_ptr<const VideoFrame> MediaDecoder::TakePictureAt(double time, bool wait,
                                                              double waitSeconds) {
    Impl& s = *impl_;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(waitSeconds));
    std::shared_ptr<const VideoFrame> due;
    std::unique_lock lock(s.mutex);
    if (!s.WantsPictures())
        return due;
    for (;;) {
        bool inTime = true;
        if (wait)
            inTime = s.progress.wait_until(lock, deadline, [&] {
                // The full queue has to count as ready: the worker rests while it is full, so if
                // all its pictures were already due, no later one would come until some were
                // taken.
                return s.stop || s.failed || s.atEnd ||
                       s.pictures.size() >= static_cast<size_t>(s.options.picturesAhead) ||
                       (!s.pictures.empty() && s.pictures.back()->time > time + kSameTime);
            });
        bool tookAll = false;
        while (!s.pictures.empty() && s.pictures.front()->time <= time + kSameTime) {
            due = s.pictures.front();
            s.pictures.pop_front();
            tookAll = s.pictures.empty();
        }
        // Taking pictures made room, and the next round of waiting depends on the worker filling
        // it. When the time limit runs out, the best picture found so far is returned.
        s.wake.notify_all();
        // Every picture queued was due: more may be due too, once decoded.
        if (!wait || !tookAll || !inTime || s.failed || s.atEnd || s.stop)
            break;
    }
    return due;
}

// A failed decoder does not count as finished here, while in SoundFinished it does.
bool MediaDecoder::PicturesFinished() const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    return s.atEnd && !s.loop && s.pictures.empty();
}

bool MediaDecoder::WaitForStart(double waitSeconds) {
    Impl& s = *impl_;
    std::unique_lock lock(s.mutex);
    return s.progress.wait_for(lock, std::chrono::duration<double>(waitSeconds), [&] {
        return s.stop || s.failed || s.atEnd ||
               ((!s.WantsPictures() || !s.pictures.empty()) &&
                (!s.WantsSound() || s.SoundQueuedSeconds() >= s.options.soundAhead / 2));
    });
}

// A percentage set by the emptier queue: 2 of 4 pictures and 0.3 of 0.4 s of sound give 50. At the
// end or after a failure it is 100, as nothing more will come.
float MediaDecoder::Buffered() const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    if (s.atEnd || s.failed)
        return 100;
    double share = 1;
    if (s.WantsPictures())
        share = std::min(share, double(s.pictures.size()) / s.options.picturesAhead);
    if (s.WantsSound())
        share = std::min(share, s.SoundQueuedSeconds() / s.options.soundAhead);
    return static_cast<float>(std::clamp(share, 0.0, 1.0) * 100);
}

// Copies what is queued and does not wait for more. The buffer must hold two floats per frame;
// when fewer frames are returned, the rest of it is left untouched.
int MediaDecoder::ReadSound(float* out, int frames, double* startTime) {
    Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    int copied = 0;
    bool first = true;
    while (copied < frames && !s.sounds.empty()) {
        Impl::SoundChunk& chunk = s.sounds.front();
        const size_t total = chunk.samples.size() / kChannels;
        // Only the first frame's time is reported, and not at all when nothing is read. A chunk at
        // 2.0 s with half a second already read gives 2.5.
        if (first && startTime)
            *startTime = chunk.time + static_cast<double>(chunk.read) / kSampleRate;
        first = false;
        const size_t take = std::min(total - chunk.read, static_cast<size_t>(frames - copied));
        std::copy_n(chunk.samples.data() + chunk.read * kChannels, take * kChannels,
                    out + static_cast<size_t>(copied) * kChannels);
        chunk.read += take;
        copied += static_cast<int>(take);
        s.soundFrames -= take;
        if (chunk.read >= total)
            s.sounds.pop_front();
    }
    if (copied > 0)
        s.wake.notify_all();
    return copied;
}

bool MediaDecoder::SoundFinished() const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    return !s.WantsSound() || s.failed || (s.atEnd && !s.loop && s.sounds.empty());
}

// Returns at once and leaves the jump to the worker. The queues are emptied here, so no reader
// gets a picture or sound from the old position meanwhile. Negative times become 0, and the clock
// starts again as the file's own time.
void MediaDecoder::Seek(double time) {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        if (s.failed)
            return;
        s.seekTo = std::max(0.0, time);
        ++s.generation;
        s.pictures.clear();
        s.sounds.clear();
        s.soundFrames = 0;
        s.atEnd = false;
        s.passOffset = 0;
        s.passStarts = {0};
        s.passEnd = 0;
        s.endTime = 0;
        s.dropPicturesBefore = s.dropSoundBefore = -1;
    }
    s.wake.notify_all();
}

// Switching looping on at the end of the file wakes the worker for another pass. Switching it off
// lets a pass already begun run to its end.
void MediaDecoder::SetLoop(bool loop) {
    Impl& s = *impl_;
    {
        std::lock_guard lock(s.mutex);
        if (s.loop == loop)
            return;
        s.loop = loop;
    }
    s.wake.notify_all();
}

// Gives the start of the pass that holds a clock time; taking it from that time gives the position
// in the file. With passes at 0, 10 and 20, a clock time of 12.5 returns 10, which is 2.5 s into
// the file.
double MediaDecoder::PassStartAt(double clockTime) const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    double start = 0;
    for (double pass : s.passStarts)
        if (pass <= clockTime + kSameTime)
            start = pass;
    return start;
}

// Stays 0 until the worker has read to the end, which happens before the player gets there, and
// goes back to 0 on a seek or a new pass.
double MediaDecoder::EndTime() const {
    const Impl& s = *impl_;
    std::lock_guard lock(s.mutex);
    return s.endTime;
}

}  // namespace engine
