#pragma once

#include <QSyntaxHighlighter>

#include <functional>

/// Colours a search term as a regular expression (kvr::termColours) while active says so;
/// otherwise the term stays black.
class TermHighlighter : public QSyntaxHighlighter {
public:
    TermHighlighter(QTextDocument* document, std::function<bool()> active);

protected:
    void highlightBlock(const QString& text) override;

private:
    std::function<bool()> active_;
};
