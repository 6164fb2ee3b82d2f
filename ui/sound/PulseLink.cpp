/*
 * Wraps one PulseAudio context and one playback stream on a main loop that is never blocked on.
 * open() creates the context and starts connecting; the context's ready state calls openStream(),
 * and the stream's ready state makes the link Open. Each callback ignores events from a context or
 * stream that is no longer the current one and records lastHeard_, by which the owner judges
 * whether the server still answers. write, cut, startNow and ping do nothing unless Open.
 */
#include "PulseLink.h"

#include <pulse/context.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

namespace ui::sound {

namespace {

// Signed 16-bit little-endian mono at the build's rate, matching the Sample data from ClipBank.
constexpr pa_sample_spec kFormat{PA_SAMPLE_S16LE, ARQAM_SOUND_RATE, 1};
// What the server holds ahead of what it plays: short, so that a new cue
// cuts the last one at once and a frozen server holds little of it.
constexpr std::chrono::milliseconds kAhead{250};
// All ones in a pa_buffer_attr field leaves that field to the server.
constexpr std::uint32_t kServerDefault = std::uint32_t(-1);

// Operations started here are not waited on, so their handles are dropped at once; a null from a
// call that failed is skipped.
void release(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

} // namespace

PulseLink::PulseLink(pa_mainloop_api& loop)
    : loop_(loop) {}

PulseLink::~PulseLink() {
    close();
}

void PulseLink::open() {
    // Closing first drops any older context and stream, so open() also serves to reconnect.
    close();
    openedAt_ = Clock::now();
    // The hang check counts from the opening until the server is first heard.
    lastHeard_ = openedAt_;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Arqam");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, ARQAM_APP_ID);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, ARQAM_APP_ID);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    context_ = pa_context_new_with_proplist(&loop_, "Arqam", properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) {
        state_ = State::Broken;
        return;
    }
    state_ = State::Opening;
    pa_context_set_state_callback(context_, &PulseLink::onContextState, this);
    // Never start a server of our own: a desktop that has none stays silent.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        state_ = State::Broken;
    }
}

// Callbacks are cleared before disconnecting so that the state changes disconnecting causes cannot
// set Broken or Open after state_ becomes Closed.
void PulseLink::close() {
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    state_ = State::Closed;
}

std::size_t PulseLink::writable() const {
    if (state_ != State::Open) {
        return 0;
    }
    const std::size_t bytes = pa_stream_writable_size(stream_);
    // The library returns all ones on error, which counts as no room; bytes become samples, so
    // 1000 bytes give 500.
    return bytes == std::size_t(-1) ? 0 : bytes / sizeof(Sample);
}

void PulseLink::write(const Sample* samples, std::size_t count) {
    if (state_ == State::Open && pa_stream_write(stream_, samples, count * sizeof(Sample), nullptr,
                                                 0, PA_SEEK_RELATIVE) < 0) {
        // A failed write marks the link Broken; its owner then closes it.
        state_ = State::Broken;
    }
}

void PulseLink::cut() {
    if (state_ == State::Open) {
        release(pa_stream_flush(stream_, nullptr, nullptr));
    }
}

void PulseLink::startNow() {
    if (state_ == State::Open) {
        release(pa_stream_trigger(stream_, nullptr, nullptr));
    }
}

void PulseLink::ping() {
    if (state_ == State::Open) {
        release(pa_stream_update_timing_info(stream_, &PulseLink::onAnswer, this));
    }
}

// Runs once the context is ready. The target length is kAhead's worth of bytes, 250 ms at the
// stream's rate at 2 bytes a sample, the other fields are the server's, and
// PA_STREAM_ADJUST_LATENCY asks it to keep its latency to that.
void PulseLink::openStream() {
    stream_ = pa_stream_new(context_, "Arqam", &kFormat, nullptr);
    if (stream_ == nullptr) {
        state_ = State::Broken;
        return;
    }
    pa_stream_set_state_callback(stream_, &PulseLink::onStreamState, this);
    pa_stream_set_write_callback(stream_, &PulseLink::onRequest, this);
    const auto ahead = std::uint32_t(pa_usec_to_bytes(
        std::chrono::duration_cast<std::chrono::microseconds>(kAhead).count(), &kFormat));
    const pa_buffer_attr buffer{kServerDefault, ahead, kServerDefault, kServerDefault,
                                kServerDefault};
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                   nullptr) < 0) {
        state_ = State::Broken;
    }
}

// data is the this pointer given when the callback was set.
void PulseLink::onContextState(pa_context* context, void* data) {
    auto& link = *static_cast<PulseLink*>(data);
    if (context != link.context_) {
        return;
    }
    link.lastHeard_ = Clock::now();
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // The null check keeps a repeated ready state from opening a second stream.
        if (link.stream_ == nullptr) {
            link.openStream();
        }
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        link.state_ = State::Broken;
        break;
    default:
        break;
    }
}

void PulseLink::onStreamState(pa_stream* stream, void* data) {
    auto& link = *static_cast<PulseLink*>(data);
    if (stream != link.stream_) {
        return;
    }
    link.lastHeard_ = Clock::now();
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        link.state_ = State::Open;
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        link.state_ = State::Broken;
        break;
    default:
        break;
    }
}

// A request for data only counts as hearing from the server; its byte count is unused, as writes
// go by writable().
void PulseLink::onRequest(pa_stream* stream, std::size_t, void* data) {
    auto& link = *static_cast<PulseLink*>(data);
    if (stream == link.stream_) {
        link.lastHeard_ = Clock::now();
    }
}

void PulseLink::onAnswer(pa_stream* stream, int success, void* data) {
    auto& link = *static_cast<PulseLink*>(data);
    // Only a successful timing update is an answer; the caller compares answered() before and
    // after ping().
    if (stream == link.stream_ && success != 0) {
        link.lastHeard_ = Clock::now();
        ++link.answered_;
    }
}

} // namespace ui::sound
