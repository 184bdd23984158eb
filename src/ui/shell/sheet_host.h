#pragma once
// A sheet over a window: the window's content is dimmed and unreachable (no click, no keyboard
// focus, no key or shortcut) while the sheet shows; neither Escape nor a click outside closes it.
// Every key goes to the sheet, except the window's own commands: the shortcuts that belong to the
// window itself (settings, quit) still work, as the application menu does over a sheet.
#include <QPointer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QKeyEvent;

class SheetHost : public QWidget {
    Q_OBJECT
public:
    // Covers `window` entirely; hidden until a sheet is presented.
    explicit SheetHost(QWidget* window);

    // Shows `sheet` (which the host takes over) centred over the window.
    void present(QWidget* sheet);
    // Removes the sheet and announces `dismissed`.
    void dismiss();
    QWidget* sheet() const { return sheet_; }

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void keepFocusInside(QWidget* now);
    bool isWindowCommand(const QKeyEvent* key) const;
    void place();
    void retakeBackdrop();
    QPixmap contentPicture() const;

    QPointer<QWidget> sheet_;
    // The content as it was when last taken: when the sheet came, when the window was resized,
    // and then at the pace the figures behind change, so they never show stale for long.
    QPixmap backdrop_;
    QTimer backdropRefresh_;
};
