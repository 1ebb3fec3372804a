#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

/// While it lives, records every address the program hands to the system for the schemes a
/// help window could open, instead of starting a browser or another program.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlRecorder() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    QList<QUrl> opened;

    /// The recorded addresses as texts.
    QStringList texts() const {
        QStringList all;
        for (const QUrl& url : opened)
            all << url.toString();
        return all;
    }

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "file", "javascript", "mailto"};
};
