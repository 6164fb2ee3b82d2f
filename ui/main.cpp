#include "MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::MainWindow window;
    window.load();
    return app.exec();
}
