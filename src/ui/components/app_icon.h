#pragma once
// An application's icon in a square frame: the desktop's icon of its bundle, stretched to the
// frame, or, without a bundle (or without an icon for it), a dim gears symbol fitted inside.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class AppIcon : public QWidget {
    Q_OBJECT
public:
    using IconSource = std::function<QIcon(const std::string& path)>;

    // `side`: the frame's side; `inset`: the gears' margin inside it; `source`: the desktop's icons
    // by default, a fake in tests.
    AppIcon(int side, qreal inset, IconSource source = {}, QWidget* parent = nullptr);

    // The desktop's icon lookup is not free: it is asked again only when the application changes.
    void setAppPath(const std::optional<std::string>& appPath);
    bool showsFileIcon() const { return !icon_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int side_;
    qreal inset_;
    IconSource source_;
    std::optional<std::string> appPath_;
    QIcon icon_;
};
