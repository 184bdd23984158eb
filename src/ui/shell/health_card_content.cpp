/*
 * Turns a score and a free-space figure into the card's texts, ring fraction and colour, with the
 * score's verdict band giving both the colour and the word.
 */
#include "ui/shell/health_card_content.h"

#include "core/files/fmt.h"
#include "core/health/health_verdict.h"

HealthCardContent HealthCardContent::make(int score, std::int64_t diskFree) {
    const Health::Verdict verdict = Health::verdict(score);
    HealthCardContent content;
    // e.g. a score of 73 gives a ring value of 0.73.
    content.ringValue = double(score) / 100.0;
    content.color = QColor(verdict.colour.red, verdict.colour.green, verdict.colour.blue);
    content.scoreText = QString::number(qint64(score));
    content.verdict = QString::fromUtf8(verdict.text.data(), qsizetype(verdict.text.size()));
    content.freeText = QString::fromStdString(Fmt::bytes(diskFree)) + QStringLiteral(" libres");
    return content;
}
