#pragma once
// The heading of a group of jobs: its title, the number of rows under it on a capsule of the
// page's accent and, at the right, a faint caption; the three share the title's baseline.
#include <QString>
#include <QWidget>

class StartupSectionHeader : public QWidget {
    Q_OBJECT
public:
    StartupSectionHeader(QString title, QString caption, int count, QWidget* parent = nullptr);

    QString title() const { return title_; }
    QString caption() const { return caption_; }
    int count() const { return count_; }
    QString countText() const { return QString::number(count_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Geometry;
    Geometry geometry() const;

    QString title_;
    QString caption_;
    int count_;
};
