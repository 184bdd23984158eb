#pragma once
// The picture at the head of a job row: the icon of the application the job's program lies in,
// else a gear symbol (a double gear for a system daemon).
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "core/launchd/launch_item.h"

class LaunchItemIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 32;

    // `fileIcon` gives the desktop's icon for the application bundle, when there is one.
    LaunchItemIcon(const LaunchItem& item, const std::function<QIcon(const std::string&)>& fileIcon,
                   QWidget* parent = nullptr);

    // The application bundle the program lies in, when something exists at its path:
    // "/Applications/Foo.app/Contents/MacOS/foo" gives "/Applications/Foo.app".
    static std::optional<std::string> existingBundle(const std::string& program);

    bool showsFileIcon() const { return !icon_.isNull(); }
    // The gear shown when there is no application icon; empty while the icon shows.
    QString symbol() const { return showsFileIcon() ? QString() : symbol_; }

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    QString symbol_;
};
