#pragma once
// The top of the menu-bar panel: the brand mark, the product name over "Santé : " and the verdict,
// and the health score in a ring coloured by its band, following the monitor.
#include <QWidget>

class QLabel;
class Ring;
class SystemMonitor;

class HealthHeader : public QWidget {
    Q_OBJECT
public:
    explicit HealthHeader(SystemMonitor& monitor, QWidget* parent = nullptr);

    Ring* ring() const { return ring_; }
    QString healthText() const;  // "Santé : " and the verdict
    QString scoreText() const;

private:
    void display(bool animated);

    SystemMonitor& monitor_;
    Ring* ring_;
    QLabel* health_;
    QLabel* score_;
};
