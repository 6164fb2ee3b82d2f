// The yardstick for start-up: the least a Qt Widgets program can do to show
// a window of the game's size with one line of Arabic in it.
#include "ui/app/FirstFrameReport.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

// The game window's client area, in pixels.
constexpr int kWidth = 915;
constexpr int kHeight = 616;

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("الارقام"));
    window.setFixedSize(kWidth, kHeight);
    QLabel label(QStringLiteral("التعرف على الارقام"), &window);
    label.setGeometry(0, 0, kWidth, kHeight);
    label.setAlignment(Qt::AlignCenter);
    ui::FirstFrameReport::watch(window);
    window.show();
    return QApplication::exec();
}
