#pragma once

#include "CaptionLayout.h"
#include "ControlSpec.h"
#include "Forms.h"
#include "PictureCache.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QTimer;

namespace platform {

// The layout a window is created from: the window itself, its controls,
// the painting order of the windowless controls (top to bottom) and the
// order in which the windowed ones stack (top to bottom) and take the focus.
struct Layout {
    const WindowSpec& window;
    std::span<const std::span<const ControlSpec>> controls;
    std::span<const ControlRef> windowlessTopToBottom;
    std::span<const ControlRef> windowedTopToBottom;
    std::span<const ControlRef> tabOrder;
};

// The forms runtime's window. Labels, image boxes and shapes are windowless:
// the window paints them on its own surface in stacking order and routes
// their clicks. Text boxes and buttons are child widgets above them all.
class FormWindow : public QWidget, public Forms {
    Q_OBJECT

public:
    explicit FormWindow(const Layout& layout, QWidget* parent = nullptr);
    ~FormWindow() override;

    // Runs the load handler, then shows the window centred on the screen.
    void load();

    // The window's own properties, beside those of its controls.
    using QWidget::isEnabled;
    using QWidget::isVisible;
    using QWidget::setEnabled;
    using QWidget::setFocus;
    using QWidget::setVisible;

    // Forms
    QString caption(ControlRef control) const override;
    void setCaption(ControlRef control, const QString& caption) override;
    QString text(ControlRef control) const override;
    void setText(ControlRef control, const QString& text) override;
    float left(ControlRef control) const override;
    float top(ControlRef control) const override;
    void setLeft(ControlRef control, float left) override;
    void setTop(ControlRef control, float top) override;
    bool isVisible(ControlRef control) const override;
    void setVisible(ControlRef control, bool visible) override;
    bool isEnabled(ControlRef control) const override;
    void setEnabled(ControlRef control, bool enabled) override;
    void setFocus(ControlRef control) override;
    void selectAll(ControlRef control) override;
    Picture picture(ControlRef control) const override;
    void setPicture(ControlRef control, Picture picture) override;
    Picture windowPicture() const override;
    void setWindowPicture(Picture picture) override;
    void click(ControlRef control) override;
    bool hasPrinter() const override;
    bool printWindow() override;
    void showMessage(const QString& message) override;
    void unload() override;
    void onLoad(Handler handler) override;
    void onClick(std::string_view controlName, ClickHandler handler) override;
    void onTimer(std::string_view timerName, Handler handler) override;

    // The widget behind a text box or button, for tests and input aids.
    QWidget* widget(ControlRef control) const;

    // Draws the client area as it looks now, or only the controls that reach
    // into dirty when one is given; pictures at their full resolution when
    // the device is not the screen.
    void paintClientArea(QPainter& painter, const QRect& dirty = {});
    // The client area with its visible text boxes and buttons drawn on top
    // through the same painter, so that a page keeps their text as text.
    void paintPage(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Control {
        const ControlSpec* spec = nullptr;
        QString caption{};
        float left = 0;
        float top = 0;
        bool visible = true;
        bool enabled = true;
        Picture picture{};
        QFont font{};                                  // a label's own font
        mutable std::optional<FittedCaption> fitted{}; // its caption, set to fit its box
        QWidget* widget = nullptr;
        QTimer* timer = nullptr;
        ClickHandler clickHandler{};
        Handler timerHandler{};
    };

    Control& find(ControlRef control);
    const Control& find(ControlRef control) const;
    Control& findKind(ControlRef control, std::initializer_list<Kind> kinds);
    const Control& findKind(ControlRef control, std::initializer_list<Kind> kinds) const;
    using DecodedPictures = std::map<std::string_view, QImage>;
    void createControl(const ControlSpec& spec, DecodedPictures& decoded);
    void createWidget(Control& control);
    void placeWidget(Control& control);
    void stackAndChainFocus(const Layout& layout);
    // Runs a handler; a run-time error it raises ends the program.
    void dispatch(const std::function<void()>& handler);
    void dispatchClick(Control& control);
    void pressDefaultButton();
    void paintControl(QPainter& painter, const Control& control, bool fullResolution);
    void paintWindowedControl(QPainter& painter, const Control& control);
    QRectF pixelRect(const Control& control) const;
    void update(const Control& control);

    const WindowSpec& window_;
    std::vector<Control> controls_;
    std::map<std::pair<std::string_view, std::int16_t>, std::size_t> byRef_;
    std::vector<std::size_t> paintOrder_;    // windowless, bottom first
    std::vector<std::size_t> windowedOrder_; // bottom first
    Picture windowPicture_;
    Handler loadHandler_;
    PictureCache cache_;
};

} // namespace platform
