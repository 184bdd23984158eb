#pragma once
// The notice shown while the home folder is not the user's own (another user owns it, or may
// change the way to it, as when the program runs with another user's HOME): nothing under it is
// offered for removal, and the notice says why. It takes no space otherwise.
#include <QWidget>
#include <optional>
#include <string>

class ElidedLabel;

class ForeignHomeBanner : public QWidget {
    Q_OBJECT
public:
    explicit ForeignHomeBanner(QWidget* parent = nullptr);

    // Shows the notice with `refusal` (FS::homeRefusal's words), or hides it without one.
    void setRefusal(const std::optional<std::string>& refusal);

    QString text() const;
    QString reason() const;

private:
    QString text_;
    ElidedLabel* reason_;
};
