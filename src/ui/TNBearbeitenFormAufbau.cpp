// The participant editor's controls and their arrangement.
#include "ui/TNBearbeitenForm.h"

#include "model/TeilnehmerSpeicher.h"
#include "app/Dialogbausteine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Sets the Qt object name to the given text and hands back the same pointer, so creating, naming
// and storing a control fit in one expression; the names match the member names.
template <typename T> T* benannt(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The buddy makes the ampersand mnemonic in the label text move the focus to the field: Alt+N in
// "&Nachname:" lands in ediNachname.
QLabel* beschriftung(const char* name, const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = benannt(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

// setMaxLength stops typing and pasting beyond laenge characters, so names and pass numbers can
// never grow past the TeilnehmerSpeicher limits handed in here.
QLineEdit* textfeld(const char* name, int laenge, QWidget* parent) {
    auto* feld = benannt(new QLineEdit(parent), name);
    feld->setMaxLength(laenge);
    return feld;
}

// Not editable, so the user can only pick listed rows; currentIndex() is -1 while nothing is
// picked, which sammeln treats as "leave the stored value".
QComboBox* liste(const char* name, QWidget* parent) {
    auto* combo = benannt(new QComboBox(parent), name);
    combo->setEditable(false);
    return combo;
}

// Puts label and field in one row of a grid.
void zeile(QGridLayout* grid, int row, QLabel* label, QWidget* feld, int spalten = 1) {
    // The label sits in column 0 and the field starts in column 1 and spans spalten columns; with
    // spalten 2 the field also covers column 2, where the weight row puts lblGewichtPoolsystem.
    grid->addWidget(label, row, 0);
    grid->addWidget(feld, row, 1, 1, spalten);
}
} // namespace

// Creates every control with a group box or the dialog as parent, so Qt deletes them with the
// dialog, and wires the signals. ordneAn places these same pointers, so this has to run first.
void TTNBearbeitenForm::erzeugeBedienelemente() {
    using namespace TeilnehmerSpeicher;
    grbTeilnehmer = benannt(new QGroupBox(QStringLiteral("Teilnehmer"), this), "grbTeilnehmer");
    ediNachname = textfeld("ediNachname", kNameLaenge, grbTeilnehmer);
    ediVorname = textfeld("ediVorname", kNameLaenge, grbTeilnehmer);
    cbbGraduierung = liste("cbbGraduierung", grbTeilnehmer);
    ediPassnummer = textfeld("ediPassnummer", kPassLaenge, grbTeilnehmer);
    ediWettkampflizenz = textfeld("ediWettkampflizenz", kPassLaenge, grbTeilnehmer);
    lblNachname = beschriftung("lblNachname", QStringLiteral("&Nachname:"), ediNachname, grbTeilnehmer);
    lblVorname = beschriftung("lblVorname", QStringLiteral("&Vorname:"), ediVorname, grbTeilnehmer);
    lblGraduierung =
        beschriftung("lblGraduierung", QStringLiteral("&Graduierung:"), cbbGraduierung, grbTeilnehmer);
    lblPassnummer =
        beschriftung("lblPassnummer", QStringLiteral("&Passnummer:"), ediPassnummer, grbTeilnehmer);
    lblWettkampflizenz = beschriftung("lblWettkampflizenz", QStringLiteral("&Wettkampflizenz:"),
                                      ediWettkampflizenz, grbTeilnehmer);

    grbZuordnung = benannt(new QGroupBox(QStringLiteral("Zuordnung"), this), "grbZuordnung");
    dbcbbAltersgruppe = liste("dbcbbAltersgruppe", grbZuordnung);
    dbcbbGewicht = liste("dbcbbGewicht", grbZuordnung);
    dbcbbGewicht->setMaxVisibleItems(12);
    // Created without text; it only takes column 2 of the weight row in ordneAn.
    lblGewichtPoolsystem = benannt(new QLabel(grbZuordnung), "lblGewichtPoolsystem");
    chbAllkategorie =
        benannt(new QCheckBox(QStringLiteral("Al&lkategorie"), grbZuordnung), "chbAllkategorie");
    chbKata = benannt(new QCheckBox(QStringLiteral("&Kata"), grbZuordnung), "chbKata");
    cbbJahrgang = liste("cbbJahrgang", grbZuordnung);
    lblAltersgruppe =
        beschriftung("lblAltersgruppe", QStringLiteral("&Altersgruppe:"), dbcbbAltersgruppe, grbZuordnung);
    lblGewicht = beschriftung("lblGewicht", QStringLiteral("Gew&ichtsklasse:"), dbcbbGewicht, grbZuordnung);
    lblJahrgang = beschriftung("lblJahrgang", QStringLiteral("&Jahrgang:"), cbbJahrgang, grbZuordnung);

    grbVerein = benannt(new QGroupBox(QStringLiteral("Verein"), this), "grbVerein");
    dbcbbVerein = liste("dbcbbVerein", grbVerein);
    // Shows the full club name only: read-only and never focused, so Tab skips it. sammeln still
    // reads its text for the club texts, and pruefen uses it in the duplicate message.
    dbediVereinVoll = benannt(new QLineEdit(grbVerein), "dbediVereinVoll");
    dbediVereinVoll->setReadOnly(true);
    dbediVereinVoll->setFocusPolicy(Qt::NoFocus);
    lblVerein = beschriftung("lblVerein", QStringLiteral("&Verein / Ort:"), dbcbbVerein, grbVerein);
    lblVereinVoll = beschriftung("lblVereinVoll", QStringLiteral("Vereinsname:"), dbediVereinVoll, grbVerein);
    btnNeu = benannt(new QPushButton(QStringLiteral("Ne&u"), grbVerein), "btnNeu");
    btnNeu->setToolTip(QStringLiteral("Neuen Verein eingeben"));
    btnBearbeiten = benannt(new QPushButton(QStringLiteral("&Bearbeiten"), grbVerein), "btnBearbeiten");
    btnBearbeiten->setToolTip(QStringLiteral("Verein bearbeiten"));

    grbQualifikation = benannt(new QGroupBox(QStringLiteral("Qualifikation"), this), "grbQualifikation");
    cbbQualiGewicht = liste("cbbQualiGewicht", grbQualifikation);
    cbbQualiAllkategorie = liste("cbbQualiAllkategorie", grbQualifikation);
    cbbQualiKata = liste("cbbQualiKata", grbQualifikation);
    lblQualiGewicht = beschriftung("lblQualiGewicht", QStringLiteral("Gewi&chtsklasse:"), cbbQualiGewicht,
                                   grbQualifikation);
    lblQualiAllkategorie = beschriftung("lblQualiAllkategorie", QStringLiteral("Allkateg&orie:"),
                                        cbbQualiAllkategorie, grbQualifikation);
    lblQualiKata = beschriftung("lblQualiKata", QStringLiteral("Ka&ta:"), cbbQualiKata, grbQualifikation);

    grbMeldegeld = benannt(new QGroupBox(QStringLiteral("Meldegeld"), this), "grbMeldegeld");
    chbMeldegelderhoeht =
        benannt(new QCheckBox(QStringLiteral("&erhöht"), grbMeldegeld), "chbMeldegelderhoeht");
    chbMeldegeldbezahlt =
        benannt(new QCheckBox(QStringLiteral("&bezahlt"), grbMeldegeld), "chbMeldegeldbezahlt");
    // Parented to the dialog itself rather than a group box, because ordneAn puts it below both
    // columns at full width.
    memBemerkung = benannt(new QPlainTextEdit(this), "memBemerkung");
    // Tab moves on to btnOK instead of inserting a tab character, so the tab order built in
    // ordneAn keeps working through the remark.
    memBemerkung->setTabChangesFocus(true);
    lblBemerkung = beschriftung("lblBemerkung", QStringLiteral("Be&merkung:"), memBemerkung, this);

    btnOK = benannt(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    btnCancel = benannt(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
    // Default and autoDefault let Enter in any line edit trigger OK, which runs the whole
    // validation.
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);

    // The remark has no length of its own in a plain text box: cut what goes beyond the column.
    connect(memBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // With a limit of N characters, pasting N+5 keeps the first N. setPlainText emits
        // textChanged again, but the text is then at the limit and the handler returns at once, so
        // it does not recurse more than once.
        const QString text = memBemerkung->toPlainText();
        if (text.size() <= kBemerkungLaenge)
            return;
        memBemerkung->setPlainText(text.left(kBemerkungLaenge));
        // setPlainText leaves the cursor at the start; moving it to the end lets typing continue
        // where the user was.
        memBemerkung->moveCursor(QTextCursor::End);
    });
    connect(btnOK, &QPushButton::clicked, this, &TTNBearbeitenForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnNeu, &QPushButton::clicked, this, &TTNBearbeitenForm::btnNeuClick);
    connect(btnBearbeiten, &QPushButton::clicked, this, &TTNBearbeitenForm::btnBearbeitenClick);
    // While m_fuellt is set, the index changes come from filling the lists, not from the user, so
    // the age-group change logic (reloading the weights and so on) is skipped.
    connect(dbcbbAltersgruppe, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_fuellt)
            dbcbbAltersgruppeChange();
    });
    // An index of -1 (list cleared or nothing chosen) leaves m_gewichtWert at its last value, so a
    // class that is missing from the current list is kept; merkeAuswahl runs in either case.
    connect(dbcbbGewicht, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_gewichtWert = dbcbbGewicht->itemData(index).toInt();
        merkeAuswahl();
    });
    connect(cbbJahrgang, &QComboBox::currentIndexChanged, this, [this] { merkeAuswahl(); });
    connect(dbcbbVerein, &QComboBox::currentIndexChanged, this, &TTNBearbeitenForm::dsVereinDataChange);
    // Lets eventFilter see focus changes of the age-group list, which QComboBox offers no signal
    // for.
    dbcbbAltersgruppe->installEventFilter(this);
}

