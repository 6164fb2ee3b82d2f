#include "PrintJob.h"

#include "CupsLibrary.h"
#include "SavedPage.h"

#include <QFile>

#include <QMetaObject>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

using Clock = std::chrono::steady_clock;

// Settles the outcome exactly once: whichever comes first, the sending
// thread or the answer limit, decides what the child is told.
struct PrintHandoff {
    std::mutex mutex;
    PrintJob* job; // null once the job object is gone
    bool settled = false;

    explicit PrintHandoff(PrintJob* owner)
        : job(owner) {}

    // From the sending thread: queues the outcome to the job unless it was
    // settled already. False when it was.
    bool tell(const PrintAnswer& answer) {
        const std::lock_guard lock(mutex);
        if (std::exchange(settled, true)) {
            return false;
        }
        // Under the lock, so the job cannot be destroyed while the call is
        // posted; a call still queued when it is goes with it.
        PrintJob* receiver = job;
        QMetaObject::invokeMethod(
            receiver, [receiver, answer] { receiver->finish(answer); }, Qt::QueuedConnection);
        return true;
    }

    // From the job's thread: true if this call settled it.
    bool settle() {
        const std::lock_guard lock(mutex);
        return !std::exchange(settled, true);
    }

    void forgetJob() {
        const std::lock_guard lock(mutex);
        job = nullptr;
        settled = true;
    }
};

namespace {

// How often a waiting libcups call asks whether to go on waiting.
constexpr double kPollSeconds = 0.1;
// The sending thread gives up this much before the answer limit, so that it
// has closed its connection and starts no job once the child may be told
// that the page did not print.
constexpr std::chrono::milliseconds kHeadStart{500};
// How long cancelling a job that came too late may take.
constexpr std::chrono::seconds kCancelLimit{5};

// A connection to the print server whose every call gives up at the
// deadline, where libcups alone would wait a minute per request.
class Connection {
public:
    Connection(const CupsLibrary& cups, Clock::time_point deadline)
        : cups_(cups)
        , deadline_(deadline) {
        http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                  cups.cupsEncryption(), 1, remainingMs(), nullptr);
        if (http_ != nullptr) {
            cups.httpSetTimeout(http_, kPollSeconds, &Connection::keepWaiting, this);
        }
    }
    ~Connection() { cups_.httpClose(http_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    http_t* http() const { return http_; }
    bool timedOut() const { return Clock::now() >= deadline_; }

private:
    // At least 1: httpConnect2 reads 0 as "do not connect".
    int remainingMs() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 1));
    }
    static int keepWaiting(http_t*, void* connection) {
        return static_cast<const Connection*>(connection)->timedOut() ? 0 : 1;
    }

    const CupsLibrary& cups_;
    Clock::time_point deadline_;
    http_t* http_ = nullptr;
};

// What submit answers when there is no printer: send then saves the page.
constexpr PrintOutcome kNoPrinter = PrintOutcome::Saved;

// A job the default queue took, or why there is none.
struct Submission {
    PrintOutcome outcome;
    int job = 0;
    std::string queue;
};

void cancel(const CupsLibrary& cups, const Submission& submission) {
    const Connection server(cups, Clock::now() + kCancelLimit);
    if (server.http() != nullptr) {
        cups.cupsCancelJob2(server.http(), submission.queue.c_str(), submission.job, 0);
    }
}

// True when the queue took the whole document.
bool sendDocument(const CupsLibrary& cups, http_t* http, const Submission& submission,
                  const PrintDocument& document) {
    const char* queue = submission.queue.c_str();
    return cups.cupsStartDocument(http, queue, submission.job, document.title.c_str(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
           cups.cupsWriteRequestData(http, document.pdf.constData(),
                                     static_cast<size_t>(document.pdf.size())) ==
               HTTP_STATUS_CONTINUE &&
           cups.cupsFinishDocument(http, queue) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Looks up the default queue (LPDEST, PRINTER, lpoptions, then the
// server's default) and hands it the document. An answer after the deadline
// counts as none: libcups asks the deadline only while it waits.
Submission submit(const CupsLibrary& cups, const PrintDocument& document,
                  Clock::time_point deadline) {
    const Connection server(cups, deadline);
    const auto failed = [&server](PrintOutcome reason) {
        return Submission{server.timedOut() ? PrintOutcome::NoAnswer : reason, 0, {}};
    };
    if (server.http() == nullptr) {
        return failed(kNoPrinter);
    }
    cups_dest_t* destination = cups.cupsGetNamedDest(server.http(), nullptr, nullptr);
    if (destination == nullptr) {
        return failed(kNoPrinter);
    }
    Submission submission{PrintOutcome::Printed, 0, destination->name};
    cups.cupsFreeDests(1, destination);
    if (server.timedOut()) {
        return failed(PrintOutcome::NoAnswer);
    }
    submission.job = cups.cupsCreateJob(server.http(), submission.queue.c_str(),
                                        document.title.c_str(), 0, nullptr);
    if (submission.job <= 0) {
        return failed(PrintOutcome::Refused);
    }
    if (!sendDocument(cups, server.http(), submission, document) || server.timedOut()) {
        const Submission result = failed(PrintOutcome::Refused);
        // Neither a job without its document, which would wait in the queue,
        // nor one the child may be told did not print.
        cancel(cups, submission);
        return result;
    }
    return submission;
}

// Without a printer: the page in the documents folder, here on the sending
// thread, since a slow disk must not stall the window either.
void save(const std::shared_ptr<PrintHandoff>& handoff, const PrintDocument& document) {
    const QString folder = SavedPage::folder();
    const QString file = SavedPage::save(document.pdf, folder, document.savedStem);
    if (file.isEmpty()) {
        handoff->tell({PrintOutcome::NotSaved, folder});
    } else if (!handoff->tell({PrintOutcome::Saved, file})) {
        // The child has been told that the page was not kept: it must not be.
        QFile::remove(file);
    }
}

void send(const std::shared_ptr<PrintHandoff>& handoff, const PrintDocument& document,
          Clock::time_point deadline) {
    const CupsLibrary* cups = CupsLibrary::open();
    if (cups == nullptr) {
        save(handoff, document);
        return;
    }
    const Submission submission = submit(*cups, document, deadline);
    if (submission.outcome == kNoPrinter) {
        save(handoff, document);
        return;
    }
    if (!handoff->tell({submission.outcome, {}}) && submission.outcome == PrintOutcome::Printed) {
        // The child has been told that the page did not print: it must not.
        cancel(*cups, submission);
    }
}

} // namespace

void PrintJob::start(QObject& parent, PrintDocument document, Forms::PrintDone done) {
    auto* job = new PrintJob(parent, std::move(done));
    try {
        std::thread(send, job->handoff_, std::move(document),
                    Clock::now() + kAnswerLimit - kHeadStart)
            .detach();
    } catch (const std::system_error&) {
        // No thread to send it: the answer limit tells the child so.
    }
}

PrintJob::PrintJob(QObject& parent, Forms::PrintDone done)
    : QObject(&parent)
    , handoff_(std::make_shared<PrintHandoff>(this))
    , done_(std::move(done)) {
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] {
        if (handoff_->settle()) {
            finish({PrintOutcome::NoAnswer, {}});
        }
    });
    limit_.start(kAnswerLimit);
}

PrintJob::~PrintJob() {
    handoff_->forgetJob();
}

void PrintJob::finish(const PrintAnswer& answer) {
    limit_.stop();
    const Forms::PrintDone done = std::move(done_);
    deleteLater();
    done(answer);
}

} // namespace platform
