/*
 * Builds the weighing tournament in one database file and gives each of two workstations its own
 * connection, coordination, participant module, list and weigh flow. The file-local helpers turn
 * small arguments into complete insert statements, and the constructor runs them all in one `exec`
 * before either workstation connects. `WeighingTestListe` reloads the participant list the way the
 * main window does and records every call the flow makes to it. The query helpers return rows as
 * '|'-joined text for comparisons. `DialogWaechter` and the `WeighingDialog` functions deal with
 * modal dialogs during a test.
 */
#include "support/WeighingFixture.h"

#include "app/Messages.h"
#include "support/TurnierZeilen.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtTest>
#include <stdexcept>

namespace {

QString text(const QString& wert) {
    // Quoted so that a name is stored as an SQL string literal.
    return Tdm1::Quoted(wert);
}

QString altersgruppe(int pk, const QString& name, bool poolsystem) {
    // Every age group has the Allkategorie and Kata options set to 1; only the pool system
    // differs.
    return TurnierZeilen::Altersgruppe::vollstaendig(pk, name)
        .allkategorie(1)
        .kata(1)
        .poolsystem(poolsystem ? 1 : 0)
        .sql();
}

// Bounds in whole kilograms, -1 for NULL.
QString klasse(int altersgruppe, int pk, const QString& name, int kleiner, int groesser,
               bool forReference = true) {
    // A negative bound becomes a null QVariant, so the column stays NULL. For example, "+66"
    // passes -1, 66, which leaves the first bound NULL and sets the second to 66.
    const auto kg = [](int wert) { return wert < 0 ? QVariant() : QVariant(wert); };
    return TurnierZeilen::Gewichtsklasse::vollstaendig(altersgruppe, pk, name, kg(kleiner), 0, kg(groesser),
                                                       0, forReference)
        .sql();
}

struct Person {
    QString vorname;
    QString nachname;
    int verein = 1;
    int altersgruppe = 1;
};

// One entry row; the link triple is (gk, allkategorie, kata).
QString teilnehmer(int pk, const Person& p, int klasse, int platz, int gk, int allkategorie = -1,
                   int kata = -1) {
    // Club 1 gets the same name as in the Verein table; any other club gets "Verein N", such as
    // "Verein 3".
    const QString verein =
        p.verein == 1 ? QStringLiteral("JC Musterstadt") : QStringLiteral("Verein %1").arg(p.verein);
    // Max's three rows pass the same triple (1, 2, 3), which makes them one person. Every other
    // entry passes only its own key, and the other two parts stay -1.
    return TurnierZeilen::Teilnehmer::gemeldet(pk, p.nachname, p.vorname)
        .altersgruppe(p.altersgruppe)
        .verein(p.verein)
        .gewichtsklasse(klasse)
        .platz(platz)
        .red(verein, QStringLiteral("NRW"))
        .person(gk, allkategorie, kata)
        .sql();
}

QString verband(int pk, const QString& name) {
    // Each association sits at level 6 under parent 1. For example, `verband(10, "Westfalen")`
    // stores Kuerzel 'Wes' and Nummer 'N10'.
    return QStringLiteral("insert into Verband (VerbandPK, Aktiv, Bezeichnung, Kuerzel, Nummer, EbenePK, "
                          "NaechsteEbenePK) values (%1, 1, %2, %3, 'N%1', 6, 1)")
        .arg(pk)
        .arg(text(name), text(name.left(3)));
}

// All rows of a query, values joined by '|', NULL as <NULL>.
QStringList zeilen(const TestInstallation& installation, const QString& sql) {
    // NULL is written as <NULL> so that a NULL column and an empty one do not look the same.
    return installation.rows(sql, QStringLiteral("<NULL>"));
}
} // namespace

void WeighingTestListe::AktualisiereTabellenEintraege(int teilnehmerPK) {
    // The key is recorded as passed, before -2 is replaced below.
    neuGeladen << teilnehmerPK;
    // -2 stands for the entry the cursor is on, so the reload keeps the current participant.
    if (teilnehmerPK == -2)
        teilnehmerPK = m_tn.aktuellerTeilnehmerPK();
    TAnzeigeOptionen optionen;
    optionen.bGewogeneAnzeigen = gewogeneAnzeigen;
    // Sorted by name and then key, like the main window's list; the weighed filter comes from
    // `gewogeneAnzeigen`.
    m_tn.ListeLaden(optionen, QStringLiteral("Nachname, Vorname, TeilnehmerPK"), false, teilnehmerPK);
    // The controls flag is true exactly when the reloaded query has at least one row.
    AktualisiereBedienelemente(m_tn.queTN().rowCount() > 0);
}

void WeighingTestListe::AktualisiereBedienelemente(bool hatEintraege) {
    bedienelemente << hatEintraege;
}

bool WeighingTestListe::TeilnehmerGeloeschtPruefen(int teilnehmerPK) {
    // If the participant still exists, nothing is shown or reloaded and the caller goes on.
    if (m_tn.dm().TeilnehmerExistiert(teilnehmerPK))
        return false;
    ZeigeWarnung(MsgText(10040, QStringLiteral("Der Teilnehmer wurde an einem anderen PC gelöscht.")));
    // The deleted key is passed on, so the reload has that key in `neuGeladen`.
    AktualisiereTabellenEintraege(teilnehmerPK);
    return true;
}

