#pragma once
// The notice shown while Full Disk Access is missing, with a button to the settings and one to
// check again. It takes no space while access is granted; it does not poll.
#include <QWidget>

class QPushButton;

class FullDiskAccessBanner : public QWidget {
    Q_OBJECT
public:
    // `hasAccess`: what the page read from the access probe when it made the notice.
    explicit FullDiskAccessBanner(bool hasAccess, QWidget* parent = nullptr);

    bool hasAccess() const { return hasAccess_; }
    QString text() const;
    QPushButton* openSettingsButton() const { return openSettings_; }
    QPushButton* recheckButton() const { return recheck_; }

    // Reads the access probe anew; the notice goes away at once when access is granted.
    void recheck();

signals:
    void accessChanged(bool hasAccess);

private:
    void apply();

    bool hasAccess_;
    QPushButton* openSettings_;
    QPushButton* recheck_;
    QString text_;
};
