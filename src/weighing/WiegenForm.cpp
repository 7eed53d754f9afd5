/*
 * The manual weighing dialog. The constructor builds a fixed grid of read-only fields and two
 * combo boxes. InitControls then loads the participant row from Tdmtn, fills the qualification
 * places and, only if the row's age group is found, the weight classes. OK runs PruefeEingaben,
 * and only when every check passes are the chosen class PK and place PK copied into resiGewichtPK
 * and resiPlatzPK and the dialog closed with result 1. m_klassen is kept parallel to cbbGewicht's
 * items, so the selected index maps straight to a loaded class.
 */
#include "weighing/WiegenForm.h"

#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Helpers.h"
#include "data/ResultSet.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/Gewichtsklasse.h"
#include "model/Tdmtn.h"
#include "app/Dialogbausteine.h"
#include "weighing/Wiegeregeln.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Wiegeregeln;

namespace {
// Section under which the form's texts and its own warnings are translated.
const QString kSektion = QStringLiteral("WiegenForm");

QLabel* beschriftung(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* auswahlliste(const QString& name, QWidget* parent) {
    auto* liste = new QComboBox(parent);
    liste->setObjectName(name);
    return liste;
}

// Translates the level name in section "Standard", passing the name as both key and third
// argument, and appends the colon the other labels carry.
QString ebenenBeschriftung(const QString& ebene) {
    return Uebersetze(QStringLiteral("Standard"), ebene, ebene) + QLatin1Char(':');
}
} // namespace

TWiegenForm::TWiegenForm(Tdmtn& tn, QWidget* parent) : QDialog(parent), m_tn(tn) {
    setObjectName(QStringLiteral("WiegenForm"));
    setWindowTitle(QStringLiteral("Teilnehmer wiegen"));
    // With CustomizeWindowHint only the listed hints are shown, so the title bar has no close
    // button; Escape and "Abbruch" still end the dialog through reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    erzeugeBedienelemente();
    setFixedSize(380, 269);
    Dialogbausteine::HilfeTaste(this, [] { return kHilfeKontext; });
}

TWiegenForm::~TWiegenForm() = default;

void TWiegenForm::erzeugeBedienelemente() {
    using Dialogbausteine::Anzeigefeld;
    lblName = beschriftung(QStringLiteral("lblName"), QStringLiteral("Name:"), this);
    dbeName = Anzeigefeld(QStringLiteral("dbeName"), this);
    lblVErein = beschriftung(QStringLiteral("lblVErein"), QStringLiteral("Verein:"), this);
    dbeVerein = Anzeigefeld(QStringLiteral("dbeVerein"), this);
    lblVerband = beschriftung(QStringLiteral("lblVerband"), QStringLiteral("Verband:"), this);
    dbeVerband = Anzeigefeld(QStringLiteral("dbeVerband"), this);
    lblAltergruppe = beschriftung(QStringLiteral("lblAltergruppe"), QStringLiteral("Altersgruppe:"), this);
    dbeAltersgruppe = Anzeigefeld(QStringLiteral("dbeAltersgruppe"), this);
    lblGewicht = beschriftung(QStringLiteral("lblGewicht"), QStringLiteral("&Gewichtsklasse:"), this);
    cbbGewicht = auswahlliste(QStringLiteral("cbbGewicht"), this);
    // The "&" in the label text gives a mnemonic that moves the focus to the class list; the same
    // is done for the qualification list below.
    lblGewicht->setBuddy(cbbGewicht);
    lblQualifikation =
        beschriftung(QStringLiteral("lblQualifikation"), QStringLiteral("&Qualifikation:"), this);
    cbbQualifikation = auswahlliste(QStringLiteral("cbbQualifikation"), this);
    lblQualifikation->setBuddy(cbbQualifikation);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    // OK goes through the checks. "Abbruch" goes through the overridden reject, which ends with
    // kAbbruch rather than QDialog's 0.
    connect(btnOK, &QPushButton::clicked, this, &TWiegenForm::btnOKClick);
    connect(btnAbbruch, &QPushButton::clicked, this, &TWiegenForm::reject);

    auto* felder = new QGridLayout;
    int zeile = 0;
    // One grid row per label/field pair, in the order of the list, with labels in column 0.
    for (auto [label, feld] : {std::pair<QLabel*, QWidget*>{lblName, dbeName},
                               {lblVErein, dbeVerein},
                               {lblVerband, dbeVerband},
                               {lblAltergruppe, dbeAltersgruppe},
                               {lblGewicht, cbbGewicht},
                               {lblQualifikation, cbbQualifikation}}) {
        felder->addWidget(label, zeile, 0);
        felder->addWidget(feld, zeile, 1);
        ++zeile;
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnAbbruch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    // The stretch keeps the separator and the buttons at the bottom of the fixed-size dialog.
    layout->addStretch();
    layout->addWidget(Dialogbausteine::Trennlinie(QStringLiteral("pnlUNten"), this));
    layout->addLayout(knoepfe);
}

// Without a tournament the two labels keep their earlier texts. It runs after FormUebersetzen, so
// its texts are the last ones set on the two labels.
void TWiegenForm::setzeEbenenBeschriftungen() {
    const TdmTurnier* turnier = TdmTurnier::instance();
    if (turnier == nullptr)
        return;
    lblVErein->setText(ebenenBeschriftung(turnier->TurnierVerbandEbeneName()));
    lblVerband->setText(ebenenBeschriftung(turnier->TurnierKuerzelEbeneName()));
}

void TWiegenForm::InitControls(bool forReference) {
    // Stored first because FuelleGewichtsklassen reads it to choose real or pseudo-classes.
    m_forReference = forReference;
    FormUebersetzen(this, kSektion);
    setzeEbenenBeschriftungen();

    const ResultSet& tn = m_tn.queTN();
    // Name, participant and club are kept for the messages and the place check in PruefeEingaben.
    m_name = tn.asString(QStringLiteral("Name"));
    m_teilnehmerPK = tn.asInteger(QStringLiteral("TeilnehmerPK"));
    m_vereinPK = tn.asInteger(QStringLiteral("VereinPK"));
    dbeName->setText(m_name);
    dbeVerein->setText(tn.asString(QStringLiteral("Verein")));
    dbeVerband->setText(tn.asString(QStringLiteral("Verband")));
    dbeAltersgruppe->setText(tn.asString(QStringLiteral("Altersgruppe")));

    // The value is -1 when the row gives no place, so no item matches and the first place is
    // preselected.
    FuelleQualifikationen(tn.asIntegerOr(QStringLiteral("PlatzPK"), -1));

    ResultSet altersgruppen = m_tn.queAltersgruppe();
    const int altersgruppePK = tn.asInteger(QStringLiteral("AltersgruppePK"));
    // Linear search for the row's age group in the age group query; eof afterwards means it is not
    // there.
    altersgruppen.first();
    while (!altersgruppen.eof() &&
           altersgruppen.asInteger(QStringLiteral("AltersgruppePK")) != altersgruppePK)
        altersgruppen.next();
    // Returning here skips the weight classes, so cbbGewicht stays as it was (empty on a fresh
    // dialog), and OK stops at the missing class warning.
    if (altersgruppen.eof()) {
        ZeigeFehler(7363, MsgText(7363, QString()), 0, false);
        return;
    }
    // Set before FuelleGewichtsklassen, which queries the classes by it.
    m_altersgruppePK = altersgruppePK;
    FuelleGewichtsklassen(tn.asInteger(QStringLiteral("GewichtsklassePK")));

    // The class may be changed only when the age group's flag GewichtAnWaageAendern is 1 and the
    // row's weight is not Allkategorie or Kata.
    cbbGewicht->setEnabled(altersgruppen.asInteger(QStringLiteral("GewichtAnWaageAendern")) == 1 &&
                           !IstPseudoklasse(tn.asString(QStringLiteral("Gewicht"))));
    // When this list is disabled, PruefeEingaben skips both place checks.
    cbbQualifikation->setEnabled(MitQualifikation(tn.asInteger(QStringLiteral("LosverfahrenPK"))));
    btnOK->setDefault(true);
}

void TWiegenForm::FuelleGewichtsklassen(int gewichtsklassePK) {
    // Both are cleared together to keep one loaded class per combo item.
    cbbGewicht->clear();
    m_klassen.clear();
    const ResultSet klassen = m_tn.queWiegen1(m_altersgruppePK, m_forReference);
    // Index of the row's current class among the added items, 0 if it is not offered. For example,
    // with classes 11, 12 and 13 and the row in 12, the value becomes 1; a skipped row does not
    // count.
    int auswahl = 0;
    for (int zeile = 0; zeile < klassen.rowCount(); ++zeile) {
        auto klasse = std::make_unique<tGewichtsklasse>();
        const int pk = klassen.value(zeile, QStringLiteral("GewichtsklassePK")).toInt();
        // A class removed since the query ran cannot be chosen: it is left out rather than offered empty.
        if (!klasse->GetFromDB(m_tn.dm(), pk, klassen.value(zeile, QStringLiteral("AltersgruppePK")).toInt()))
            continue;
        QString text = klasse->Bezeichnung;
        if (IstPseudoklasse(text))
            text = Uebersetze(QStringLiteral("Standard"), text, QString());
        if (pk == gewichtsklassePK)
            auswahl = cbbGewicht->count();
        cbbGewicht->addItem(text);
        m_klassen.push_back(std::move(klasse));
    }
    // As many visible items as entries, at least 1, so the whole list drops down without
    // scrolling.
    cbbGewicht->setMaxVisibleItems(qMax(1, cbbGewicht->count()));
    // With no items the index is -1, so gewaehlteKlasse returns nullptr and OK warns.
    cbbGewicht->setCurrentIndex(cbbGewicht->count() > 0 ? auswahl : -1);
}

void TWiegenForm::FuelleQualifikationen(int platzPK) {
    cbbQualifikation->clear();
    const ResultSet plaetze = m_tn.queQuali();
    int auswahl = 0;
    for (int zeile = 0; zeile < plaetze.rowCount(); ++zeile) {
        const int pk = plaetze.value(zeile, QStringLiteral("PlatzPK")).toInt();
        if (pk == platzPK)
            auswahl = cbbQualifikation->count();
        // The item text is the place translated in section DefPlatz by its number; the PK travels
        // as item data for gewaehltePlatzPK.
        cbbQualifikation->addItem(Uebersetze(QStringLiteral("DefPlatz"), QString::number(pk), QString()), pk);
    }
    cbbQualifikation->setMaxVisibleItems(qMax(1, cbbQualifikation->count()));
    cbbQualifikation->setCurrentIndex(cbbQualifikation->count() > 0 ? auswahl : -1);
}

tGewichtsklasse* TWiegenForm::gewaehlteKlasse() const {
    const int index = cbbGewicht->currentIndex();
    // The bounds check covers the index -1 of an empty list as well as any index past m_klassen.
    return index >= 0 && index < static_cast<int>(m_klassen.size()) ? m_klassen.at(index).get() : nullptr;
}

int TWiegenForm::gewaehltePlatzPK() const {
    // With no selection the empty item data converts to 0, the same value as "no place chosen".
    return cbbQualifikation->currentData().toInt();
}

// The checks run in this order: class present, place present, class not locked, then (only while
// the qualification list is enabled) a non-zero place that no one else holds.
bool TWiegenForm::PruefeEingaben() {
    // With an empty list there is nothing to hand back; saying so beats writing a class or place that
    // nobody chose.
    const tGewichtsklasse* klasse = gewaehlteKlasse();
    if (klasse == nullptr) {
        ZeigeWarnung(
            Uebersetze(kSektion, QStringLiteral("KeineGewichtsklasse"),
                       QStringLiteral("Es steht keine Gewichtsklasse zur Auswahl. Der Teilnehmer kann so "
                                      "nicht gewogen werden; brechen Sie bitte ab und prüfen Sie die "
                                      "Gewichtsklassen der Altersgruppe.")));
        cbbGewicht->setFocus();
        return false;
    }
    if (cbbQualifikation->currentIndex() < 0) {
        ZeigeWarnung(
            Uebersetze(kSektion, QStringLiteral("KeineQualifikation"),
                       QStringLiteral("Es steht keine Qualifikation zur Auswahl. Der Teilnehmer kann so "
                                      "nicht gewogen werden; brechen Sie bitte ab und prüfen Sie die "
                                      "Qualifikationen.")));
        cbbQualifikation->setFocus();
        return false;
    }
    const int platz = gewaehltePlatzPK();

    // Statuses 2 to 4 lock a class against weighing in.
    if (StatusGesperrt(klasse->Status)) {
        ZeigeWarnung(
            MitWerten(MsgText(10072, QStringLiteral("%s kann nicht in die Klasse eingewogen werden, da sich "
                                                    "die Gewichtsklasse im Status \"%s\" befindet.")),
                      {m_name, StatusText(klasse->Status)}));
        cbbGewicht->setFocus();
        return false;
    }
    // isEnabledTo(this) is false when InitControls disabled the list; any place, 0 included, is
    // then accepted.
    if (!cbbQualifikation->isEnabledTo(this))
        return true;
    if (platz != 0) {
        QString halter;
        QString verband;
        // Fills halter and verband with the holder and association that warning 10030 names; false
        // means the place is free.
        if (!m_tn.dm().PlatzBereitsVergeben(klasse->AltersgruppePK, platz, m_teilnehmerPK, m_vereinPK,
                                            klasse->PK, halter, verband))
            return true;
        ZeigeWarnung(
            MitWerten(MsgText(10030, QStringLiteral("Die Qualifikation %s wurde in dieser Gewichtsklasse "
                                                    "für den Verband %s schon %s zugeordnet. Korrigieren "
                                                    "Sie bitte Ihre Auswahl.")),
                      {cbbQualifikation->currentText(), verband, halter}));
        cbbQualifikation->setFocus();
        return false;
    }
    // A place of 0 while the qualification list is enabled means none was chosen.
    ZeigeWarnung(MsgText(10073, QStringLiteral("Wählen bitte die Qualifikation aus!")));
    cbbQualifikation->setFocus();
    return false;
}

void TWiegenForm::btnOKClick() {
    try {
        if (!PruefeEingaben())
            return; // the dialog stays open
    } catch (const std::exception&) {
        // An exception must not cross the dialog's event loop: keep it for the caller and close.
        m_fehler = std::current_exception();
        done(kAbbruch);
        return;
    }
    // Not null here, because PruefeEingaben returns true only after its null check.
    resiGewichtPK = gewaehlteKlasse()->PK;
    resiPlatzPK = gewaehltePlatzPK();
    done(1);
}

// Escape also calls reject, so both ways out give kAbbruch (3) rather than QDialog's Rejected (0).
void TWiegenForm::reject() {
    done(kAbbruch);
}
