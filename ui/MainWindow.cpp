#include "MainWindow.h"

#include "GameFaces.h"
#include "InputAids.h"
#include "MainWindowLayout.h"

namespace ui {

namespace {

std::unique_ptr<platform::FormWindow> createForm() {
    platform::drawWithFaces(kGameFaces);
    return std::make_unique<platform::FormWindow>(mainWindowLayout());
}

} // namespace

MainWindow::MainWindow(bool motion)
    : form_(createForm())
    , game_(*form_)
    , story_(*form_, game_)
    , motion_(*form_, story_, motion) {
    InputAids::wire(*form_);
}

} // namespace ui
