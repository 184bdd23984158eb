#pragma once
// Lines that each name a place left out and why, in orange, one under the other; hidden when
// there are none. A long line is shortened in its middle, so the reason at its end stays in sight.
#include <QWidget>
#include <string>
#include <vector>

class ElidedLabel;

class ReasonLines : public QWidget {
public:
    explicit ReasonLines(QWidget* parent = nullptr);

    void setLines(const std::vector<std::string>& lines);
    const std::vector<ElidedLabel*>& lines() const { return lines_; }

private:
    std::vector<ElidedLabel*> lines_;
};
