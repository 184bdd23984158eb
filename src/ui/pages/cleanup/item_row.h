#pragma once
// One item of an opened category: its name, its size and a button that shows it in the file manager.
#include <QWidget>
#include <string>

#include "core/junk/clean_item.h"

class ElidedLabel;
class TabularLabel;
class RevealButton;

class ItemRow : public QWidget {
    Q_OBJECT
public:
    explicit ItemRow(const CleanItem& item, QWidget* parent = nullptr);

    const std::string& path() const { return path_; }
    QString name() const;
    QString sizeText() const;
    RevealButton* revealButton() const { return reveal_; }

signals:
    void revealRequested(const std::string& path);

private:
    std::string path_;
    ElidedLabel* name_;
    TabularLabel* size_;
    RevealButton* reveal_;
};
