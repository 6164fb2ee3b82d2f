#pragma once

#include "ClipBank.h"

#include <chrono>
#include <cstddef>

struct pa_context;
struct pa_mainloop_api;
struct pa_stream;

namespace ui::sound {

// One connection to the sound server with one playback stream, driven by
// the sound thread's main loop: nothing here ever waits for the server.
// The player opens it, writes what the server asks for, and closes it when
// the server fails or stops answering.
class PulseLink {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Closed, Opening, Open, Broken };

    explicit PulseLink(pa_mainloop_api& loop);
    ~PulseLink();
    PulseLink(const PulseLink&) = delete;
    PulseLink& operator=(const PulseLink&) = delete;

    // Starts connecting: Opening, then Open once the stream is ready, or
    // Broken.
    void open();
    void close();
    State state() const { return state_; }
    Clock::time_point openedAt() const { return openedAt_; }

    // How many samples the server has room for now.
    std::size_t writable() const;
    void write(const Sample* samples, std::size_t count);
    // Drops what the server holds and has not played yet.
    void cut();
    // Plays what the server holds without waiting for its buffer to fill.
    void startNow();
    // Asks the server a question; answered() counts its answers.
    void ping();
    int answered() const { return answered_; }
    // When the server last asked for sound or answered.
    Clock::time_point lastHeard() const { return lastHeard_; }

private:
    static void onContextState(pa_context* context, void* link);
    static void onStreamState(pa_stream* stream, void* link);
    static void onRequest(pa_stream* stream, std::size_t bytes, void* link);
    static void onAnswer(pa_stream* stream, int success, void* link);
    void openStream();

    pa_mainloop_api& loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    State state_ = State::Closed;
    Clock::time_point openedAt_;
    Clock::time_point lastHeard_;
    int answered_ = 0;
};

} // namespace ui::sound
