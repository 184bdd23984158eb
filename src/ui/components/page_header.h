#pragma once
// The title block at the top of a module page: the module's badge, a bold title over a dim
// subtitle, and on the right the page's own controls.
#include <QWidget>

class IconBadge;
class QHBoxLayout;
class QLabel;
class ElidedLabel;

class PageHeader : public QWidget {
    Q_OBJECT
public:
    PageHeader(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    // Adds a control at the right end, after those added before.
    void addTrailing(QWidget* widget);
    QHBoxLayout* trailingLayout() const { return trailing_; }

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& subtitle);
    // Shows the symbol and accent of the module the header is drawn for.
    IconBadge* badge() const { return badge_; }

private:
    IconBadge* badge_;
    QLabel* title_;
    ElidedLabel* subtitle_;
    QHBoxLayout* trailing_;
};
