#pragma once
// The placeholder of a page with nothing to show: a large faint symbol, a title and a centred
// message at most 420 points wide, in the middle of all the space the page gives it.
#include <QWidget>

class QLabel;
class SymbolView;

class EmptyState : public QWidget {
    Q_OBJECT
public:
    EmptyState(const QString& icon, const QString& title, const QString& message, QWidget* parent = nullptr);

    void setContent(const QString& icon, const QString& title, const QString& message);
    QString icon() const;
    QString title() const;
    QString message() const;

private:
    SymbolView* icon_;
    QLabel* title_;
    QLabel* message_;
};
