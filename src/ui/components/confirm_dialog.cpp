/*
 * Builds a frameless modal dialog of fixed width, with a title, an optional message and a centred
 * pair of buttons, drawn on its own rounded background. ask makes one on the stack, runs it with
 * exec and reports whether accept was reached, which only the action button triggers. Kind picks
 * the action button's colour and whether it or "Annuler" is the default button.
 */
#include "ui/components/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/palette.h"

namespace {
constexpr int dialogWidth = 380;
constexpr qreal cornerRadius = 14;
}

ConfirmDialog::ConfirmDialog(const QString& title, const QString& message, const QString& action, Kind kind,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    // With no frame and a translucent background, only the rounded rectangle drawn in paintEvent
    // shows.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedWidth(dialogWidth);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("confirmTitle"));
    // Plain text, so a title or message holding angle brackets or other markup shows exactly as
    // written.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setWordWrap(true);
    titleLabel->setAlignment(Qt::AlignHCenter);
    titleLabel->setFont(Fonts::system(15, QFont::Bold));
    titleLabel->setStyleSheet(QStringLiteral("color: white;"));

    auto* messageLabel = new QLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("confirmMessage"));
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignHCenter);
    messageLabel->setFont(Fonts::system(12));
    QPalette dim = messageLabel->palette();
    dim.setColor(QPalette::WindowText, Palette::textDim());
    messageLabel->setPalette(dim);
    // An empty message takes no space, so the buttons sit right under the title.
    messageLabel->setVisible(!message.isEmpty());

    cancel_ = new QPushButton(QStringLiteral("Annuler"), this);
    GhostButtonStyle::apply(cancel_);
    action_ = new QPushButton(action, this);
    // Only destructive kinds pass a colour, red; the others pass none.
    GlowButtonStyle::apply(action_, kind.destructive ? std::optional<QColor>(SystemColor::red()) : std::nullopt);
    // The default button takes Return and the focus when the dialog opens. "Annuler", first in
    // the Tab order, is the default whenever the action cannot be undone.
    (kind.undoable ? action_ : cancel_)->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(action_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(action_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(titleLabel);
    layout->addWidget(messageLabel);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A window does not grow for wrapped lines by itself: it takes the height its texts need.
    setFixedHeight(heightForWidth(dialogWidth));
}

bool ConfirmDialog::ask(QWidget* parent, const QString& title, const QString& message, const QString& action,
                        Kind kind) {
    ConfirmDialog dialog(title, message, action, kind, parent);
    // Any way out other than the action button, Escape included, ends in reject and gives false.
    return dialog.exec() == QDialog::Accepted;
}

void ConfirmDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset half a pixel so the 1-pixel stroke lands on whole pixels and is not clipped at the
    // widget's edges.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(Palette::cardStroke(), 1));
    painter.setBrush(QColor(0x1E, 0x1B, 0x2E));
    painter.drawRoundedRect(frame, cornerRadius, cornerRadius);
}
