/*
 * Builds and runs the dialog that creates or edits a club: its name and sort key, its contact
 * person and its place in the association tree. VereinDetailOeffnen takes a coordination lock,
 * reads the club and runs the dialog after VorbereitenNeu or VorbereitenBearbeiten. Both of these
 * call Oeffnen and fill the fields from the caller's tVerein. OK runs Pruefen and then Speichern,
 * which copies the fields back into that same tVerein and hands it to TdmVerein together with the
 * chosen association path. The dialog owns its TdmVerein and reaches the shared data modules
 * through VereinEditorUmgebung.
 */
#include "ui/VereinDetailForm.h"

#include "app/Fehler.h"
#include "app/HelpViewer.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Koordination.h"
#include "data/Sperren.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "model/TdmLosen.h"
#include "model/TdmVerein.h"
#include "model/Verband.h"
#include "model/Verein.h"
#include "ui/Struktur.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
// Section under which this dialog's captions and messages are translated.
const QString kSection = QStringLiteral("VereinDetailForm");
// VerbandPK that serves as the tree's root, and as the selection whenever none is given or found.
constexpr int kWurzelVerband = 2;
} // namespace

VereinEditorUmgebung VereinEditorUmgebung::prozess() {
    // Throws std::logic_error if any data module is missing, so the returned references are never
    // formed from a null pointer.
    if (Tdm1::instance() == nullptr || TdmTurnier::instance() == nullptr || TdmLosen::instance() == nullptr ||
        Koordination::instance() == nullptr)
        throw std::logic_error("club editor opened before the data modules were created");
    return {*Tdm1::instance(), *TdmTurnier::instance(), *TdmLosen::instance(), *Koordination::instance()};
}

