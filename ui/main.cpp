/*
 * Opens the desktop application, names it and gives it an icon. It then builds the main window,
 * attaches the first-frame report and the window-loss watch to its form, loads it and runs the
 * event loop. A platform::RuntimeError thrown by any of these steps is passed to reportAndEnd.
 */
#include "Assets.h"
#include "DesktopStart.h"
#include "FirstFrameReport.h"
#include "MainWindow.h"
#include "WindowLossWatch.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    const auto app = ui::DesktopStart::open(argc, argv);
    QApplication::setApplicationName(QStringLiteral("arqam"));
    QApplication::setApplicationVersion(QStringLiteral(ARQAM_VERSION));
    // The child's own token doubles as the program's icon.
    QApplication::setWindowIcon(QIcon(QString::fromUtf8(arqam::assets::kTokenPicture)));
    try {
        ui::MainWindow window;
        ui::FirstFrameReport::watch(window.form());
        ui::WindowLossWatch lossWatch(window.form());
        window.load();
        return QApplication::exec();
    } catch (const platform::RuntimeError& error) {
        platform::reportAndEnd(error);
    }
}
