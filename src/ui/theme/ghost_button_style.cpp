/*
 * Paints push buttons as a faint translucent-white capsule with a white label, sizes them from the
 * label plus fixed padding, and hides shortcut underlines. apply() installs the style on one
 * button, parents it there and attaches the capsule focus ring. Any other widget or element falls
 * through to the base proxy style.
 */
#include "ui/theme/ghost_button_style.h"

#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include "ui/theme/button_label.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

GhostButtonStyle* GhostButtonStyle::apply(QPushButton* button) {
    auto* style = new GhostButtonStyle;
    // setStyle does not take ownership, so parenting the style to the button deletes it along with
    // the button.
    style->setParent(button);
    button->setStyle(style);
    FocusRing::attach(button, FocusRing::capsule);
    return style;
}

QFont GhostButtonStyle::labelFont() { return Fonts::system(13, QFont::Medium); }

void GhostButtonStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    // Only the whole push-button control is drawn here. Any other element, or a widget that is not
    // a QPushButton, keeps the base look.
    if (element != CE_PushButton || !button) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRectF rect = QRectF(option->rect);
    // The fill opacity rises from 0.1 to 0.18 while the button is down, while the rim stays at
    // 0.12.
    const qreal fill = button->isDown() ? 0.18 : 0.1;
    // A radius of half the height turns both ends into full semicircles, giving the capsule shape.
    Shapes::fillAndStrokeInside(*painter, rect, rect.height() / 2, Palette::withOpacity(Qt::white, fill),
                                Palette::withOpacity(Qt::white, 0.12), 1);
    ButtonLabel::paint(*painter, rect, button, labelFont(), Palette::withOpacity(Qt::white, 0.9));
}

QSize GhostButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                         const QWidget* widget) const {
    auto* button = qobject_cast<const QPushButton*>(widget);
    if (type != CT_PushButton || !button) return QProxyStyle::sizeFromContents(type, option, size, widget);
    const QSizeF label = ButtonLabel::size(button, labelFont());
    // Pads 14 px per side horizontally and 7 vertically, so a 60×16 label gives an 88×30 button,
    // rounded up.
    return QSize(qCeil(label.width() + 28), qCeil(label.height() + 14));
}

int GhostButtonStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
    // Returning 0 hides mnemonic underlines in the label.
    if (hint == SH_UnderlineShortcut) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
