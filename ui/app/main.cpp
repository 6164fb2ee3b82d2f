#include "Assets.h"
#include "CommandLine.h"
#include "DesktopStart.h"
#include "FirstFrameReport.h"
#include "QtArabic.h"
#include "WindowLossWatch.h"
#include "platform/PictureLoading.h"
#include "platform/RuntimeError.h"
#include "ui/AfterFirstFrame.h"
#include "ui/FullScreenChoice.h"
#include "ui/MainWindow.h"
#include "ui/StoredSettings.h"
#include "ui/layout/FirstFramePixels.h"
#include "ui/layout/MainWindowLayout.h"
#include "ui/sound/Sound.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    const ui::CommandLine::Request request = ui::CommandLine::read(argc, argv);
    if (request.exitCode) {
        return *request.exitCode;
    }
    platform::decodeFirstFrameEarly(ui::mainWindowLayout(), ui::firstFramePixels());
    const auto app = ui::DesktopStart::open(argc, argv);
    ui::QtArabic::install(*app);
    QApplication::setApplicationName(QStringLiteral("arqam"));
    QApplication::setApplicationVersion(QStringLiteral(ARQAM_VERSION));
    // Desktops match the window to its menu entry and icon by this name.
    QApplication::setDesktopFileName(QStringLiteral(ARQAM_APP_ID));
    try {
        ui::MainWindow window(request.motion && ui::Motion::wantedByEnvironment());
        ui::FirstFrameReport::watch(window.form());
        // The child's own token doubles as the program's icon: decoded once
        // the window is on the screen, which a desktop's task bar then
        // follows.
        ui::afterFirstFrame(window.form(), [] {
            QApplication::setWindowIcon(QIcon(QString::fromUtf8(arqam::assets::kTokenPicture)));
        });
        ui::WindowLossWatch lossWatch(window.form());
        ui::StoredSettings settings;
        ui::sound::Sound sound(window.form(), window.story(), settings);
        const ui::FullScreenChoice fullScreen(window.form(), settings, request.fullScreen);
        window.load();
        return QApplication::exec();
    } catch (const platform::RuntimeError& error) {
        platform::reportAndEnd(error);
    }
}
