#include "KvrTest.h"

#include "preferences/Settings.h"

#include <algorithm>
#include <memory>

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void settingsStartEmpty() {
        const auto settings = std::make_unique<kvr::Settings>();
        for (const auto* rectangle : {&settings->FensterHoehe, &settings->FensterLinks,
                                      &settings->FensterOben, &settings->FensterBreite}) {
            QCOMPARE(qsizetype(rectangle->size()), qsizetype(64));
            QVERIFY(
                std::all_of(rectangle->begin(), rectangle->end(), [](qint64 v) { return v == 0; }));
        }
        for (const auto* colours :
             {&settings->Farbe_LOC, &settings->FarbeFAM, &settings->FarbeHEAD, &settings->FarbeINDI,
              &settings->FarbeNOTE, &settings->FarbeOBJE, &settings->FarbeREPO,
              &settings->FarbeSOUR, &settings->FarbeSUBM, &settings->FarbeSUBN})
            for (const kvr::Rgba& colour : *colours)
                QCOMPARE(colour, (kvr::Rgba{0, 0, 0, 255}));
    }
};

KVR_TEST(SettingsTest)
#include "SettingsTest.moc"