// Lays the dialog out in two equal columns: person and assignment on the left, club, qualification
// and fee on the right. The remark and the OK/Cancel row span the full width below, and the tab
// order is set explicitly.
void TTNBearbeitenForm::ordneAn() {
    auto* teilnehmer = new QGridLayout(grbTeilnehmer);
    zeile(teilnehmer, 0, lblNachname, ediNachname);
    zeile(teilnehmer, 1, lblVorname, ediVorname);
    zeile(teilnehmer, 2, lblGraduierung, cbbGraduierung);
    zeile(teilnehmer, 3, lblPassnummer, ediPassnummer);
    zeile(teilnehmer, 4, lblWettkampflizenz, ediWettkampflizenz);

    auto* zuordnung = new QGridLayout(grbZuordnung);
    zeile(zuordnung, 0, lblAltersgruppe, dbcbbAltersgruppe, 2);
    zeile(zuordnung, 1, lblGewicht, dbcbbGewicht);
    // Column 2 of the weight row; the age-group list above spans columns 1 and 2, so both rows end
    // at the same edge.
    zuordnung->addWidget(lblGewichtPoolsystem, 1, 2);
    auto* teilnahme = new QHBoxLayout;
    teilnahme->addWidget(chbAllkategorie);
    teilnahme->addWidget(chbKata);
    teilnahme->addStretch();
    // The two checkboxes share one row under the fields, spanning columns 1 and 2, without a
    // label.
    zuordnung->addLayout(teilnahme, 2, 1, 1, 2);
    zeile(zuordnung, 3, lblJahrgang, cbbJahrgang);
    // Only the field column grows when the dialog widens; the label column keeps its size.
    zuordnung->setColumnStretch(1, 1);

    auto* verein = new QGridLayout(grbVerein);
    zeile(verein, 0, lblVerein, dbcbbVerein, 2);
    zeile(verein, 1, lblVereinVoll, dbediVereinVoll, 2);
    auto* vereinKnoepfe = new QHBoxLayout;
    vereinKnoepfe->addStretch();
    vereinKnoepfe->addWidget(btnNeu);
    vereinKnoepfe->addWidget(btnBearbeiten);
    // The club buttons span all three columns with a leading stretch, so they sit at the right
    // edge under the club fields.
    verein->addLayout(vereinKnoepfe, 2, 0, 1, 3);

    auto* quali = new QGridLayout(grbQualifikation);
    zeile(quali, 0, lblQualiGewicht, cbbQualiGewicht);
    zeile(quali, 1, lblQualiAllkategorie, cbbQualiAllkategorie);
    zeile(quali, 2, lblQualiKata, cbbQualiKata);

    auto* meldegeld = new QHBoxLayout(grbMeldegeld);
    meldegeld->addWidget(chbMeldegelderhoeht);
    meldegeld->addWidget(chbMeldegeldbezahlt);
    meldegeld->addStretch();

    auto* links = new QVBoxLayout;
    links->addWidget(grbTeilnehmer);
    links->addWidget(grbZuordnung);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(grbVerein);
    rechts->addWidget(grbQualifikation);
    rechts->addWidget(grbMeldegeld);
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnCancel);

    auto* gesamt = new QVBoxLayout(this);
    gesamt->addLayout(spalten);
    gesamt->addWidget(lblBemerkung);
    // Stretch 1 gives any extra height to the remark box alone.
    gesamt->addWidget(memBemerkung, 1);
    gesamt->addLayout(knoepfe);

    const QList<QWidget*> reihenfolge{ediNachname,
                                      ediVorname,
                                      cbbGraduierung,
                                      ediPassnummer,
                                      ediWettkampflizenz,
                                      dbcbbAltersgruppe,
                                      dbcbbGewicht,
                                      chbAllkategorie,
                                      chbKata,
                                      cbbJahrgang,
                                      dbcbbVerein,
                                      btnNeu,
                                      btnBearbeiten,
                                      cbbQualiGewicht,
                                      cbbQualiAllkategorie,
                                      cbbQualiKata,
                                      chbMeldegelderhoeht,
                                      chbMeldegeldbezahlt,
                                      memBemerkung,
                                      btnOK,
                                      btnCancel};
    // Chains consecutive pairs: for 21 widgets that is 20 setTabOrder calls, from ediNachname
    // through to btnCancel, across the group boxes in this order.
    for (int i = 1; i < reihenfolge.size(); ++i)
        setTabOrder(reihenfolge.at(i - 1), reihenfolge.at(i));
}

// On focus-in of the age-group list it calls dbcbbAltersgruppeEnter; focus-out clears
// m_agBetreten. It then defers to QDialog, so the event is still delivered to the list.
bool TTNBearbeitenForm::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == dbcbbAltersgruppe) {
        if (ereignis->type() == QEvent::FocusIn)
            dbcbbAltersgruppeEnter();
        else if (ereignis->type() == QEvent::FocusOut)
            m_agBetreten = false;
    }
    return QDialog::eventFilter(objekt, ereignis);
}
