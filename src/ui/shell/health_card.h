#pragma once
// The card at the foot of the sidebar: the health score in a ring with its verdict, and the free
// disk space, following the shared monitor.
#include <QWidget>
#include <cstdint>

class QLabel;
class Ring;
class SymbolView;
class SystemMonitor;

class HealthCard : public QWidget {
    Q_OBJECT
public:
    explicit HealthCard(SystemMonitor& monitor, QWidget* parent = nullptr);

    Ring* ring() const { return ring_; }
    QString scoreText() const;
    QString verdictText() const;
    QString freeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void display(int score, std::int64_t diskFree, bool animated);

    SystemMonitor& monitor_;
    Ring* ring_;
    QLabel* score_;
    QLabel* verdict_;
    QLabel* free_;
};
