// The sound module, arqam-sound: plays the game's clips into one stream of
// the sound server, all on a thread of its own. The window's thread only
// hands it cues and never waits for it; the thread never waits for the
// server either, and drops a connection that stops answering. The program
// loads the module after its first frame (SoundModule.h).
#include "ClipBank.h"
#include "PulseLink.h"
#include "SoundOutput.h"

#include <pulse/mainloop.h>

#include <QtGlobal>

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace ui::sound {

namespace {

using Clock = PulseLink::Clock;
using std::chrono::milliseconds;

// A cue not begun by then comes too late to tell what happened: dropped.
constexpr milliseconds kFreshFor{500};
// A server that does not ask for more for this long while it plays is
// taken for hung: the connection is dropped.
constexpr milliseconds kAnswerWithin{700};
// After a failed or hung connection the next cue tries again, but not
// sooner than this.
constexpr milliseconds kRetryAfter{1000};

class SoundPlayer final : public SoundOutput {
public:
    SoundPlayer()
        : loop_(pa_mainloop_new()) {
        thread_ = std::thread([this] { run(); });
    }

    ~SoundPlayer() override {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        pa_mainloop_wakeup(loop_);
        thread_.join();
        pa_mainloop_free(loop_);
    }

    void play(const Clips& clips) override {
        {
            const std::lock_guard lock(mutex_);
            asked_ = Asked{clips, Clock::now()};
        }
        pa_mainloop_wakeup(loop_);
    }

    void stop() override {
        {
            const std::lock_guard lock(mutex_);
            asked_ = Asked{{}, Clock::now()};
        }
        pa_mainloop_wakeup(loop_);
    }

private:
    struct Asked {
        Clips clips; // none: stop
        Clock::time_point at;
    };

    // A cue waiting for the server to show that it answers.
    struct Waiting {
        Samples samples;
        Clock::time_point askedAt;
        bool pinged = false;
        int answersBefore = 0;
    };

    void run() {
        const ClipBank bank;
        PulseLink link(*pa_mainloop_get_api(loop_));
        link.open();
        while (true) {
            std::optional<Asked> asked;
            {
                const std::lock_guard lock(mutex_);
                if (quit_) {
                    break;
                }
                asked.swap(asked_);
            }
            if (asked) {
                take(*asked, bank, link);
            }
            step(link, Clock::now());
            const milliseconds wait = untilNextDeadline(link, Clock::now());
            const int waitMicroseconds =
                wait < milliseconds(0)
                    ? -1
                    : int(std::chrono::duration_cast<std::chrono::microseconds>(wait).count());
            if (pa_mainloop_prepare(loop_, waitMicroseconds) < 0 || pa_mainloop_poll(loop_) < 0 ||
                pa_mainloop_dispatch(loop_) < 0) {
                break;
            }
        }
        link.close();
    }

    // A new cue or a stop ends whatever was playing.
    void take(const Asked& asked, const ClipBank& bank, PulseLink& link) {
        if (playing(Clock::now())) {
            link.cut();
        }
        playing_.clear();
        written_ = 0;
        waiting_.reset();
        Samples samples = bank.cue(asked.clips);
        if (!samples.empty()) {
            waiting_ = Waiting{std::move(samples), asked.at};
        }
    }

    void step(PulseLink& link, Clock::time_point now) {
        if (link.state() == PulseLink::State::Broken || hung(link, now)) {
            link.close();
            retryAt_ = now + kRetryAfter;
            playing_.clear();
        }
        if (waiting_ && now - waiting_->askedAt > kFreshFor) {
            waiting_.reset();
        }
        if (waiting_ && link.state() == PulseLink::State::Closed && now >= retryAt_) {
            link.open();
        }
        // Nothing is written to a server that does not answer, so that a
        // frozen one never plays a stale cue when it wakes.
        if (waiting_ && link.state() == PulseLink::State::Open) {
            if (!waiting_->pinged) {
                waiting_->answersBefore = link.answered();
                waiting_->pinged = true;
                link.ping();
            } else if (link.answered() > waiting_->answersBefore) {
                playing_ = std::move(waiting_->samples);
                written_ = 0;
                endsBy_ = now + ClipBank::lengthOf(playing_.size());
                waiting_.reset();
            }
        }
        feed(link);
    }

    void feed(PulseLink& link) {
        if (written_ >= playing_.size()) {
            return;
        }
        const std::size_t count = std::min(link.writable(), playing_.size() - written_);
        if (count == 0) {
            return;
        }
        link.write(playing_.data() + written_, count);
        written_ += count;
        if (written_ == playing_.size()) {
            link.startNow();
        }
    }

    bool playing(Clock::time_point now) const { return !playing_.empty() && now < endsBy_; }

    // The server has gone quiet while it should be playing: what it still
    // holds must not play when it wakes.
    bool hung(const PulseLink& link, Clock::time_point now) const {
        return link.state() == PulseLink::State::Open && playing(now) &&
               now - link.lastHeard() > kAnswerWithin;
    }

    milliseconds untilNextDeadline(const PulseLink& link, Clock::time_point now) const {
        std::optional<Clock::time_point> next;
        auto consider = [&next](Clock::time_point at) { next = next ? std::min(*next, at) : at; };
        if (waiting_) {
            consider(waiting_->askedAt + kFreshFor);
            if (link.state() == PulseLink::State::Closed) {
                consider(retryAt_);
            }
        }
        if (link.state() == PulseLink::State::Open && playing(now)) {
            consider(std::min(endsBy_, link.lastHeard() + kAnswerWithin));
        }
        if (!next) {
            return milliseconds(-1);
        }
        return std::max(milliseconds(0),
                        std::chrono::ceil<milliseconds>(*next - now) + milliseconds(1));
    }

    pa_mainloop* loop_;
    std::thread thread_;

    std::mutex mutex_; // guards what the window's thread asks
    std::optional<Asked> asked_;
    bool quit_ = false;

    // The sound thread's own.
    std::optional<Waiting> waiting_;
    Samples playing_;
    std::size_t written_ = 0;
    Clock::time_point endsBy_;
    Clock::time_point retryAt_;
};

} // namespace

} // namespace ui::sound

// The module's entry point: refuses a program built against another
// version of the output or another sound table.
extern "C" Q_DECL_EXPORT ui::sound::SoundOutput* arqamCreateSoundOutput(int version,
                                                                        std::size_t clipCount) {
    if (version != ui::sound::kSoundOutputVersion || clipCount != ui::sound::kSoundFiles.size()) {
        return nullptr;
    }
    return new ui::sound::SoundPlayer;
}
