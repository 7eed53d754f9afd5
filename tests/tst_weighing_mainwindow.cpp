// "Wiegen" on the real main window with the weigh flow plugged into its command: weigh an entry in and
// take it back again, with the window's list, buttons and search box following.
#include "support/MessageRecorder.h"
#include "support/ModalDriver.h"
#include "support/WeighingFixture.h"
#include "ui/TeilnehmerForm.h"
#include "ui/TeilnehmerListeModel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace WeighingDialog;
using F = WeighingFixture;

namespace {
using Fenster = TTeilnehmerFormZETHRAWERKRLW6;

void waehleZeile(Fenster& fenster, int teilnehmerPK) {
    const ResultSet& liste = fenster.tdmtn().queTN();
    for (int zeile = 0; zeile < liste.rowCount(); ++zeile)
        if (liste.value(zeile, QStringLiteral("TeilnehmerPK")).toInt() == teilnehmerPK)
            fenster.grid()->setCurrentIndex(fenster.listeModel()->index(zeile, 2));
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), teilnehmerPK);
}
} // namespace

class TstWeighingMainWindow : public QObject {
    Q_OBJECT
private slots:
    void wiegenUndZuruecknehmen();
};

void TstWeighingMainWindow::wiegenUndZuruecknehmen() {
    WeighingFixture f;
    MessageRecorder meldungen;
    Fenster fenster(*f.a->tn, *f.turnier);
    WiegenAblauf ablauf(*f.a->tn, fenster, *f.a->k, &fenster);
    fenster.setWiegenHandler([&ablauf] { ablauf.WiegenAusfuehren(); });
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    auto* btnWiegen = fenster.findChild<QPushButton*>(QStringLiteral("btnWiegen"));
    QVERIFY(btnWiegen != nullptr);

    // Weigh Max Muster's Allkategorie entry; the search box held text before.
    fenster.suchfeld()->setText(QStringLiteral("Mu"));
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen"));
    whenModal([](QDialog* d) {
        waehle(d, QStringLiteral("cbbQualifikation"), QStringLiteral("1. Platz"));
        klicke(d, QStringLiteral("btnOK"));
        if (d->isVisible())
            d->reject();
    });
    QTest::mouseClick(btnWiegen, Qt::LeftButton);

    QCOMPARE(meldungen.count(), 0);
    QCOMPARE(f.eintrag(F::kMaxAllkategorie), QStringLiteral("x|90|1|<NULL>"));
    QCOMPARE(f.eintrag(F::kMaxGewicht), QStringLiteral("|2|0|<NULL>"));
    QCOMPARE(fenster.suchfeld()->text(), QString());
    QCOMPARE(fenster.tdmtn().aktuellerTeilnehmerPK(), F::kMaxGewicht);
    QCOMPARE(f.sperrzeilen(), QStringList{});

    // Back on the weighed entry the same button takes the weighing back.
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen zurücknehmen"));
    QTest::mouseClick(btnWiegen, Qt::LeftButton);

    QCOMPARE(meldungen.count(), 1);
    QCOMPARE(meldungen.last().text,
             QStringLiteral("Wollen Sie das Gewogen-Kennzeichen von Max Muster zurücksetzen?"));
    QCOMPARE(f.eintrag(F::kMaxAllkategorie), QStringLiteral(" |90|1|<NULL>"));
    waehleZeile(fenster, F::kMaxAllkategorie);
    QCOMPARE(btnWiegen->text(), QStringLiteral("&Wiegen"));
    QCOMPARE(f.sperrzeilen(), QStringList{});
}

QTEST_MAIN(TstWeighingMainWindow)
#include "tst_weighing_mainwindow.moc"