void WeighingTestListe::protokollLeeren() {
    // Only the recorded calls are reset; `gewogeneAnzeigen` keeps its value.
    neuGeladen.clear();
    bedienelemente.clear();
    suchfeldGeleert = 0;
}

// Members are built in their declaration order (dm, waage, k, tn, liste, ablauf), and each one
// takes references to those built before it. Reordering the members in the header would hand the
// flow objects that do not exist yet.
WeighingArbeitsplatz::WeighingArbeitsplatz(const TestInstallation& installation,
                                           const WorkstationIdentity& identity)
    : dm(installation.connect()), k(std::make_unique<Koordination>(*dm, identity)),
      tn(std::make_unique<Tdmtn>(*dm)), liste(std::make_unique<WeighingTestListe>(*tn)),
      ablauf(std::make_unique<WiegenAblauf>(*tn, *liste, *k, waage)) {}

// Members are destroyed in reverse order, so the flow goes first, before the objects it refers to.
WeighingArbeitsplatz::~WeighingArbeitsplatz() = default;

// The list must contain the key. When QCOMPARE fails it returns from this function, and the call
// log is then not cleared.
void WeighingArbeitsplatz::auswaehlen(int teilnehmerPK) {
    liste->AktualisiereTabellenEintraege(teilnehmerPK);
    QCOMPARE(tn->aktuellerTeilnehmerPK(), teilnehmerPK);
    // Clearing the log afterwards leaves the test with only the calls its own flow makes.
    liste->protokollLeeren();
}

QString WeighingArbeitsplatz::aktuellesKennzeichen() const {
    // This is the `gewogen` column of the row the cursor is on.
    return tn->queTN().asString(QStringLiteral("gewogen"));
}

WeighingFixture::WeighingFixture() {
    // Only the tournament row, the grade and the class definitions are fixed text; the helpers
    // above build everything else.
    QStringList sql = {
        QStringLiteral(
            "insert into Turnier (Bezeichnung, Ort, VerbandEbenePK, KuerzelEbenePK, LosEbenePK, "
            "VerbandPK, AktVereinPK, AktTNPK, Sprachcode) values ('Testturnier', 'Hamm', 9, 6, 6, 1, "
            "3, 23, 'DE')"),
        QStringLiteral("insert into DefGrad (GradPK, Bezeichnung) values (1, '8. Kyu')"),
        altersgruppe(1, QStringLiteral("U18 m"), false),
        altersgruppe(2, QStringLiteral("U15 m Pool"), true),
        altersgruppe(3, QStringLiteral("Sonder"), false),
        klasse(1, 1, QStringLiteral("-60"), 60, -1),
        klasse(1, 2, QStringLiteral("-66"), 66, -1),
        klasse(1, 3, QStringLiteral("+66"), -1, 66),
        klasse(1, 90, QStringLiteral("Allkategorie"), -1, -1, false),
        klasse(1, 91, QStringLiteral("Kata"), -1, -1, false),
        klasse(2, 1, QStringLiteral("Pool"), 999, 0),
        klasse(3, 1, QStringLiteral("Sonder"), 80, -1, false),
        klasse(3, 2, QStringLiteral("-90"), 90, -1),
        verband(10, QStringLiteral("Westfalen")),
        verband(11, QStringLiteral("Rheinland")),
        QStringLiteral(
            "insert into VereinVerband (VereinPK, EbenePK, VerbandPK) values (1, 6, 10), (2, 6, 10), "
            "(3, 6, 11)"),
        QStringLiteral("insert into Verein (VereinPK, Bezeichnung) values (1, 'JC Musterstadt'), "
                       "(2, 'TV Nachbarort'), (3, 'JC Rhein')"),
    };
    // Places 0 to 3 exist, so the places used by the entries (0, 1 and 2) and `gewogen`'s default
    // of 2 all have a matching DefPlatz row.
    for (int platz = 0; platz <= 3; ++platz)
        sql << QStringLiteral(
                   "insert into DefPlatz (PlatzPK, Bezeichnung, Kuerzel) values (%1, 'Platz %1', 'P%1')")
                   .arg(platz);
    // Max's club and age group are the Person defaults (club 1, age group 1).
    const Person max{QStringLiteral("Max"), QStringLiteral("Muster")};
    // Max's rows sit in classes 2, 90 and 91. Paul is in club 1, age group 2, class 1. Hans is in
    // club 2 and Rolf in club 3, both in "-66" on places 1 and 2. Sepp is in age group 3, class 1.
    sql << teilnehmer(kMaxGewicht, max, 2, 0, kMaxGewicht, kMaxAllkategorie, kMaxKata)
        << teilnehmer(kMaxAllkategorie, max, 90, 0, kMaxGewicht, kMaxAllkategorie, kMaxKata)
        << teilnehmer(kMaxKata, max, 91, 0, kMaxGewicht, kMaxAllkategorie, kMaxKata)
        << teilnehmer(kPaulPool, {QStringLiteral("Paul"), QStringLiteral("Pool"), 1, 2}, 1, 0, kPaulPool)
        << teilnehmer(kHansHalter, {QStringLiteral("Hans"), QStringLiteral("Halter"), 2, 1}, 2, 1,
                      kHansHalter)
        << teilnehmer(kRolfRhein, {QStringLiteral("Rolf"), QStringLiteral("Rhein"), 3, 1}, 2, 2, kRolfRhein)
        << teilnehmer(kSeppSonder, {QStringLiteral("Sepp"), QStringLiteral("Sonder"), 1, 3}, 1, 0,
                      kSeppSonder);
    // All rows are written before the workstations below connect, so their modules start on
    // complete data.
    installation.exec(sql);

    // Both workstations use the same file but different identities, so `sperrzeilen` can tell
    // their rows apart by computer name.
    a = std::make_unique<WeighingArbeitsplatz>(
        installation, WorkstationIdentity{QStringLiteral("RLW6-A-0001"), QStringLiteral("PC-A")});
    b = std::make_unique<WeighingArbeitsplatz>(
        installation, WorkstationIdentity{QStringLiteral("RLW6-B-0002"), QStringLiteral("PC-B")});
    // The tournament module shares workstation A's connection.
    turnier = std::make_unique<TdmTurnier>(*a->dm);
}

