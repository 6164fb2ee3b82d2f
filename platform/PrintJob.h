#pragma once

#include "Forms.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>

namespace platform {

struct PrintHandoff;

// A finished document for the printer.
struct PrintDocument {
    QByteArray pdf;
    std::string title; // UTF-8
    QString savedStem; // the file's name without a printer, extension aside
};

// One document on its way to the default CUPS queue, or without one to a
// file (SavedPage.h). libcups blocks, for a
// minute and more when the print server hangs, so the look-up and the
// submission run on a thread of their own while this object waits on the
// user-interface thread for the outcome, or for the answer limit.
class PrintJob : public QObject {
    Q_OBJECT

public:
    // How long the print server gets to take the job before the child is
    // told that the page was not printed.
    static constexpr std::chrono::milliseconds kAnswerLimit{5000};

    // Sends the document; done runs once, on parent's thread, unless parent
    // is destroyed first. The job lives as parent's child until then.
    static void start(QObject& parent, PrintDocument document, Forms::PrintDone done);
    ~PrintJob() override;
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

private:
    friend struct PrintHandoff;

    PrintJob(QObject& parent, Forms::PrintDone done);
    void finish(const PrintAnswer& answer);

    std::shared_ptr<PrintHandoff> handoff_;
    Forms::PrintDone done_;
    QTimer limit_;
};

} // namespace platform
