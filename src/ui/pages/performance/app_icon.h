#pragma once
// An application's icon in a 30-point frame: the desktop's icon of its bundle, stretched to the
// frame, or, without a bundle (or without an icon for it), a dim gears symbol fitted inside.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class AppIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 30;
    using IconSource = std::function<QIcon(const std::string& path)>;

    AppIcon(const std::optional<std::string>& appPath, IconSource source, QWidget* parent = nullptr);

    void setAppPath(const std::optional<std::string>& appPath);
    bool showsFileIcon() const { return !icon_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconSource source_;
    std::optional<std::string> appPath_;
    QIcon icon_;
};
