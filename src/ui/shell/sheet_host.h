#pragma once
// A sheet over a window: the window's content is dimmed and unreachable (no click, no keyboard
// focus) while the sheet shows; neither Escape nor a click outside closes it.
#include <QPointer>
#include <QPixmap>
#include <QWidget>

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

private:
    void keepFocusInside(QWidget* now);
    void place();
    QPixmap contentPicture() const;

    QPointer<QWidget> sheet_;
    // The content as it was when the sheet came (or the window was resized), drawn once.
    QPixmap backdrop_;
};
