#pragma once
// Application icons: the desktop's icon for a bundle, or a neutral drawn tile where the desktop
// has none, so an icon is never blank.
#include <QIcon>
#include <QRectF>
#include <QWidget>
#include <string>

class QPainter;

namespace UninstallerPage {

namespace BundleIcon {
// The desktop's icon for the bundle at `path`; null when it has none.
QIcon lookUp(const std::string& path);
// Draws `icon` fitted into `box`, or the neutral tile when it is null.
void paint(QPainter& painter, const QRectF& box, const QIcon& icon);
}

// An application's icon at a fixed square size.
class AppIconView : public QWidget {
    Q_OBJECT
public:
    AppIconView(int side, QWidget* parent = nullptr);

    void setPath(const std::string& path);
    QSize sizeHint() const override { return {side_, side_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    std::string path_;
    QIcon icon_;
};

} // namespace UninstallerPage
