#pragma once

#include <QAction>
#include <QString>

namespace kvr::test {

/// The text of a menu item as it reads: its mnemonic mark left out, "&&" read as "&".
inline QString captionText(const QAction* item) {
    const QString text = item->text();
    QString read;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'&' && at + 1 < text.size())
            ++at;
        read += text[at];
    }
    return read;
}

} // namespace kvr::test
