#pragma once
// One row of the panel's heaviest applications: icon, name, resident memory and, for an
// application the user may quit, a cross that arms the quit and then a red "Quitter" that does it.
#include <QWidget>
#include <optional>
#include <string>

#include "core/sampling/app_usage.h"

class AppIcon;
class FittedLabel;
class TabularLabel;
class QPushButton;
class SymbolButton;

class TopAppRow : public QWidget {
    Q_OBJECT
public:
    explicit TopAppRow(QWidget* parent = nullptr);

    // Shows `app`; `quittable`: whether it gets a quit control; `confirming`: its quit awaits confirmation.
    void display(const AppUsage& app, bool quittable, bool confirming);
    const AppUsage& app() const { return app_; }

    QString name() const;
    QString sizeText() const;
    SymbolButton* crossButton() const { return cross_; }  // arms the quit
    QPushButton* quitButton() const { return quit_; }     // "Quitter"

signals:
    void armed();
    void confirmed();

private:
    AppUsage app_;
    AppIcon* icon_;
    FittedLabel* name_;
    TabularLabel* size_;
    SymbolButton* cross_;
    QPushButton* quit_;
};

