#include "KvrTest.h"

#include "core/ModuleState.h"
#include "core/Settings.h"
#include "core/WindowFlags.h"

using VariablenUndMethoden::ModuleState;

class ModuleStateTest : public QObject {
    Q_OBJECT
private slots:
    void initialValues() {
        const auto state = std::make_unique<ModuleState>();
        QCOMPARE(state->Personendaten.size(), 1);
        QVERIFY(!state->Personendaten.first());
        QVERIFY(state->GEDCOMzeilen.isEmpty());
        QVERIFY(state->Zeilenende.isEmpty());
        const auto flags = std::make_unique<kvr::WindowFlags>();
        QVERIFY(!flags->AnalyseFensterOffen && !flags->Window1Offen);
    }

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

KVR_TEST(ModuleStateTest)
#include "ModuleStateTest.moc"