WeighingFixture::~WeighingFixture() = default;

QString WeighingFixture::eintrag(int teilnehmerPK) const {
    const QStringList gefunden =
        zeilen(installation,
               QStringLiteral("select gewogen, GewichtsklassePK, PlatzPK, GewichtGramm from Teilnehmer "
                              "where TeilnehmerPK = %1")
                   .arg(teilnehmerPK));
    // If there is no such participant, `value(0)` gives an empty string instead of failing.
    return gefunden.value(0);
}

QStringList WeighingFixture::alleEintraege() const {
    return zeilen(installation,
                  QStringLiteral("select TeilnehmerPK, gewogen, GewichtsklassePK, PlatzPK, GewichtGramm "
                                 "from Teilnehmer order by TeilnehmerPK"));
}

QStringList WeighingFixture::sperrzeilen() const {
    // The rows are sorted by computer name and then by weight-class key, so the result does not
    // depend on insertion order.
    return zeilen(installation,
                  QStringLiteral("select Computername, AllkategorieTNPK, GKTNPK, KataTNPK from Locking "
                                 "order by Computername, GKTNPK"));
}

void WeighingFixture::klassenStatus(int altersgruppePK, int gewichtsklassePK, int status) const {
    // If no class matches, no row changes and no error is raised.
    exec({QStringLiteral("update AktGewichtsklasse set Status = %1 where AltersgruppePK = %2 and "
                         "GewichtsklassePK = %3")
              .arg(status)
              .arg(altersgruppePK)
              .arg(gewichtsklassePK)});
}

void WeighingFixture::gewogen(int teilnehmerPK, int gewichtGramm, int platzPK) const {
    // The defaults give 66400 g on place 2; `gewogen` is set to 'x'.
    exec({QStringLiteral("update Teilnehmer set gewogen = 'x', GewichtGramm = %1, PlatzPK = %2 where "
                         "TeilnehmerPK = %3")
              .arg(gewichtGramm)
              .arg(platzPK)
              .arg(teilnehmerPK)});
}

DialogWaechter::DialogWaechter() {
    // The timer polls every 10 ms. It only fires while an event loop runs, and the modal dialog's
    // own loop provides one.
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Only a QDialog counts; any other modal widget is left open.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            gesehen << dialog->objectName();
            // Rejecting the dialog ends its modal loop, so the code that opened it gets control
            // back.
            dialog->reject();
        }
    });
    m_timer.start();
}

namespace WeighingDialog {

bool waehle(QDialog* dialog, const QString& combo, const QString& text) {
    auto* liste = dialog->findChild<QComboBox*>(combo);
    // A missing combo box and a missing item both give -1, so the caller gets false in either
    // case.
    const int index = liste == nullptr ? -1 : liste->findText(text);
    if (index < 0)
        return false;
    liste->setCurrentIndex(index);
    return true;
}

void klicke(QDialog* dialog, const QString& button) {
    auto* knopf = dialog->findChild<QPushButton*>(button);
    // QFAIL records the failure and returns from this function, so no click is sent.
    if (knopf == nullptr)
        QFAIL(qPrintable(QStringLiteral("no button ") + button));
    // A full press and release reach the button, so its `clicked` signal fires as it would for a
    // user.
    QTest::mouseClick(knopf, Qt::LeftButton);
}

QStringList eintraege(QDialog* dialog, const QString& combo) {
    QStringList texte;
    // A missing combo box gives an empty list, the same as an empty combo box.
    if (auto* liste = dialog->findChild<QComboBox*>(combo))
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->itemText(i);
    return texte;
}

} // namespace WeighingDialog
