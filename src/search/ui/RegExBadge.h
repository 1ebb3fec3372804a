#pragma once

#include <QWidget>

/// The yellow badge with rounded corners that marks a term holding special characters.
class RegExBadge : public QWidget {
public:
    explicit RegExBadge(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
