#pragma once
// The result of the last disable request, on a rounded panel tinted with the page's accent.
#include <QString>
#include <QWidget>

class WrappingLabel;

class StartupMessageBanner : public QWidget {
    Q_OBJECT
public:
    explicit StartupMessageBanner(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    WrappingLabel* text_;
};