TVereinDetailForm::TVereinDetailForm(const VereinEditorUmgebung& umgebung, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_umgebung(umgebung),
      m_dmVerein(std::make_unique<TdmVerein>(umgebung.dm, umgebung.turnier, umgebung.losen)) {
    setObjectName(QStringLiteral("VereinDetailForm"));
    setWindowTitle(QStringLiteral("Verein bearbeiten"));

    const auto feld = [this](const char* name, int laenge) {
        // Each line edit is parented to the dialog and limited to the given number of characters.
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        return e;
    };
    // A caption with its buddy field in the next column of a grid.
    const auto zeile = [this](QGridLayout* raster, int reihe, int spalte, const char* name,
                              const QString& text, QWidget* feld) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(feld);
        raster->addWidget(l, reihe, spalte);
        raster->addWidget(feld, reihe, spalte + 1);
    };

    auto* grbVerein = new QGroupBox(QStringLiteral("Verein"), this);
    grbVerein->setObjectName(QStringLiteral("grbVerein"));
    ediBezeichnung = feld("ediBezeichnung", 50);
    ediSortierbezeichnung = feld("ediSortierbezeichnung", 50);
    ediVereinsNummer = feld("ediVereinsNummer", 20);
    lblListenname = new QLabel(this);
    lblListenname->setObjectName(QStringLiteral("lblListenname"));
    lblListenname->setWordWrap(true);
    // Hidden until ListennameZeigen finds the name too long for participant rows.
    lblListenname->setVisible(false);
    auto* rasterVerein = new QGridLayout(grbVerein);
    zeile(rasterVerein, 0, 0, "lblBezeichnung", QStringLiteral("&Bezeichnung:"), ediBezeichnung);
    // Row 1, column 1 lies right under the name field, so the shortened-name hint appears beneath
    // it.
    rasterVerein->addWidget(lblListenname, 1, 1);
    zeile(rasterVerein, 2, 0, "lblSortierbezeichnung", QStringLiteral("&Ort / Sortierschlüssel:"),
          ediSortierbezeichnung);
    zeile(rasterVerein, 3, 0, "lblVereinsNummer", QStringLiteral("&Vereinsnummer:"), ediVereinsNummer);

    auto* grbAnsprechpartner = new QGroupBox(QStringLiteral("Ansprechpartner"), this);
    grbAnsprechpartner->setObjectName(QStringLiteral("grbAnsprechpartner"));
    ediNachname = feld("ediNachname", 40);
    ediVorname = feld("ediVorname", 40);
    ediStrasse = feld("ediStrasse", 40);
    ediPLZ = feld("ediPLZ", 10);
    ediOrt = feld("ediOrt", 40);
    ediTelp = feld("ediTelp", 20);
    ediTeld = feld("ediTeld", 20);
    ediFax = feld("ediFax", 20);
    ediMobil = feld("ediMobil", 20);
    ediEmail = feld("ediEmail", 40);
    auto* rasterPartner = new QGridLayout(grbAnsprechpartner);
    zeile(rasterPartner, 0, 0, "lblNachname", QStringLiteral("&Nachname:"), ediNachname);
    zeile(rasterPartner, 1, 0, "lblVorname", QStringLiteral("Vo&rname:"), ediVorname);
    zeile(rasterPartner, 2, 0, "lblStrasse", QStringLiteral("&Straße:"), ediStrasse);
    zeile(rasterPartner, 3, 0, "lblPLZ", QStringLiteral("&Postleitzahl:"), ediPLZ);
    zeile(rasterPartner, 4, 0, "lblOrt", QStringLiteral("Or&t:"), ediOrt);
    zeile(rasterPartner, 5, 0, "lblTelp", QStringLiteral("&Telefon privat:"), ediTelp);
    zeile(rasterPartner, 6, 0, "lblTeld", QStringLiteral("Telefon &dienstlich:"), ediTeld);
    zeile(rasterPartner, 7, 0, "lblFax", QStringLiteral("&Fax:"), ediFax);
    zeile(rasterPartner, 8, 0, "lblMobil", QStringLiteral("&Mobil:"), ediMobil);
    zeile(rasterPartner, 9, 0, "lblEmail", QStringLiteral("&Email:"), ediEmail);
    // A stretch after the last row keeps the fields at the top of the group.
    rasterPartner->setRowStretch(10, 1);

    auto* grbVerband = new QGroupBox(QStringLiteral("Verband"), this);
    grbVerband->setObjectName(QStringLiteral("grbVerband"));
    ediSuchen = new QLineEdit(this);
    ediSuchen->setObjectName(QStringLiteral("ediSuchen"));
    fraStruktur = new TfraStruktur(this);
    fraStruktur->trvStruktur()->setStyleSheet(QStringLiteral("QTreeView::item { height: 20px; }"));
    ediEbene = new QLineEdit(this);
    ediEbene->setObjectName(QStringLiteral("ediEbene"));
    // Read-only and out of the tab chain: the field only shows the level of the selected
    // association.
    ediEbene->setReadOnly(true);
    ediEbene->setFocusPolicy(Qt::NoFocus);
    auto* rasterVerband = new QGridLayout(grbVerband);
    zeile(rasterVerband, 0, 0, "lblSuchen", QStringLiteral("Suchen:"), ediSuchen);
    // The tree spans both columns and takes the spare height through row stretch 1.
    rasterVerband->addWidget(fraStruktur, 1, 0, 1, 2);
    zeile(rasterVerband, 2, 0, "lblEbene", QStringLiteral("Ebene:"), ediEbene);
    rasterVerband->setRowStretch(1, 1);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* links = new QVBoxLayout;
    links->addWidget(grbVerein);
    links->addWidget(grbAnsprechpartner, 1);
    auto* oben = new QHBoxLayout;
    // The names want the room; the tree scrolls.
    oben->addLayout(links, 4);
    oben->addWidget(grbVerband, 3);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(btnOK);
    unten->addWidget(btnCancel);
    auto* gesamt = new QVBoxLayout(this);
    gesamt->addLayout(oben, 1);
    gesamt->addLayout(unten);
    // Fixed size: the layouts share out this space, and the user cannot resize the dialog.
    setFixedSize(678, 546);

    // Tab order: the club, its association, then the contact person.
    setTabOrder(ediBezeichnung, ediSortierbezeichnung);
    setTabOrder(ediSortierbezeichnung, ediVereinsNummer);
    setTabOrder(ediVereinsNummer, ediSuchen);
    setTabOrder(ediSuchen, fraStruktur->trvStruktur());
    setTabOrder(fraStruktur->trvStruktur(), ediNachname);
    const QList<QWidget*> partner{ediNachname, ediVorname, ediStrasse, ediPLZ,   ediOrt, ediTelp,
                                  ediTeld,     ediFax,     ediMobil,   ediEmail, btnOK,  btnCancel};
    // Chains each control to the next, so Tab runs from the contact fields on to OK and Abbrechen.
    for (qsizetype i = 1; i < partner.size(); ++i)
        setTabOrder(partner.at(i - 1), partner.at(i));

    connect(btnOK, &QPushButton::clicked, this, &TVereinDetailForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged fires on each keystroke and also on setText, so filling the name marks it
    // changed. editingFinished then offers a sort name.
    connect(ediBezeichnung, &QLineEdit::textChanged, this, &TVereinDetailForm::dbediBezeichnungChange);
    connect(ediBezeichnung, &QLineEdit::editingFinished, this, &TVereinDetailForm::dbediBezeichnungExit);
    connect(ediSuchen, &QLineEdit::textChanged, this, &TVereinDetailForm::ediSuchenChange);
    connect(fraStruktur, &TfraStruktur::trvStrukturChange, this,
            &TVereinDetailForm::fraStrukturtrvStrukturChange);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    // F1 opens the help topic that Oeffnen set for the current mode.
    connect(hilfe, &QShortcut::activated, this, [this] { HelpViewer::showTopic(m_hilfeKontext); });
}

TVereinDetailForm::~TVereinDetailForm() {
    // The children outlive this part of the dialog; a focus loss or selection change while they go
    // must not reach the handlers any more.
    for (QObject* quelle : std::initializer_list<QObject*>{ediBezeichnung, ediSuchen, fraStruktur})
        disconnect(quelle, nullptr, this, nullptr);
}

QString TVereinDetailForm::SortierbezeichnungVorschlag(const QString& bezeichnung) {
    // Suggests the last word of the name as the sort key. A name of five characters or fewer gives
    // nothing, and so does a last word of three characters or fewer. "Turnverein Nord" gives
    // "Nord"; "SV Ost" gives an empty string.
    if (bezeichnung.size() <= 5)
        return {};
    const QString teil = bezeichnung.mid(bezeichnung.lastIndexOf(QLatin1Char(' ')) + 1);
    return teil.size() > 3 ? teil : QString();
}

void TVereinDetailForm::Oeffnen(tVerein& verein, int hilfeKontext) {
    // Shared start of both modes. It translates the captions, rebuilds the tree from
    // kWurzelVerband and binds the dialog to the caller's tVerein, which Speichern later writes
    // into. The verein must therefore outlive the dialog run.
    FormUebersetzen(this, kSection);
    m_hilfeKontext = hilfeKontext;
    fraStruktur->init(m_umgebung.dm, kWurzelVerband);
    bBezeichnungChanged = false;
    aVerein = &verein;
    // OK becomes the default button, so Enter in a field runs the check and the save.
    btnOK->setDefault(true);
}

void TVereinDetailForm::VorbereitenNeu(tVerein& verein, const tVerband* vorwahl) {
    Oeffnen(verein, kHilfeKontextNeu);
    setWindowTitle(Uebersetze(kSection, QStringLiteral("CaptionNeu"), QStringLiteral("Neuer Verein")));
    // Pruefen reads imode to choose the key it passes to the name check.
    imode = 0;
    // Any selected association differs from -1, so choosing one reports a change at save.
    iVerbandVorher = -1;
    // Preselects the caller's association, or the root when none is given.
    fraStruktur->SelectNodeByVerbandPK(vorwahl != nullptr ? vorwahl->VerbandPK : kWurzelVerband);
    aVerein->New = true;
    // The key is taken again under the save's write lock; this one holds until then.
    aVerein->VereinPK = m_umgebung.dm.MaxVereinPK() + 1;
    KontrollenFuellen();
}

void TVereinDetailForm::VorbereitenBearbeiten(tVerein& verein) {
    Oeffnen(verein, kHilfeKontextBearbeiten);
    setWindowTitle(
        Uebersetze(kSection, QStringLiteral("CaptionBearbeiten"), QStringLiteral("Verein bearbeiten")));
    imode = 1;
    KontrollenFuellen();
    // The club's lowest association, or -1 when it has none. It is kept so the save can tell
    // whether the choice changed.
    iVerbandVorher = m_dmVerein->UntersterVerband(aVerein->VereinPK);
    // A club without membership rows starts at the root, so a choice in the tree can place it.
    fraStruktur->SelectNodeByVerbandPK(iVerbandVorher != -1 ? iVerbandVorher : kWurzelVerband);
    // If that selection leaves nothing selected, the root is selected instead.
    if (fraStruktur->SelectedVerband() == nullptr)
        fraStruktur->SelectNodeByVerbandPK(kWurzelVerband);
}

void TVereinDetailForm::KontrollenFuellen() {
    // The name as loaded. The save compares it with the final name to notice a rename even after
    // the change flag was cleared.
    m_bezeichnungVorher = aVerein->Bezeichnung;
    ediBezeichnung->setText(aVerein->Bezeichnung);
    ediSortierbezeichnung->setText(aVerein->SortierBezeichnung);
    ediVereinsNummer->setText(aVerein->Vereinsnummer);
    ediNachname->setText(aVerein->Nachname);
    ediVorname->setText(aVerein->Vorname);
    ediStrasse->setText(aVerein->Strasse);
    ediPLZ->setText(aVerein->PLZ);
    ediOrt->setText(aVerein->Ort);
    ediTelp->setText(aVerein->Telefonp);
    ediTeld->setText(aVerein->Telefond);
    ediFax->setText(aVerein->Fax);
    ediMobil->setText(aVerein->Handy);
    ediEmail->setText(aVerein->Email);
    // Filling the name counts as a change, even when the text stays the same.
    bBezeichnungChanged = true;
    ListennameZeigen();
}

void TVereinDetailForm::KontrollenUebernehmen() {
    // Writes every field back into the caller's tVerein; nothing is validated here.
    aVerein->Bezeichnung = ediBezeichnung->text();
    aVerein->SortierBezeichnung = ediSortierbezeichnung->text();
    aVerein->Vereinsnummer = ediVereinsNummer->text();
    aVerein->Nachname = ediNachname->text();
    aVerein->Vorname = ediVorname->text();
    aVerein->Strasse = ediStrasse->text();
    aVerein->PLZ = ediPLZ->text();
    aVerein->Ort = ediOrt->text();
    aVerein->Telefonp = ediTelp->text();
    aVerein->Telefond = ediTeld->text();
    aVerein->Fax = ediFax->text();
    aVerein->Handy = ediMobil->text();
    aVerein->Email = ediEmail->text();
}

void TVereinDetailForm::dbediBezeichnungChange() {
    // Runs for every edit of the name, including the one from KontrollenFuellen.
    bBezeichnungChanged = true;
    ListennameZeigen();
}

void TVereinDetailForm::ListennameZeigen() {
    // Participant rows hold the club name cut to their column; say so where the name is typed.
    const QString name = ediBezeichnung->text();
    // The hint shows only when the tournament's association level is 9 and the name exceeds
    // kREDAusgeschriebenLaenge. It then shows the name as FuerTeilnehmerspalte fits it into that
    // length.
    const bool gekuerzt =
        m_umgebung.turnier.TurnierVerbandEbene() == 9 && name.size() > kREDAusgeschriebenLaenge;
    lblListenname->setVisible(gekuerzt);
    if (gekuerzt)
        lblListenname->setText(MitWerten(
            Uebersetze(kSection, QStringLiteral("Listenname"), QStringLiteral("In den Teilnehmerlisten: %s")),
            {FuerTeilnehmerspalte(name, kREDAusgeschriebenLaenge)}));
}

void TVereinDetailForm::dbediBezeichnungExit() {
    // A sort name is suggested only when the name changed and the sort field is empty, so a typed
    // sort name is never overwritten. Clearing the flag stops a second suggestion if the user
    // empties the sort field again without touching the name.
    if (bBezeichnungChanged && ediSortierbezeichnung->text().isEmpty()) {
        ediSortierbezeichnung->setText(SortierbezeichnungVorschlag(ediBezeichnung->text()));
        bBezeichnungChanged = false;
    }
}

void TVereinDetailForm::ediSuchenChange() {
    // The tree selection follows every keystroke in the search box.
    fraStruktur->SelectNodeByBezeichnungStart(ediSuchen->text());
}

void TVereinDetailForm::fraStrukturtrvStrukturChange() {
    const tVerband* v = fraStruktur->SelectedVerband();
    // With no selection the level field is cleared.
    ediEbene->setText(v != nullptr ? v->EbeneName(m_umgebung.dm) : QString());
}

bool TVereinDetailForm::Pruefen() {
    // Checks run in a fixed order: name, sort name, association level, unique name. The first
    // failure focuses its control, shows a warning and returns false, so later checks do not run.
    if (ediBezeichnung->text().isEmpty()) {
        ediBezeichnung->setFocus();
        ZeigeWarnung(MsgText(10000, QStringLiteral("Bitte geben Sie eine Bezeichnung ein.")), 0);
        return false;
    }
    if (ediSortierbezeichnung->text().isEmpty()) {
        ediSortierbezeichnung->setFocus();
        ZeigeWarnung(MsgText(10092, QStringLiteral("Bitte geben Sie Ort/Sortierschlüssel ein.")), 0);
        return false;
    }

    // Without a selection the club sits above every level.
    const tVerband* gewaehlt = fraStruktur->SelectedVerband();
    const int e = gewaehlt != nullptr ? gewaehlt->EbenePK : 0;
    const int l = m_umgebung.turnier.TurnierLosEbene();
    const int v = m_umgebung.turnier.TurnierVerbandEbene();
    const int k = m_umgebung.turnier.TurnierKuerzelEbene();
    int ebene = 0;
    QString grund;
    // The tournament's lot, list and abbreviation levels are tried in that order. A value of 9
    // skips a level, and the first level deeper than the selection decides the message. Example: l
    // = 3 with a selected EbenePK of 2 asks for level 3 and gives the lot reason.
    if (l < 9 && e < l) {
        ebene = l;
        grund = MsgText(10094, QStringLiteral("da Sie nach dieser Ebene losen wollen."));
    } else if (v < 9 && e < v) {
        ebene = v;
        grund = MsgText(10096, QStringLiteral("da Sie diese Ebene in den Listen ausgeben wollen."));
    } else if (k < 9 && e < k) {
        ebene = k;
        grund = MsgText(10095, QStringLiteral("da Sie diese Ebene als Kürzel ausgeben wollen."));
    }
    if (ebene != 0) {
        const QString meldung = MitWerten(
            MsgText(10093,
                    QStringLiteral(
                        "Sie müssen den Verband der Ebene \"%s\" auswählen, dem der Verein angehört,")),
            {m_umgebung.dm.EbenenBezeichnung(ebene)});
        // Focus goes to the tree, where the missing association has to be chosen.
        fraStruktur->trvStruktur()->setFocus();
        ZeigeWarnung(meldung + QLatin1Char(' ') + grund, 0);
        return false;
    }

    // Editing passes the club's own key with the typed name; a new club passes -999.
    if (m_dmVerein->BezeichnungVergeben(imode == 0 ? -999 : aVerein->VereinPK, ediBezeichnung->text())) {
        ediBezeichnung->setFocus();
        ZeigeWarnung(MitWerten(MsgText(10097, QStringLiteral("Es wurde bereits ein Verein mit der "
                                                             "Bezeichnung %s eingegeben!")),
                               {ediBezeichnung->text()}),
                     0);
        return false;
    }
    return true;
}

bool TVereinDetailForm::Speichern() {
    // The fields are copied before the save, so the caller's tVerein holds the typed values even
    // when the save fails.
    KontrollenUebernehmen();
    std::vector<VereinVerbandZeile> pfad;
    // The selected node's path becomes pairs of level and association, in the order SelectedPfad
    // returns them.
    for (const tVerband* v : fraStruktur->SelectedPfad())
        pfad.push_back({v->EbenePK, v->VerbandPK});
    const tVerband* gewaehlt = fraStruktur->SelectedVerband();
    // -1 without a selection, the same value iVerbandVorher has for a club without association.
    // For such a club, leaving the tree empty counts as unchanged.
    const int verbandJetzt = gewaehlt != nullptr ? gewaehlt->VerbandPK : -1;
    try {
        // A name taken as the sort name's suggestion clears the change flag; its participants must
        // still get the new name.
        const bool neuerName = aVerein->Bezeichnung != m_bezeichnungVorher;
        // The flag is true when the name was edited, differs from the loaded one, or the
        // association changed.
        m_dmVerein->Speichern(*aVerein, pfad,
                              bBezeichnungChanged || neuerName || verbandJetzt != iVerbandVorher);
    } catch (const DbError& e) {
        // Rolled back already: nothing of the club was written, and no lock of the database is held
        // while the user reads this.
        m_umgebung.dm.ltfGeneralLog().add(QStringLiteral("VereinDetailForm"),
                                          e.message() + QStringLiteral(" / ") + e.statement(),
                                          GeneralLog::Error);
        // Returning false keeps the dialog open with the user's input.
        ZeigeFehler(0,
                    Uebersetze(kSection, QStringLiteral("NichtGespeichert"),
                               QStringLiteral("Der Verein konnte nicht gespeichert werden; es wurde nichts "
                                              "geändert.")) +
                        QLatin1Char('\n') + e.meldungsText(),
                    0, false);
        return false;
    }
    return true;
}

void TVereinDetailForm::btnOKClick() {
    // The result stays 0 until both the check and the save succeed; only then does accept close
    // the dialog as Accepted.
    setResult(0);
    if (Pruefen() && Speichern())
        accept();
}

namespace {
bool Ausfuehren(TVereinDetailForm& dialog) {
    // Runs the dialog modally. It is true only when OK passed the check and the save, because
    // Abbrechen rejects.
    return dialog.exec() == QDialog::Accepted;
}
} // namespace

bool VereinNeuAusfuehren(const VereinEditorUmgebung& umgebung, tVerein& verein, const tVerband* vorwahl,
                         QWidget* parent) {
    // A stack object: the dialog, its widgets and its TdmVerein go away when the call returns.
    TVereinDetailForm dialog(umgebung, parent);
    dialog.VorbereitenNeu(verein, vorwahl);
    return Ausfuehren(dialog);
}

bool VereinBearbeitenAusfuehren(const VereinEditorUmgebung& umgebung, tVerein& verein, QWidget* parent) {
    TVereinDetailForm dialog(umgebung, parent);
    dialog.VorbereitenBearbeiten(verein);
    return Ausfuehren(dialog);
}

// Returns the club's key on success, and -1 on cancel, a lock not obtained, a club deleted
// elsewhere, or a caught error. A key of 0 or below creates a new club, and a vorwahlVerbandPK
// above 0 preselects that association.
int VereinDetailOeffnen(const VereinEditorUmgebung& umgebung, int vereinPK, QWidget* parent,
                        int vorwahlVerbandPK) {
    try {
        tVerein verein;
        if (vereinPK <= 0) {
            // The lock object lives until the function returns, so the whole dialog runs inside
            // it.
            VereinErfassungSperre sperre(umgebung.koordination);
            if (!sperre.sperren())
                return -1;
            tVerband vorwahl;
            // Only VerbandPK is set, the one field VorbereitenNeu reads from the preselection.
            vorwahl.VerbandPK = vorwahlVerbandPK;
            if (!VereinNeuAusfuehren(umgebung, verein, vorwahlVerbandPK > 0 ? &vorwahl : nullptr, parent))
                return -1;
            // Read after the run, so a key taken again at save is the one returned.
            return verein.VereinPK;
        }
        // Warns that the club is gone and yields -1 for both reads.
        const auto geloescht = [] {
            ZeigeWarnung(Uebersetze(kSection, QStringLiteral("VereinGeloescht"),
                                    QStringLiteral("Der Verein wurde an einem anderen PC gelöscht.")),
                         0);
            return -1;
        };
        // A failed read before locking means the club no longer exists.
        if (!verein.GetFromDB(umgebung.dm, vereinPK))
            return geloescht();
        // The club's name goes with the lock request.
        VereinSperre sperre(umgebung.koordination, vereinPK, verein.Bezeichnung);
        if (!sperre.sperren())
            return -1;
        // Read again under the lock: another workstation may have changed it just before.
        if (!verein.GetFromDB(umgebung.dm, vereinPK))
            return geloescht();
        if (!VereinBearbeitenAusfuehren(umgebung, verein, parent))
            return -1;
        return verein.VereinPK;
    } catch (const VerbandsbaumFehler& e) {
        ZeigeFehler(0, e.text(), 0, false);
    } catch (const DbError& e) {
        ZeigeAusnahme(e);
    }
    return -1;
}
