#pragma once
// The backdrop of the selected module: a diagonal gradient from the module's deep colour to ink,
// a strong accent glow at the top right and a faint one at the bottom left. A new module
// cross-fades in over 0.45 s. Children are drawn over it.
#include <QVariantAnimation>
#include <QWidget>

#include "ui/theme/module.h"
#include "ui/theme/still_picture.h"

class ModuleBackground : public QWidget {
    Q_OBJECT
public:
    explicit ModuleBackground(Module module = Module::smartScan, QWidget* parent = nullptr);

    Module module() const { return module_; }
    void setModule(Module module, bool animated = true);
    // Whether a cross-fade is under way (the previous module still shows through).
    bool isFading() const { return fade_.state() == QAbstractAnimation::Running; }

    static void paintLayers(QPainter& painter, const QRectF& rect, Module module);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Module module_;
    Module previous_;
    qreal progress_ = 1;  // share of the new module in the cross-fade
    QVariantAnimation fade_;
    StillPicture still_;
};
